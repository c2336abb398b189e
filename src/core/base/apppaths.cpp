#include "core/base/apppaths.h"

#include "core/shelves/shelfstore.h"

#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;
// Folders are opened only as themselves: a symbolic link fails instead of being followed, and
// O_NONBLOCK keeps a FIFO put in a folder's place from blocking the open.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Like mkdir -p, but every folder it makes is owner-only.
void createFolders(const QByteArray& path)
{
    if (path.isEmpty() || ::mkdir(path.constData(), kOwnerOnly) == 0 || errno != ENOENT)
        return;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return;
    createFolders(path.left(slash));
    ::mkdir(path.constData(), kOwnerOnly);
}

void createFolders(const QString& path)
{
    createFolders(QFile::encodeName(path));
}

// Older versions made the support folder 0755. Group and other access go, the owner's stays; only a
// real folder of this user's, so a link or someone else's folder is never changed.
void tighten(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), kFolderFlags);
    if (fd < 0)
        return;
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        (void)::fchmod(fd, info.st_mode & S_IRWXU);
    ::close(fd);
}

QString resolved(const QString& path)
{
    const fs::path native(QFile::encodeName(path).toStdString());
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(native, error);
    return QFile::decodeName(
        QByteArray::fromStdString(error ? native.lexically_normal().string() : canonical.string()));
}

bool isUuidName(std::string_view name)
{
    if (name.size() != 36)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool ok = (i == 8 || i == 13 || i == 18 || i == 23)
                            ? c == '-'
                            : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok)
            return false;
    }
    return true;
}

bool isNumber(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Clip N.png" or "Clip N M.png", the names the clipboard history gives its images.
bool isClipName(std::string_view name)
{
    constexpr std::string_view prefix = "Clip ";
    constexpr std::string_view suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view numbers = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t space = numbers.find(' ');
    if (space == std::string_view::npos)
        return isNumber(numbers);
    return isNumber(numbers.substr(0, space)) && isNumber(numbers.substr(space + 1));
}

std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    // fdopendir takes the descriptor it is given; the caller keeps its own.
    const int own = ::dup(folder);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

bool isA(int folder, const std::string& name, mode_t type)
{
    struct stat info = {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           (info.st_mode & S_IFMT) == type;
}

// Removes the folder `name` of `parent` with all it holds, everything relative to an open folder, so
// that no path is looked up again. A link inside is removed as itself; a folder on another file
// system (something mounted there) is left, and so is the folder that holds it.
void removeFolder(int parent, const std::string& name, dev_t device)
{
    const int fd = ::openat(parent, name.c_str(), kFolderFlags);
    if (fd < 0)
        return;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || info.st_dev != device) {
        ::close(fd);
        return;
    }
    for (const std::string& child : namesIn(fd)) {
        if (isA(fd, child, S_IFDIR))
            removeFolder(fd, child, device);
        else
            ::unlinkat(fd, child.c_str(), 0);
    }
    ::close(fd);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// A subfolder of the support folder, opened only when it is a real folder and not a link.
int openSubfolder(int support, const char* name)
{
    return support < 0 ? -1 : ::openat(support, name, kFolderFlags);
}

// The Items folders that copies of a damaged shelves file set aside in the support folder still name:
// those records did not load, but their files may be the only copy of what the user parked, so they
// stay until the user deals with the copy. The names are found as text, which survives any damage
// that left a path legible.
QSet<QString> namedByDamagedCopies(int support)
{
    constexpr std::string_view copyPrefix = "shelves.json.damaged-";
    constexpr std::string_view marker = "Items/";
    constexpr std::string_view escapedMarker = "Items\\/";
    constexpr std::size_t kUuidSize = 36;
    constexpr std::size_t kMaxScanned = std::size_t(ShelfStore::kMaxFileSize);
    QSet<QString> named;
    if (support < 0)
        return named;
    for (const std::string& name : namesIn(support)) {
        if (!std::string_view(name).starts_with(copyPrefix) || !isA(support, name, S_IFREG))
            continue;
        const int fd = ::openat(support, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Scanned in chunks, each with the end of the one before, so a name across two is found;
        // never more than the store ever writes, whatever size the copy has.
        constexpr std::size_t kOverlap = escapedMarker.size() + kUuidSize;
        std::string text;
        char buffer[1 << 16];
        std::size_t scanned = 0;
        for (ssize_t got; scanned < kMaxScanned && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            scanned += std::size_t(got);
            text.append(buffer, std::size_t(got));
            for (const std::string_view found : {marker, escapedMarker}) {
                for (std::size_t at = text.find(found); at != std::string::npos;
                     at = text.find(found, at + 1)) {
                    const std::string_view uuid = std::string_view(text).substr(at + found.size(), kUuidSize);
                    if (isUuidName(uuid))
                        named.insert(QString::fromLatin1(uuid.data(), qsizetype(uuid.size())));
                }
            }
            if (text.size() > kOverlap)
                text.erase(0, text.size() - kOverlap);
        }
        ::close(fd);
    }
    return named;
}

} // namespace

AppPaths::AppPaths(const QString& support) : m_support(support) {}

AppPaths& AppPaths::shared()
{
    static AppPaths paths(defaultSupport());
    return paths;
}

QString AppPaths::defaultSupport()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lumbrel");
}

QString AppPaths::support() const
{
    createFolders(m_support);
    std::call_once(m_supportChecked, [this] { tighten(m_support); });
    return m_support;
}

QString AppPaths::generated() const
{
    return m_support + QStringLiteral("/Items");
}

QString AppPaths::clipboardImages() const
{
    const QString folder = m_support + QStringLiteral("/ClipboardImages");
    createFolders(folder);
    return folder;
}

QString AppPaths::shelvesFile() const
{
    return support() + QStringLiteral("/shelves.json");
}

QString AppPaths::tempDir() const
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString folder = generated() + u'/' + uuid;
    createFolders(folder);
    return folder;
}

void AppPaths::cleanUp(const QStringList& keeping) const
{
    // The support folder is reached as the user arranged it, links on the way included; below it,
    // nothing is followed.
    const int support = ::open(QFile::encodeName(m_support).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (const int items = openSubfolder(support, "Items"); items >= 0) {
        // The names of the folders a kept file lies in (or that are kept themselves).
        const QString prefix = resolved(generated()) + u'/';
        QSet<QString> kept = namedByDamagedCopies(support);
        for (const QString& path : keeping) {
            const QString file = resolved(path);
            if (file.startsWith(prefix))
                kept.insert(file.mid(prefix.size()).section(u'/', 0, 0));
        }
        struct stat info = {};
        if (::fstat(items, &info) == 0) {
            for (const std::string& name : namesIn(items)) {
                if (isUuidName(name) &&
                    !kept.contains(QString::fromLatin1(name.data(), qsizetype(name.size()))) &&
                    isA(items, name, S_IFDIR))
                    removeFolder(items, name, info.st_dev);
            }
        }
        ::close(items);
    }

    if (const int images = openSubfolder(support, "ClipboardImages"); images >= 0) {
        for (const std::string& name : namesIn(images)) {
            if (isClipName(name) && isA(images, name, S_IFREG))
                ::unlinkat(images, name.c_str(), 0);
        }
        ::close(images);
    }

    if (support >= 0)
        ::close(support);
}
