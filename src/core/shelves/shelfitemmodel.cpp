/*
 * Presents a shelf as a flat list of rows and turns each change of the shelf into the row signals
 * that item views expect. It holds its own copy of the items, because a view must see the old rows
 * until each removal or insertion is announced. When the shelf reports a change, the copy is
 * compared with the new list by item id and brought level in steps. Thumbnails come from the
 * loader on request, and its later ready signal refreshes just the row concerned.
 */
#include "core/shelves/shelfitemmodel.h"

#include "core/base/titles.h"
#include "core/shelves/shelf.h"
#include "core/shelves/thumbloader.h"

#include <QSet>

namespace {

constexpr int kTitleCharacters = 60;

QSet<QUuid> idsOf(const QList<ShelfItem>& items)
{
    QSet<QUuid> ids;
    ids.reserve(items.size());
    for (const ShelfItem& item : items)
        ids.insert(item.id);
    return ids;
}

} // namespace

ShelfItemModel::ShelfItemModel(Shelf& shelf, ThumbLoader& thumbs, QObject* parent)
    : QAbstractListModel(parent), m_shelf(shelf), m_thumbs(thumbs), m_items(shelf.items())
{
    connect(&m_shelf, &Shelf::itemsChanged, this, &ShelfItemModel::follow);
    connect(&m_thumbs, &ThumbLoader::ready, this, &ShelfItemModel::thumbnailReady);
}

QString ShelfItemModel::title(const ShelfItem& item)
{
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File:
        return Titles::fileName(item.content.url);
    case ShelfItem::Content::Kind::Text: {
        QString start = Titles::firstCharacters(item.content.text, kTitleCharacters);
        // A CR LF pair is one line break; CR alone is one too.
        start.replace(QLatin1String("\r\n"), QLatin1String(" "));
        start.replace(u'\n', u' ');
        start.replace(u'\r', u' ');
        return start;
    }
    case ShelfItem::Content::Kind::Link: {
        const QString host = item.content.url.host();
        // An address without a host, such as a mailto link, would otherwise leave the title blank.
        return host.isEmpty() ? item.content.url.toString() : host;
    }
    }
    return {};
}

int ShelfItemModel::row(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return int(i);
    }
    return -1;
}

int ShelfItemModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ShelfItemModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ShelfItem& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return title(item);
    case Qt::AccessibleDescriptionRole:
        switch (item.content.kind) {
        case ShelfItem::Content::Kind::File:
            return tr("File");
        case ShelfItem::Content::Kind::Text:
            return tr("Text");
        case ShelfItem::Content::Kind::Link:
            return tr("Link");
        }
        return {};
    case ThumbnailRole:
        return m_thumbs.image(item);
    case KindRole:
        return int(item.content.kind);
    case FileUrlRole:
        return item.isFile() ? item.content.url : QUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfItemModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ThumbnailRole, "thumbnail");
    names.insert(KindRole, "kind");
    names.insert(FileUrlRole, "fileUrl");
    return names;
}

// Compares by id. With rows A, B, C, D and a shelf now holding A, D, E, rows 1 to 2 go in one
// removal, then E is inserted as row 2. An item replaced under a new id is a removal plus an
// insertion.
void ShelfItemModel::follow()
{
    const QList<ShelfItem>& next = m_shelf.items();
    const QSet<QUuid> nextIds = idsOf(next);
    const QSet<QUuid> oldIds = idsOf(m_items);

    // From the end, so that the rows still to look at keep their numbers.
    for (qsizetype last = m_items.size() - 1; last >= 0; --last) {
        if (nextIds.contains(m_items.at(last).id))
            continue;
        // Neighbouring rows that went are widened into one range, so views get one signal per run.
        qsizetype first = last;
        while (first > 0 && !nextIds.contains(m_items.at(first - 1).id))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_items.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }

    QList<QUuid> kept;
    for (const ShelfItem& item : next) {
        if (oldIds.contains(item.id))
            kept.append(item.id);
    }
    // The removals left only rows whose ids are still on the shelf, so these must now match the
    // surviving ids in shelf order. A repeated id in the new list makes the counts differ and also
    // leads to the reset.
    bool sameOrder = kept.size() == m_items.size();
    for (qsizetype i = 0; sameOrder && i < kept.size(); ++i)
        sameOrder = kept.at(i) == m_items.at(i).id;
    if (!sameOrder) {
        // A shelf does not reorder its items; should one ever, the rows start over.
        beginResetModel();
        m_items = next;
        endResetModel();
        return;
    }

    // Rows before i already match the shelf by id, so i serves both as the index in the new list
    // and as the row to insert at.
    for (qsizetype i = 0; i < next.size();) {
        if (oldIds.contains(next.at(i).id)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < next.size() && !oldIds.contains(next.at(end).id))
            ++end;
        beginInsertRows({}, int(i), int(end - 1));
        // Blank items open the gap and are filled before endInsertRows(), when views may start
        // reading the new rows.
        m_items.insert(i, end - i, ShelfItem());
        for (qsizetype k = i; k < end; ++k)
            m_items[k] = next.at(k);
        endInsertRows();
        i = end;
    }

    // Both lists now have the same ids in the same order, so a difference here is changed content
    // under a kept id. Adjacent changed rows share one signal, which names no roles and so covers
    // all of them.
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (m_items.at(i) == next.at(i))
            continue;
        qsizetype end = i;
        while (end < next.size() && m_items.at(end) != next.at(end)) {
            m_items[end] = next.at(end);
            ++end;
        }
        Q_EMIT dataChanged(index(int(i)), index(int(end - 1)));
        i = end;
    }
}

void ShelfItemModel::thumbnailReady(const QUuid& id)
{
    // The item may have left the shelf while its image was loading; then there is no row to
    // refresh.
    const int at = row(id);
    if (at >= 0)
        Q_EMIT dataChanged(index(at), index(at), {ThumbnailRole});
}
