#pragma once

#include <QString>
#include <QStringList>

class JobControl;

// Copying and moving one file, folder or symbolic link to a name that is still free. Symbolic links
// are copied as links and never followed, at the top or inside a folder. A copy keeps the source's
// permission bits and times, as `cp -p` does, is written under a hidden temporary name beside its
// target and renamed into place only once every byte was written and its size checked, so neither a
// full disk nor a kill leaves a partial file under the real name. Blocking: call it off the main
// thread. Safe on any thread.
namespace FileCopy {

/// Copies `from` to `to`, which must not exist yet: a folder with everything in it. On failure or
/// when `control` asks to stop, nothing this call made is left, and `error` (when given) says why.
/// `control` also hears the bytes copied.
bool copy(const QString& from, const QString& to, QString* error = nullptr, JobControl* control = nullptr);

/// Moves `from` to `to`, which must not exist yet. Within one file system it is a rename. Across
/// file systems every folder of the source must be one that can be emptied, or nothing happens;
/// then it is copied, and once the whole copy is in place each source file is removed only when it
/// is unchanged since it was copied (size, time and inode) and each folder only when it is empty, so
/// a failed or interrupted move never loses anything. What stayed behind (changed or new meanwhile)
/// is listed in `leftBehind`, the folders that keep it not counted.
bool move(const QString& from, const QString& to, QString* error = nullptr, JobControl* control = nullptr,
          QStringList* leftBehind = nullptr);

/// Gives the file at `path` the bits a new document gets under this process's umask (0666 less the
/// mask), as for a file made for a text or a link, which is written owner-only into the support
/// folder and becomes an ordinary document once copied out of it. False when it could not.
bool makeDocument(const QString& path);

/// The bytes of the regular files at `path`, a folder counted with everything in it, links not
/// followed; what cannot be read counts nothing.
qint64 size(const QString& path);

} // namespace FileCopy
