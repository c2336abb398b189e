#pragma once

#include "core/platform/scheduler.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class DragPasteboard;
class GlobalHotKey;
class HotKeyTable;
class Pointer;
class SettingsStore;
class Shelf;

// Closes a shelf opened by a shake if nothing lands on it: the empty-shelf delay after the user
// lets go, at once on a plain click outside it, or on Escape while it waits. Samples the button,
// the pointer and the drag pasteboard every 0.1 s. Knows nothing of panels or the manager.
class EmptyShelfCloser final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyShelfCloser)

public:
    struct Services
    {
        Scheduler& scheduler;
        SettingsStore& settings;
        Pointer& pointer;
        DragPasteboard& drag;
        HotKeyTable& hotKeys;
    };

    struct Actions
    {
        /// The shelf panel's frame in global space; none once the panel is gone.
        std::function<std::optional<QRectF>()> frame;
        /// Closes the shelf.
        std::function<void()> close;
        /// The closer is done, whether it closed the shelf or the shelf got something.
        std::function<void()> finished;
    };

    /// Starts sampling at once; the button counts as held (a shake happens during a drag).
    EmptyShelfCloser(Shelf& shelf, const Services& services, Actions actions, QObject* parent = nullptr);
    ~EmptyShelfCloser() override;

    /// Stops sampling and gives Escape back. Idempotent.
    void stop();
    bool isRunning() const { return m_timer != 0; }
    /// Whether Escape is taken while the closer waits after a release.
    bool holdsEscape() const { return m_escape != nullptr; }

private:
    void tick();
    /// Stops, closes the shelf and reports the end.
    void closeShelf();
    void finish();

    QPointer<Shelf> m_shelf;
    Services m_services;
    Actions m_actions;
    Scheduler::TaskId m_timer = 0;
    std::unique_ptr<GlobalHotKey> m_escape;
    bool m_wasDown = true;
    std::optional<double> m_idleSince;
    bool m_pressStartedOutside = false;
    qint64 m_dragCountAtPress = 0;
};
