/*
 * Renames a damaged file to a timestamped name beside it and thins out the copies that build up.
 * The two steps share no state but the name: the stamp written by move is what prune later parses
 * to tell newer from older. Pruning is a separate call, so moving a file deletes nothing by
 * itself.
 */
#include "core/platform/setaside.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace SetAside {

QString copyPrefix(const QString& path)
{
    return path + QStringLiteral(".damaged-");
}

std::optional<QString> move(const QString& path, QString& error)
{
    // Local time in a fixed 15 characters, a width prune relies on when it cuts the name apart.
    const QString stem =
        copyPrefix(path) + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(path);
    // Tries the bare stamp first, then "-2" up to "-100", so several copies made within one second
    // each get a name.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString aside = attempt == 1 ? stem : stem + QStringLiteral("-%1").arg(attempt);
        const QByteArray to = QFile::encodeName(aside);
        int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL) {
            // A file system without the no-replace rename; the folder is the user's own.
            struct stat existing;
            // lstat also sees a dangling link, so such a name counts as taken; plain rename would
            // replace it silently.
            if (::lstat(to.constData(), &existing) == 0)
                continue;
            moved = ::rename(from.constData(), to.constData());
        }
        if (moved == 0) {
            // The copy is the user's, and owner-only like the file it was; a link is never followed.
            struct stat info;
            if (::lstat(to.constData(), &info) == 0 && S_ISREG(info.st_mode))
                (void)::fchmodat(AT_FDCWD, to.constData(), S_IRUSR | S_IWUSR, AT_SYMLINK_NOFOLLOW);
            return aside;
        }
        // Only a taken name is worth another attempt; other errors would recur under the next name
        // too.
        if (errno != EEXIST) {
            error = qt_error_string(errno);
            return std::nullopt;
        }
    }
    error = QStringLiteral("every name beside it is taken");
    return std::nullopt;
}

QStringList prune(const QString& path, int kept)
{
    const QFileInfo file(path);
    // Listed names carry no folder, so the prefix is built from the bare file name and must stay
    // in step with copyPrefix.
    const QString prefix = file.fileName() + QStringLiteral(".damaged-");
    struct Copy
    {
        QString path;
        QString stamp;
        qint64 modified;
    };
    QList<Copy> copies;
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix))
            continue;
        const QString copy = folder.filePath(name);
        struct stat info;
        // The listing can include links, which this drops.
        if (::lstat(QFile::encodeName(copy).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // "yyyyMMdd-HHmmss", then "-N" for a second one in the same second.
        const QString rest = name.mid(prefix.size());
        const QString stamp = rest.left(15);
        const int number = rest.size() > 16 ? rest.mid(16).toInt() : 1;
        // The number is padded so that text order matches numeric order: "-2" becomes "-002" and
        // sorts below "-010". A copy without a number counts as 1.
        copies.append({copy, stamp + QStringLiteral("-%1").arg(number, 3, 10, QLatin1Char('0')),
                       qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.modified > b.modified;
    });
    QStringList removed;
    for (qsizetype i = kept; i < copies.size(); ++i) {
        // A copy that cannot be deleted is skipped and left out of the result.
        if (::unlink(QFile::encodeName(copies.at(i).path).constData()) == 0)
            removed.append(copies.at(i).path);
    }
    return removed;
}

} // namespace SetAside
