#pragma once

#include <QList>
#include <QString>

#include <optional>

// The listing of one folder as a file manager shows it: no hidden entries, folders first, names
// compared without regard to case and with runs of digits compared by their value. Safe on any thread.
namespace FolderListing {

struct Entry
{
    QString name;
    bool folder = false;
};

/// The visible entries directly inside `path`, unsorted; none when it cannot be listed. Names that are
/// not UTF-8 are left out: no path in this program can hold them.
std::optional<QList<Entry>> list(const QString& path);

/// Whether `a` sorts before `b` by name: case-insensitive, digit runs by value ("file2" < "file10"),
/// ties broken by the plain comparison so that the order is total.
bool nameLess(const QString& a, const QString& b);

/// Folders first, then by name.
bool entryLess(const Entry& a, const Entry& b);

/// The first `limit` entries of `entries` in sorted order; the rest are not sorted at all.
QList<Entry> firstSorted(QList<Entry> entries, qsizetype limit);

/// Whether `path` is a folder (following a symbolic link); false when it cannot be read.
bool isFolder(const QString& path);

} // namespace FolderListing
