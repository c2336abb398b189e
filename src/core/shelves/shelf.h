#pragma once

#include "core/shelves/shelfitem.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class AppPaths;
class PasteboardContents;
class Scheduler;
struct ClipEntry;

// An ordered collection of parked files, texts and links, and the rules by which dropped or pasted
// material becomes items. Main thread only.
class Shelf final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Shelf)

public:
    Shelf(Scheduler& scheduler, const AppPaths& paths, QObject* parent = nullptr);

    QUuid id() const { return m_id; }

    const QList<ShelfItem>& items() const { return m_items; }
    /// Replaces the whole list; itemsAboutToChange() comes first, with the new list.
    void setItems(const QList<ShelfItem>& items);

    const QSet<QUuid>& selection() const { return m_selection; }
    void setSelection(const QSet<QUuid>& selection);

    /// The transient one-line message, set only through flash().
    const std::optional<QString>& status() const { return m_status; }

    bool targeted() const { return m_targeted; }
    void setTargeted(bool targeted);
    /// Set once the drop target accepted a drop; never reset.
    bool received() const { return m_received; }
    void markReceived() { m_received = true; }
    bool temporary() const { return m_temporary; }
    void setTemporary(bool temporary);
    bool drawerOpen() const { return m_drawerOpen; }
    void setDrawerOpen(bool open);

    /// The selected items in shelf order, or every item when nothing is selected.
    QList<ShelfItem> targets() const;
    /// `items` (of this shelf) as they should be used now, for a drag-out or an action: files
    /// renamed or moved since are followed there, on the shelf too, their selection kept.
    QList<ShelfItem> inPlace(const QList<ShelfItem>& items);
    /// Tells where the files of the given items are now, for those that moved; set by the manager.
    void setLocator(std::function<QList<FollowedFile>(const QList<ShelfItem>&)> locator)
    {
        m_locator = std::move(locator);
    }

    /// Takes a drop: files, else promised files, else a web link, else text, else image data.
    /// True when something was or will be added. Files whose names are not UTF-8 are refused with a
    /// message, and the drop goes no further.
    bool receive(const PasteboardContents& pasteboard);
    /// Takes a paste: files, else any text (even empty), else image data; files as receive() takes them.
    void addFromPasteboard(const PasteboardContents& pasteboard);
    /// Takes a clipboard-history entry.
    void add(const ClipEntry& entry);
    /// A lone web address becomes a link; anything else is kept as text, untrimmed.
    void addText(const QString& text);
    /// Appends `item`, unless it is a file already on the shelf.
    void add(const ShelfItem& item);
    /// Appends `items` in order as one change, leaving out each file already on the shelf (or
    /// earlier in the list), as many add() calls would.
    void add(const QList<ShelfItem>& items);
    /// Shows `message` as the status line for three seconds.
    void flash(const QString& message);
    /// Puts `item` in place of the item `id` and unselects `id`; nothing when `id` is not here.
    void replace(const QUuid& id, const ShelfItem& item);
    /// Removes the items `ids`, keeping the order of the rest.
    void remove(const QSet<QUuid>& ids);

Q_SIGNALS:
    /// Before a change of items, with the list they are about to become.
    void itemsAboutToChange(const QList<ShelfItem>& newItems);
    void itemsChanged();
    void selectionChanged();
    void statusChanged();
    void targetedChanged();
    void temporaryChanged();
    void drawerOpenChanged();

private:
    /// Writes `image` as PNG named `name` into a fresh folder and adds it; false on any failure.
    bool addImageFile(const QImage& image, const QString& name);
    /// Flashes how many offered files have names no path can hold; true when there were any.
    bool reportUnnamable(const PasteboardContents& pasteboard);

    Scheduler& m_scheduler;
    const AppPaths& m_paths;
    QUuid m_id = QUuid::createUuid();
    QList<ShelfItem> m_items;
    std::function<QList<FollowedFile>(const QList<ShelfItem>&)> m_locator;
    QSet<QUuid> m_selection;
    std::optional<QString> m_status;
    bool m_targeted = false;
    bool m_received = false;
    bool m_temporary = false;
    bool m_drawerOpen = false;
};
