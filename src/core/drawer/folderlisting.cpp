#include "core/drawer/folderlisting.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The value of the digits of a run starting at `i`, of any script, one per digit and without leading
// zeros; `i` ends after the run.
QList<int> digitRun(const QString& s, qsizetype& i)
{
    QList<int> digits;
    for (; i < s.size() && s.at(i).isDigit(); ++i) {
        const int digit = s.at(i).digitValue();
        if (digit != 0 || !digits.isEmpty())
            digits.append(digit);
    }
    return digits;
}

// A run of digits sorts against any other character where an ASCII digit would: after what lies below
// '0', before what lies above '9'. Digits of other scripts would otherwise fall among the letters by
// their code and break the order (10 < ٩ by value, ٩ > a by code, a > 10 by code).
int compareRunWith(char32_t other)
{
    return other < U'0' ? 1 : -1;
}

// Negative, zero or positive as `a` sorts before, with or after `b`, ignoring case.
int compareNames(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a.at(i);
        const QChar cb = b.at(j);
        if (ca.isDigit() && cb.isDigit()) {
            const QList<int> da = digitRun(a, i);
            const QList<int> db = digitRun(b, j);
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            for (qsizetype k = 0; k < da.size(); ++k) {
                if (da.at(k) != db.at(k))
                    return da.at(k) < db.at(k) ? -1 : 1;
            }
            continue;
        }
        const char32_t fa = ca.toCaseFolded().unicode();
        const char32_t fb = cb.toCaseFolded().unicode();
        if (ca.isDigit())
            return compareRunWith(fb);
        if (cb.isDigit())
            return -compareRunWith(fa);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool isDirectory(int dirFd, const char* name, unsigned char type)
{
    if (type == DT_DIR)
        return true;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    struct stat info = {};
    return ::fstatat(dirFd, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

namespace FolderListing {

std::optional<QList<Entry>> list(const QString& path)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(QFile::encodeName(path).constData()));
    if (!dir)
        return std::nullopt;
    const int fd = ::dirfd(dir.get());
    QList<Entry> entries;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        QString name = utf8(QByteArrayView(entry->d_name));
        if (utf8.hasError()) {
            utf8.resetState();
            continue;
        }
        entries.append({std::move(name), isDirectory(fd, entry->d_name, entry->d_type)});
    }
    return entries;
}

bool nameLess(const QString& a, const QString& b)
{
    const int byName = compareNames(a, b);
    return byName != 0 ? byName < 0 : a < b;
}

bool entryLess(const Entry& a, const Entry& b)
{
    if (a.folder != b.folder)
        return a.folder;
    return nameLess(a.name, b.name);
}

QList<Entry> firstSorted(QList<Entry> entries, qsizetype limit)
{
    const qsizetype kept = std::min(limit, entries.size());
    std::partial_sort(entries.begin(), entries.begin() + kept, entries.end(), entryLess);
    entries.resize(kept);
    return entries;
}

bool isFolder(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

Identity identity(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

QString linkTarget(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return {};
    const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(native.constData(), nullptr), &::free);
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}

} // namespace FolderListing
