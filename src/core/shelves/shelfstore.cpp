#include "core/shelves/shelfstore.h"

#include "core/base/apppaths.h"
#include "core/platform/setaside.h"
#include "core/platform/systemlog.h"
#include "core/shelves/bookmark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace {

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

std::optional<SavedItem> decodeItem(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SavedItem item;
    std::optional<QString> bookmark;
    std::optional<QString> link;
    if (!optionalString(object, kBookmark, bookmark) || !optionalString(object, kPath, item.path) ||
        !optionalString(object, kText, item.text) || !optionalString(object, kLink, link))
        return std::nullopt;
    if (bookmark) {
        auto bytes =
            QByteArray::fromBase64Encoding(bookmark->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return std::nullopt;
        item.bookmark = std::move(*bytes);
    }
    if (link) {
        // An absolute address, as a writer produces; anything else is a damaged record.
        const QUrl url(*link);
        if (!url.isValid() || url.isEmpty() || url.isRelative())
            return std::nullopt;
        item.link = url;
    }
    return item;
}

// The records of a file, and what kept the rest from loading: a file that is not JSON at all, or
// how many records are not what a writer produces.
struct Decoded
{
    QList<SavedShelf> shelves;
    QString failure;
    qsizetype badRecords = 0;
};

std::optional<SavedShelf> decodeShelf(const QJsonValue& record, qsizetype& badRecords)
{
    if (!record.isObject())
        return std::nullopt;
    const QJsonObject object = record.toObject();
    const QJsonValue x = object.value(kX);
    const QJsonValue y = object.value(kY);
    const QJsonValue items = object.value(kItems);
    if (!x.isDouble() || !y.isDouble() || !items.isArray())
        return std::nullopt;

    SavedShelf shelf{x.toDouble(), y.toDouble(), {}};
    const QJsonArray itemRecords = items.toArray();
    shelf.items.reserve(itemRecords.size());
    for (const QJsonValue& itemRecord : itemRecords) {
        if (std::optional<SavedItem> item = decodeItem(itemRecord))
            shelf.items.append(std::move(*item));
        else
            ++badRecords;
    }
    return shelf;
}

// A bad record costs only itself: the shelves and items around it still load.
Decoded decode(const QByteArray& data)
{
    Decoded decoded;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        decoded.failure = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
        return decoded;
    }
    if (!document.isArray()) {
        decoded.failure = QStringLiteral("it is not a JSON array");
        return decoded;
    }
    const QJsonArray records = document.array();
    decoded.shelves.reserve(records.size());
    for (const QJsonValue& record : records) {
        if (std::optional<SavedShelf> shelf = decodeShelf(record, decoded.badRecords))
            decoded.shelves.append(std::move(*shelf));
        else
            ++decoded.badRecords;
    }
    return decoded;
}

QString describeSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The bytes of the file at `path`, or why they cannot be had; `missing` when nothing is there.
struct Contents
{
    bool missing = false;
    QByteArray data;
    QString failure;
};

Contents failed(const QString& why)
{
    return {false, {}, why};
}

Contents readFile(const QString& path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry;
    if (::lstat(name.constData(), &entry) != 0)
        return errno == ENOENT ? Contents{true, {}, {}} : failed(qt_error_string(errno));
    // Only a regular file is opened: a FIFO or a device there would block or never end.
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return failed(S_ISLNK(entry.st_mode) && errno == ENOENT ? QStringLiteral("it is a link to nothing")
                                                                : qt_error_string(errno));
    if (!S_ISREG(info.st_mode))
        return failed(QStringLiteral("it is not a regular file"));
    if (info.st_size > maxSize)
        return failed(QStringLiteral("it is larger than %1").arg(describeSize(maxSize)));
    // Should a FIFO take the file's place meanwhile, the open still does not wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failed(qt_error_string(errno));
    const auto close = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize)
        return failed(QStringLiteral("it changed while it was being read"));
    // As much as the file held and a byte more, to see a file that grew since.
    QByteArray data(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t got = ::read(fd, data.data() + done, size_t(data.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(qt_error_string(errno));
        if (got == 0)
            break;
        done += got;
    }
    if (done > maxSize)
        return failed(QStringLiteral("it is larger than %1").arg(describeSize(maxSize)));
    data.truncate(done);
    return {false, data, {}};
}

bool exists(const QString& path)
{
    if (!path.startsWith(u'/'))
        return false;
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// The freedesktop trash: the home trash, or a per-volume ".Trash-<uid>" or shared ".Trash" folder.
class Trash final
{
public:
    bool contains(const QString& path)
    {
        if (path.contains(QLatin1String("/.Trash/")))
            return true;
        if (m_homes.isEmpty()) {
            const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            m_homes.append(data + QStringLiteral("/Trash/"));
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
    QStringList m_homes;
    QString m_volumeFolder;
};

// The item, and the bookmark it was found by, if it was.
struct Restored
{
    ShelfItem item;
    std::optional<QByteArray> bookmark;
};

std::optional<Restored> restore(const SavedItem& saved, Trash& trash, Bookmark::Resolver& bookmarks)
{
    if (saved.text)
        return Restored{ShelfItem::make(ShelfItem::Content::ofText(*saved.text)), std::nullopt};
    if (saved.link)
        return Restored{ShelfItem::make(ShelfItem::Content::link(*saved.link)), std::nullopt};
    if (saved.bookmark) {
        const std::optional<QString> resolved = bookmarks.resolve(*saved.bookmark);
        if (resolved && !trash.contains(*resolved))
            return Restored{ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(*resolved))),
                            saved.bookmark};
    }
    // Cleaned, so a path such as "//" reads back as the path it will be saved as.
    if (saved.path && exists(*saved.path))
        return Restored{
            ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(QDir::cleanPath(*saved.path)))),
            std::nullopt};
    return std::nullopt;
}

QJsonObject itemRecord(const ShelfItem& item, const QString& path, const std::optional<QByteArray>& bookmark)
{
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File:
        if (bookmark)
            return {{kBookmark, QString::fromLatin1(bookmark->toBase64())}, {kPath, path}};
        return {{kPath, path}};
    case ShelfItem::Content::Kind::Text:
        return {{kText, item.content.text}};
    case ShelfItem::Content::Kind::Link:
        return {{kLink, linkAddress(item.content.url)}};
    }
    Q_UNREACHABLE();
    return {};
}

// Every byte of `data` into `file`, or false. Unbuffered, a short write (a full disk, a file-size
// limit) shows here, where it can be seen: QSaveFile commits a buffer whose late flush failed.
bool writeAll(QSaveFile& file, const QByteArray& data)
{
    const auto size = qint64(data.size());
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data.data() + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

ShelfStore::ShelfStore(const AppPaths& paths, SystemLog& log, qint64 maxFileSize)
    : m_paths(paths), m_log(log), m_maxFileSize(maxFileSize)
{
}

void ShelfStore::save(const QList<SavedShelfState>& shelves)
{
    saveLater(shelves);
    finishSaves();
}

void ShelfStore::saveLater(const QList<SavedShelfState>& shelves)
{
    m_worker.post([this, shelves] { write(shelves); });
}

void ShelfStore::finishSaves()
{
    m_worker.wait();
}

void ShelfStore::write(const QList<SavedShelfState>& shelves)
{
    const auto fail = [this](const QString& reason) {
        m_log.write(QStringLiteral("Lumbrel: could not save shelves: ") + reason);
    };

    // Every bookmark at once: the files of one folder then cost one reading of the folder.
    QStringList paths;
    QList<QUuid> ids;
    for (const SavedShelfState& shelf : shelves) {
        // JSON has no infinities or NaN; writing null would make the whole file unreadable.
        if (!shelf.items.isEmpty() &&
            (!std::isfinite(shelf.origin.x()) || !std::isfinite(shelf.origin.y()))) {
            fail(QStringLiteral("a shelf position is not a finite number"));
            return;
        }
        for (const ShelfItem& item : shelf.items) {
            if (item.isFile()) {
                paths.append(item.content.url.toLocalFile());
                ids.append(item.id);
            }
        }
    }
    QList<std::optional<QByteArray>> bookmarks = Bookmark::createAll(paths);
    follow(ids, paths, bookmarks);

    QJsonArray records;
    qsizetype nextFile = 0;
    for (const SavedShelfState& shelf : shelves) {
        if (shelf.items.isEmpty())
            continue;
        QJsonArray items;
        for (const ShelfItem& item : shelf.items) {
            if (item.isFile()) {
                items.append(itemRecord(item, paths.at(nextFile), bookmarks.at(nextFile)));
                ++nextFile;
            } else {
                items.append(itemRecord(item, {}, std::nullopt));
            }
        }
        records.append(QJsonObject{{kItems, items}, {kX, shelf.origin.x()}, {kY, shelf.origin.y()}});
    }
    const QByteArray data = QJsonDocument(records).toJson(QJsonDocument::Compact);
    // Never a file the next start would refuse to read.
    const auto size = qint64(data.size());
    if (size > m_maxFileSize) {
        fail(QStringLiteral("the shelves take %1, more than the %2 the file may hold")
                 .arg(describeSize(size), describeSize(m_maxFileSize)));
        return;
    }

    QSaveFile file(m_paths.shelvesFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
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
    // On the disk before it replaces the previous file; commit() would not report this failing.
    if (::fsync(file.handle()) != 0) {
        fail(qt_error_string(errno));
        return;
    }
    if (!file.commit())
        fail(file.errorString());
}

void ShelfStore::follow(const QList<QUuid>& ids, QStringList& paths,
                        QList<std::optional<QByteArray>>& bookmarks)
{
    QHash<QUuid, QByteArray> known;
    {
        const std::lock_guard lock(m_bookmarksMutex);
        known = m_bookmarks;
    }
    QList<FollowedFile> followed;
    Bookmark::Resolver resolver;
    Trash trash;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (bookmarks.at(i))
            continue;
        const auto last = known.constFind(ids.at(i));
        if (last == known.cend())
            continue;
        // Gone from its path: where its last good bookmark leads, or that bookmark kept for the
        // next start (a drive that comes back, a file put back).
        const std::optional<QString> now = resolver.resolve(last.value());
        if (now && *now != paths.at(i) && !trash.contains(*now)) {
            followed.append({ids.at(i), paths.at(i), *now});
            paths[i] = *now;
            bookmarks[i] = Bookmark::create(*now);
        }
        if (!bookmarks.at(i))
            bookmarks[i] = last.value();
    }
    QHash<QUuid, QByteArray> next;
    next.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (bookmarks.at(i))
            next.insert(ids.at(i), *bookmarks.at(i));
    }
    {
        const std::lock_guard lock(m_bookmarksMutex);
        m_bookmarks = std::move(next);
    }
    if (!followed.isEmpty()) {
        const std::lock_guard lock(m_followedMutex);
        if (m_followed)
            m_followed(followed);
    }
}

QList<FollowedFile> ShelfStore::locate(const QList<ShelfItem>& items, std::chrono::milliseconds patience)
{
    QList<std::pair<QUuid, QString>> files;
    for (const ShelfItem& item : items) {
        if (item.isFile())
            files.append({item.id, item.content.url.toLocalFile()});
    }
    if (files.isEmpty())
        return {};
    auto found = std::make_shared<std::promise<QList<FollowedFile>>>();
    std::future<QList<FollowedFile>> answer = found->get_future();
    m_locating.post([this, files, found] {
        QHash<QUuid, QByteArray> known;
        {
            const std::lock_guard lock(m_bookmarksMutex);
            known = m_bookmarks;
        }
        QList<FollowedFile> followed;
        Bookmark::Resolver resolver;
        Trash trash;
        for (const auto& [id, path] : files) {
            const auto last = known.constFind(id);
            if (last == known.cend() || exists(path))
                continue;
            const std::optional<QString> now = resolver.resolve(last.value());
            if (now && *now != path && !trash.contains(*now))
                followed.append({id, path, *now});
        }
        found->set_value(followed);
    });
    if (answer.wait_for(patience) != std::future_status::ready)
        return {};
    return answer.get();
}

void ShelfStore::setOnFollowed(std::function<void(const QList<FollowedFile>&)> followed)
{
    const std::lock_guard lock(m_followedMutex);
    m_followed = std::move(followed);
}

LoadedShelves ShelfStore::load()
{
    // The file as the last save left it, and never set aside while a save replaces it.
    finishSaves();
    const Contents contents = readFile(m_paths.shelvesFile(), m_maxFileSize);
    if (contents.missing)
        return {};
    QString failure = contents.failure;
    Decoded decoded;
    if (failure.isEmpty()) {
        decoded = decode(contents.data);
        failure = decoded.failure;
        if (failure.isEmpty() && decoded.badRecords > 0)
            failure = decoded.badRecords == 1
                          ? QStringLiteral("1 record is damaged")
                          : QStringLiteral("%1 records are damaged").arg(decoded.badRecords);
    }

    LoadedShelves loaded;
    Trash trash;
    Bookmark::Resolver bookmarks;
    QHash<QUuid, QByteArray> found;
    for (const SavedShelf& saved : std::as_const(decoded.shelves)) {
        SavedShelfState shelf{{}, QPointF(saved.x, saved.y)};
        shelf.items.reserve(saved.items.size());
        for (const SavedItem& item : saved.items) {
            if (std::optional<Restored> restored = restore(item, trash, bookmarks)) {
                if (restored->bookmark)
                    found.insert(restored->item.id, *restored->bookmark);
                shelf.items.append(std::move(restored->item));
            }
        }
        if (!shelf.items.isEmpty())
            loaded.shelves.append(std::move(shelf));
    }
    {
        const std::lock_guard lock(m_bookmarksMutex);
        m_bookmarks = std::move(found);
    }
    if (!failure.isEmpty()) {
        loaded.damaged = true;
        setAside(failure);
    }
    return loaded;
}

void ShelfStore::setAside(const QString& reason)
{
    const QString path = m_paths.shelvesFile();
    const QString intro =
        QStringLiteral("Lumbrel: the saved shelves in \u201c%1\u201d did not load in full (%2); ")
            .arg(path, reason);
    const QString kept = QStringLiteral("nothing Lumbrel made was deleted at this start.");
    QString error;
    const std::optional<QString> aside = SetAside::move(path, error);
    if (!aside) {
        m_log.write(intro + QStringLiteral("the file could not be set aside (%1), and ").arg(error) + kept);
        return;
    }
    m_log.write(intro + QStringLiteral("the file is kept as \u201c%1\u201d, and ").arg(*aside) + kept);
    const QStringList removed = SetAside::prune(path);
    if (!removed.isEmpty())
        m_log.write(
            QStringLiteral("Lumbrel: only the newest %1 copies of damaged shelves are kept; removed %2.")
                .arg(SetAside::kKeptCopies)
                .arg(removed.join(QStringLiteral(", "))));
}

void ShelfStore::removeLeftovers()
{
    // A save killed between naming its temporary file and renaming it leaves "shelves.json.XXXXXX".
    const QFileInfo file(m_paths.shelvesFile());
    const QString prefix = file.fileName() + u'.';
    const QDir folder = file.dir();
    QStringList removed;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QStringView suffix = QStringView(name).sliced(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            }))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
            continue;
        if (::unlink(path.constData()) == 0)
            removed.append(name);
    }
    if (!removed.isEmpty())
        m_log.write(QStringLiteral("Lumbrel: removed what saves cut short left in \u201c%1\u201d: %2.")
                        .arg(folder.path(), removed.join(QStringLiteral(", "))));
}
