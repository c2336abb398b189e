/*
 * Counts how often XdndSelection gets an owner and notes whether the latest one is a window of
 * Qt's connection. The constructor subscribes through XFixes and joins the shared connection,
 * whose dispatch then calls handleEvent.
 */
#include "platform/x11/x11dragpasteboard.h"

#include "platform/x11/xcbsupport.h"

#include <xcb/xfixes.h>

X11DragPasteboard::X11DragPasteboard(X11Connection& x11) : m_x11(x11)
{
    xcb_connection_t* c = m_x11.connection();
    // Without a connection or the atom nothing is subscribed, and the count stays 0.
    if (!c)
        return;
    m_selection = XcbSupport::atom(c, "XdndSelection");
    if (m_selection == XCB_ATOM_NONE)
        return;
    // Only a new owner means a new drag; an owner going away does not.
    xcb_xfixes_select_selection_input(c, m_x11.root(), m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(c);
    m_x11.addClient(this);
    m_x11.handleQueuedSoon();
}

X11DragPasteboard::~X11DragPasteboard()
{
    m_x11.removeClient(this);
}

void X11DragPasteboard::handleEvent(const xcb_generic_event_t& event)
{
    // The server assigns XFixes its event numbers at run time, so the type is compared as an
    // offset from the first one.
    if ((event.response_type & 0x7f) != m_x11.xfixesFirstEvent() + XCB_XFIXES_SELECTION_NOTIFY)
        return;
    const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    if (notify.selection != m_selection || notify.subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER)
        return;
    ++m_changeCount;
    m_ownDrag =
        notify.owner != XCB_WINDOW_NONE && (notify.owner & ~m_x11.qtResourceMask()) == m_x11.qtResourceBase();
}
