/*
 * Wraps single X requests as blocking calls: atom() and dragSource() send a request and wait for
 * its answer, while firstRoot() only reads setup data the connection already holds.
 */
#include "platform/x11/xcbsupport.h"

#include <QGuiApplication>

#include <cstring>

namespace XcbSupport {

xcb_connection_t* qtConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t firstRoot(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t dragSource(xcb_connection_t* c)
{
    // Two round trips: the atom has to be known before its owner can be asked for.
    const Reply<xcb_get_selection_owner_reply_t> reply{
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "XdndSelection")), nullptr)};
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace XcbSupport
