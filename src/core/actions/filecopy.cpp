#include "core/actions/filecopy.h"

#include "core/actions/jobcontrol.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pieces small enough that a stop request is heard within a few milliseconds.
constexpr size_t kChunk = size_t(4) << 20;

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool fail(int code, QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool taken(const std::string& path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool cancelled(const JobControl* control)
{
    return control && control->isCancelled();
}

// What a copied source looked like when its copy started, so that a move removes it only unchanged.
struct Seen
{
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};

    bool same(const struct stat& info) const
    {
        return info.st_ino == inode && info.st_size == size && info.st_mtim.tv_sec == modified.tv_sec &&
               info.st_mtim.tv_nsec == modified.tv_nsec;
    }
};

Seen seen(const struct stat& info)
{
    return {info.st_ino, info.st_size, info.st_mtim};
}

// One copy of a tree: the first error stops it; the sources copied, by path, as they were then.
class TreeCopy
{
public:
    TreeCopy(JobControl* control, bool durable) : m_control(control), m_durable(durable) {}

    int error() const { return m_error; }
    const std::unordered_map<std::string, Seen>& copied() const { return m_copied; }

    // Copies `from` to `to`, which this call creates; false with error() set on any failure.
    bool copy(const std::string& from, const std::string& to)
    {
        struct stat info = {};
        if (::lstat(from.c_str(), &info) != 0)
            return stop(errno);
        if (S_ISLNK(info.st_mode))
            return copyLink(from, to, info);
        if (S_ISREG(info.st_mode))
            return copyFile(from, to);
        if (S_ISDIR(info.st_mode))
            return copyFolder(from, to, info);
        // Sockets, pipes and devices are no material to copy.
        return stop(EOPNOTSUPP);
    }

private:
    bool stop(int code)
    {
        m_error = code;
        return false;
    }

    bool copyLink(const std::string& from, const std::string& to, const struct stat& info)
    {
        std::string target(size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
        if (length < 0)
            return stop(errno);
        target.resize(size_t(length));
        if (::symlink(target.c_str(), to.c_str()) != 0)
            return stop(errno);
        const timespec times[2] = {info.st_atim, info.st_mtim};
        (void)::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
        m_copied.emplace(from, seen(info));
        return true;
    }

    bool copyFolder(const std::string& from, const std::string& to, const struct stat& info)
    {
        // Owner-writable while it fills, so that a read-only source folder can be copied; the
        // source's bits and times at the end.
        if (::mkdir(to.c_str(), S_IRWXU) != 0)
            return stop(errno);
        DIR* folder = ::opendir(from.c_str());
        if (!folder)
            return stop(errno);
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        const int listing = errno;
        ::closedir(folder);
        if (listing != 0)
            return stop(listing);
        // In name order, so that a copy goes the same way every time.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (!copy(from + '/' + name, to + '/' + name))
                return false;
        }
        if (::chmod(to.c_str(), info.st_mode & 07777) != 0)
            return stop(errno);
        const timespec times[2] = {info.st_atim, info.st_mtim};
        (void)::utimensat(AT_FDCWD, to.c_str(), times, 0);
        m_copied.emplace(from, seen(info));
        return true;
    }

    // Every byte up to the end of the source, every write checked, then the size compared.
    bool copyFile(const std::string& from, const std::string& to)
    {
        const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in < 0)
            return stop(errno);
        struct stat before = {};
        if (::fstat(in, &before) != 0 || !S_ISREG(before.st_mode)) {
            const int code = errno ? errno : EOPNOTSUPP;
            ::close(in);
            return stop(code);
        }
        const int out =
            ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (out < 0) {
            const int code = errno;
            ::close(in);
            return stop(code);
        }
        const bool ok = pour(in, out, before.st_size) && finish(in, out, before);
        const int code = m_error;
        ::close(in);
        if (::close(out) != 0 && ok)
            return stop(errno);
        // A source that changed while it was read is copied as read, but a move leaves it.
        if (ok && !m_changed)
            m_copied.emplace(from, seen(before));
        m_changed = false;
        return ok || stop(code);
    }

    // Copies up to the end of the source, or to `size` bytes when the kernel copies: the size the
    // source had when it was opened.
    bool pour(int in, int out, off_t size)
    {
        // The kernel's copy first (a reflink or an in-kernel copy where it can); its result is
        // checked like a write, and where it cannot serve, plain reads and writes go on from there.
        bool kernel = true;
        off_t copied = 0;
        for (;;) {
            if (kernel && copied == size)
                return true;
            if (cancelled(m_control))
                return stop(ECANCELED);
            ssize_t moved = 0;
            if (kernel) {
                moved = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
                if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                                  errno == EINVAL || errno == ETXTBSY)) {
                    kernel = false;
                    continue;
                }
                if (moved == 0) {
                    // Some file systems answer 0 before the end; reading tells for sure.
                    kernel = false;
                    continue;
                }
            } else {
                moved = readWrite(in, out);
                if (moved == 0)
                    return true;
            }
            if (moved < 0) {
                if (errno == EINTR)
                    continue;
                return stop(errno);
            }
            copied += moved;
            if (m_control)
                m_control->advance(moved);
        }
    }

    ssize_t readWrite(int in, int out)
    {
        if (m_buffer.empty())
            m_buffer.resize(kChunk);
        ssize_t got = 0;
        do
            got = ::read(in, m_buffer.data(), m_buffer.size());
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return got;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(out, m_buffer.data() + written, size_t(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put == 0)
                errno = ENOSPC;
            if (put <= 0)
                return -1;
            written += put;
        }
        return got;
    }

    bool finish(int in, int out, const struct stat& before)
    {
        struct stat source = {};
        struct stat target = {};
        if (::fstat(in, &source) != 0 || ::fstat(out, &target) != 0)
            return stop(errno);
        // A copy shorter than its source is no copy, whatever the calls said.
        if (target.st_size < before.st_size ||
            (target.st_size != source.st_size && seen(before).same(source)))
            return stop(source.st_size < before.st_size ? EIO : ENOSPC);
        if (::fchmod(out, before.st_mode & 07777) != 0)
            return stop(errno);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        if (::futimens(out, times) != 0)
            return stop(errno);
        if (m_durable && ::fsync(out) != 0)
            return stop(errno);
        m_changed = !seen(before).same(source);
        return true;
    }

    JobControl* m_control;
    bool m_durable;
    int m_error = 0;
    bool m_changed = false;
    std::vector<char> m_buffer;
    std::unordered_map<std::string, Seen> m_copied;
};

// A hidden name beside `to` that nothing takes yet; short, so that a name near the length limit can
// be copied too.
std::string temporaryName(const std::string& to)
{
    const fs::path folder = fs::path(to).parent_path();
    for (;;) {
        const std::string candidate =
            (folder / (".lumbrel-" + std::to_string(QRandomGenerator::global()->generate()) + ".part"))
                .string();
        if (!taken(candidate))
            return candidate;
    }
}

// Puts the finished copy at its real name, never over one taken meanwhile.
int rename(const std::string& from, const std::string& to, bool folder)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system without the no-replace flag: a hard link cannot replace either.
    if (!folder) {
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        ::unlink(from.c_str());
        return 0;
    }
    if (taken(to))
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool isFolder(const std::string& path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies under a temporary name and renames into place; nothing of ours is left on failure.
bool copyInto(const std::string& from, const std::string& to, QString* error, TreeCopy& copy)
{
    if (taken(to))
        return fail(EEXIST, error);
    const std::string part = temporaryName(to);
    int code = copy.copy(from, part) ? rename(part, to, isFolder(part)) : copy.error();
    if (code == 0)
        return true;
    std::error_code ignored;
    fs::remove_all(part, ignored);
    return fail(code, error);
}

// The first folder of the tree at `path` that cannot be emptied; empty when there is none.
std::string unremovable(const std::string& path)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    if (::access(path.c_str(), W_OK | X_OK | R_OK) != 0)
        return path;
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return path;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : names) {
        if (std::string inner = unremovable(path + '/' + name); !inner.empty())
            return inner;
    }
    return {};
}

// Removes what was copied and is unchanged since, folders only once empty; lists what stays.
void removeCopied(const std::string& path, const std::unordered_map<std::string, Seen>& copied,
                  QStringList& left)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0)
        return;
    const auto it = copied.find(path);
    if (S_ISDIR(info.st_mode)) {
        std::vector<std::string> names;
        if (DIR* folder = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(folder)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(folder);
        }
        for (const std::string& name : names)
            removeCopied(path + '/' + name, copied, left);
        // Anything new inside keeps the folder, and is listed itself.
        if (it != copied.end())
            ::rmdir(path.c_str());
        return;
    }
    if (it == copied.end() || !it->second.same(info) || ::unlink(path.c_str()) != 0)
        left.append(QFile::decodeName(path.c_str()));
}

qint64 treeSize(const std::string& path)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0)
        return 0;
    if (S_ISREG(info.st_mode))
        return info.st_size;
    if (!S_ISDIR(info.st_mode))
        return 0;
    qint64 total = 0;
    if (DIR* folder = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                total += treeSize(path + '/' + name);
        }
        ::closedir(folder);
    }
    return total;
}

} // namespace

namespace FileCopy {

bool copy(const QString& from, const QString& to, QString* error, JobControl* control)
{
    TreeCopy copy(control, false);
    return copyInto(native(from), native(to), error, copy);
}

bool move(const QString& from, const QString& to, QString* error, JobControl* control,
          QStringList* leftBehind)
{
    const std::string source = native(from);
    const std::string target = native(to);
    if (cancelled(control))
        return fail(ECANCELED, error);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int reason = errno;
    if (reason == EINVAL && !taken(target)) {
        // A file system without the no-replace flag; the name was free a moment ago.
        if (::rename(source.c_str(), target.c_str()) == 0)
            return true;
        reason = errno;
    }
    if (reason != EXDEV)
        return fail(reason, error);
    // Across file systems the whole source must be removable before anything is copied, or the
    // user would end with two copies, a part of the source gone and a failure.
    const std::string parent = fs::path(source).parent_path().string();
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        return fail(errno, error);
    if (const std::string stuck = unremovable(source); !stuck.empty())
        return fail(EACCES, error);
    TreeCopy copy(control, true);
    if (!copyInto(source, target, error, copy))
        return false;
    QStringList left;
    removeCopied(source, copy.copied(), left);
    if (leftBehind)
        *leftBehind = left;
    return true;
}

bool makeDocument(const QString& path)
{
    // The mask as the kernel reports it: asking umask() would change it for every thread meanwhile.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
        }
    }
    return ::fchmodat(AT_FDCWD, native(path).c_str(), 0666 & ~mask, 0) == 0;
}

qint64 size(const QString& path)
{
    return treeSize(native(path));
}

} // namespace FileCopy
