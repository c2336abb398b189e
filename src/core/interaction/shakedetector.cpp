#include "core/interaction/shakedetector.h"

#include "core/base/prefs.h"
#include "core/platform/dragpasteboard.h"
#include "core/platform/globalmouse.h"
#include "core/platform/pointer.h"
#include "core/platform/scheduler.h"
#include "core/platform/settingsstore.h"

ShakeDetector::ShakeDetector(GlobalMouse& mouse, DragPasteboard& drag, Pointer& pointer,
                             SettingsStore& settings, Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_mouse(mouse), m_drag(drag), m_pointer(pointer), m_settings(settings),
      m_scheduler(scheduler)
{
}

ShakeDetector::~ShakeDetector()
{
    stop();
}

void ShakeDetector::start()
{
    if (!m_monitors.isEmpty())
        return;
    m_changeCountAtDown = m_drag.changeCount();
    if (!m_mouse.start())
        return;
    m_monitors.append(connect(&m_mouse, &GlobalMouse::primaryPressed, this, [this] { buttonChanged(true); }));
    m_monitors.append(
        connect(&m_mouse, &GlobalMouse::primaryReleased, this, [this] { buttonChanged(false); }));
    m_monitors.append(connect(&m_mouse, &GlobalMouse::dragged, this, &ShakeDetector::handleDrag));
}

void ShakeDetector::stop()
{
    if (m_monitors.isEmpty())
        return;
    for (const QMetaObject::Connection& monitor : std::as_const(m_monitors))
        disconnect(monitor);
    m_monitors.clear();
    m_mouse.stop();
}

void ShakeDetector::buttonChanged(bool pressed)
{
    m_recognizer.reset();
    m_fired = false;
    if (pressed)
        m_changeCountAtDown = m_drag.changeCount();
}

void ShakeDetector::handleDrag(double timestamp)
{
    // One shake per press of the button.
    if (m_fired)
        return;
    if (!m_recognizer) {
        // Nothing was put on the drag pasteboard since the press: a window move, a text selection,
        // a slider. A drag out of Lumbrel's own windows opens no shelf either.
        if (m_drag.changeCount() == m_changeCountAtDown || m_drag.ownDrag())
            return;
        if (!m_settings.boolValue(Prefs::Key::shakeEnabled))
            return;
        m_recognizer.emplace(ShakeRecognizer::parametersFor(Prefs::shakeSensitivity(m_settings)));
    }
    if (!m_recognizer->feed(m_pointer.location().x(), timestamp))
        return;
    m_fired = true;
    // Later, so the shelf is made after the event's handling has returned.
    m_scheduler.after(0, this, [this] {
        if (onShake)
            onShake();
    });
}
