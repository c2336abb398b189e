#pragma once

#include <QObject>

// The primary mouse button and the pointer's motion while it is held, seen desktop-wide: also when
// another program's window has the pointer or holds a grab for its drag.
class GlobalMouse : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalMouse)

public:
    explicit GlobalMouse(QObject* parent = nullptr) : QObject(parent) {}
    ~GlobalMouse() override = default;

    /// Begins reporting; does nothing when already reporting. False when this desktop offers no
    /// global monitoring, and nothing will be reported.
    virtual bool start() = 0;
    /// Ends reporting; does nothing when not reporting.
    virtual void stop() = 0;

Q_SIGNALS:
    void primaryPressed();
    void primaryReleased();
    /// The pointer moved while the primary button is held; `timestamp` in seconds, from the
    /// desktop's event clock (only differences mean anything).
    void dragged(double timestamp);
};
