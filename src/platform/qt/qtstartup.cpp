#include "platform/qt/qtstartup.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QList>
#include <QTimer>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An address the bus library does not know: connecting fails at once, and nothing is started.
constexpr char kNoBus[] = "disabled:";

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Reached from Qt's message handler, a plain function, while the one QtStartup holds messages back.
std::mutex g_mutex;
QList<HeldMessage> g_held;
QByteArray g_noDisplay;
QtMessageHandler g_previous = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt opened no platform and would abort with a page of advice; the held warnings say the
        // same at length.
        const QByteArray line = g_noDisplay + '\n';
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
        ::_exit(1);
    }
    const std::lock_guard lock(g_mutex);
    g_held.append({type, QByteArray(context.category), text});
}

bool userChosePlatform(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return true;
    }
    return false;
}

QString userBusSocket()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QByteArray path = runtime + "/bus";
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return QString::fromLocal8Bit(path);
}

constexpr const char* kAccessibilityAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
const QString kAccessibilityBus = QStringLiteral("org.a11y.Bus");

QByteArray named(const char* name, const QByteArray& value)
{
    return value.isEmpty() ? QByteArray(name) + " not set" : QByteArray(name) + '=' + value;
}

} // namespace

QtStartup::QtStartup(int argc, char** argv)
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = QtStartup::platform(userChosePlatform(argc, argv), display, wayland);
    m_platformSet = !platform.isEmpty();
    if (m_platformSet)
        qputenv("QT_QPA_PLATFORM", platform);
    const QByteArray bus = busAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"), userBusSocket());
    m_busDisabled = bus == kNoBus;
    if (!bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    // Qt reads the accessibility bus's status once, when that bus first shows, and never again, so a
    // screen reader started later would find nothing: its bridge is kept on instead, at no cost
    // while nobody listens.
    m_accessibilitySet = qEnvironmentVariableIsEmpty(kAccessibilityAlwaysOn);
    if (m_accessibilitySet)
        qputenv(kAccessibilityAlwaysOn, "1");
    g_noDisplay = noDisplay(display, wayland);
    g_previous = qInstallMessageHandler(holdBack);
}

QtStartup::~QtStartup()
{
    releaseMessages();
}

void QtStartup::opened()
{
    if (!g_previous)
        return;
    releaseMessages();
    // Qt has read its platform.
    if (m_platformSet)
        qunsetenv("QT_QPA_PLATFORM");
    if (m_busDisabled) {
        // Qt keeps the failed connection and does not try again, so no later use starts a daemon.
        QDBusConnection::sessionBus();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    if (m_accessibilitySet)
        takeBackAccessibility();
}

void QtStartup::takeBackAccessibility()
{
    // Qt makes its bridge when first asked about it; made now, it reads the setting now.
    static_cast<void>(QAccessible::isActive());
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto takeBack = [] { qunsetenv(kAccessibilityAlwaysOn); };
    if (!bus.isConnected() || !bus.interface() || bus.interface()->isServiceRegistered(kAccessibilityBus)) {
        // Qt has read it while it opened.
        takeBack();
        return;
    }
    // Qt reads it when the accessibility bus starts, in its own handler of the same news, and turns
    // its bridge on a few answers later: taken back once it is on, or after five seconds at most.
    auto* watcher = new QDBusServiceWatcher(kAccessibilityBus, bus, QDBusServiceWatcher::WatchForRegistration,
                                            QCoreApplication::instance());
    QObject::connect(watcher, &QDBusServiceWatcher::serviceRegistered, watcher, [watcher, takeBack] {
        auto* poll = new QTimer(watcher);
        poll->setInterval(200);
        QObject::connect(poll, &QTimer::timeout, watcher, [watcher, takeBack, tries = 0]() mutable {
            if (!QAccessible::isActive() && ++tries < 25)
                return;
            takeBack();
            watcher->deleteLater();
        });
        poll->start();
    });
}

void QtStartup::releaseMessages()
{
    if (!g_previous)
        return;
    qInstallMessageHandler(g_previous);
    QList<HeldMessage> held;
    {
        const std::lock_guard lock(g_mutex);
        held.swap(g_held);
    }
    for (const HeldMessage& message : std::as_const(held))
        g_previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                   message.text);
    g_previous = nullptr;
}

QByteArray QtStartup::platform(bool userChose, const QByteArray& display, const QByteArray& waylandDisplay)
{
    if (userChose || display.isEmpty())
        return {};
    // Wayland only where X11 does not open, for an Xwayland that has gone.
    return waylandDisplay.isEmpty() ? QByteArray("xcb") : QByteArray("xcb;wayland");
}

QByteArray QtStartup::busAddress(const QByteArray& current, const QString& userBus)
{
    if (!current.isEmpty())
        return {};
    // What the bus library would find by itself, before it would start a daemon of its own.
    if (!userBus.isEmpty())
        return "unix:path=" + userBus.toUtf8().toPercentEncoding("/*", "~");
    // The features on the bus fall back.
    return kNoBus;
}

QByteArray QtStartup::noDisplay(const QByteArray& display, const QByteArray& waylandDisplay)
{
    return "Lumbrel: no display to open (" + named("DISPLAY", display) + ", " +
           named("WAYLAND_DISPLAY", waylandDisplay) + "); it needs an X11 or Wayland session.";
}
