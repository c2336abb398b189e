#pragma once

#include "core/shelves/shelfitem.h"

#include <QListView>
#include <QPersistentModelIndex>
#include <QPoint>

#include <optional>
#include <utility>

class ItemCellDelegate;
class Shelf;
class ShelfItemModel;
class ThumbLoader;

// The items of a shelf in a grid of adaptive columns, in shelf order: one ItemCell per row of a
// ShelfItemModel, only those in view painted, the selection bound to the shelf's. A click toggles an
// item's selection, a double click opens it, a drag takes a copy of it out, the context menu acts on
// the targets or on that item alone. The arrow keys move the current item, Space toggles it, Shift
// with an arrow selects the run from where the keys started, Control with an arrow selects each item
// it reaches, Return opens the current item, typing the start of a title goes to that item. It tells
// the loader which items it shows, so that the thumbnails kept are those in view and a screen either
// side.
class ItemGrid final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemGrid)

public:
    ItemGrid(Shelf& shelf, ThumbLoader& thumbs, QWidget* parent = nullptr);

    /// The least column width and the thumbnail square, from the shelf's size.
    void setMeasures(int columnMinimum, int iconSize);

    /// The items a cell's context menu acts on: the targets when `item` is selected, else `item` alone.
    static QList<ShelfItem> menuScope(const Shelf& shelf, const ShelfItem& item);

    int columnCount() const;
    /// The scroll offset that shows `row` as the top one, whole.
    int rowOffset(int row) const;
    /// The cell of item `row` in viewport coordinates.
    QRect cellRect(int row) const;

    QModelIndex indexAt(const QPoint& position) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void openRequested(const ShelfItem& item);
    /// The context menu of a cell, for `items`, at `globalPosition`.
    void menuRequested(const QList<ShelfItem>& items, QPoint globalPosition);

protected:
    void doItemsLayout() override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    /// What a key does to the current item, if it moves it.
    static std::optional<CursorAction> cursorAction(int key);
    int rowAt(QPoint position) const;
    int cellHeight() const;
    int cellWidth() const;
    int itemCount() const;
    /// The first and last row in view; the last is below the first when none are.
    std::pair<int, int> inView() const;
    /// Tells the loader which items this grid shows, so that their thumbnails alone are kept.
    void showInView();
    void relayout();
    void itemsChanged();
    void toggle(int row);
    /// Moves the current item by the keys: alone, extending the run from the anchor, or selecting it.
    void moveByKeys(CursorAction action, Qt::KeyboardModifiers modifiers);
    void startCellDrag(int row);

    Shelf& m_shelf;
    ThumbLoader& m_thumbs;
    ShelfItemModel* m_model;
    ItemCellDelegate* m_delegate;
    int m_columnMinimum = 80;
    int m_pressed = -1;
    /// How many items the grid showed before the last change, to tell when some were added.
    int m_shownCount = 0;
    QPoint m_pressPosition;
    /// Where a run selected with Shift and the arrows starts.
    QPersistentModelIndex m_anchor;
    /// Whether the keys moved the current item since the last click, which outlines it.
    bool m_keysMoved = false;
};
