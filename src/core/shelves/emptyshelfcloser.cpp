#include "core/shelves/emptyshelfcloser.h"

#include "core/base/globalhotkey.h"
#include "core/base/prefs.h"
#include "core/platform/dragpasteboard.h"
#include "core/platform/pointer.h"
#include "core/platform/settingsstore.h"
#include "core/shelves/shelf.h"

namespace {

constexpr double kSamplePeriod = 0.1;
constexpr double kSampleTolerance = 0.01;
// Sample times are sums of tenths: a delay of 0.6 must not slip to the next tick by rounding.
constexpr double kRounding = 1e-6;

} // namespace

EmptyShelfCloser::EmptyShelfCloser(Shelf& shelf, const Services& services, Actions actions, QObject* parent)
    : QObject(parent), m_shelf(&shelf), m_services(services), m_actions(std::move(actions))
{
    m_timer = m_services.scheduler.every(kSamplePeriod, kSampleTolerance, this, [this] { tick(); });
}

EmptyShelfCloser::~EmptyShelfCloser()
{
    stop();
}

void EmptyShelfCloser::stop()
{
    m_services.scheduler.cancel(m_timer);
    m_timer = 0;
    m_escape.reset();
}

void EmptyShelfCloser::finish()
{
    // A copy: hearing of the end, the owner may drop this closer, and with it the actions.
    const std::function<void()> finished = m_actions.finished;
    if (finished)
        finished();
}

void EmptyShelfCloser::closeShelf()
{
    stop();
    // Copies: closing may drop this closer, and with it the actions.
    const std::function<void()> close = m_actions.close;
    const std::function<void()> finished = m_actions.finished;
    if (close)
        close();
    if (finished)
        finished();
}

void EmptyShelfCloser::tick()
{
    if (!m_shelf) {
        stop();
        return;
    }
    if (!m_shelf->items().isEmpty() || m_shelf->received()) {
        stop();
        finish();
        return;
    }
    const double now = m_services.scheduler.uptime();

    if (m_services.pointer.primaryButtonDown()) {
        if (!m_wasDown) {
            const std::optional<QRectF> frame = m_actions.frame ? m_actions.frame() : std::nullopt;
            m_pressStartedOutside = !frame || !frame->contains(m_services.pointer.location());
            m_dragCountAtPress = m_services.drag.changeCount();
        }
        m_idleSince.reset();
        m_wasDown = true;
        return;
    }

    if (m_wasDown) {
        if (m_pressStartedOutside && m_services.drag.changeCount() == m_dragCountAtPress) {
            // A plain click elsewhere: the user is done with the empty shelf, whatever the delay.
            m_wasDown = false;
            closeShelf();
            return;
        }
        m_idleSince = now;
        m_pressStartedOutside = false;
        if (!m_escape) {
            // The key's action goes with m_escape, so it never runs for a closer that is gone.
            m_escape = std::make_unique<GlobalHotKey>(m_services.hotKeys, HotKeyCode::escape, 0, [this] {
                if (m_shelf && m_shelf->items().isEmpty())
                    closeShelf();
            });
        }
    }

    const double delay = Prefs::emptyShelfDelay(m_services.settings);
    if (delay >= 0 && m_idleSince && now - *m_idleSince >= delay - kRounding) {
        m_wasDown = false;
        closeShelf();
        return;
    }
    m_wasDown = false;
}
