#include "platform/x11/x11pointer.h"

#include "platform/globalspace.h"
#include "platform/qt/qtscreens.h"

#include <QCursor>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

QPointF X11Pointer::location() const
{
    return GlobalSpace::fromX11(QPointF(QCursor::pos()), QtScreens::primaryBottom());
}

bool X11Pointer::primaryButtonDown() const
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Off X11 (and on the offscreen platform, which answers with a null connection) only Qt knows.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply)
        return false;
    const bool down = (reply->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(reply);
    return down;
}
