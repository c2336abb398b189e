#pragma once

#include "shelves/shelfitem.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <utility>

class Shelf;
class ThumbLoader;

// The items of a shelf in a grid of adaptive columns, in shelf order: one ItemCell per item, only
// those in view painted. A click toggles an item's selection, a double click opens it, a drag takes
// a copy of it out, the context menu acts on the targets or on that item alone. It tells the loader
// which items it shows, so that the thumbnails kept are those in view and a screen either side.
class ItemGrid final : public QAbstractScrollArea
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
    /// The index of the item whose cell is at `position` (viewport coordinates), or -1.
    int indexAt(QPoint position) const;
    /// The cell of item `index` in viewport coordinates.
    QRect cellRect(int index) const;

Q_SIGNALS:
    void openRequested(const ShelfItem& item);
    /// The context menu of a cell, for `items`, at `globalPosition`.
    void menuRequested(const QList<ShelfItem>& items, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int cellHeight() const;
    int cellWidth() const;
    /// The first and last index of the items in view; the last is below the first when none are.
    std::pair<qsizetype, qsizetype> inView() const;
    /// Tells the loader which items this grid shows, so that their thumbnails alone are kept.
    void showInView();
    void relayout();
    void itemsChanged();
    void scrollTo(int index);
    void toggle(int index);
    void startDrag(int index);

    Shelf& m_shelf;
    ThumbLoader& m_thumbs;
    int m_columnMinimum = 80;
    int m_iconSize = 48;
    int m_pressed = -1;
    /// How many items the grid showed before the last change, to tell when some were added.
    qsizetype m_shownCount = 0;
    QPoint m_pressPosition;
};
