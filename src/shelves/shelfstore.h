#pragma once

#include "shelves/shelfitem.h"

#include <QList>
#include <QPointF>

class AppPaths;
class SystemLog;

/// One open shelf as it is kept across restarts: its items in shelf order and the origin (bottom-left
/// corner, global space) of its panel.
struct SavedShelfState
{
    QList<ShelfItem> items;
    QPointF origin;
};

// Keeps the open shelves in "shelves.json" in the support folder: a compact JSON array of
// {x, y, items}, items holding `text`, `link`, or a file's `bookmark` and `path`. Files trashed or
// deleted meanwhile are not brought back. Main thread only.
class ShelfStore final
{
public:
    ShelfStore(const AppPaths& paths, SystemLog& log);

    /// Replaces the file atomically with `shelves` (empty shelves left out), owner-only readable.
    /// A failure is logged as one line and leaves the previous file as it was.
    void save(const QList<SavedShelfState>& shelves);

    /// The shelves in the file, in file order, each item with a new id; items whose file is gone are
    /// dropped, and so are shelves left without items. A missing, damaged or oversized file gives
    /// nothing; nothing is reported.
    QList<SavedShelfState> load() const;

private:
    const AppPaths& m_paths;
    SystemLog& m_log;
};
