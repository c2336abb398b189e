#include "ui/shelf/itemgrid.h"

#include "core/interaction/dragout.h"
#include "core/interaction/dragtracker.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfitemmodel.h"
#include "core/shelves/shelfselectionmodel.h"
#include "core/shelves/thumbloader.h"
#include "ui/shelf/itemcell.h"
#include "ui/shelf/itemcelldelegate.h"
#include "ui/shelf/outgoingdrag.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace {

constexpr int kSideMargin = 6;
constexpr int kTopMargin = 4;
constexpr int kSpacing = 2;

} // namespace

std::optional<QAbstractItemView::CursorAction> ItemGrid::cursorAction(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QAbstractItemView::MoveLeft;
    case Qt::Key_Right:
        return QAbstractItemView::MoveRight;
    case Qt::Key_Up:
        return QAbstractItemView::MoveUp;
    case Qt::Key_Down:
        return QAbstractItemView::MoveDown;
    case Qt::Key_Home:
        return QAbstractItemView::MoveHome;
    case Qt::Key_End:
        return QAbstractItemView::MoveEnd;
    case Qt::Key_PageUp:
        return QAbstractItemView::MovePageUp;
    case Qt::Key_PageDown:
        return QAbstractItemView::MovePageDown;
    default:
        return std::nullopt;
    }
}

ItemGrid::ItemGrid(Shelf& shelf, ThumbLoader& thumbs, QWidget* parent)
    : QListView(parent), m_shelf(shelf), m_thumbs(thumbs), m_model(new ShelfItemModel(shelf, thumbs, this)),
      m_delegate(new ItemCellDelegate(this))
{
    setObjectName(QStringLiteral("itemGrid"));
    setViewMode(IconMode);
    setMovement(Static);
    setUniformItemSizes(true);
    setSpacing(kSpacing);
    setSelectionMode(MultiSelection);
    setVerticalScrollMode(ScrollPerPixel);
    // The grid scrolls where the keys go itself; a click leaves the view where it is.
    setAutoScroll(false);
    setAcceptDrops(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Items on this shelf"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // A slim bar at the panel's edge rather than the style's wide one, which would cost a column.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 1px 2px 0; }"
                       "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 0.55); border-radius: "
                       "3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));

    setModel(m_model);
    setItemDelegate(m_delegate);
    QItemSelectionModel* previous = selectionModel();
    setSelectionModel(new ShelfSelectionModel(m_shelf, *m_model, this));
    delete previous;

    // After the model, which follows the shelf first.
    connect(&m_shelf, &Shelf::itemsChanged, this, &ItemGrid::itemsChanged);
    m_shownCount = itemCount();
    relayout();
}

int ItemGrid::itemCount() const
{
    return m_model->rowCount();
}

void ItemGrid::itemsChanged()
{
    const int count = itemCount();
    // New items go to the end: show the last one, unless these are the first (a restored shelf
    // opens at its top).
    const bool added = m_shownCount > 0 && count > m_shownCount;
    m_shownCount = count;
    relayout();
    if (added)
        scrollTo(m_model->index(count - 1));
}

void ItemGrid::scrollTo(const QModelIndex& index, ScrollHint)
{
    if (!index.isValid())
        return;
    QScrollBar* bar = verticalScrollBar();
    const QRect cell = cellRect(index.row());
    const int step = cellHeight() + kSpacing;
    const int row = index.row() / columnCount();
    if (cell.bottom() + kTopMargin >= viewport()->height()) {
        // Down to the row, with a whole row at the top: none is left cut off under the header.
        const int fullRows = std::max(1, (viewport()->height() - kTopMargin) / step);
        bar->setValue(rowOffset(std::max(0, row - fullRows + 1)));
    } else if (cell.top() < kTopMargin) {
        bar->setValue(rowOffset(row));
    }
}

int ItemGrid::rowOffset(int row) const
{
    // The row's top a little under the viewport's edge, the gap above it just out of view.
    return row <= 0 ? 0 : row * (cellHeight() + kSpacing) + kTopMargin - kSpacing;
}

void ItemGrid::setMeasures(int columnMinimum, int iconSize)
{
    if (columnMinimum == m_columnMinimum && iconSize == m_delegate->iconSize())
        return;
    m_columnMinimum = columnMinimum;
    m_delegate->setIconSize(iconSize);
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
    return std::max(1, (available + kSpacing) / (m_columnMinimum + kSpacing));
}

int ItemGrid::cellWidth() const
{
    const int columns = columnCount();
    const int available = viewport()->width() - 2 * kSideMargin;
    return std::max(1, (available - kSpacing * (columns - 1)) / columns);
}

int ItemGrid::cellHeight() const
{
    return ItemCell::height(m_delegate->iconSize(), font());
}

QRect ItemGrid::cellRect(int row) const
{
    const int columns = columnCount();
    const int width = cellWidth();
    const int height = cellHeight();
    const int top = kTopMargin + (row / columns) * (height + kSpacing) - verticalScrollBar()->value();
    const int left = kSideMargin + (row % columns) * (width + kSpacing);
    // Right to left, the first item is on the right.
    return {isRightToLeft() ? viewport()->width() - left - width : left, top, width, height};
}

QRect ItemGrid::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != m_model)
        return {};
    return cellRect(index.row());
}

int ItemGrid::rowAt(QPoint position) const
{
    const int columns = columnCount();
    const int x = (isRightToLeft() ? viewport()->width() - 1 - position.x() : position.x()) - kSideMargin;
    const int y = position.y() + verticalScrollBar()->value() - kTopMargin;
    if (x < 0 || y < 0)
        return -1;
    const int width = cellWidth();
    const int height = cellHeight();
    const int column = x / (width + kSpacing);
    const int row = y / (height + kSpacing);
    if (column >= columns || x % (width + kSpacing) >= width || y % (height + kSpacing) >= height)
        return -1;
    const qsizetype index = qsizetype(row) * columns + column;
    return index < itemCount() ? int(index) : -1;
}

QModelIndex ItemGrid::indexAt(const QPoint& position) const
{
    const int row = rowAt(position);
    return row < 0 ? QModelIndex() : m_model->index(row);
}

void ItemGrid::doItemsLayout()
{
    // The cells are placed by arithmetic on the row: nothing to lay out ahead but the scroll range,
    // so QListView's own layout is passed over on purpose (here and in the overrides below).
    QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call)
}

void ItemGrid::updateGeometries()
{
    const qsizetype count = itemCount();
    const int columns = columnCount();
    const qsizetype rows = (count + columns - 1) / columns;
    const qsizetype content =
        qsizetype{2} * kTopMargin + rows * cellHeight() + std::max<qsizetype>(0, rows - 1) * kSpacing;
    QScrollBar* bar = verticalScrollBar();
    // The range ends on a row's top, so that scrolled to the end the top row is whole.
    const qsizetype step = cellHeight() + kSpacing;
    const qsizetype overflow = std::max<qsizetype>(0, content - viewport()->height());
    const qsizetype topRow = (std::max<qsizetype>(0, overflow - (kTopMargin - kSpacing)) + step - 1) / step;
    bar->setRange(0, int(std::min<qsizetype>(overflow == 0 ? 0 : rowOffset(int(topRow)),
                                             std::numeric_limits<int>::max())));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(cellHeight() + kSpacing);
    QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call)
}

void ItemGrid::relayout()
{
    updateGeometries();
    // Painting tells the loader too, but a hidden grid is not painted.
    showInView();
    viewport()->update();
}

void ItemGrid::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    // The rows are as high as the title font's lines: another font (the desktop's, arriving after
    // start) is another height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

void ItemGrid::resizeEvent(QResizeEvent* event)
{
    // The cells take their width from the viewport's at once, with no layout to wait for.
    QAbstractItemView::resizeEvent(event); // NOLINT(bugprone-parent-virtual-call)
    relayout();
}

std::pair<int, int> ItemGrid::inView() const
{
    const int columns = columnCount();
    const int rowHeight = cellHeight() + kSpacing;
    const int offset = verticalScrollBar()->value();
    const int firstRow = std::max(0, (offset - kTopMargin) / rowHeight);
    const int lastRow = std::max(0, offset + viewport()->height() - 1 - kTopMargin) / rowHeight;
    return {firstRow * columns, std::min(itemCount() - 1, (lastRow + 1) * columns - 1)};
}

void ItemGrid::showInView()
{
    const auto [first, last] = inView();
    // A screen's worth either side as well, so that scrolling back a little decodes nothing again.
    const int margin = std::max(0, last - first + 1);
    const QList<ShelfItem>& items = m_shelf.items();
    const qsizetype from = std::max(0, first - margin);
    const qsizetype to = std::min<qsizetype>(items.size(), last + 1 + margin);
    m_thumbs.show(this, items.mid(from, std::max<qsizetype>(0, to - from)));
}

void ItemGrid::paintEvent(QPaintEvent* event)
{
    showInView();
    QPainter painter(viewport());
    const auto [first, last] = inView();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The widget's palette as it is, whichever group the window is in, as the cells always had.
    option.palette = palette();
    const QModelIndex current = currentIndex();
    const bool outlined = m_keysMoved && hasFocus();
    const QRegion& dirty = event->region();
    for (int row = first; row <= last; ++row) {
        option.rect = cellRect(row);
        // A change repaints the cells it touched; the others are left as they are on screen.
        if (!dirty.intersects(option.rect))
            continue;
        const QModelIndex index = m_model->index(row);
        option.state = QStyle::State_Enabled;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (outlined && index == current)
            option.state |= QStyle::State_HasFocus;
        m_delegate->paint(&painter, option, index);
    }
}

void ItemGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    const int from = rowAt(rect.topLeft());
    const int to = rowAt(rect.bottomRight());
    if (from < 0 || to < 0)
        return;
    selectionModel()->select(
        QItemSelection(m_model->index(std::min(from, to)), m_model->index(std::max(from, to))), flags);
}

QRegion ItemGrid::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            region += cellRect(row);
    }
    return region;
}

QItemSelectionModel::SelectionFlags ItemGrid::selectionCommand(const QModelIndex&, const QEvent*) const
{
    // The grid selects itself, by toggling on a click and as the keys say; what the stock view
    // would do on its own (a type-ahead search, a press) moves the current item only.
    return QItemSelectionModel::NoUpdate;
}

QModelIndex ItemGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = itemCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return m_model->index(0);
    const int columns = columnCount();
    const int visibleRows = std::max(1, viewport()->height() / (cellHeight() + kSpacing));
    const int row = current.row();
    // Every action Qt has sets it; an action added later leaves the current item.
    int next = row; // NOLINT(clang-analyzer-deadcode.DeadStores)
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        next = row - 1;
        break;
    case MoveRight:
    case MoveNext:
        next = row + 1;
        break;
    case MoveUp:
        next = row - columns;
        break;
    case MoveDown:
        // Down from a row above the last, partly filled one lands on its last item.
        next = row / columns < (count - 1) / columns ? std::min(row + columns, count - 1) : row;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MovePageUp:
        next = std::max(row % columns, row - visibleRows * columns);
        break;
    case MovePageDown:
        next = std::min(count - 1, row + visibleRows * columns);
        break;
    }
    if (next < 0 || next >= count)
        return current;
    return m_model->index(next);
}

void ItemGrid::moveByKeys(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex previous = currentIndex();
    const QModelIndex next = moveCursor(action, modifiers);
    if (!next.isValid())
        return;
    m_keysMoved = true;
    QItemSelectionModel* selection = selectionModel();
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (!m_anchor.isValid())
            m_anchor = previous.isValid() ? QPersistentModelIndex(previous) : QPersistentModelIndex(next);
        selection->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        // The run replaces the run before it while Shift is held; what was selected before stays.
        selection->select(QItemSelection(m_model->index(std::min(m_anchor.row(), next.row())),
                                         m_model->index(std::max(m_anchor.row(), next.row()))),
                          QItemSelectionModel::SelectCurrent);
    } else {
        // Fixes the run so far, so that the next one adds to it.
        selection->select(QModelIndex(), QItemSelectionModel::Select);
        m_anchor = next;
        selection->setCurrentIndex(next, modifiers.testFlag(Qt::ControlModifier)
                                             ? QItemSelectionModel::Select
                                             : QItemSelectionModel::NoUpdate);
    }
    scrollTo(next);
    viewport()->update();
}

void ItemGrid::keyPressEvent(QKeyEvent* event)
{
    // What the panel does with these keys (paste, take off, select all) it does for the grid too;
    // a copy of the current title, as the stock view would make, is not one of them.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Delete) ||
        event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    if (std::optional<CursorAction> action = cursorAction(event->key())) {
        // The arrows go the way the items read.
        if (isRightToLeft() && (*action == MoveLeft || *action == MoveRight))
            action = *action == MoveLeft ? MoveRight : MoveLeft;
        moveByKeys(*action, event->modifiers());
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (current.isValid()) {
            selectionModel()->select(QModelIndex(), QItemSelectionModel::Select);
            m_anchor = current;
            m_keysMoved = true;
            toggle(current.row());
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            Q_EMIT openRequested(m_model->item(current.row()));
        event->accept();
        return;
    default:
        // Typing a title's start moves the current item to it.
        QListView::keyPressEvent(event);
        if (currentIndex() != current) {
            m_keysMoved = true;
            scrollTo(currentIndex());
        }
    }
}

void ItemGrid::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_keysMoved = true;
    QListView::focusInEvent(event);
}

void ItemGrid::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

void ItemGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    // The current item looks different only while outlined; the stock view would repaint both
    // cells at every click. Nothing in the grid is edited, so there is no editor to close.
    if (m_keysMoved && hasFocus()) {
        viewport()->update(visualRect(previous));
        viewport()->update(visualRect(current));
    }
}

void ItemGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        for (const auto& [range, type] : {std::pair(selected, QAccessible::SelectionAdd),
                                          std::pair(deselected, QAccessible::SelectionRemove)}) {
            if (range.isEmpty())
                continue;
            QAccessibleEvent event(this, type);
            event.setChild(range.first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected); // NOLINT(bugprone-parent-virtual-call)
}

void ItemGrid::toggle(int row)
{
    const QUuid id = m_model->item(row).id;
    QSet<QUuid> selection = m_shelf.selection();
    if (!selection.remove(id))
        selection.insert(id);
    m_shelf.setSelection(selection);
}

void ItemGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Past the stock view, which would select the cell: another button leaves the selection.
        QAbstractScrollArea::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    m_pressed = rowAt(event->position().toPoint());
    m_pressPosition = event->position().toPoint();
    if (m_pressed >= 0) {
        selectionModel()->select(QModelIndex(), QItemSelectionModel::Select);
        m_anchor = m_model->index(m_pressed);
        selectionModel()->setCurrentIndex(m_anchor, QItemSelectionModel::NoUpdate);
    }
    if (m_keysMoved) {
        m_keysMoved = false;
        viewport()->update();
    }
    event->accept();
}

void ItemGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const int row = m_pressed;
    m_pressed = -1;
    startCellDrag(row);
}

void ItemGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        m_pressed = -1;
        return;
    }
    const int row = m_pressed;
    m_pressed = -1;
    if (rowAt(event->position().toPoint()) == row)
        toggle(row);
}

void ItemGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    m_pressed = -1;
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    // The first click of the pair toggled the selection; a double click only opens.
    toggle(row);
    Q_EMIT openRequested(m_model->item(row));
}

void ItemGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key asks for the current item's menu, beside its cell; the mouse for the one under it.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        // Nothing selected: the shelf's own menu.
        if (!current.isValid() || m_shelf.selection().isEmpty()) {
            event->ignore();
            return;
        }
        const QRect cell = cellRect(current.row());
        Q_EMIT menuRequested(m_shelf.inPlace(menuScope(m_shelf, m_model->item(current.row()))),
                             viewport()->mapToGlobal(QPoint(cell.center().x(), cell.bottom())));
        return;
    }
    const int row = rowAt(event->pos());
    if (row < 0)
        return;
    Q_EMIT menuRequested(m_shelf.inPlace(menuScope(m_shelf, m_model->item(row))), event->globalPos());
}

void ItemGrid::startCellDrag(int row)
{
    // A file renamed or moved since is handed over where it is now.
    const ShelfItem item = m_shelf.inPlace({m_model->item(row)}).constFirst();
    const QRect cell = cellRect(row);
    // The drag shows the cell as it looks, on a clear background.
    QPixmap image(cell.size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font());
        ItemCell(ShelfItemModel::title(item), false, m_delegate->iconSize())
            .paint(painter, QRect(QPoint(0, 0), cell.size()), m_thumbs.image(item), palette());
    }
    DragTracker::setUrls(DragOut::cellUrls(item));
    auto* drag = new QDrag(this);
    OutgoingDrag::setData(*drag, {item}, DragOut::cellData(item));
    drag->setPixmap(image);
    drag->setHotSpot(m_pressPosition - cell.topLeft());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
