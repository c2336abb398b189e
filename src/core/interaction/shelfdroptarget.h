#pragma once

#include <QPointer>
#include <QStringList>

class PasteboardContents;
class Shelf;

// What a drag over a shelf panel may do. A drag that started on the same panel is refused; any other
// drag is offered copy and nothing else, lights the shelf while it hovers, and on its drop hands the
// data to the shelf. Holds the shelf weakly: once it is gone every drag is refused. Main thread only.
class ShelfDropTarget final
{
public:
    explicit ShelfDropTarget(Shelf* shelf);

    /// Whether `formats` hold a type a shelf reads: file lists, links, text, images, file promises.
    /// A drag holding none of them is not taken up at all.
    static bool offersReadableType(const QStringList& formats);

    /// A drag came in: lights the shelf unless the drag is the panel's own. Copy, or no operation.
    Qt::DropAction entered(bool ownDrag);
    /// The drag moved over the panel; no change. Copy, or no operation for the panel's own drag.
    Qt::DropAction updated(bool ownDrag) const;
    /// The drag left the panel, was cancelled or ended elsewhere: the light goes out.
    void exited();
    /// The drop: the light goes out and `contents` go to the shelf. True when the shelf took
    /// something, which also marks the shelf as having received a drop; false for the panel's own drag.
    bool performed(const PasteboardContents& contents, bool ownDrag);

private:
    QPointer<Shelf> m_shelf;
};
