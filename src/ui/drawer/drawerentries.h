#pragma once

#include "core/shelves/shelfitem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>

class DrawerModel;
class ThumbLoader;

// A drawer's entries as a list model for a list view: the name, the thumbnail (the cells draw it as a
// shelf's), the path as tooltip; and the drag of an entry out as a file. Pictures in a local folder are
// decoded off the main thread; every other entry shows the icon of its kind, told by the listing and
// its name alone, so that painting never waits on the folder's file system.
class DrawerEntries final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerEntries)

public:
    DrawerEntries(const DrawerModel& model, ThumbLoader& thumbs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    ShelfItem entry(const QModelIndex& index) const;

private:
    QImage kindIcon(const ShelfItem& item) const;

    const DrawerModel& m_model;
    ThumbLoader& m_thumbs;
    /// The icon of each kind of entry, by MIME type.
    mutable QHash<QString, QImage> m_icons;
};
