/*
 * Hands URLs, files to show and icon lookups to the desktop. reveal() asks the file manager over
 * the session bus to select the files; with no bus, or when the call fails, openParentFolders()
 * opens the folders that hold them instead.
 */
#include "platform/qt/qtworkspace.h"

#include "core/platform/symbols.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QSet>

namespace {

void openParentFolders(const QList<QUrl>& files)
{
    // Each folder opens once: /a/x, /a/y and /b/z open /a and /b.
    QSet<QString> opened;
    for (const QUrl& file : files) {
        const QString folder = QFileInfo(file.toLocalFile()).absolutePath();
        if (!opened.contains(folder)) {
            opened.insert(folder);
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        }
    }
}

} // namespace

bool QtWorkspace::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void QtWorkspace::reveal(const QList<QUrl>& files)
{
    if (files.isEmpty())
        return;
    QStringList uris;
    // Percent-encoded, as the receiver expects URIs: a space in a file name travels as %20.
    for (const QUrl& file : files)
        uris.append(QString::fromUtf8(file.toEncoded()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The second argument of ShowItems is a startup id; none is passed.
    call << uris << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openParentFolders(files);
        return;
    }
    // Asynchronous: a file manager that is slow to start must not hold up the shelves.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // The answer comes after reveal() has returned, so the lambda holds its own copy of the files
    // and the watcher deletes itself. No answer within 5 seconds counts as an error too.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [files](QDBusPendingCallWatcher* w) {
                         if (w->isError())
                             openParentFolders(files);
                         w->deleteLater();
                     });
}

QImage QtWorkspace::icon(const QString& path, int pixels) const
{
    const QFileInfo info(path);
    QIcon icon;
    if (info.isDir()) {
        icon = QIcon::fromTheme(QStringLiteral("folder"));
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        // The exact type's icon is tried first, then the generic one for its family; Symbols steps
        // in when the theme has neither.
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    if (icon.isNull())
        icon = Symbols::icon(info.isDir() ? QStringLiteral("folder") : QStringLiteral("doc"));
    return icon.pixmap(pixels, pixels).toImage();
}
