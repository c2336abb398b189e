#pragma once

#include "core/shelves/shelfitem.h"

#include <QAbstractListModel>
#include <QList>

class Shelf;
class ThumbLoader;

// A shelf's items as rows, in shelf order, for item views and the accessibility layer. It follows
// the shelf change by change: the rows that went are removed, the rows that came are inserted, so a
// view keeps its current item and scroll position across an added or removed item.
class ShelfItemModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfItemModel)

public:
    enum Role
    {
        /// The thumbnail as a QImage: a placeholder while an image file decodes, which asking starts.
        ThumbnailRole = Qt::UserRole,
        /// The item's ShelfItem::Content::Kind as an int.
        KindRole,
        /// A file item's URL; an empty URL for a text or a link.
        FileUrlRole,
    };

    ShelfItemModel(Shelf& shelf, ThumbLoader& thumbs, QObject* parent = nullptr);

    /// A file's name, a text's first 60 characters with line breaks as spaces, a link's host (the
    /// whole link when it has none).
    static QString title(const ShelfItem& item);

    const ShelfItem& item(int row) const { return m_items.at(row); }
    /// The row of item `id`, or -1.
    int row(const QUuid& id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The title for display, tooltip and accessible name; the kind as accessible description.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    /// Brings the rows to the shelf's items: removals, then insertions, then changed contents.
    void follow();
    void thumbnailReady(const QUuid& id);

    Shelf& m_shelf;
    ThumbLoader& m_thumbs;
    // The items as the rows show them, which during a change differ from the shelf's.
    QList<ShelfItem> m_items;
};
