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
    if (!x11)
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply)
        return false;
    const bool down = (reply->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(reply);
    return down;
}
