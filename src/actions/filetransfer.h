#pragma once

#include <QList>
#include <QString>
#include <QUrl>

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

    bool operator==(const Result&) const = default;
};

/// Copies or moves each of `urls` into `folder` under its first free name. A folder never goes into
/// itself or one of its own subfolders; one failure never stops the rest, and nothing is rolled
/// back. Blocking: call it off the main thread.
Result run(const QList<QUrl>& urls, const QUrl& folder, bool move);

/// "Copied 3 to Desktop", "Moved 2 to Inbox. 1 already there. Couldn’t move 1", "Already in
/// Inbox", "Couldn’t copy 2"; empty when nothing was counted.
QString summary(const Result& result, bool move, const QUrl& folder);

} // namespace FileTransfer
