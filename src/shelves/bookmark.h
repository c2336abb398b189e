#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <optional>

// A reference to a file that outlives a rename within its folder: the file's device, inode and path.
// The bytes are opaque to callers and hold no secret; they are compared against the file system only
// when resolved, so bookmarks written elsewhere (or damaged) are simply unresolvable.
namespace Bookmark {

/// Bookmark data for the file or folder at the absolute `path` (a symbolic link names itself, not
/// its target); nothing when `path` is not absolute or nothing is there.
std::optional<QByteArray> create(const QString& path);

/// `create` for each of `paths`, in order; many files of one folder are looked up in one reading
/// of the folder instead of one call into the file system each.
QList<std::optional<QByteArray>> createAll(const QStringList& paths);

/// The current path of the file `data` was made for: its recorded path when the same inode is still
/// there, otherwise the entry of the recorded parent folder holding that inode. Nothing when neither
/// exists or `data` is not bookmark data. Never waits for a user and never mounts a volume.
std::optional<QString> resolve(const QByteArray& data);

/// `resolve` for many bookmarks at once: each folder is read at most once, when the first of its
/// files is no longer at its recorded path, so files missing or replaced by the thousand do not cost
/// a reading of their folder each. What it has read may grow stale; use one per batch.
class Resolver final
{
public:
    std::optional<QString> resolve(const QByteArray& data);

private:
    // The folder's entries by the inode its listing gives them; empty when it cannot be read.
    const QMultiHash<quint64, QByteArray>& entriesOf(const QByteArray& folder);

    QHash<QByteArray, QMultiHash<quint64, QByteArray>> m_folders;
};

} // namespace Bookmark
