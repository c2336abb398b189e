#pragma once

#include "core/platform/hotkeys.h"

#include <QDBusConnection>
#include <QHash>
#include <QString>

class QDBusMessage;

// Desktop-wide shortcuts through the desktop portal's GlobalShortcuts interface, which Wayland
// desktops offer (KDE Plasma 5.27 and later, GNOME 48 and later) where an X11 key grab sees the keys
// only while an X11 window is focused. Each combination is one portal session with one shortcut,
// Lumbrel's combination its preferred trigger; the desktop may let the user choose another. Binding
// is asynchronous: grab() says the request went out; granted() or refused() tell the outcome.
class PortalHotKeys final : public HotKeys
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortalHotKeys)

public:
    /// The portal on the session bus.
    explicit PortalHotKeys(QObject* parent = nullptr);
    ~PortalHotKeys() override;

    /// Whether the session bus has a portal with GlobalShortcuts; asks within a bounded wait.
    static bool isOffered();
    /// The trigger in the portal's words: "CTRL+ALT+space".
    static QString triggerFor(quint32 keyCode, quint32 modifiers);

    bool grab(quint32 id, quint32 keyCode, quint32 modifiers) override;
    void release(quint32 id) override;

private Q_SLOTS:
    void activated(const QDBusMessage& message);

private:
    struct Binding
    {
        QString token;
        QString session;
        QString trigger;
    };

    /// The object path the portal answers a request with `token` on.
    QString requestPath(const QString& token) const;
    /// Calls `method` with `arguments`, its Response going to `answered(results)`.
    void request(const QString& method, const QList<QVariant>& arguments, const QString& token,
                 std::function<void(uint response, const QVariantMap& results)> answered);
    void bind(quint32 id);

    QDBusConnection m_bus;
    QHash<quint32, Binding> m_bindings;
    quint64 m_tokens = 0;
};
