#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class JobControl;

// Copying or moving files into a folder, with what became of each and a one-line account of it.
namespace FileTransfer {

struct Result
{
    /// The sources transferred, as they were given, in their order.
    QList<QUrl> done;
    /// Sources not transferred.
    int failed = 0;
    /// Sources already lying directly in the target folder; nothing was done for them.
    int alreadyThere = 0;
    /// Entries of moved sources that changed or appeared during the copy and stayed where they were.
    int leftBehind = 0;
    /// Stopped on request before the end; the sources after the last one counted were not touched.
    bool stopped = false;

    bool operator==(const Result&) const = default;
};

/// Copies or moves each of `urls` into `folder` under its first free name. A folder never goes into
/// itself or one of its own subfolders; one failure never stops the rest, and nothing is rolled
/// back. `control` hears the bytes in all and as they go, and may stop it between pieces: the
/// source being copied then leaves nothing of its copy, and what was done before stays done.
/// Blocking: call it off the main thread.
/// Sources lying directly in a folder of `generated` (the files made for texts and links) arrive as
/// new documents, with the umask's bits.
Result run(const QList<QUrl>& urls, const QUrl& folder, bool move, JobControl* control = nullptr,
           const QString& generated = QString());

/// "Copied 3 to Desktop", "Moved 2 to Inbox. 1 already there. Couldn’t move 1", "Already in
/// Inbox", "Couldn’t copy 2", with "2 left behind (changed meanwhile)" and "Stopped" where they
/// apply; empty when nothing was counted.
QString summary(const Result& result, bool move, const QUrl& folder);

} // namespace FileTransfer
