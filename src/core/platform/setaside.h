#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Damaged files of ours (the shelves, the settings) are never written over: each is moved beside
// itself as "<name>.damaged-<time>", owner-only, and the newest few such copies are kept.
namespace SetAside {

/// How many copies of one file are kept; older ones are removed when another is set aside.
constexpr int kKeptCopies = 5;

/// The prefix of every copy of `path`: `path` + ".damaged-".
QString copyPrefix(const QString& path);

/// Moves the entry at `path` (a link as itself) to a free name beside it, made owner-only when it
/// is a regular file. The new path, or nothing with `error` saying why.
std::optional<QString> move(const QString& path, QString& error);

/// Removes all but the `kept` newest copies of `path` (by their names' time, then modification
/// time): regular files only, never through a link. Returns the paths removed.
QStringList prune(const QString& path, int kept = kKeptCopies);

} // namespace SetAside
