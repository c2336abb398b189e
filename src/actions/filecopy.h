#pragma once

#include <QString>

// Copying and moving one file, folder or symbolic link to a name that is still free. Symbolic links
// are copied as links and never followed, at the top or inside a folder. Blocking: call it off the
// main thread. Safe on any thread.
namespace FileCopy {

/// Copies `from` to `to`, which must not exist yet: a folder with everything in it, a file with its
/// permission bits. On failure nothing this call made is left at `to`, and `error` (when given)
/// says why.
bool copy(const QString& from, const QString& to, QString* error = nullptr);

/// Moves `from` to `to`, which must not exist yet. Within one file system it is a rename; across
/// file systems a copy, and the source is removed only once the whole copy is there, so a failed or
/// interrupted move never loses what was moved.
bool move(const QString& from, const QString& to, QString* error = nullptr);

} // namespace FileCopy
