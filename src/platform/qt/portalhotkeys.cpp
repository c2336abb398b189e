/*
 * Registers shortcuts by a chain of D-Bus requests: grab() stores a Binding and sends
 * CreateSession, whose answer fills in the session and calls bind(), whose answer leads to
 * granted() or refused(). Each request gets a PortalRequest that waits for its Response signal.
 * Later key presses arrive in activated(), which finds the binding by session and shortcut id.
 * Answers may come after release(), so each callback looks its binding up again in m_bindings and
 * checks that it is still the same one.
 */
#include "platform/qt/portalhotkeys.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QStringList>

#include <functional>

// Messages below info level are off by default, so the debug line in bind() shows only when this
// category is enabled.
Q_LOGGING_CATEGORY(lcPortal, "lumbrel.portal", QtInfoMsg)

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
// A busy or hung portal must not hold up the start.
constexpr int kAskMilliseconds = 1000;

// One entry of the portal's a(sa{sv}): a shortcut's id and its properties.
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

// Writes the D-Bus structure (sa{sv}). The order of the fields is the wire format and must match
// the reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// The name sent when binding is compared again in the answer and at each activation, so all three
// go through this function.
QString shortcutId(quint32 id)
{
    return QStringLiteral("lumbrel-%1").arg(id);
}

} // namespace

// The macro specializes a Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(PortalShortcut)

// Waits for the Response of one portal request and hands it on, once.
class PortalRequest final : public QObject
{
    Q_OBJECT

public:
    using Answered = std::function<void(uint response, const QVariantMap& results)>;
    // Subscribes at once, so the object has to be created before the call is sent. The parent owns
    // it until an answer makes it delete itself.
    PortalRequest(QDBusConnection bus, const QString& path, Answered answered, QObject* parent)
        : QObject(parent), m_bus(std::move(bus)), m_path(path), m_answered(std::move(answered))
    {
        // Connecting to a D-Bus signal goes by the slot's signature as text, so a change to the
        // parameters of answer() must be repeated here and in the disconnect.
        m_bus.connect(kService, m_path, kRequest, QStringLiteral("Response"), this,
                      SLOT(answer(uint, QVariantMap)));
    }

public Q_SLOTS:
    void answer(uint response, const QVariantMap& results)
    {
        m_bus.disconnect(kService, m_path, kRequest, QStringLiteral("Response"), this,
                         SLOT(answer(uint, QVariantMap)));
        const Answered answered = std::move(m_answered);
        // Deletion waits for the event loop, so this object is still alive while the callback
        // runs, even if that callback starts another request.
        deleteLater();
        if (answered)
            answered(response, results);
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    Answered m_answered;
};

PortalHotKeys::PortalHotKeys(QObject* parent) : HotKeys(parent), m_bus(QDBusConnection::sessionBus())
{
    // Qt D-Bus can only marshal types registered beforehand, so both the entry and its list are
    // registered before any request is made.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // One subscription serves all sessions; activated() sorts out whose shortcut it was.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusMessage)));
}

PortalHotKeys::~PortalHotKeys()
{
    // Sessions are closed without waiting for a reply, so a slow portal does not delay
    // destruction. Bindings whose session has not arrived yet have no path to close.
    for (const Binding& binding : std::as_const(m_bindings)) {
        if (!binding.session.isEmpty())
            m_bus.call(
                QDBusMessage::createMethodCall(kService, binding.session, kSession, QStringLiteral("Close")),
                QDBus::NoBlock);
    }
}

bool PortalHotKeys::isOffered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kInterface << QStringLiteral("version");
    // Reading the interface's version property is the test: a missing service, an unknown
    // interface and a timeout all come back as an error message rather than a reply.
    const QDBusMessage answer = bus.call(ask, QDBus::Block, kAskMilliseconds);
    return answer.type() == QDBusMessage::ReplyMessage;
}

// Modifiers come in a fixed order whatever the bits: control and shift with escape give
// "CTRL+SHIFT+Escape". Every key code other than escape is written as space, which holds because
// grab() lets only those two through.
QString PortalHotKeys::triggerFor(quint32 keyCode, quint32 modifiers)
{
    QStringList parts;
    if (modifiers & HotKeyCode::control)
        parts.append(QStringLiteral("CTRL"));
    if (modifiers & HotKeyCode::option)
        parts.append(QStringLiteral("ALT"));
    if (modifiers & HotKeyCode::shift)
        parts.append(QStringLiteral("SHIFT"));
    if (modifiers & HotKeyCode::command)
        parts.append(QStringLiteral("LOGO"));
    parts.append(keyCode == HotKeyCode::escape ? QStringLiteral("Escape") : QStringLiteral("space"));
    return parts.join(u'+');
}

// The portal derives this path from the caller's unique bus name and the token. The name ":1.42"
// loses its colon and becomes "1_42", giving ".../request/1_42/<token>".
QString PortalHotKeys::requestPath(const QString& token) const
{
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// The token must be the handle_token inside the arguments, otherwise the Response goes to a path
// nobody listens on.
void PortalHotKeys::request(const QString& method, const QList<QVariant>& arguments, const QString& token,
                            std::function<void(uint response, const QVariantMap& results)> answered)
{
    // Listening before asking: the portal may answer before the call returns.
    new PortalRequest(m_bus, requestPath(token), std::move(answered), this);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    // The wait is 1000 * 25 = 25000 ms. The direct reply is not looked at; the outcome comes with
    // the Response signal.
    m_bus.asyncCall(call, kAskMilliseconds * 25);
}

bool PortalHotKeys::grab(quint32 id, quint32 keyCode, quint32 modifiers)
{
    // An id stays taken until release(), even after a refusal, so grabbing it again before that
    // returns false.
    if (!m_bus.isConnected() || m_bindings.contains(id) ||
        (keyCode != HotKeyCode::space && keyCode != HotKeyCode::escape))
        return false;
    Binding binding;
    // The counter gives each grab its own token. If an id is grabbed with number 1, released and
    // grabbed again with number 2, the late answer to number 1 finds a different token and is
    // ignored.
    binding.token = QStringLiteral("lumbrel%1").arg(++m_tokens);
    binding.trigger = triggerFor(keyCode, modifiers);
    m_bindings.insert(id, binding);
    const QVariantMap options{{QStringLiteral("handle_token"), binding.token},
                              {QStringLiteral("session_handle_token"), binding.token}};
    // The token is captured by value because the binding may be gone or replaced when the answer
    // comes.
    request(QStringLiteral("CreateSession"), {options}, binding.token,
            [this, id, token = binding.token](uint response, const QVariantMap& results) {
                const auto it = m_bindings.find(id);
                if (it == m_bindings.end() || it->token != token)
                    return;
                // A string in the portal's documents, an object path in some portals.
                const QVariant handle = results.value(QStringLiteral("session_handle"));
                it->session = handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
                                  ? handle.value<QDBusObjectPath>().path()
                                  : handle.toString();
                // Zero is the portal's code for success. A success without a session is treated as
                // a refusal too, since there would be nothing to bind to.
                if (response != 0 || it->session.isEmpty()) {
                    qCWarning(lcPortal) << "the desktop portal made no shortcut session, answer" << response;
                    Q_EMIT refused(id);
                    return;
                }
                bind(id);
            });
    return true;
}

// Must run only for an id that is in m_bindings and has its session, as the indexing would
// otherwise insert an empty binding.
void PortalHotKeys::bind(quint32 id)
{
    const Binding& binding = m_bindings[id];
    const PortalShortcut shortcut{shortcutId(id),
                                  {{QStringLiteral("description"), tr("Show or hide Lumbrel’s shelves")},
                                   {QStringLiteral("preferred_trigger"), binding.trigger}}};
    // The suffix keeps this request's path apart from that of CreateSession, which used the bare
    // token.
    const QString token = binding.token + QStringLiteral("b");
    // The arguments follow the order of BindShortcuts: session, shortcuts, parent window, options.
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(binding.session)),
             QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString(),
             QVariantMap{{QStringLiteral("handle_token"), token}}},
            token, [this, id, session = binding.session](uint response, const QVariantMap& results) {
                const auto it = m_bindings.constFind(id);
                // The session path tells this binding from a later one under the same id.
                if (it == m_bindings.cend() || it->session != session)
                    return;
                QString trigger;
                QList<PortalShortcut> shortcuts;
                if (response == 0) {
                    // Qt leaves a nested structure inside a variant undecoded, as a QDBusArgument,
                    // so it is read out here with the operator above.
                    results.value(QStringLiteral("shortcuts")).value<QDBusArgument>() >> shortcuts;
                    for (const PortalShortcut& given : std::as_const(shortcuts)) {
                        // The description comes from the portal and names the keys actually given,
                        // which may differ from the preferred trigger.
                        if (given.id == shortcutId(id))
                            trigger =
                                given.properties.value(QStringLiteral("trigger_description")).toString();
                    }
                }
                qCDebug(lcPortal) << "the desktop portal bound the shortcut to" << trigger << "answer"
                                  << response;
                if (response != 0)
                    Q_EMIT refused(id);
                else if (!trigger.isEmpty())
                    Q_EMIT granted(id, trigger);
            });
}

// An unknown id is ignored. Once the entry is erased, answers still on their way find no binding
// and do nothing.
void PortalHotKeys::release(quint32 id)
{
    const auto it = m_bindings.find(id);
    if (it == m_bindings.end())
        return;
    // Closing comes before erasing, because the session path is read from the entry.
    if (!it->session.isEmpty())
        m_bus.call(QDBusMessage::createMethodCall(kService, it->session, kSession, QStringLiteral("Close")),
                   QDBus::NoBlock);
    m_bindings.erase(it);
}

// Takes the whole message, so only the first two arguments, session and shortcut id, are needed
// and the rest is ignored.
void PortalHotKeys::activated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    const QString session = arguments.at(0).value<QDBusObjectPath>().path();
    const QString shortcut = arguments.at(1).toString();
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it) {
        // Both must match: the id alone could belong to a session that has since been replaced.
        if (it->session == session && shortcutId(it.key()) == shortcut) {
            Q_EMIT pressed(it.key());
            return;
        }
    }
}

#include "portalhotkeys.moc"
