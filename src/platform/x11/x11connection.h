#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QObject>

#include <xcb/xcb.h>

class QSocketNotifier;

Q_DECLARE_LOGGING_CATEGORY(lcX11)

// Receives the events of an X11Connection, in the server's order.
class X11EventClient
{
public:
    X11EventClient() = default;
    virtual ~X11EventClient() = default;
    X11EventClient(const X11EventClient&) = delete;
    X11EventClient& operator=(const X11EventClient&) = delete;

    virtual void handleEvent(const xcb_generic_event_t& event) = 0;
    /// Every event read so far has been handled: the moment to act on a batch.
    virtual void eventsHandled() {}
};

// A connection of Lumbrel's own to the X display Qt runs on, read on the main thread. Desktop-wide
// input lives here rather than on Qt's connection, whose event handling would drop events meant
// for windows it does not know (the root). Requires XInput 2.1 or later and XFixes.
class X11Connection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11Connection)

public:
    /// Connects when Qt runs on X11 and the server has the extensions; otherwise isOpen() is false.
    explicit X11Connection(QObject* parent = nullptr);
    ~X11Connection() override;

    bool isOpen() const { return m_connection != nullptr; }
    /// Null when not open.
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    quint8 xinputOpcode() const { return m_xinputOpcode; }
    quint8 xfixesFirstEvent() const { return m_xfixesFirstEvent; }
    /// The base and mask of the window ids of Qt's own connection: what Lumbrel's windows carry.
    quint32 qtResourceBase() const { return m_qtResourceBase; }
    quint32 qtResourceMask() const { return m_qtResourceMask; }

    /// The client must outlive the connection or be removed first.
    void addClient(X11EventClient* client);
    void removeClient(X11EventClient* client);

    /// Handles, at the next turn of the event loop, events a round trip has already read from the
    /// socket: the socket no longer wakes the loop for them.
    void handleQueuedSoon();

private:
    void open();
    void dispatch();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    quint8 m_xinputOpcode = 0;
    quint8 m_xfixesFirstEvent = 0;
    quint32 m_qtResourceBase = 0;
    quint32 m_qtResourceMask = 0;
    QSocketNotifier* m_notifier = nullptr;
    QList<X11EventClient*> m_clients;
    bool m_dispatchPending = false;
};
