/*
 * Reads one directory through the POSIX calls and puts its entries in display order. list()
 * returns them as readdir yields them, so a caller that wants order passes the result to
 * firstSorted(), which sorts through entryLess(), nameLess() and compareNames(). The functions
 * share no state.
 */
#include "drawer/folderlisting.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The digits of a run starting at `i`, without leading zeros; `i` ends after the run.
QStringView digitRun(const QString& s, qsizetype& i)
{
    qsizetype start = i;
    while (i < s.size() && s.at(i).isDigit())
        ++i;
    // Stops before the last digit, so "000" keeps one "0" while "007" becomes "7".
    while (start < i - 1 && s.at(start) == QLatin1Char('0'))
        ++start;
    return QStringView(s).mid(start, i - start);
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
            const QStringView da = digitRun(a, i);
            const QStringView db = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: "file2" sorts before
            // "file10" because 1 digit is fewer than 2. Nothing is converted to an integer, so
            // long runs cannot overflow.
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int byDigits = da.compare(db); byDigits != 0)
                return byDigits;
            continue;
        }
        const char32_t fa = ca.toCaseFolded().unicode();
        const char32_t fb = cb.toCaseFolded().unicode();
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
    // Only links and unreported types cost a stat; its flags of 0 follow the link, so a link to a
    // folder counts as one and a dangling link does not.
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
        // Also drops "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        QString name = utf8(QByteArrayView(entry->d_name));
        if (utf8.hasError()) {
            // The error flag would otherwise persist and reject the valid names that follow.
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
    // "File07" and "file7" compare equal above, so the plain comparison decides.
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
    // Past `kept` the order is unspecified, so that tail is dropped.
    entries.resize(kept);
    return entries;
}

bool isFolder(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace FolderListing
