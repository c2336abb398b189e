/*
 * Records a file's path together with its device and inode, so the file can be found again after a
 * rename inside its folder. create() packs the three into bytes and resolve() reads them back,
 * accepting the path only while the same device and inode are found there. Otherwise it looks
 * through the recorded folder for an entry with that identity; a move to another folder is not
 * followed.
 */
#include "shelves/bookmark.h"

#include <QFile>
#include <QtEndian>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// "LB", a format version, then device and inode (little-endian 64-bit), then the path's bytes.
constexpr char kMagic[] = {'L', 'B', '\x01'};
constexpr qsizetype kMagicSize = sizeof(kMagic);
// That is 3 + 2 * 8 = 19 bytes; the path starts there and runs to the end of the data.
constexpr qsizetype kHeaderSize = kMagicSize + 2 * sizeof(quint64);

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

// The entry of `folder` whose inode is `wanted`, confirmed by the device as well.
std::optional<QByteArray> entryWithInode(const QByteArray& folder, const Identity& wanted)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // On success the stream owns the descriptor and closedir() closes both; only a failed
    // fdopendir() leaves it to be closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        // Compares the inode readdir() already supplies, which saves a stat for entries that do
        // not match.
        if (static_cast<quint64>(entry->d_ino) != wanted.inode)
            continue;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // d_ino can differ from st_ino on a mount point; the stat decides.
        if (identityAt(::dirfd(dir), entry->d_name) == wanted) {
            found = QByteArray(entry->d_name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

namespace Bookmark {

std::optional<QByteArray> create(const QString& path)
{
    if (!path.startsWith(u'/'))
        return std::nullopt;
    const QByteArray encoded = QFile::encodeName(path);
    // The system call would stop at an embedded null and look at a shorter path.
    if (encoded.contains('\0'))
        return std::nullopt;
    const std::optional<Identity> identity = identityAt(AT_FDCWD, encoded.constData());
    if (!identity)
        return std::nullopt;

    QByteArray data(kHeaderSize, Qt::Uninitialized);
    std::memcpy(data.data(), kMagic, kMagicSize);
    qToLittleEndian(identity->device, data.data() + kMagicSize);
    qToLittleEndian(identity->inode, data.data() + kMagicSize + sizeof(quint64));
    data.append(encoded);
    return data;
}

std::optional<QString> resolve(const QByteArray& data)
{
    // At least one path byte has to follow the header, so 19 bytes are refused.
    if (data.size() <= kHeaderSize || std::memcmp(data.constData(), kMagic, kMagicSize) != 0)
        return std::nullopt;
    const Identity recorded{qFromLittleEndian<quint64>(data.constData() + kMagicSize),
                            qFromLittleEndian<quint64>(data.constData() + kMagicSize + sizeof(quint64))};
    const QByteArray path = data.mid(kHeaderSize);
    if (!path.startsWith('/') || path.contains('\0'))
        return std::nullopt;

    // An empty result compares unequal too, so a missing file and a different file under the old
    // name both lead to the search below.
    if (identityAt(AT_FDCWD, path.constData()) == recorded)
        return QFile::decodeName(path);

    const qsizetype slash = path.lastIndexOf('/');
    // For "/a.txt" the slash is at 0 and the part before it is empty, so the root is named
    // outright. It already ends in a slash, which is why the final join checks for one.
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    const std::optional<QByteArray> name = entryWithInode(folder, recorded);
    if (!name)
        return std::nullopt;
    return QFile::decodeName(folder.endsWith('/') ? folder + *name : folder + '/' + *name);
}

} // namespace Bookmark
