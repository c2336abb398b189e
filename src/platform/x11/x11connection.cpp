/*
 * Opens a second connection to the X display, checks its extensions and passes the events read
 * from it to the registered clients. A socket notifier drives dispatch, and handleQueuedSoon
 * drives it for events that xcb has already taken off the socket. Each run drains the queue,
 * giving one event to all clients before the next, and then tells them once that the batch is
 * over.
 */
#include "platform/x11/x11connection.h"

#include "platform/x11/xcbsupport.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QSocketNotifier>

#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <cstdlib>

// Details for whoever turns them on (QT_LOGGING_RULES="lumbrel.x11.debug=true"); quiet by default.
Q_LOGGING_CATEGORY(lcX11, "lumbrel.x11", QtInfoMsg)

X11Connection::X11Connection(QObject* parent) : QObject(parent)
{
    open();
}

X11Connection::~X11Connection()
{
    // The notifier watches the connection's descriptor, so it goes before the disconnect closes
    // that.
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11Connection::open()
{
    xcb_connection_t* qt = XcbSupport::qtConnection();
    if (!qt)
        return;
    const xcb_setup_t* qtSetup = xcb_get_setup(qt);
    m_qtResourceBase = qtSetup->resource_id_base;
    m_qtResourceMask = qtSetup->resource_id_mask;

    // The display Qt uses: it takes $DISPLAY too.
    int screenNumber = 0;
    // xcb returns an object even when connecting fails, so failure shows in the error check, and
    // the object still has to be released with xcb_disconnect.
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        qCWarning(lcX11) << "cannot open a second connection to the X display";
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stops at the last screen at the latest, so screens.data stays valid: for screen 1 of two it
    // steps once, and rem is then 1.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(c, &xcb_input_id);
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    bool usable = xinput && xinput->present && xfixes && xfixes->present;
    if (usable) {
        // Raw events during another client's grab need XInput 2.1; announcing 2.2 gets them.
        const XcbSupport::Reply<xcb_input_xi_query_version_reply_t> version{
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr)};
        // A missing reply or 2.0 fails here, while 2.1, 2.2 and 3.0 pass.
        usable = version &&
                 (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1));
    }
    if (usable) {
        // XFixes answers nothing before a client has told it its version.
        const XcbSupport::Reply<xcb_xfixes_query_version_reply_t> version{
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr)};
        usable = version && version->major_version >= 2;
    }
    if (!usable) {
        qCWarning(lcX11) << "the X server lacks XInput 2.1 or XFixes 2";
        xcb_disconnect(c);
        return;
    }
    // Set after the last check, since isOpen rests on this pointer: a failed open leaves it null
    // and has already closed its connection.
    m_connection = c;
    m_root = root;
    m_xinputOpcode = xinput->major_opcode;
    m_xfixesFirstEvent = xfixes->first_event;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatch(); });
}

void X11Connection::addClient(X11EventClient* client)
{
    // A client listed twice would get each event twice.
    if (!m_clients.contains(client))
        m_clients.append(client);
}

void X11Connection::removeClient(X11EventClient* client)
{
    m_clients.removeAll(client);
}

void X11Connection::handleQueuedSoon()
{
    // One queued run drains everything, so further calls before it add nothing.
    if (!m_connection || m_dispatchPending)
        return;
    m_dispatchPending = true;
    QMetaObject::invokeMethod(
        this, [this] { dispatch(); }, Qt::QueuedConnection);
}

void X11Connection::dispatch()
{
    // Cleared before the events are read, so a client that calls handleQueuedSoon while handling
    // one gets another run.
    m_dispatchPending = false;
    if (!m_connection)
        return;
    bool any = false;
    // Polling never blocks. The event belongs to this loop and is freed at the end of the round,
    // so a client must copy what it wants to keep.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        any = true;
        // The top bit marks an event sent by another client and is masked off; type 0 is an error,
        // which clients do not see.
        if ((event->response_type & 0x7f) == 0) {
            qCDebug(lcX11) << "X error" << reinterpret_cast<xcb_generic_error_t*>(event)->error_code;
        } else {
            // A copy of the list: a client may remove itself while handling.
            const QList<X11EventClient*> clients = m_clients;
            for (X11EventClient* client : clients)
                client->handleEvent(*event);
        }
        std::free(event);
    }
    if (any) {
        // Copied anew, because handling the events may have changed the list.
        const QList<X11EventClient*> clients = m_clients;
        for (X11EventClient* client : clients)
            client->eventsHandled();
    }
    if (xcb_connection_has_error(m_connection)) {
        qCWarning(lcX11) << "the connection to the X display broke";
        // A broken socket stays readable, and the notifier would wake the event loop without end.
        m_notifier->setEnabled(false);
    }
}
