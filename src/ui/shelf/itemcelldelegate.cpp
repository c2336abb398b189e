/*
 * Builds a short-lived ItemCell for each row painted, with title and thumbnail from the model's
 * roles and the selected and focus looks from the state the view set.
 */
#include "ui/shelf/itemcelldelegate.h"

#include "core/shelves/shelfitemmodel.h"
#include "ui/shelf/itemcell.h"

#include <QPainter>

ItemCellDelegate::ItemCellDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

void ItemCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // A named variable, because the cell only refers to the string.
    const QString title = index.data(Qt::DisplayRole).toString();
    ItemCell(title, option.state.testFlag(QStyle::State_Selected), m_iconSize)
        .paint(*painter, option.rect, index.data(ShelfItemModel::ThumbnailRole).value<QImage>(),
               option.palette);
    if (option.state.testFlag(QStyle::State_HasFocus))
        ItemCell::paintFocus(*painter, option.rect, option.palette);
}

QSize ItemCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // ItemCell::paint() starts from the painter's font, so that has to match option.font for the
    // title to fit this height.
    return {option.rect.width(), ItemCell::height(m_iconSize, option.font)};
}
