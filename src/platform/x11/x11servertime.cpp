#include "platform/x11/x11servertime.h"

#include <xcb/xfixes.h>
#include <xcb/xinput.h>

namespace {

// `a` after `b` in the wrapping order of 32-bit times, as Qt compares them.
qint32 ahead(xcb_timestamp_t a, xcb_timestamp_t b)
{
    return qint32(a - b);
}

} // namespace

X11ServerTime::X11ServerTime(quint8 xinputOpcode, quint8 xfixesFirstEvent)
    : m_xinputOpcode(xinputOpcode), m_xfixesFirstEvent(xfixesFirstEvent)
{
}

bool X11ServerTime::observe(const xcb_generic_event_t& event, qint64 nowMs)
{
    const std::optional<xcb_timestamp_t> time = timeOf(event);
    if (!time)
        return false;
    // A selection request carries the requestor's time, a selection notification the owner's, and
    // an event another client sent whatever time it wrote; the server stamps the others.
    const quint8 type = event.response_type & 0x7f;
    const bool written =
        (event.response_type & 0x80) || type == XCB_SELECTION_REQUEST || type == XCB_SELECTION_NOTIFY;
    if (!written) {
        if (!m_latest || ahead(*time, *m_latest) > 0) {
            m_latest = time;
            m_latestSeenMs = nowMs;
        }
        return false;
    }
    if (!m_latest || *time == XCB_CURRENT_TIME)
        return false;
    const auto serverNow = xcb_timestamp_t(qint64(*m_latest) + (nowMs - m_latestSeenMs));
    return ahead(*time, serverNow) > kToleranceMs;
}

std::array<xcb_timestamp_t, 2> X11ServerTime::resetTimes() const
{
    const xcb_timestamp_t latest = m_latest.value_or(XCB_CURRENT_TIME);
    return {latest + 0x80000001u, latest};
}

std::optional<xcb_timestamp_t> X11ServerTime::timeOf(const xcb_generic_event_t& event) const
{
    const quint8 type = event.response_type & 0x7f;
    switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        // These share the layout of a key press up to the time.
        return reinterpret_cast<const xcb_key_press_event_t&>(event).time;
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t&>(event).time;
    case XCB_SELECTION_REQUEST:
        return reinterpret_cast<const xcb_selection_request_event_t&>(event).time;
    case XCB_SELECTION_NOTIFY:
        return reinterpret_cast<const xcb_selection_notify_event_t&>(event).time;
    case XCB_GE_GENERIC:
        // XInput 2 events share the layout of a button press up to the time.
        if (m_xinputOpcode &&
            reinterpret_cast<const xcb_ge_generic_event_t&>(event).extension == m_xinputOpcode)
            return reinterpret_cast<const xcb_input_button_press_event_t&>(event).time;
        return std::nullopt;
    default:
        if (m_xfixesFirstEvent && type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
            return reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event).timestamp;
        return std::nullopt;
    }
}
