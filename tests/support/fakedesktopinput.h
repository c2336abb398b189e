#pragma once

#include "core/platform/dragpasteboard.h"
#include "core/platform/globalmouse.h"
#include "core/platform/hotkeys.h"
#include "fakes.h"

#include <QHash>
#include <QPair>

// A desktop-wide mouse the test presses and drags by hand; counts how often it was started.
class FakeGlobalMouse final : public GlobalMouse
{
public:
    bool start() override
    {
        if (!permitted)
            return false;
        if (!watching)
            ++starts;
        watching = true;
        return true;
    }
    void stop() override { watching = false; }

    void press() { Q_EMIT primaryPressed(); }
    void release() { Q_EMIT primaryReleased(); }
    void drag(double timestamp) { Q_EMIT dragged(timestamp); }
    /// How many connections the motion signal has: one per installed monitor.
    int listeners() const { return receivers(SIGNAL(dragged(double))); }

    bool permitted = true;
    bool watching = false;
    int starts = 0;
};

// A drag pasteboard whose drags the test starts.
class FakeDragPasteboard final : public DragPasteboard
{
public:
    qint64 changeCount() const override { return count; }
    bool ownDrag() const override { return own; }

    /// Another program (or, with `fromLumbrel`, Lumbrel itself) starts a drag.
    void startDrag(bool fromLumbrel = false)
    {
        ++count;
        own = fromLumbrel;
    }

    qint64 count = 0;
    bool own = false;
};

// Shortcuts held in a table; combinations in `taken` belong to another program.
class FakeHotKeys final : public HotKeys
{
public:
    using Combination = QPair<quint32, quint32>;

    bool grab(quint32 id, quint32 keyCode, quint32 modifiers) override
    {
        if (taken.contains({keyCode, modifiers}))
            return false;
        grabbed.insert(id, {keyCode, modifiers});
        return true;
    }
    void release(quint32 id) override { grabbed.remove(id); }

    bool holds(quint32 keyCode, quint32 modifiers) const { return idOf(keyCode, modifiers) != 0; }
    quint32 idOf(quint32 keyCode, quint32 modifiers) const { return grabbed.key({keyCode, modifiers}, 0); }
    /// The desktop refuses the combination after granting it, as the desktop portal may.
    void refuseLater(quint32 keyCode, quint32 modifiers)
    {
        if (const quint32 id = idOf(keyCode, modifiers))
            Q_EMIT refused(id);
    }
    /// The desktop names the keys it gave the combination, as the desktop portal does.
    void grantLater(quint32 keyCode, quint32 modifiers, const QString& keys)
    {
        if (const quint32 id = idOf(keyCode, modifiers))
            Q_EMIT granted(id, keys);
    }
    /// The user presses the combination; nothing happens unless Lumbrel holds it.
    void press(quint32 keyCode, quint32 modifiers)
    {
        if (const quint32 id = idOf(keyCode, modifiers))
            Q_EMIT pressed(id);
    }

    QHash<quint32, Combination> grabbed;
    QList<Combination> taken;
};

/// Another program's drag, shaken: a press, the drag starting, then six strokes of 30 points
/// 50 ms apart (a shake at the default sensitivity). What it triggers waits for the caller's scheduler.
inline void shakeADrag(FakeGlobalMouse& mouse, FakeDragPasteboard& drag, FakePointer& pointer)
{
    mouse.press();
    drag.startDrag();
    for (int i = 0; i < 6; ++i) {
        pointer.position.rx() += i % 2 ? -30 : 30;
        mouse.drag(i * 0.05);
    }
}
