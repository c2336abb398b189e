#pragma once

#include <QList>
#include <QString>

#include <optional>

// The listing of one folder as a file manager shows it: no hidden entries, folders first, names
// compared without regard to case and with runs of digits, of any script, compared by their value.
// Safe on any thread; every call but the comparisons may block as long as the file system does.
namespace FolderListing {

struct Entry
{
    QString name;
    bool folder = false;
};

/// Which file lies at a path: the device and inode it leads to. Zero for none.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const Identity&) const = default;
};

/// The visible entries directly inside `path`, unsorted; none when it cannot be listed. Names that are
/// not UTF-8 are left out: no path in this program can hold them.
std::optional<QList<Entry>> list(const QString& path);

/// Whether `a` sorts before `b` by name: case-insensitive, digit runs by value ("file2" < "file10",
/// "file٢" < "file١٠"), a run of digits of any script where an ASCII one would sort, ties broken by
/// the plain comparison so that the order is total.
bool nameLess(const QString& a, const QString& b);

/// Folders first, then by name.
bool entryLess(const Entry& a, const Entry& b);

/// The first `limit` entries of `entries` in sorted order; the rest are not sorted at all.
QList<Entry> firstSorted(QList<Entry> entries, qsizetype limit);

/// Whether `path` is a folder (following a symbolic link); false when it cannot be read.
bool isFolder(const QString& path);

/// What lies at `path`, following symbolic links; zero when nothing can be reached there.
Identity identity(const QString& path);

/// Where `path` leads when it is itself a symbolic link, as a canonical path; empty when it is not a
/// link or leads nowhere.
QString linkTarget(const QString& path);

} // namespace FolderListing
