/*
 * Builds the program's objects on the stack of main(), connects them and runs the event loop.
 * Objects that take others by reference come after them, and since locals are destroyed in reverse
 * order, moving a declaration can leave a dangling reference. A process that cannot claim the
 * single instance sends "show" to the one already running and exits before any of the services
 * exist. The quit paths wired here meet in QApplication::quit(), whose aboutToQuit signal runs the
 * delegate's shutdown.
 */
#include "actions/shelfactions.h"
#include "app/appdelegate.h"
#include "app/apppaths.h"
#include "app/desktopinput.h"
#include "app/globalhotkey.h"
#include "app/singleinstance.h"
#include "clipboard/clipboardhistory.h"
#include "platform/qt/qtclipboard.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtscheduler.h"
#include "platform/qt/qtscreens.h"
#include "platform/qt/qtsettingsstore.h"
#include "platform/qt/qtstartup.h"
#include "platform/qt/qtworkspace.h"
#include "platform/qt/syslogsystemlog.h"
#include "platform/qt/unixsignals.h"
#include "platform/x11/x11connection.h"
#include "platform/x11/x11dragpasteboard.h"
#include "platform/x11/x11globalmouse.h"
#include "platform/x11/x11hotkeys.h"
#include "platform/x11/x11pointer.h"
#include "shelf_ui/shelfpanels.h"
#include "shelves/shelfmanager.h"
#include "shelves/shelfstore.h"
#include "shelves/thumbloader.h"
#include "shelves/thumbs.h"
#include "windows/menubarview.h"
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
    // "hicolor" is the fallback theme of the icon theme standard, so it counts as no choice; any
    // other theme is kept.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace

int main(int argc, char* argv[])
{
    QtStartup startup(argc, argv);
    QApplication app(argc, argv);
    startup.opened();
    QApplication::setApplicationName(QStringLiteral("Lumbrel"));
    QApplication::setOrganizationName(QStringLiteral("Lumbrel"));
    QApplication::setDesktopFileName(QStringLiteral("lumbrel"));
    // The popup is hidden and shown again while the program goes on running, so a closed window
    // must not end the event loop.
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
    // The mouse, the drag and shortcuts desktop-wide, on a connection of their own; inert without X11.
    X11Connection x11;
    // These three share the one connection, so it is declared before them and destroyed after
    // them.
    X11GlobalMouse globalMouse(x11);
    X11DragPasteboard dragPasteboard(x11);
    X11HotKeys hotKeys(x11);
    HotKeyTable hotKeyTable(hotKeys, scheduler);
    const DesktopInput input{globalMouse, dragPasteboard, hotKeyTable, x11.isOpen()};

    ShelfStore store(services.paths, log);
    Thumbs thumbs(workspace);
    ThumbLoader thumbLoader(thumbs, workspace);
    ClipboardHistory history(services);
    QtDialogs dialogs;
    // The callback holds `history` by reference and passes it the change count that the actions
    // report, so `history` has to be declared before `actions`.
    ShelfActions actions({services.paths, workspace, clipboard, dialogs,
                          [&history](qint64 count) { history.setLastChangeCount(count); }, {}, {}});
    ShelfPanels panels({settings, clipboard, actions, thumbLoader, services.paths, {}});
    ShelfManager shelves(services, input, panels, store);
    AppDelegate delegate(services, shelves, history);
    delegate.setDesktopInput(input);
    MenuPopup popup;
    TrayIcon tray(popup);

    auto* menu = new MenuBarView(services, history, shelves, thumbs);
    popup.setContent(menu);
    QObject::connect(menu, &MenuBarView::closeRequested, &popup, &QWidget::hide);
    QObject::connect(menu, &MenuBarView::quitRequested, &app, &QApplication::quit);
    QObject::connect(&delegate, &AppDelegate::hotKeyTaken, menu, &MenuBarView::showHotKey);
    // Receives what a second process sends when its claim() fails; requests other than "show" are
    // ignored.
    QObject::connect(&instance, &SingleInstance::requested, &tray, [&tray](const QByteArray& request) {
        if (request == "show")
            tray.openPopup();
    });

    // SIGTERM, SIGINT, SIGHUP and the end of the desktop session all quit the same way.
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, [] { QApplication::quit(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) {
        QApplication::quit();
    });
    // Emitted as the event loop ends, while every local of main() still exists, so terminate() can
    // still use the shelves and the history.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::terminate);

    // A missing tray is logged but not fatal: a second run sends "show", which opens the popup
    // without a click on the icon.
    if (!TrayIcon::isAvailable())
        log.write(QStringLiteral("Lumbrel: no tray host in this session; run lumbrel again to open its menu."));

    // Comes after the connections, so that a signal emitted during the launch, such as
    // hotKeyTaken, already has its receiver.
    delegate.launch();
    return QApplication::exec();
}
