#pragma once

#include <QList>
#include <QUrl>

class AppPaths;
struct ShelfItem;

// How shelf items become files on disk, and the first free name in a folder. Safe on any thread.
namespace ItemFiles {

/// `url` itself when nothing exists at its path; otherwise the first of "name 2.ext", "name 3.ext", …
/// in the same folder at whose path nothing exists (a name without extension becomes "name 2").
QUrl uniqueUrl(const QUrl& url);

/// The n-th candidate for `name` (n from 2): "name n.ext", or "name n" without an extension.
QString numberedName(const QString& name, qint64 n);

/// The file that stands for `item`: a file item's own URL, with nothing written; a text as "Text.txt"
/// and a link's address as "Link.txt", written in UTF-8 (atomically, nothing added) into a new folder
/// from `paths.tempDir()` at every call. A failed write is ignored and the URL returned all the same.
/// The `ordinal`-th text or link of one set, from the second on, is "Text 2.txt", "Link 2.txt", …, so
/// that a folder can take the whole set.
QUrl fileUrl(const ShelfItem& item, const AppPaths& paths, int ordinal = 1);

/// The name a text or link item's file has: "Text.txt" or "Link.txt", numbered as in fileUrl();
/// empty for a file item.
QString fileName(const ShelfItem& item, int ordinal = 1);

/// fileUrl() of each item, in order, the texts and the links each numbered from the first.
QList<QUrl> fileUrls(const QList<ShelfItem>& items, const AppPaths& paths);

} // namespace ItemFiles
