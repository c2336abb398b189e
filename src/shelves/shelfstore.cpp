/*
 * Keeps the shelves in one JSON file: an array of records, each with a position and a list of
 * items. save() encodes the shelves and replaces the file in one step, so a failure on the way
 * leaves the previous file in place. load() goes through three stages: readFile() gets the bytes,
 * decode() checks their form without looking at the items' files, and restore() turns each record
 * into a live item. Decoding is all or nothing, while restoring drops single items whose file
 * cannot be found.
 */
#include "shelves/shelfstore.h"

#include "app/apppaths.h"
#include "platform/systemlog.h"
#include "shelves/bookmark.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <optional>

namespace {

// Far beyond any real set of shelves; a bigger file is damage and is not read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Writing and reading share these keys. Renaming one cuts off files already saved: without x, y or
// items the whole file is refused, and an item whose only key is unknown is silently dropped.
const QLatin1String kX("x");
const QLatin1String kY("y");
const QLatin1String kItems("items");
const QLatin1String kBookmark("bookmark");
const QLatin1String kPath("path");
const QLatin1String kText("text");
const QLatin1String kLink("link");

// One item record as decoded, before any file-system look-up.
struct SavedItem
{
    // Fields are independent of each other: a file normally has both a bookmark and a path, and a
    // record without any known key leaves all four empty.
    std::optional<QByteArray> bookmark;
    std::optional<QString> path;
    std::optional<QString> text;
    std::optional<QUrl> link;
};

struct SavedShelf
{
    double x = 0;
    double y = 0;
    QList<SavedItem> items;
};

// An optional string key: absent and null both leave `out` empty; any other type fails.
bool optionalString(const QJsonObject& object, QLatin1String key, std::optional<QString>& out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Fails on a wrong type, bad Base64 or a bad link, and decode() then refuses the whole file.
// Unknown keys are ignored, and a record with no known key passes as an empty item that restore()
// drops.
std::optional<SavedItem> decodeItem(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SavedItem item;
    std::optional<QString> bookmark;
    std::optional<QString> link;
    if (!optionalString(object, kBookmark, bookmark) || !optionalString(object, kPath, item.path)
        || !optionalString(object, kText, item.text) || !optionalString(object, kLink, link))
        return std::nullopt;
    if (bookmark) {
        // Without the abort flag Qt skips characters outside the alphabet and would return altered
        // bytes as if they were the bookmark. A character beyond Latin-1 becomes a question mark
        // in toLatin1() and so fails here too.
        auto bytes = QByteArray::fromBase64Encoding(bookmark->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return std::nullopt;
        item.bookmark = std::move(*bytes);
    }
    if (link) {
        const QUrl url(*link);
        if (!url.isValid() || url.isEmpty())
            return std::nullopt;
        item.link = url;
    }
    return item;
}

// The whole file, or nothing when any record is not what a writer produces.
std::optional<QList<SavedShelf>> decode(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // An empty array passes and gives an empty list, which differs from the nothing returned for
    // damage.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;

    const QJsonArray records = document.array();
    QList<SavedShelf> shelves;
    shelves.reserve(records.size());
    for (const QJsonValue& record : records) {
        if (!record.isObject())
            return std::nullopt;
        const QJsonObject object = record.toObject();
        const QJsonValue x = object.value(kX);
        const QJsonValue y = object.value(kY);
        const QJsonValue items = object.value(kItems);
        // JSON has a single number type, so isDouble() also accepts whole numbers such as 12. A
        // missing key reads as undefined and fails here like a wrong type.
        if (!x.isDouble() || !y.isDouble() || !items.isArray())
            return std::nullopt;

        SavedShelf shelf{x.toDouble(), y.toDouble(), {}};
        const QJsonArray itemRecords = items.toArray();
        shelf.items.reserve(itemRecords.size());
        for (const QJsonValue& itemRecord : itemRecords) {
            std::optional<SavedItem> item = decodeItem(itemRecord);
            if (!item)
                return std::nullopt;
            shelf.items.append(std::move(*item));
        }
        shelves.append(std::move(shelf));
    }
    return shelves;
}

// Gives nothing when the file is missing, too big, cannot be opened or fails while being read; an
// empty file gives empty data, which decode() then refuses.
std::optional<QByteArray> readFile(const QString& path)
{
    // Only a regular file: a FIFO or device there would block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the limit so a file that grew since the check is still refused.
    QByteArray data = file.read(kMaxFileSize + 1);
    if (data.size() > kMaxFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

bool exists(const QString& path)
{
    // A relative path would depend on the process's current folder.
    if (!path.startsWith(u'/'))
        return false;
    struct stat info;
    // stat() follows symbolic links, so a link whose target is gone counts as missing.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// The freedesktop trash: the home trash, or a per-volume ".Trash-<uid>" or shared ".Trash" folder.
class Trash final
{
public:
    // The home trash is matched at the start of the path, but the per-volume folders anywhere in
    // it, since a volume can be mounted at any place. The slashes around the names keep a folder
    // such as /.Trash-10001/ from matching user id 1000.
    bool contains(const QString& path)
    {
        if (path.contains(QLatin1String("/.Trash/")))
            return true;
        if (m_homes.isEmpty()) {
            const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            m_homes.append(data + QStringLiteral("/Trash/"));
            // Where the data folder is reached through a symbolic link, a path may come in either
            // form, so both are kept. canonicalFilePath() is empty when the folder does not exist.
            const QString canonical = QFileInfo(data).canonicalFilePath();
            if (!canonical.isEmpty() && canonical != data)
                m_homes.append(canonical + QStringLiteral("/Trash/"));
            m_volumeFolder = QStringLiteral("/.Trash-%1/").arg(::getuid());
        }
        if (path.contains(m_volumeFolder))
            return true;
        for (const QString& home : std::as_const(m_homes)) {
            if (path.startsWith(home))
                return true;
        }
        return false;
    }

private:
    // Empty until the first call of contains(), which fills it together with m_volumeFolder; later
    // calls reuse both.
    QStringList m_homes;
    QString m_volumeFolder;
};

// Text and links need no look-up and are settled first. A file is sought by its bookmark, which
// still finds it after a rename within its folder, and then by its plain path, which also covers
// records saved without a bookmark.
std::optional<ShelfItem> restore(const SavedItem& saved, Trash& trash)
{
    if (saved.text)
        return ShelfItem::make(ShelfItem::Content::ofText(*saved.text));
    if (saved.link)
        return ShelfItem::make(ShelfItem::Content::link(*saved.link));
    if (saved.bookmark) {
        const std::optional<QString> resolved = Bookmark::resolve(*saved.bookmark);
        if (resolved && !trash.contains(*resolved))
            return ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(*resolved)));
    }
    if (saved.path && exists(*saved.path))
        return ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(*saved.path)));
    return std::nullopt;
}

QJsonObject encodeItem(const ShelfItem& item)
{
    QJsonObject object;
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File: {
        const QString path = item.content.url.toLocalFile();
        // There is no bookmark when nothing is at the path right now. The path is written either
        // way, so the item stays in the file and can come back if the file does, for example on a
        // volume mounted later. Base64 is needed because a JSON string cannot carry arbitrary
        // bytes.
        if (const std::optional<QByteArray> bookmark = Bookmark::create(path))
            object.insert(kBookmark, QString::fromLatin1(bookmark->toBase64()));
        object.insert(kPath, path);
        break;
    }
    case ShelfItem::Content::Kind::Text:
        object.insert(kText, item.content.text);
        break;
    case ShelfItem::Content::Kind::Link:
        // The fully encoded form is plain ASCII, which QUrl parses back in decodeItem().
        object.insert(kLink, item.content.url.toString(QUrl::FullyEncoded));
        break;
    }
    return object;
}

// QSaveFile takes a short write (a full disk, a file-size limit) as success and would commit a
// truncated file; writing on until an error shows what happened.
bool writeAll(QSaveFile& file, const QByteArray& data)
{
    // Goes on where the last write stopped: if 4 of 10 bytes were taken, the next call offers the
    // remaining 6 from offset 4. A result of 0 counts as failure, as the loop could otherwise run
    // forever.
    for (qint64 done = 0; done < data.size();) {
        const qint64 written = file.write(data.constData() + done, data.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

ShelfStore::ShelfStore(const AppPaths& paths, SystemLog& log) : m_paths(paths), m_log(log) {}

// Failures go to the log and are not reported to the caller. Each early return comes before
// commit(), so the file from the last good save is still there.
void ShelfStore::save(const QList<SavedShelfState>& shelves)
{
    const auto fail = [this](const QString& reason) {
        m_log.write(QStringLiteral("Lumbrel: could not save shelves: ") + reason);
    };

    QJsonArray records;
    for (const SavedShelfState& shelf : shelves) {
        // Empty shelves are not kept, so they do not come back at the next start.
        if (shelf.items.isEmpty())
            continue;
        // JSON has no infinities or NaN; writing null would make the whole file unreadable.
        if (!std::isfinite(shelf.origin.x()) || !std::isfinite(shelf.origin.y())) {
            fail(QStringLiteral("a shelf position is not a finite number"));
            return;
        }
        QJsonArray items;
        for (const ShelfItem& item : shelf.items)
            items.append(encodeItem(item));
        records.append(QJsonObject{{kX, shelf.origin.x()}, {kY, shelf.origin.y()}, {kItems, items}});
    }
    const QByteArray data = QJsonDocument(records).toJson(QJsonDocument::Compact);

    // Writes go to a temporary file beside the target, which takes the target's place only in
    // commit(); leaving the function before that discards it.
    QSaveFile file(m_paths.shelvesFile());
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
        return;
    }
    // Owner-only on the temporary file already, so the file never appears readable by others;
    // a failure here is harmless and ignored.
    (void)::fchmod(file.handle(), S_IRUSR | S_IWUSR);
    if (!writeAll(file, data)) {
        fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                  : QStringLiteral("the file was written only in part"));
        return; // the temporary file is discarded; the previous file stays
    }
    if (!file.commit())
        fail(file.errorString());
}

QList<SavedShelfState> ShelfStore::load() const
{
    const std::optional<QByteArray> data = readFile(m_paths.shelvesFile());
    if (!data)
        return {};
    const std::optional<QList<SavedShelf>> decoded = decode(*data);
    if (!decoded)
        return {};

    // One object for the whole load, so the trash folders are looked up at most once and not for
    // each item.
    Trash trash;
    QList<SavedShelfState> shelves;
    for (const SavedShelf& saved : *decoded) {
        SavedShelfState shelf{{}, QPointF(saved.x, saved.y)};
        shelf.items.reserve(saved.items.size());
        for (const SavedItem& item : saved.items) {
            if (std::optional<ShelfItem> restored = restore(item, trash))
                shelf.items.append(std::move(*restored));
        }
        // A shelf that lost all its items is left out, while one that kept some returns with
        // those, in their saved order.
        if (!shelf.items.isEmpty())
            shelves.append(std::move(shelf));
    }
    return shelves;
}
