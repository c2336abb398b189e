/*
 * Decides from the arguments between a short command-line run without a display and the full
 * desktop program. The desktop path claims the single instance, builds the platform objects, puts
 * the shelves, actions and updater on top of them, then the tray, menu and windows, and connects
 * them all before launching the delegate and entering the event loop. The objects are mainly
 * locals of main that refer to ones declared above them. They are destroyed in reverse order, so
 * moving a declaration can leave another object with a reference to something already gone.
 */
#include "app/appdelegate.h"
#include "app/commandclient.h"
#include "app/commandline.h"
#include "app/remoterequests.h"
#include "app/singleinstance.h"
#include "core/actions/customactionstore.h"
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/base/buildinfo.h"
#include "core/base/desktopinput.h"
#include "core/base/globalhotkey.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/info/infopage.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "core/updates/updater.h"
#include "platform/qt/portalhotkeys.h"
#include "platform/qt/qtalerts.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qthttpfetch.h"
#include "platform/qt/qtscheduler.h"
#include "platform/qt/qtscreens.h"
#include "platform/qt/qtsettingsstore.h"
#include "platform/qt/qtstartup.h"
#include "platform/qt/qttranslations.h"
#include "platform/qt/qtworkspace.h"
#include "platform/qt/syslogsystemlog.h"
#include "platform/qt/unixsignals.h"
#include "platform/qt/xdgautostart.h"
#include "platform/x11/x11clipboard.h"
#include "platform/x11/x11connection.h"
#include "platform/x11/x11dragpasteboard.h"
#include "platform/x11/x11globalmouse.h"
#include "platform/x11/x11hotkeys.h"
#include "platform/x11/x11pointer.h"
#include "platform/x11/x11timeguard.h"
#include "ui/drawer/drawerpanels.h"
#include "ui/shelf/shelfpanels.h"
#include "ui/windows/accessiblebuttons.h"
#include "ui/windows/infowindow.h"
#include "ui/windows/menubarview.h"
#include "ui/windows/menupopup.h"
#include "ui/windows/sessionnote.h"
#include "ui/windows/settingswindow.h"
#include "ui/windows/trayicon.h"
#include "ui/windows/welcomewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

#include <memory>

namespace {

// Without a desktop environment Qt picks no icon theme; Adwaita is installed with Lumbrel.
void chooseIconTheme()
{
    // "hicolor" is the fallback that every icon theme inherits from, so finding it means that no
    // real theme was chosen. Any other name is left alone.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// The end-to-end tests build a Lumbrel that reads its feed address from the environment; the
// program people install only knows the one it was built with.
QUrl feedAddress()
{
#ifdef LUMBREL_FEED_FROM_ENVIRONMENT
    return QUrl(qEnvironmentVariable("LUMBREL_TEST_UPDATE_FEED"), QUrl::StrictMode);
#else
    return BuildInfo::updateFeed();
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    // Collected by hand because Qt's own argument list needs an application object, and these
    // words decide which kind of application to make. Counting from 1 leaves out the program's
    // name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = CommandLine::parse(arguments, CommandLine::workingFolder());
    if (line.action() != CommandLine::Action::RunInstance) {
        // No display: the command line works from any terminal.
        QCoreApplication core(argc, argv);
        QtScheduler scheduler;
        SyslogSystemLog log;
        return CommandClient::run(line, scheduler, log);
    }

    // Stands before QApplication because it is given the raw arguments first. QApplication ends
    // the process itself when it can load no platform plugin, so opened() is reached only when
    // that worked.
    QtStartup startup(argc, argv);
    QApplication app(argc, argv);
    startup.opened();
    QApplication::setApplicationName(QStringLiteral("Lumbrel"));
    QApplication::setOrganizationName(QStringLiteral("Lumbrel"));
    QApplication::setDesktopFileName(QStringLiteral("lumbrel"));
    // The program lives on in the tray and in hidden shelves, so closing the settings or the
    // welcome window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // A named object, so that it lives until main returns, and made before the first window so
    // that their texts can be translated.
    const QtTranslations translations;
    AccessibleButtons::install();

    QtScheduler scheduler;
    SyslogSystemLog log;
    SingleInstance instance(scheduler, log);
    // Claimed before the settings and the shelf store are opened, so a second start leaves again
    // without having touched either.
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Other:
        // The request is left at its defaults, and a default Request is OpenMenu: starting the
        // program twice opens the menu of the first. The exit code tells whether the running
        // instance took it.
        if (QString error; !instance.send({}, {}, &error)) {
            log.write(
                QStringLiteral("Lumbrel: the running instance did not take the request (%1).").arg(error));
            return 1;
        }
        return 0;
    case SingleInstance::Claim::Silent:
        return 1;
    }

    // From here on a stop request is honoured through the orderly quit, even during start-up.
    UnixSignals unixSignals;
    // Qt's X clock set back whenever a peer pushes it ahead; inert without X11.
    X11TimeGuard timeGuard;
    chooseIconTheme();
    QtSettingsStore settings;
    if (!settings.repairReport().isEmpty())
        log.write(settings.repairReport());
    X11Clipboard clipboard(QApplication::clipboard());
    X11Pointer pointer;
    QtScreens screens;
    QtWorkspace workspace;
    // Bundles the platform objects above for the core objects below, so each of them has to exist
    // by this point.
    const Services services{scheduler, settings,  clipboard, pointer,
                            screens,   workspace, log,       AppPaths::shared()};
    // The mouse, the drag and shortcuts desktop-wide, on a connection of their own; inert without X11.
    X11Connection x11;
    X11GlobalMouse globalMouse(x11);
    X11DragPasteboard dragPasteboard(x11);
    X11HotKeys x11HotKeys(x11);
    // Under Wayland an X11 key grab sees the keys only over X11 windows; the desktop portal, where
    // the session has one, gives a shortcut that works everywhere.
    const bool portalShortcut = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && PortalHotKeys::isOffered();
    std::unique_ptr<PortalHotKeys> portalHotKeys;
    if (portalShortcut)
        portalHotKeys = std::make_unique<PortalHotKeys>();
    // The X11 object is built in either case, but the table works with just one of the two. The
    // cast gives both branches the common type HotKeys. The pointer is declared above the table so
    // that the portal object outlives it.
    HotKeys& hotKeys = portalHotKeys ? static_cast<HotKeys&>(*portalHotKeys) : x11HotKeys;
    HotKeyTable hotKeyTable(hotKeys, scheduler);
    // Whether X11 is open is read once, here; input keeps that answer for the shelf manager and
    // the delegate.
    const DesktopInput input{globalMouse, dragPasteboard, hotKeyTable, x11.isOpen()};

    ShelfStore store(services.paths, log);
    // The leftovers go before the shelf manager is given the store.
    store.removeLeftovers();
    Thumbs thumbs(workspace);
    ThumbLoader thumbLoader(thumbs, workspace, scheduler);
    ClipboardHistory history(services);
    QtDialogs dialogs;
    Jobs jobs(scheduler);
    ShelfActions actions({services.paths,
                          workspace,
                          clipboard,
                          dialogs,
                          jobs,
                          [&history](qint64 count) { history.setLastChangeCount(count); },
                          {},
                          {}});
    CustomActionStore customActions(settings);
    // Set once the tray icon exists.
    std::function<void()> openTrayMenu;
    ShelfPanels panels({settings, clipboard, actions, thumbLoader, services.paths,
                        [&customActions] { return customActions.actions(); },
                        [&openTrayMenu] {
                            // openTrayMenu is captured by reference because it is still empty at
                            // this point; the panels will call whatever is assigned to it further
                            // down. The test matters until then, as calling an empty std::function
                            // throws.
                            if (openTrayMenu)
                                openTrayMenu();
                        }});
    ShelfManager shelves(services, input, panels, store);
    DrawerPanels drawers({scheduler, settings, services.paths, workspace, actions, thumbLoader, {}}, dialogs);
    // The drawers need the actions and the thumbnail loader but not the manager, so they reach it
    // through a setter. Both setters have to run before delegate.launch().
    shelves.setDrawers(drawers);
    shelves.setJobs(jobs);
    // Qt tells of a monitor going in several steps: the shelves move once it has told them all.
    QObject::connect(&screens, &QtScreens::changed, &shelves, &ShelfManager::keepOnScreens,
                     Qt::QueuedConnection);
    QtHttpFetch web;
    QtAlerts alerts;
    Updater updater(services, web, alerts, feedAddress(), BuildInfo::version());
    AppDelegate delegate(services, shelves, history);
    delegate.setDesktopInput(input);
    delegate.setUpdater(updater);
    delegate.setJobs(jobs);
    MenuPopup popup;
    TrayIcon tray(popup);
    // Must be assigned before RemoteRequests is made below: that constructor takes its function by
    // value, so it would keep an empty one. The panels hold a reference and see the assignment at
    // once.
    openTrayMenu = [&tray, &popup] {
        tray.openPopup();
        popup.focusFirstEntry();
    };

    auto* menu = new MenuBarView(services, history, shelves, thumbs);
    menu->setUpdater(updater);
    popup.setContent(menu);
    QObject::connect(menu, &MenuBarView::closeRequested, &popup, &QWidget::hide);
    QObject::connect(menu, &MenuBarView::quitRequested, &app, &QApplication::quit);
    QObject::connect(&delegate, &AppDelegate::hotKeyChanged, menu, &MenuBarView::showHotKey);
    // Gives the reason why shelf commands are suspended, or an empty string while no update is
    // required. It is evaluated at each request, so a change in the updater's state counts from
    // the next one.
    RemoteRequests remote(shelves, pointer, openTrayMenu, [&updater] {
        return updater.status().isRequired() ? updater.requiredMessage() : QString();
    });
    // The instance gets two ways into remote: one to ask whether a request is refused and why, one
    // to carry it out. handle() asks for the refusal again by itself, so the two cannot disagree
    // for long.
    instance.setRefusal(
        [&remote](const InstanceProtocol::Request& request) { return remote.refusal(request); });
    QObject::connect(&instance, &SingleInstance::requested, &tray,
                     [&remote](const InstanceProtocol::Request& request) { remote.handle(request); });
    // What the shortcut and the tray can do in this session, for the welcome and the General tab.
    const auto session = [portalShortcut] {
        // The tray is looked up at each call, while the shortcut's choice is fixed for the run and
        // copied in.
        return SessionNote::current(TrayIcon::isAvailable(), portalShortcut);
    };
    // The settings, welcome and information windows, each made when first asked for.
    XdgAutostart login = XdgAutostart::forThisSession();
    if (const std::optional<QString> repaired = login.repair())
        log.write(*repaired);
    std::unique_ptr<SettingsWindow> settingsWindow;
    // The window is made once and kept. The shortcut state and the session note are set again at
    // each opening, as both may have changed while it was closed.
    QObject::connect(menu, &MenuBarView::preferencesRequested, &app, [&] {
        if (!settingsWindow)
            settingsWindow =
                std::make_unique<SettingsWindow>(settings, login, dialogs, history, &customActions);
        settingsWindow->showHotKeyState(delegate.hotKeyState());
        settingsWindow->showSession(session());
        settingsWindow->open();
    });
    QObject::connect(&delegate, &AppDelegate::hotKeyChanged, &app, [&] {
        // Before the first opening there is no window to tell; it is given the current state when
        // it opens.
        if (settingsWindow)
            settingsWindow->showHotKeyState(delegate.hotKeyState());
    });
    std::unique_ptr<WelcomeWindow> welcomeWindow;
    // Shared by the menu entry and by the delegate's own request, so both open the same window.
    const auto openWelcome = [&] {
        if (!welcomeWindow) {
            welcomeWindow = std::make_unique<WelcomeWindow>(login, session());
            // Connected inside the if, thus once per window. Done at each opening, one click would
            // call showOrCreate as many times as the window had been opened.
            QObject::connect(welcomeWindow.get(), &WelcomeWindow::tryRequested, &shelves,
                             [&] { shelves.showOrCreate(pointer.location()); });
        }
        welcomeWindow->open();
    };
    QObject::connect(menu, &MenuBarView::welcomeRequested, &app, openWelcome);
    QObject::connect(&delegate, &AppDelegate::welcomeRequested, &app, openWelcome);
    InfoSelection infoSelection;
    std::unique_ptr<InfoWindow> infoWindow;
    QObject::connect(menu, &MenuBarView::infoRequested, &app, [&] {
        if (!infoWindow)
            infoWindow = std::make_unique<InfoWindow>(infoSelection, workspace,
                                                      LegalText::Facts{BuildInfo::version(), feedAddress()});
        infoWindow->open(InfoPage::App);
    });

    // SIGTERM, SIGINT, SIGHUP and the end of the desktop session all quit the same way.
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, [] { QApplication::quit(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [](QSessionManager&) { QApplication::quit(); });
    // The menu's quit entry, the signals and the end of the session all call quit(), and
    // aboutToQuit brings them together here: terminate() runs while the objects above still exist.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::terminate);

    if (!TrayIcon::isAvailable())
        log.write(QStringLiteral("Lumbrel: no tray host in this session; run lumbrel again to open its menu, "
                                 "lumbrel show or Ctrl+Alt+Space to bring the shelves back."));

    // Comes after the connections, so that a signal the delegate emits while launching, such as
    // welcomeRequested, finds its receiver.
    delegate.launch();
    if (const std::optional<QString> copy = settings.damagedCopy()) {
        // A zero timer fires once exec() is running, so the message does not hold up the start.
        // copy is captured by value because the variable is gone by then.
        QTimer::singleShot(0, &app, [&alerts, copy] {
            alerts.inform(QCoreApplication::translate("Main", "Some settings could not be read"),
                          QCoreApplication::translate(
                              "Main", "The settings that could be read are kept. The settings file as it was "
                                      "is kept as \u201c%1\u201d.")
                              .arg(*copy));
        });
    }
    return QApplication::exec();
}
