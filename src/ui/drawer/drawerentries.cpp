/*
 * Serves the drawer model's listing to a list view as flat rows, keeping no copy of the entries:
 * each lookup goes by row into the model's current list. A changed listing becomes a full reset,
 * after which the thumbnail loader is given the new entries; a finished thumbnail comes back by
 * item id and refreshes its row. Icons for entries that get no thumbnail are made once per MIME
 * type and kept here. A drag carries a single entry out.
 */
#include "ui/drawer/drawerentries.h"

#include "core/drawer/drawermodel.h"
#include "core/interaction/dragout.h"
#include "core/interaction/dragtracker.h"
#include "core/platform/symbols.h"
#include "core/shelves/shelfitemmodel.h"
#include "core/shelves/thumbloader.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QMimeDatabase>

DrawerEntries::DrawerEntries(const DrawerModel& model, ThumbLoader& thumbs, QObject* parent)
    : QAbstractListModel(parent), m_model(model), m_thumbs(thumbs)
{
    // Nothing stands between begin and end because the rows live in m_model. The reset also
    // invalidates persistent indexes, so a press DrawerList remembers from the old listing cannot
    // drag whatever file now has that row.
    connect(&model, &DrawerModel::entriesChanged, this, [this] {
        beginResetModel();
        endResetModel();
        m_thumbs.show(this, m_model.entries());
    });
    // An id that matches no row is passed over, as when a decode ends after the folder was
    // changed.
    connect(&thumbs, &ThumbLoader::ready, this, [this](const QUuid& id) {
        const QList<ShelfItem>& entries = m_model.entries();
        for (qsizetype row = 0; row < entries.size(); ++row) {
            if (entries.at(row).id == id)
                Q_EMIT dataChanged(index(int(row)), index(int(row)), {ShelfItemModel::ThumbnailRole});
        }
    });
    // Entries present before the connection above was made raise no signal here, so they are
    // handed over once by hand.
    m_thumbs.show(this, m_model.entries());
}

int DrawerEntries::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_model.entries().size());
}

ShelfItem DrawerEntries::entry(const QModelIndex& index) const
{
    // An invalid index or a row past the end gives a blank item; DrawerView tests isFile() before
    // acting on it.
    return index.isValid() && index.row() < m_model.entries().size() ? m_model.entries().at(index.row())
                                                                     : ShelfItem{};
}

QVariant DrawerEntries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_model.entries().size())
        return {};
    const ShelfItem item = m_model.entries().at(index.row());
    const QString path = item.content.url.toLocalFile();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QFileInfo(path).fileName();
    case Qt::AccessibleDescriptionRole:
        // From the listing: a screen reader's question never waits on the folder's file system.
        return m_model.isFolderEntry(item) ? tr("Folder") : tr("File");
    case Qt::ToolTipRole:
        return path;
    case ShelfItemModel::ThumbnailRole:
        // Pictures on a share are not read for a thumbnail, as file managers do: a decode that hangs
        // there would hold up the quit, which waits for running decodes.
        return item.isImageFile() && !m_model.remote() ? m_thumbs.image(item) : kindIcon(item);
    default:
        return {};
    }
}

Qt::ItemFlags DrawerEntries::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList DrawerEntries::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* DrawerEntries::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // Further indexes are ignored: one drag, one file.
    const ShelfItem item = entry(indexes.first());
    // As a shelf cell's drag: a drawer it lands on takes the file from here.
    DragTracker::setUrls(DragOut::cellUrls(item));
    // The caller becomes the owner; DrawerList passes the data on to its QDrag.
    return DragOut::cellData(item).release();
}

QImage DrawerEntries::kindIcon(const ShelfItem& item) const
{
    constexpr int kPixels = 160;
    const bool folder = m_model.isFolderEntry(item);
    // Matching by extension opens no file: "report.pdf" is application/pdf from its name alone,
    // and a second PDF then finds its image in m_icons.
    const QMimeType type = folder ? QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"))
                                  : QMimeDatabase().mimeTypeForFile(item.content.url.toLocalFile(),
                                                                    QMimeDatabase::MatchExtension);
    if (const auto known = m_icons.constFind(type.name()); known != m_icons.constEnd())
        return *known;
    // Tried in order: the theme's icon for the exact type, its generic icon, then the program's
    // own symbol.
    QIcon icon = folder ? QIcon::fromTheme(QStringLiteral("folder"))
                        : QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        icon = Symbols::icon(folder ? QStringLiteral("folder") : QStringLiteral("doc"));
    const QImage image = icon.pixmap(kPixels, kPixels).toImage();
    m_icons.insert(type.name(), image);
    return image;
}
