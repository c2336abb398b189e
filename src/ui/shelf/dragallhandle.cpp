/*
 * Draws a stack symbol and turns a press and a pull on it into one outgoing drag. The press stores
 * its position and clears the dragging flag; a move past the drag distance asks the supplier for
 * the items, sets the flag and runs the drag with their data and picture.
 */
#include "ui/shelf/dragallhandle.h"

#include "core/interaction/dragout.h"
#include "core/interaction/dragtracker.h"
#include "core/shelves/thumbloader.h"
#include "ui/shelf/outgoingdrag.h"
#include "ui/shelf/shelfstyle.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSymbolPixels = 18;

} // namespace

// The default supplier returns an empty list, so a pull before setItems() does nothing; calling an
// empty std::function would throw.
DragAllHandle::DragAllHandle(const AppPaths& paths, ThumbLoader& thumbs, QWidget* parent)
    : QWidget(parent), m_paths(paths), m_thumbs(thumbs), m_items([] { return QList<ShelfItem>(); })
{
    setObjectName(QStringLiteral("dragAllHandle"));
    setAccessibleName(tr("Drag all"));
    setToolTip(tr("Drag all (or selected) items out at once"));
    setCursor(Qt::OpenHandCursor);
}

// `items` has to be callable, as it replaces the default and is called without a check.
void DragAllHandle::setItems(std::function<QList<ShelfItem>()> items)
{
    m_items = std::move(items);
}

void DragAllHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Scaled down to fit the handle, never up.
    const int side = std::min({kSymbolPixels, width(), height()});
    const QPixmap symbol = ShelfStyle::symbol(QStringLiteral("rectangle.stack"), side,
                                              ShelfStyle::secondary(palette()), devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), symbol);
}

void DragAllHandle::mousePressEvent(QMouseEvent* event)
{
    m_dragging = false;
    // Kept in the handle's coordinates, since the hot spot is worked out from it too: the picture
    // then appears at the same place wherever the handle was pressed.
    m_pressPosition = event->position().toPoint();
    event->accept();
}

void DragAllHandle::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void DragAllHandle::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // A move event has no button of its own, so the held ones are read from buttons().
    if (!(event->buttons() & Qt::LeftButton) || m_dragging)
        return;
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const QList<ShelfItem> items = m_items();
    // Leaves the flag clear, so a later move of the same press asks again.
    if (items.isEmpty())
        return;
    // Set before the call, because exec() returns only when the drag is over and isDragging() has
    // to be true until then.
    m_dragging = true;
    startDrag(items);
}

void DragAllHandle::startDrag(const QList<ShelfItem>& items)
{
    const QList<QUrl> files = DragOut::handleUrls(items, m_paths);
    DragTracker::setUrls(files);
    QList<QImage> thumbnails;
    // Only the first kFanLimit items get a thumbnail; the drag's data covers them all.
    for (qsizetype i = 0; i < items.size() && i < DragOut::kFanLimit; ++i)
        thumbnails.append(m_thumbs.image(items.at(i)));
    auto* drag = new QDrag(this);
    OutgoingDrag::setData(*drag, items, DragOut::handleData(items, files));
    drag->setPixmap(QPixmap::fromImage(DragOut::fannedImage(thumbnails)));
    // The pile starts at the handle's lower left corner and fans out to the right and down.
    drag->setHotSpot(m_pressPosition - QPoint(0, height() - DragOut::kImageSide));
    // Only copying is offered, so a target cannot take the drop as a move.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
