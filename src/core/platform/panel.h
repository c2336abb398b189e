#pragma once

#include <QObject>
#include <QRectF>

#include <functional>

// A floating panel window: frameless, above normal windows, on every desktop, outside the taskbar
// and pager, shown without taking the focus. Frames are in global space (y up), in points.
class Panel : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    explicit Panel(QObject* parent = nullptr) : QObject(parent) {}
    ~Panel() override = default;

    virtual QRectF frame() const = 0;
    /// Moves and resizes the panel; moved() follows only for moves the user makes.
    virtual void setFrame(const QRectF& frame) = 0;
    virtual bool isVisible() const = 0;
    /// Shows the panel above other windows without taking the focus.
    virtual void orderFront() = 0;
    /// Hides the panel; it keeps its frame.
    virtual void orderOut() = 0;
    /// Gives the shown panel the keyboard, so that the keys that follow (a paste) land on it; Escape
    /// on the panel gives the keyboard back to the window that had it.
    virtual void takeKeyboard() = 0;
    /// Shows the panel fading in over 0.15 s.
    virtual void fadeIn() = 0;
    /// Fades the panel out over 0.15 s, hides it, then deletes it: the caller gives up ownership.
    virtual void fadeOutAndDispose() = 0;

Q_SIGNALS:
    /// The user moved the panel (by its drag area or through the window manager).
    void moved();
};
