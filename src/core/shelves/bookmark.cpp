#include "core/shelves/bookmark.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstring>

namespace {

// "LB", a format version, then device and inode (little-endian 64-bit), then the path's bytes.
constexpr char kMagic[] = {'L', 'B', '\x01'};
constexpr qsizetype kMagicSize = sizeof(kMagic);
constexpr qsizetype kHeaderSize = kMagicSize + 2 * sizeof(quint64);

// Below this many files of one folder, a stat each is cheaper than reading the folder.
constexpr qsizetype kFolderReadMinimum = 8;
// Nor is a folder read whose entries outnumber the files wanted from it by more than this.
constexpr qint64 kEntriesPerWantedFile = 64;
// A lower bound of bytes per entry in a folder's size on the file systems below.
constexpr qint64 kBytesPerEntry = 16;

struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const Identity&) const = default;
};

// The entry itself, not a link's target, and never through an automount point.
std::optional<Identity> identityAt(int folder, const char* name)
{
    struct stat info;
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0)
        return std::nullopt;
    return Identity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

QByteArray record(const Identity& identity, const QByteArray& path)
{
    QByteArray data(kHeaderSize, Qt::Uninitialized);
    std::memcpy(data.data(), kMagic, kMagicSize);
    qToLittleEndian(identity.device, data.data() + kMagicSize);
    qToLittleEndian(identity.inode, data.data() + kMagicSize + sizeof(quint64));
    data.append(path);
    return data;
}

// The local encoding of an absolute path the kernel can take, or nothing.
std::optional<QByteArray> encodedPath(const QString& path)
{
    if (!path.startsWith(u'/'))
        return std::nullopt;
    QByteArray encoded = QFile::encodeName(path);
    if (encoded.contains('\0'))
        return std::nullopt;
    return encoded;
}

std::optional<QByteArray> createEncoded(const QByteArray& path)
{
    const std::optional<Identity> identity = identityAt(AT_FDCWD, path.constData());
    if (!identity)
        return std::nullopt;
    return record(*identity, path);
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// File systems whose directory entries carry the inode number stat reports (an overlay, for one,
// need not).
bool entriesCarryInodes(int folder)
{
    struct statfs info;
    if (::fstatfs(folder, &info) != 0)
        return false;
    switch (info.f_type) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Bookmarks for the entries `names` of `folder` from one reading of the folder (`names` maps a name
// to the first index into `out`, `sameName` each index to the next one of the same name, -1 ending
// the chain). Entries that are folders (perhaps mount points) or of unknown type are left for a stat
// of their own, and so is everything when the folder is far larger than what is wanted from it.
void createFromFolder(const QByteArray& folder, const QHash<QByteArrayView, qsizetype>& names,
                      const QList<qsizetype>& sameName, const QList<QByteArray>& paths,
                      QList<std::optional<QByteArray>>& out)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    if (!entriesCarryInodes(fd) || ::fstat(fd, &info) != 0 ||
        info.st_size / kBytesPerEntry > kEntriesPerWantedFile * names.size()) {
        ::close(fd);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const auto device = static_cast<quint64>(info.st_dev);
    qsizetype remaining = names.size();
    while (remaining > 0) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN)
            continue;
        const auto found =
            names.constFind(QByteArrayView(entry->d_name, qsizetype(std::strlen(entry->d_name))));
        if (found == names.cend())
            continue;
        const Identity identity{device, static_cast<quint64>(entry->d_ino)};
        for (qsizetype index = found.value(); index >= 0; index = sameName.at(index))
            out[index] = record(identity, paths.at(index));
        --remaining;
    }
    ::closedir(dir);
}

// How many levels below a folder the search for a moved file goes, and how many folders up it starts.
constexpr int kSearchDepth = 3;
constexpr int kSearchLevelsUp = 2;

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Names of trash folders, never searched: a file moved there was thrown away.
bool isTrashName(const QByteArray& name)
{
    return name == "Trash" || name == ".Trash" || name.startsWith(".Trash-");
}

// Every entry of `folder` but "." and "..", by the inode its listing gives it; its subfolders
// (never links) by name. At most `budget` entries are read; the budget is charged what was read.
template <typename Entries> Entries readEntries(const QByteArray& folder, qsizetype& budget)
{
    Entries entries;
    if (budget <= 0)
        return entries;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return entries;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        --budget;
        entries.byInode.insert(static_cast<quint64>(entry->d_ino), QByteArray(entry->d_name));
        if (entry->d_type == DT_DIR)
            entries.folders.append(QByteArray(entry->d_name));
        if (budget <= 0)
            break;
    }
    ::closedir(dir);
    return entries;
}

} // namespace

namespace Bookmark {

std::optional<QByteArray> create(const QString& path)
{
    const std::optional<QByteArray> encoded = encodedPath(path);
    if (!encoded)
        return std::nullopt;
    return createEncoded(*encoded);
}

QList<std::optional<QByteArray>> createAll(const QStringList& paths)
{
    QList<std::optional<QByteArray>> out(paths.size());
    QList<QByteArray> encoded(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (std::optional<QByteArray> path = encodedPath(paths.at(i)))
            encoded[i] = std::move(*path);
    }

    // The files by folder, in the order first seen; neighbours on a shelf mostly share one.
    QHash<QByteArrayView, qsizetype> groupOf;
    QList<QByteArrayView> folders;
    QList<QList<qsizetype>> groups;
    qsizetype group = -1;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i).isEmpty())
            continue;
        const QByteArrayView path(encoded.at(i));
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArrayView folder = path.first(slash == 0 ? 1 : slash);
        if (group < 0 || folders.at(group) != folder) {
            const auto known = groupOf.constFind(folder);
            if (known != groupOf.cend()) {
                group = known.value();
            } else {
                group = groups.size();
                groupOf.insert(folder, group);
                folders.append(folder);
                groups.append(QList<qsizetype>());
            }
        }
        groups[group].append(i);
    }

    QList<qsizetype> sameName(paths.size(), -1);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QList<qsizetype>& indices = groups.at(g);
        if (indices.size() >= kFolderReadMinimum) {
            const QByteArrayView folder = folders.at(g);
            const qsizetype nameStart = folder.size() == 1 ? 1 : folder.size() + 1;
            QHash<QByteArrayView, qsizetype> names;
            names.reserve(indices.size());
            for (const qsizetype index : indices) {
                const QByteArrayView name = QByteArrayView(encoded.at(index)).sliced(nameStart);
                // "." and ".." carry no reliable inode in a listing; they get a stat of their own.
                if (name.isEmpty() || name == "." || name == "..")
                    continue;
                const auto known = names.find(name);
                if (known == names.end()) {
                    names.insert(name, index);
                } else {
                    sameName[index] = known.value();
                    known.value() = index;
                }
            }
            createFromFolder(folder.toByteArray(), names, sameName, encoded, out);
        }
        for (const qsizetype index : indices) {
            if (!out.at(index))
                out[index] = createEncoded(encoded.at(index));
        }
    }
    return out;
}

std::optional<QString> resolve(const QByteArray& data)
{
    return Resolver().resolve(data);
}

std::optional<QString> Resolver::resolve(const QByteArray& data)
{
    if (data.size() <= kHeaderSize || std::memcmp(data.constData(), kMagic, kMagicSize) != 0)
        return std::nullopt;
    const Identity recorded{qFromLittleEndian<quint64>(data.constData() + kMagicSize),
                            qFromLittleEndian<quint64>(data.constData() + kMagicSize + sizeof(quint64))};
    const QByteArray path = data.mid(kHeaderSize);
    if (!path.startsWith('/') || path.contains('\0'))
        return std::nullopt;

    const std::optional<Identity> atPath = identityAt(AT_FDCWD, path.constData());
    if (atPath == recorded)
        return QFile::decodeName(path);

    const QByteArray folder = folderOf(path);
    const Entries& entries = entriesOf(folder);
    for (auto it = entries.byInode.constFind(recorded.inode);
         it != entries.byInode.cend() && it.key() == recorded.inode; ++it) {
        // d_ino can differ from st_ino on a mount point; the stat decides.
        const QByteArray candidate = joined(folder, it.value());
        if (identityAt(AT_FDCWD, candidate.constData()) == recorded)
            return QFile::decodeName(candidate);
    }
    // Something else now at its path is what the user has there: it wins over a search.
    if (atPath)
        return std::nullopt;
    QByteArray start = folder;
    for (int up = 0; up < kSearchLevelsUp && start != "/"; ++up) {
        start = folderOf(start);
        if (std::optional<QString> found = search(start, recorded.device, recorded.inode, nameOf(path)))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> Resolver::search(const QByteArray& top, quint64 device, quint64 inode,
                                        const QByteArray& name)
{
    // Breadth first, so the nearest folders are read before the budget runs out.
    QList<std::pair<QByteArray, int>> queue{{top, 0}};
    for (qsizetype next = 0; next < queue.size() && m_budget > 0; ++next) {
        const auto [folder, depth] = queue.at(next);
        const std::optional<Identity> self = identityAt(AT_FDCWD, folder.constData());
        if (!self || self->device != device)
            continue;
        const Entries& entries = entriesOf(folder);
        for (auto it = entries.byInode.constFind(inode); it != entries.byInode.cend() && it.key() == inode;
             ++it) {
            if (it.value() != name)
                continue;
            const QByteArray candidate = joined(folder, it.value());
            if (identityAt(AT_FDCWD, candidate.constData()) == Identity{device, inode})
                return QFile::decodeName(candidate);
        }
        if (depth >= kSearchDepth)
            continue;
        for (const QByteArray& name : entries.folders) {
            if (!isTrashName(name))
                queue.append({joined(folder, name), depth + 1});
        }
    }
    return std::nullopt;
}

const Resolver::Entries& Resolver::entriesOf(const QByteArray& folder)
{
    auto known = m_folders.find(folder);
    if (known == m_folders.end())
        known = m_folders.insert(folder, readEntries<Entries>(folder, m_budget));
    return known.value();
}

} // namespace Bookmark
