#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

#include <array>
#include <optional>

// The X server's clock, as the events of Qt's connection show it, to tell when a peer has pushed
// Qt's own clock ahead of it. Qt moves its clock, the time it gives SetSelectionOwner, focus and
// grab requests, forward to the time of every event it handles, also to the times peers write
// into selection requests and notifications themselves. pcmanfm writes its wall clock in seconds
// there during a drop: Qt's clock can run days ahead, the server then ignores those requests
// (Lumbrel can no longer take the clipboard) until its own clock has caught up.
class X11ServerTime final
{
public:
    /// A peer's time this far ahead of the server's clock is its own invention.
    static constexpr qint64 kToleranceMs = 1000;

    /// `xinputOpcode` and `xfixesFirstEvent` tell the extensions' events apart; 0 for none.
    X11ServerTime(quint8 xinputOpcode, quint8 xfixesFirstEvent);

    /// Takes an event Qt is about to handle, seen at `nowMs` on a monotonic clock. True when it
    /// carries a time a peer wrote, ahead of the server's clock.
    bool observe(const xcb_generic_event_t& event, qint64 nowMs);

    /// Whether a time stamped by the server has been seen.
    bool known() const { return m_latest.has_value(); }
    /// Two times that, handed to Qt in this order, set its clock back to the latest server time:
    /// Qt moves forward only, in the wrapping order of 32-bit times, and a clock pushed ahead by
    /// anything up to half the circle takes the first as later, then the second as later still.
    std::array<xcb_timestamp_t, 2> resetTimes() const;

private:
    /// The time of `event`, for the events Qt takes its clock from.
    std::optional<xcb_timestamp_t> timeOf(const xcb_generic_event_t& event) const;

    quint8 m_xinputOpcode;
    quint8 m_xfixesFirstEvent;
    std::optional<xcb_timestamp_t> m_latest;
    qint64 m_latestSeenMs = 0;
};
