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
///
/// A file found neither at its path nor in its folder, when nothing is at its path any more, is
/// looked for nearby under its own name: the folders below the one holding its folder, then below
/// the one above, a few levels deep, on its own file system, never through a link, and within a
/// budget of entries for the whole batch, so that a file moved to a neighbouring folder is followed
/// too. The name guards against a new file that was given the inode of a deleted one.
class Resolver final
{
public:
    /// The most directory entries a batch reads looking for moved files.
    static constexpr qsizetype kSearchBudget = 50'000;

    std::optional<QString> resolve(const QByteArray& data);

private:
    // The folder's entries by the inode its listing gives them, with which of them are folders;
    // empty when it cannot be read.
    struct Entries
    {
        QMultiHash<quint64, QByteArray> byInode;
        QList<QByteArray> folders;
    };
    const Entries& entriesOf(const QByteArray& folder);
    std::optional<QString> search(const QByteArray& top, quint64 device, quint64 inode,
                                  const QByteArray& name);

    QHash<QByteArray, Entries> m_folders;
    qsizetype m_budget = kSearchBudget;
};

} // namespace Bookmark
