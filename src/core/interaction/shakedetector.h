#pragma once

#include "core/interaction/shakerecognizer.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class DragPasteboard;
class GlobalMouse;
class Pointer;
class Scheduler;
class SettingsStore;

// Watches the desktop-wide mouse while started: once a press has been followed by a new drag (the
// drag pasteboard changed) that did not come from Lumbrel itself, it feeds the pointer's x to a
// recogniser and calls onShake once per press when the pointer is shaken. Main thread only.
class ShakeDetector final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShakeDetector)

public:
    ShakeDetector(GlobalMouse& mouse, DragPasteboard& drag, Pointer& pointer, SettingsStore& settings,
                  Scheduler& scheduler, QObject* parent = nullptr);
    ~ShakeDetector() override;

    /// Called on the main thread, later than the event that completed the gesture.
    std::function<void()> onShake;

    /// Begins watching; does nothing when already watching.
    void start();
    /// Stops watching; a gesture in progress keeps its state for a later start.
    void stop();
    bool isWatching() const { return !m_monitors.isEmpty(); }

private:
    void buttonChanged(bool pressed);
    void handleDrag(double timestamp);

    GlobalMouse& m_mouse;
    DragPasteboard& m_drag;
    Pointer& m_pointer;
    SettingsStore& m_settings;
    Scheduler& m_scheduler;
    QList<QMetaObject::Connection> m_monitors;
    qint64 m_changeCountAtDown = 0;
    std::optional<ShakeRecognizer> m_recognizer;
    bool m_fired = false;
};
