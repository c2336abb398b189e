#include "platform/x11/x11pointer.h"

#include "core/platform/globalspace.h"
#include "platform/qt/qtscreens.h"
#include "platform/x11/xcbsupport.h"

#include <QCursor>
#include <QGuiApplication>

QPointF X11Pointer::location() const
{
    return GlobalSpace::fromX11Pixel(QCursor::pos(), QtScreens::primaryBottom());
}

bool X11Pointer::primaryButtonDown() const
{
    // Off X11 (and on the offscreen platform, which answers with a null connection) only Qt knows.
    xcb_connection_t* connection = XcbSupport::qtConnection();
    if (!connection)
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    const XcbSupport::Reply<xcb_query_pointer_reply_t> reply{xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, XcbSupport::firstRoot(connection)), nullptr)};
    return reply && (reply->mask & XCB_BUTTON_MASK_1) != 0;
}
