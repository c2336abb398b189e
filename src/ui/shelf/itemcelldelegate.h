#pragma once

#include <QAbstractItemDelegate>

// Paints the rows of a ShelfItemModel as ItemCells: the thumbnail, the two-line title, the selected
// look, and an outline on the current cell while the keys move it.
class ItemCellDelegate final : public QAbstractItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemCellDelegate)

public:
    explicit ItemCellDelegate(QObject* parent = nullptr);

    /// The thumbnail square.
    void setIconSize(int iconSize) { m_iconSize = iconSize; }
    int iconSize() const { return m_iconSize; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// The cell's height; its width is the column's, which the view decides.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_iconSize = 48;
};
