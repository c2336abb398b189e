#include "actions/filecopy.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path native(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

bool fail(const std::error_code& code, QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(code.message());
    return false;
}

bool taken(const fs::path& path)
{
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Copies the tree at `from` to `to`; the first error stops it. `made` tells whether `to` itself was
// created by this call. Folders stay owner-writable while they fill, so that a read-only source
// folder can be copied, and get the source's bits at the end.
void copyTree(const fs::path& from, const fs::path& to, std::error_code& code, bool& made)
{
    made = false;
    const fs::file_status status = fs::symlink_status(from, code);
    if (code)
        return;
    switch (status.type()) {
    case fs::file_type::symlink:
        fs::copy_symlink(from, to, code);
        made = !code;
        return;
    case fs::file_type::regular:
        // The target is opened exclusively: a name taken meanwhile is never written over.
        fs::copy_file(from, to, fs::copy_options::none, code);
        made = code != std::errc::file_exists && taken(to);
        return;
    case fs::file_type::directory: {
        made = fs::create_directory(to, code);
        if (!made) {
            if (!code)
                code = std::make_error_code(std::errc::file_exists);
            return;
        }
        fs::permissions(to, fs::perms::owner_all, fs::perm_options::add, code);
        bool inner = false;
        for (fs::directory_iterator it(from, code), end; !code && it != end; it.increment(code)) {
            copyTree(it->path(), to / it->path().filename(), code, inner);
            if (code)
                return;
        }
        if (!code)
            fs::permissions(to, status.permissions(), fs::perm_options::replace, code);
        return;
    }
    default:
        // Sockets, pipes and devices are no material to copy.
        code = std::make_error_code(std::errc::operation_not_supported);
        return;
    }
}

bool copyPaths(const fs::path& from, const fs::path& to, QString* error)
{
    if (taken(to))
        return fail(std::make_error_code(std::errc::file_exists), error);
    std::error_code code;
    bool made = false;
    copyTree(from, to, code, made);
    if (!code)
        return true;
    // Only a partial copy of our own is taken away, never a name someone else took meanwhile.
    if (made) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
    }
    return fail(code, error);
}

} // namespace

namespace FileCopy {

bool copy(const QString& from, const QString& to, QString* error)
{
    return copyPaths(native(from), native(to), error);
}

bool move(const QString& from, const QString& to, QString* error)
{
    const fs::path source = native(from);
    const fs::path target = native(to);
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
        return fail(std::error_code(reason, std::generic_category()), error);
    // Across file systems the source must be removable before anything is copied, or the user
    // would end with two copies and a failure.
    if (::access(source.parent_path().c_str(), W_OK | X_OK) != 0)
        return fail(std::error_code(errno, std::generic_category()), error);
    if (!copyPaths(source, target, error))
        return false;
    std::error_code code;
    fs::remove_all(source, code);
    return code ? fail(code, error) : true;
}

} // namespace FileCopy
