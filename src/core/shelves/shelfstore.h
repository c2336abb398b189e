#pragma once

#include "core/shelves/saveworker.h"
#include "core/shelves/shelfitem.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QUuid>

#include <chrono>
#include <functional>
#include <mutex>

class AppPaths;
class SystemLog;

/// One open shelf as it is kept across restarts: its items in shelf order and the origin (bottom-left
/// corner, global space) of its panel.
struct SavedShelfState
{
    QList<ShelfItem> items;
    QPointF origin;
};

/// What the saved file gave: the shelves, and whether the file was there but could not be read in
/// full. Such a file has been set aside, and what its lost records showed must not be cleaned up.
struct LoadedShelves
{
    QList<SavedShelfState> shelves;
    bool damaged = false;
};

// Keeps the open shelves in "shelves.json" in the support folder: a compact JSON array of
// {x, y, items}, items holding `text`, `link`, or a file's `bookmark` and `path`. Files trashed or
// deleted meanwhile are not brought back. Called from one thread; the file is written on a thread
// of the store's own, one save at a time and in order, and the log is written from there.
class ShelfStore final
{
public:
    /// The largest file the store writes and reads back: far beyond any real set of shelves, and a
    /// bound on what a damaged file can make the reader allocate.
    static constexpr qint64 kMaxFileSize = qint64{256} * 1024 * 1024;

    /// `maxFileSize` replaces kMaxFileSize, for both the writer and the reader.
    ShelfStore(const AppPaths& paths, SystemLog& log, qint64 maxFileSize = kMaxFileSize);

    /// Replaces the file atomically with `shelves` (empty shelves left out), owner-only readable,
    /// and returns once it is on the disk. A failure, a full disk or shelves larger than the file
    /// may hold among them, is logged as one line and leaves the previous file as it was.
    void save(const QList<SavedShelfState>& shelves);
    /// `save` without waiting: returns at once, the file is written after every save asked for
    /// before. A save still waiting for its turn is dropped, as this one holds what it held.
    void saveLater(const QList<SavedShelfState>& shelves);
    /// Returns once every save asked for is written, or has failed.
    void finishSaves();

    /// The shelves in the file, in file order, each item with a new id; items whose file is gone are
    /// dropped, and so are shelves left without items. No file gives nothing, silently. A file that
    /// is there but does not load in full (damaged, unreadable, not a regular file, too large) gives
    /// the records that do load; it is renamed "shelves.json.damaged-<time>" (owner-only), and the
    /// log says so in one line. Only the newest few such copies are kept; the log names the others
    /// as they are removed.
    LoadedShelves load();

    /// Called on the writer's thread after a save found files gone from their paths and followed
    /// them by the last bookmark it had made of them (at an earlier save, or the restore); the
    /// file then names them where they are now. Empty to stop; the callback is never running once
    /// this returns.
    void setOnFollowed(std::function<void(const QList<FollowedFile>&)> followed);

    /// Where the files of `items` are now, for those gone from their paths that their last good
    /// bookmark finds elsewhere. The looking is done on a thread of the store's own; after
    /// `patience` (a folder that does not answer) it gives up and returns what it has, nothing.
    QList<FollowedFile> locate(const QList<ShelfItem>& items, std::chrono::milliseconds patience);

    /// Removes the temporary files ("shelves.json." and six letters or digits, regular files of this
    /// user) that a save killed half way left beside the file. Only while no save of ours can run:
    /// at start, under the instance lock. The log names what went.
    void removeLeftovers();

private:
    /// The work of a save, on the worker's thread.
    void write(const QList<SavedShelfState>& shelves);
    /// Files gone from `paths` (no bookmark could be made) are looked for by their last good
    /// bookmark; `paths` and `bookmarks` then name them where they are. Keeps the bookmarks made.
    void follow(const QList<QUuid>& ids, QStringList& paths, QList<std::optional<QByteArray>>& bookmarks);
    /// Moves the damaged file out of the way of the next save and logs where it went.
    void setAside(const QString& reason);

    const AppPaths& m_paths;
    SystemLog& m_log;
    qint64 m_maxFileSize;
    // The last good bookmark of each file item by its id, as the last save or the restore had it.
    std::mutex m_bookmarksMutex;
    QHash<QUuid, QByteArray> m_bookmarks;
    std::mutex m_followedMutex;
    std::function<void(const QList<FollowedFile>&)> m_followed;
    // Last, so their threads end, the last save written, before anything they use is gone.
    SaveWorker m_locating;
    SaveWorker m_worker;
};
