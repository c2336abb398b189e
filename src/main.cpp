#include "app/appdelegate.h"
#include "app/apppaths.h"
#include "app/singleinstance.h"
#include "platform/qt/qtclipboard.h"
#include "platform/qt/qtscheduler.h"
#include "platform/qt/qtscreens.h"
#include "platform/qt/qtsettingsstore.h"
#include "platform/qt/qtworkspace.h"
#include "platform/qt/syslogsystemlog.h"
#include "platform/qt/unixsignals.h"
#include "platform/x11/x11pointer.h"
#include "shelf_ui/shelfpanels.h"
#include "shelves/shelfmanager.h"
#include "shelves/shelfstore.h"
#include "windows/menupopup.h"
#include "windows/trayicon.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QSessionManager>

namespace {

// Without a desktop environment Qt picks no icon theme; Adwaita is installed with Lumbrel.
void chooseIconTheme()
{
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumbrel"));
    QApplication::setOrganizationName(QStringLiteral("Lumbrel"));
    QApplication::setDesktopFileName(QStringLiteral("lumbrel"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    if (!instance.claim()) {
        instance.send("show");
        return 0;
    }

    // From here on a stop request is honoured through the orderly quit, even during start-up.
    UnixSignals unixSignals;
    chooseIconTheme();
    QtScheduler scheduler;
    QtSettingsStore settings;
    QtClipboard clipboard(QApplication::clipboard());
    X11Pointer pointer;
    QtScreens screens;
    QtWorkspace workspace;
    SyslogSystemLog log;
    const Services services{scheduler, settings, clipboard, pointer, screens, workspace, log, AppPaths::shared()};

    ShelfStore store(services.paths, log);
    ShelfPanels panels;
    ShelfManager shelves(services, panels, store);
    AppDelegate delegate(services, shelves);
    MenuPopup popup;
    TrayIcon tray(popup);

    QObject::connect(&popup, &MenuPopup::newShelfRequested, &shelves,
                     [&shelves, &pointer] { shelves.newShelf(pointer.location()); });
    QObject::connect(&popup, &MenuPopup::quitRequested, &app, &QApplication::quit);
    QObject::connect(&instance, &SingleInstance::requested, &tray, [&tray](const QByteArray& request) {
        if (request == "show")
            tray.openPopup();
    });

    // SIGTERM, SIGINT, SIGHUP and the end of the desktop session all quit the same way.
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, [] { QApplication::quit(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) {
        QApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::terminate);

    if (!TrayIcon::isAvailable())
        log.write(QStringLiteral("Lumbrel: no tray host in this session; run lumbrel again to open its menu."));

    delegate.launch();
    return QApplication::exec();
}
