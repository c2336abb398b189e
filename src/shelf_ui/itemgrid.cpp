/*
 * Lays out a shelf's items by arithmetic: cells are not widgets, and their places follow from the
 * viewport width, the scroll position and the item index. cellRect() and its inverse indexAt() use
 * the same measures, margins and spacing, and have to keep doing so for painting and hit testing
 * to agree. Changes of item count, measures, font or size go through relayout(), which resets the
 * scroll range and tells the loader what is in view. A left press is only remembered; the move or
 * release after it decides between a drag and a click.
 */
#include "shelf_ui/itemgrid.h"

#include "shelf_ui/dragout.h"
#include "shelf_ui/dragtracker.h"
#include "shelf_ui/itemcell.h"
#include "shelf_ui/outgoingdrag.h"
#include "shelves/shelf.h"
#include "shelves/thumbloader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kSideMargin = 6;
constexpr int kTopMargin = 4;
constexpr int kSpacing = 2;

} // namespace

ItemGrid::ItemGrid(Shelf& shelf, ThumbLoader& thumbs, QWidget* parent)
    : QAbstractScrollArea(parent), m_shelf(shelf), m_thumbs(thumbs)
{
    setObjectName(QStringLiteral("itemGrid"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // A slim bar at the panel's edge rather than the style's wide one, which would cost a column.
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 1px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 0.55); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));

    connect(&m_shelf, &Shelf::itemsChanged, this, &ItemGrid::itemsChanged);
    connect(&m_shelf, &Shelf::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&m_thumbs, &ThumbLoader::ready, viewport(), qOverload<>(&QWidget::update));
    // Recorded before any change arrives, so items already on the shelf do not count as added.
    m_shownCount = m_shelf.items().size();
    relayout();
}

void ItemGrid::itemsChanged()
{
    const qsizetype count = m_shelf.items().size();
    // New items go to the end: show the last one, unless these are the first (a restored shelf
    // opens at its top).
    const bool added = m_shownCount > 0 && count > m_shownCount;
    m_shownCount = count;
    // The scroll range has to grow first, or scrollTo() would be held back at the old end.
    relayout();
    if (added)
        scrollTo(int(count - 1));
}

void ItemGrid::scrollTo(int index)
{
    QScrollBar* bar = verticalScrollBar();
    const QRect cell = cellRect(index);
    // QRect::bottom() is the last pixel inside the cell, hence the extra 1. With a 300 pixel
    // viewport and a cell ending at pixel 319, the bar moves by 319 + 1 + 4 - 300 = 24.
    if (cell.bottom() + kTopMargin >= viewport()->height())
        bar->setValue(bar->value() + cell.bottom() + 1 + kTopMargin - viewport()->height());
    else if (cell.top() < kTopMargin)
        bar->setValue(bar->value() + cell.top() - kTopMargin);
}

void ItemGrid::setMeasures(int columnMinimum, int iconSize)
{
    if (columnMinimum == m_columnMinimum && iconSize == m_iconSize)
        return;
    m_columnMinimum = columnMinimum;
    m_iconSize = iconSize;
    relayout();
}

QList<ShelfItem> ItemGrid::menuScope(const Shelf& shelf, const ShelfItem& item)
{
    if (shelf.selection().contains(item.id))
        return shelf.targets();
    return {item};
}

int ItemGrid::columnCount() const
{
    const int available = viewport()->width() - 2 * kSideMargin;
    // Columns have one gap fewer than their number, so one spacing is added to the width before
    // dividing. A 332 pixel viewport leaves 320; with a minimum of 80 that is (320 + 2) / (80 + 2)
    // = 3 columns. A viewport too narrow for one column still gets one, which keeps the divisions
    // by the column count valid.
    return std::max(1, (available + kSpacing) / (m_columnMinimum + kSpacing));
}

int ItemGrid::cellWidth() const
{
    const int columns = columnCount();
    const int available = viewport()->width() - 2 * kSideMargin;
    // What the gaps leave is shared out: three columns in 320 pixels get (320 - 2 * 2) / 3 = 105
    // each, and the remainder stays free at the right.
    return std::max(1, (available - kSpacing * (columns - 1)) / columns);
}

int ItemGrid::cellHeight() const
{
    return ItemCell::height(m_iconSize, font());
}

QRect ItemGrid::cellRect(int index) const
{
    const int columns = columnCount();
    const int width = cellWidth();
    const int height = cellHeight();
    const int top = kTopMargin + (index / columns) * (height + kSpacing) - verticalScrollBar()->value();
    return {kSideMargin + (index % columns) * (width + kSpacing), top, width, height};
}

int ItemGrid::indexAt(QPoint position) const
{
    const int columns = columnCount();
    const int x = position.x() - kSideMargin;
    const int y = position.y() + verticalScrollBar()->value() - kTopMargin;
    // Tested before dividing: integer division rounds toward zero, so a point in the left or top
    // margin would otherwise count as column or row 0.
    if (x < 0 || y < 0)
        return -1;
    const int width = cellWidth();
    const int height = cellHeight();
    const int column = x / (width + kSpacing);
    const int row = y / (height + kSpacing);
    // The remainder tells cell from gap: with 105 pixel cells, x = 106 leaves 106 and misses,
    // while x = 107 leaves 0 and hits column 1.
    if (column >= columns || x % (width + kSpacing) >= width || y % (height + kSpacing) >= height)
        return -1;
    const qsizetype index = qsizetype(row) * columns + column;
    // The last row may be partly filled; its free places hold no item.
    return index < m_shelf.items().size() ? int(index) : -1;
}

void ItemGrid::relayout()
{
    const qsizetype count = m_shelf.items().size();
    const int columns = columnCount();
    // Rounded up: 7 items in three columns give (7 + 2) / 3 = 3 rows.
    const qsizetype rows = (count + columns - 1) / columns;
    const qsizetype content = 2 * kTopMargin + rows * cellHeight() + std::max<qsizetype>(0, rows - 1) * kSpacing;
    QScrollBar* bar = verticalScrollBar();
    // A new range can pull the bar's value back inside it, so this comes before showInView(),
    // which reads that value.
    bar->setRange(0, int(std::clamp<qsizetype>(content - viewport()->height(), 0, std::numeric_limits<int>::max())));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(cellHeight() + kSpacing);
    // Painting tells the loader too, but a hidden grid is not painted.
    showInView();
    viewport()->update();
}

void ItemGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The rows are as high as the title font's lines: another font (the desktop's, arriving after
    // start) is another height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

void ItemGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

std::pair<qsizetype, qsizetype> ItemGrid::inView() const
{
    const int columns = columnCount();
    const int rowHeight = cellHeight() + kSpacing;
    const int offset = verticalScrollBar()->value();
    const qsizetype firstRow = std::max(0, (offset - kTopMargin) / rowHeight);
    const qsizetype lastRow = std::max(0, offset + viewport()->height() - 1 - kTopMargin) / rowHeight;
    // Whole rows are counted, then cut to the items there are: 10 items in three columns with row
    // 3 last give min(9, 11) = 9. An empty shelf gives {0, -1}, so a loop from first to last does
    // nothing.
    return {firstRow * columns, std::min<qsizetype>(m_shelf.items().size() - 1, (lastRow + 1) * columns - 1)};
}

void ItemGrid::showInView()
{
    const auto [first, last] = inView();
    // A screen's worth either side as well, so that scrolling back a little decodes nothing again.
    const qsizetype margin = std::max<qsizetype>(0, last - first + 1);
    const QList<ShelfItem>& items = m_shelf.items();
    const qsizetype from = std::max<qsizetype>(0, first - margin);
    // An exclusive end. With items 30 to 44 in view the margin is 15, and items 15 to 59 are
    // passed on, as far as the shelf has them.
    const qsizetype to = std::min(items.size(), last + 1 + margin);
    m_thumbs.show(this, items.mid(from, std::max<qsizetype>(0, to - from)));
}

void ItemGrid::paintEvent(QPaintEvent*)
{
    // Scrolling repaints without a relayout(), so this call is what keeps the loader up to date
    // then.
    showInView();
    QPainter painter(viewport());
    const QList<ShelfItem>& items = m_shelf.items();
    const auto [first, last] = inView();
    const QSet<QUuid>& selection = m_shelf.selection();
    for (qsizetype i = first; i <= last; ++i) {
        const ShelfItem& item = items.at(i);
        ItemCell(item, selection.contains(item.id), m_iconSize)
            .paint(painter, cellRect(int(i)), m_thumbs.image(item), palette());
    }
}

void ItemGrid::toggle(int index)
{
    const QUuid id = m_shelf.items().at(index).id;
    QSet<QUuid> selection = m_shelf.selection();
    // remove() returns false when the id was not selected, which is the case in which it is added.
    if (!selection.remove(id))
        selection.insert(id);
    m_shelf.setSelection(selection);
}

void ItemGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // This is -1 when the press hits no cell, which makes the later move and release do nothing.
    m_pressed = indexAt(event->position().toPoint());
    m_pressPosition = event->position().toPoint();
    event->accept();
}

void ItemGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const int index = m_pressed;
    // Cleared before the drag, which runs its own event loop: the press is used up, and a later
    // release cannot toggle the item.
    m_pressed = -1;
    startDrag(index);
}

void ItemGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        m_pressed = -1;
        return;
    }
    const int index = m_pressed;
    m_pressed = -1;
    if (indexAt(event->position().toPoint()) == index)
        toggle(index);
}

void ItemGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = indexAt(event->position().toPoint());
    // The second release of the pair is still to come; with no press recorded it toggles nothing.
    m_pressed = -1;
    if (event->button() != Qt::LeftButton || index < 0)
        return;
    // The first click of the pair toggled the selection; a double click only opens.
    toggle(index);
    Q_EMIT openRequested(m_shelf.items().at(index));
}

void ItemGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const int index = indexAt(event->pos());
    if (index < 0)
        return;
    Q_EMIT menuRequested(menuScope(m_shelf, m_shelf.items().at(index)), event->globalPos());
}

bool ItemGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = indexAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The rectangle makes the tip go away once the pointer leaves the cell.
            QToolTip::showText(help->globalPos(), ItemCell::title(m_shelf.items().at(index)), viewport(), cellRect(index));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Drags the one item that was pressed, whether or not it or others are selected.
void ItemGrid::startDrag(int index)
{
    const ShelfItem item = m_shelf.items().at(index);
    const QRect cell = cellRect(index);
    // The drag shows the cell as it looks, on a clear background.
    QPixmap image(cell.size() * devicePixelRatioF());
    // The pixmap is allocated in device pixels and painted in logical ones: at a ratio of 2, a
    // cell 105 wide gets 210 pixels.
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // A painter on a pixmap does not start with this widget's font, on which the cell's height
        // is based.
        painter.setFont(font());
        ItemCell(item, false, m_iconSize).paint(painter, QRect(QPoint(0, 0), cell.size()), m_thumbs.image(item), palette());
    }
    DragTracker::setUrls(DragOut::cellUrls(item));
    auto* drag = new QDrag(this);
    OutgoingDrag::setData(*drag, {item}, DragOut::cellData(item));
    drag->setPixmap(image);
    // Keeps the grabbed point of the cell under the pointer.
    drag->setHotSpot(m_pressPosition - cell.topLeft());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
