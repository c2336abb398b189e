#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of what is at `path` itself (a link is not followed), or -1 when nothing is.
inline int modeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets the umask for a scope, so that the modes a test expects do not depend on the one the suite
// happens to run with.
class ScopedUmask final
{
public:
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_saved;
};
