/*
 * Turns raw XInput events on the root window into pressed, dragged and released signals for the
 * primary button. While started, button events are selected; a press adds motion to them and the
 * release takes it away. Motion is first stored as a time and goes out as one dragged signal, at
 * the end of the batch or ahead of a button change.
 */
#include "platform/x11/x11globalmouse.h"

#include <xcb/xinput.h>

namespace {

constexpr quint32 kPrimaryButton = 1;

} // namespace

X11GlobalMouse::X11GlobalMouse(X11Connection& x11, QObject* parent) : GlobalMouse(parent), m_x11(x11)
{
    m_x11.addClient(this);
}

X11GlobalMouse::~X11GlobalMouse()
{
    stop();
    m_x11.removeClient(this);
}

bool X11GlobalMouse::start()
{
    if (!m_x11.isOpen())
        return false;
    if (!m_started) {
        m_started = true;
        m_down = false;
        select(true, false);
    }
    return true;
}

void X11GlobalMouse::stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_down = false;
    // Forgotten so that the end of the current batch sends no drag after the stop.
    m_pendingMotion.reset();
    select(false, false);
}

void X11GlobalMouse::select(bool buttons, bool motion)
{
    // The request expects the mask bits directly behind the header, and mask_len counts them in
    // words of 32 bits.
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    if (buttons)
        mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (motion)
        mask.bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    // Replaces the earlier selection for these devices, so two false arguments end all events.
    xcb_input_xi_select_events(m_x11.connection(), m_x11.root(), 1, &mask.head);
    xcb_flush(m_x11.connection());
}

// Must see event times in order. A fall of more than half the range is a wrap: 4294967000 followed
// by 200 gives (4294967296 + 200) / 1000 = 4294967.496. A small step back, 5000 to 4990, is not.
double X11GlobalMouse::seconds(xcb_timestamp_t time)
{
    // The server's clock is milliseconds in 32 bits: it wraps after 49 days.
    if (time < m_lastTime && m_lastTime - time > 0x80000000u)
        ++m_wraps;
    m_lastTime = time;
    return double((m_wraps << 32) + time) / 1000.0;
}

void X11GlobalMouse::handleEvent(const xcb_generic_event_t& event)
{
    if (!m_started || (event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != m_x11.xinputOpcode())
        return;
    switch (generic.event_type) {
    case XCB_INPUT_RAW_MOTION: {
        const auto& raw = reinterpret_cast<const xcb_input_raw_motion_event_t&>(event);
        // Later motion overwrites earlier, and motion still arriving after the release is ignored.
        if (m_down)
            m_pendingMotion = seconds(raw.time);
        break;
    }
    case XCB_INPUT_RAW_BUTTON_PRESS:
    case XCB_INPUT_RAW_BUTTON_RELEASE: {
        const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
        if (raw.detail != kPrimaryButton)
            return;
        // Called to keep track of wraps; the result is not needed.
        seconds(raw.time);
        // Motion before the button changed belongs to the gesture before it.
        flushMotion();
        const bool down = generic.event_type == XCB_INPUT_RAW_BUTTON_PRESS;
        if (down != m_down)
            select(true, down);
        // Set before the signal, so a slot that calls stop has the last word on m_down.
        m_down = down;
        if (down)
            Q_EMIT primaryPressed();
        else
            Q_EMIT primaryReleased();
        break;
    }
    default:
        break;
    }
}

void X11GlobalMouse::eventsHandled()
{
    flushMotion();
}

void X11GlobalMouse::flushMotion()
{
    if (!m_pendingMotion)
        return;
    const double timestamp = *m_pendingMotion;
    // Emptied before the signal, so that a slot leading back here cannot send the same motion
    // twice.
    m_pendingMotion.reset();
    Q_EMIT dragged(timestamp);
}
