#include "platform/x11/x11timeguard.h"

#include "platform/x11/x11connection.h"
#include "platform/x11/xcbsupport.h"

#include <QGuiApplication>

#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <array>
#include <cstring>

namespace {

constexpr int kResetDelayMs = 500;

} // namespace

X11TimeGuard::X11TimeGuard(QObject* parent) : QObject(parent)
{
    m_qt = XcbSupport::qtConnection();
    if (!m_qt)
        return;
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(m_qt, &xcb_input_id);
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_qt, &xcb_xfixes_id);
    m_time.emplace(xinput && xinput->present ? xinput->major_opcode : 0,
                   xfixes && xfixes->present ? xfixes->first_event : 0);
    // A window of Qt's connection that Qt does not know: what is sent to it reaches Qt alone, and
    // Qt takes nothing from it but the time.
    m_window = xcb_generate_id(m_qt);
    xcb_create_window(m_qt, XCB_COPY_FROM_PARENT, m_window, XcbSupport::firstRoot(m_qt), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_atom = XcbSupport::atom(m_qt, "_LUMBREL_CLOCK");
    xcb_flush(m_qt);
    m_clock.start();
    m_reset.setSingleShot(true);
    m_reset.setInterval(kResetDelayMs);
    connect(&m_reset, &QTimer::timeout, this, [this] { reset(); });
    qApp->installNativeEventFilter(this);
}

X11TimeGuard::~X11TimeGuard()
{
    if (!m_qt)
        return;
    qApp->removeNativeEventFilter(this);
    xcb_destroy_window(m_qt, m_window);
    xcb_flush(m_qt);
}

bool X11TimeGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    const bool ours = (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                      reinterpret_cast<const xcb_property_notify_event_t&>(event).window == m_window;
    if (!ours && m_time->observe(event, m_clock.elapsed()))
        m_reset.start();
    return false;
}

void X11TimeGuard::reset()
{
    // Qt hands a drag's data only to requests that carry its clock: a file manager that writes a
    // time of its own gets the data because Qt took that time. Set back during the drag, the
    // drop would fail.
    // Qt's own idea of the buttons stays empty during its drags: ask the server.
    const XcbSupport::Reply<xcb_query_pointer_reply_t> pointer{
        xcb_query_pointer_reply(m_qt, xcb_query_pointer(m_qt, XcbSupport::firstRoot(m_qt)), nullptr)};
    const uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
    if (pointer && (pointer->mask & buttons) != 0) {
        m_reset.start();
        return;
    }
    for (const xcb_timestamp_t time : m_time->resetTimes()) {
        xcb_property_notify_event_t event{};
        event.response_type = XCB_PROPERTY_NOTIFY;
        event.window = m_window;
        event.atom = m_atom;
        event.time = time;
        event.state = XCB_PROPERTY_NEW_VALUE;
        // Events travel as 32 bytes, more than this one holds.
        std::array<char, 32> wire{};
        std::memcpy(wire.data(), &event, sizeof event);
        xcb_send_event(m_qt, 0, m_window, XCB_EVENT_MASK_NO_EVENT, wire.data());
    }
    xcb_flush(m_qt);
    qCDebug(lcX11) << "a peer's time had put Qt's X clock ahead of the server's: set back";
}
