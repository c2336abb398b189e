#pragma once

#include "platform/x11/x11servertime.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

// Sets Qt's X clock back to the server's when a peer has pushed it ahead (see X11ServerTime): it
// reads each event of Qt's connection before Qt does, and once the drag that brought such a time
// is over, hands Qt two property notifications of its own whose times set the clock back. Without
// it, a drop into pcmanfm leaves Lumbrel unable to take the clipboard, to grab the pointer for a
// menu or to give a window the focus. Inert without X11.
class X11TimeGuard final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11TimeGuard)

public:
    explicit X11TimeGuard(QObject* parent = nullptr);
    ~X11TimeGuard() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    /// Sets Qt's clock back, or waits while a mouse button is held.
    void reset();

    xcb_connection_t* m_qt = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
    std::optional<X11ServerTime> m_time;
    QElapsedTimer m_clock;
    QTimer m_reset;
};
