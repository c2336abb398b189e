#pragma once

#include "core/platform/globalmouse.h"
#include "platform/x11/x11connection.h"

#include <optional>

// The mouse through XInput 2 raw events on the root window: they reach Lumbrel while another
// program holds the pointer for its drag. Motion is asked for only while the primary button is
// held, and a burst of motion is reported once, so a moving pointer costs next to nothing.
class X11GlobalMouse final : public GlobalMouse, private X11EventClient
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11GlobalMouse)

public:
    explicit X11GlobalMouse(X11Connection& x11, QObject* parent = nullptr);
    ~X11GlobalMouse() override;

    bool start() override;
    void stop() override;

private:
    void handleEvent(const xcb_generic_event_t& event) override;
    void eventsHandled() override;
    void select(bool buttons, bool motion);
    double seconds(xcb_timestamp_t time);
    void flushMotion();

    X11Connection& m_x11;
    bool m_started = false;
    bool m_down = false;
    std::optional<double> m_pendingMotion;
    xcb_timestamp_t m_lastTime = 0;
    quint64 m_wraps = 0;
};
