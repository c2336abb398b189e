#include "actions/filetransfer.h"

#include "actions/filecopy.h"
#include "actions/itemfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The path with every symbolic link resolved; the plain cleaned path when it does not exist.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

namespace FileTransfer {

Result run(const QList<QUrl>& urls, const QUrl& folder, bool move)
{
    Result result;
    const QString destination = resolved(folder.toLocalFile());
    for (const QUrl& url : urls) {
        const QString source = QDir::cleanPath(url.toLocalFile());
        const QFileInfo info(source);
        if (resolved(info.path()) == destination) {
            ++result.alreadyThere;
            continue;
        }
        const QString self = resolved(source);
        if (destination == self || destination.startsWith(self + u'/')) {
            ++result.failed;
            continue;
        }
        const QUrl target =
            ItemFiles::uniqueUrl(QUrl::fromLocalFile(folder.toLocalFile() + u'/' + info.fileName()));
        const bool ok = move ? FileCopy::move(source, target.toLocalFile())
                             : FileCopy::copy(source, target.toLocalFile());
        if (ok)
            result.done.append(url);
        else
            ++result.failed;
    }
    return result;
}

QString summary(const Result& result, bool move, const QUrl& folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder.toLocalFile())).fileName();
    QStringList sentences;
    if (!result.done.isEmpty()) {
        const int done = int(result.done.size());
        sentences.append((move
                              ? QCoreApplication::translate("FileTransfer", "Moved %n to %1", nullptr, done)
                              : QCoreApplication::translate("FileTransfer", "Copied %n to %1", nullptr, done))
                             .arg(name));
        if (result.alreadyThere > 0)
            sentences.append(QCoreApplication::translate("FileTransfer", "%n already there", nullptr,
                                                         int(result.alreadyThere)));
    } else if (result.alreadyThere > 0) {
        sentences.append(QCoreApplication::translate("FileTransfer", "Already in %1").arg(name));
    }
    if (result.failed > 0) {
        const int failed = int(result.failed);
        sentences.append(
            move ? QCoreApplication::translate("FileTransfer", "Couldn’t move %n", nullptr, failed)
                 : QCoreApplication::translate("FileTransfer", "Couldn’t copy %n", nullptr, failed));
    }
    return sentences.join(
        QCoreApplication::translate("FileTransfer", ". ", "between the sentences of a summary"));
}

} // namespace FileTransfer
