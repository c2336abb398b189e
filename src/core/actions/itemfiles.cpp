/*
 * Gives shelf items a path on disk and finds names that are still free. fileUrls() numbers the
 * texts and links of a set and passes each item to fileUrl(), which returns a file item's own URL
 * or names the content through fileName() and writes it with writeFile(). uniqueUrl() stands apart
 * from that path: it tries numberedName() with rising numbers until exists() finds nothing. No
 * state is kept between calls.
 */
#include "core/actions/itemfiles.h"

#include "core/base/apppaths.h"
#include "core/shelves/shelfitem.h"

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool exists(const QString& path)
{
    // A dangling symbolic link still takes the name.
    const QFileInfo info(path);
    // QFileInfo::exists() follows a link and answers false when its target is missing, hence the
    // second test.
    return info.exists() || info.isSymLink();
}

QUrl writeFile(const AppPaths& paths, const QString& name, const QString& text)
{
    const QString path = paths.tempDir() + u'/' + name;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // QSaveFile has no mode of its own to give; owner-only before anything is written.
        (void)::fchmod(file.handle(), S_IRUSR | S_IWUSR);
        file.write(text.toUtf8());
        // Until the commit nothing appears under the final name: QSaveFile writes to a temporary
        // file and renames it here.
        file.commit();
    }
    return QUrl::fromLocalFile(path);
}

} // namespace

namespace ItemFiles {

QUrl uniqueUrl(const QUrl& url)
{
    const QString path = url.toLocalFile();
    if (!exists(path))
        return url;
    const QFileInfo info(path);
    // Each round numbers the original name, not the last candidate: with "a.txt" and "a 2.txt"
    // present the result is "a 3.txt", not "a 2 3.txt".
    for (qint64 n = 2;; ++n) {
        const QString candidate = info.path() + u'/' + numberedName(info.fileName(), n);
        if (!exists(candidate))
            return QUrl::fromLocalFile(candidate);
    }
}

QString numberedName(const QString& name, qint64 n)
{
    // The extension is what follows the last dot, unless the dot leads the name or ends it.
    const qsizetype dot = name.lastIndexOf(u'.');
    // With n = 2, "photo.tar.gz" gives "photo.tar 2.gz", ".profile" gives ".profile 2" and
    // "notes." gives "notes. 2".
    const bool hasExtension = dot > 0 && dot < name.size() - 1;
    return hasExtension ? name.left(dot) + u' ' + QString::number(n) + name.mid(dot)
                        : name + u' ' + QString::number(n);
}

QString fileName(const ShelfItem& item, int ordinal)
{
    const QString number = ordinal > 1 ? u' ' + QString::number(ordinal) : QString();
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File:
        return {};
    case ShelfItem::Content::Kind::Text:
        return QStringLiteral("Text") + number + QStringLiteral(".txt");
    case ShelfItem::Content::Kind::Link:
        return QStringLiteral("Link") + number + QStringLiteral(".txt");
    }
    return {};
}

QUrl fileUrl(const ShelfItem& item, const AppPaths& paths, int ordinal)
{
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File:
        return item.content.url;
    case ShelfItem::Content::Kind::Text:
        return writeFile(paths, fileName(item, ordinal), item.content.text);
    case ShelfItem::Content::Kind::Link:
        return writeFile(paths, fileName(item, ordinal), QString::fromUtf8(item.content.url.toEncoded()));
    }
    return {};
}

QList<QUrl> fileUrls(const QList<ShelfItem>& items, const AppPaths& paths)
{
    QList<QUrl> urls;
    urls.reserve(items.size());
    int texts = 0;
    int links = 0;
    for (const ShelfItem& item : items) {
        // Only the counter of the item's own kind moves: text, link, text get 1, 1, 2 and so
        // "Text.txt", "Link.txt", "Text 2.txt". A file item's 1 goes unused.
        const int ordinal = item.content.kind == ShelfItem::Content::Kind::Text   ? ++texts
                            : item.content.kind == ShelfItem::Content::Kind::Link ? ++links
                                                                                  : 1;
        urls.append(fileUrl(item, paths, ordinal));
    }
    return urls;
}

} // namespace ItemFiles
