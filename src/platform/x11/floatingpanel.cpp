#include "platform/x11/floatingpanel.h"

#include "platform/globalspace.h"
#include "platform/qt/qtscreens.h"
#include "platform/x11/xcbsupport.h"

#include <QMoveEvent>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QPropertyAnimation>
#include <QWidget>

using XcbSupport::atom;
using XcbSupport::sendToRoot;

namespace {

constexpr int kFadeMilliseconds = 150;
constexpr double kCornerRadius = 16;

} // namespace

class FloatingPanel::Window final : public QWidget
{
public:
    explicit Window(FloatingPanel& owner)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11NetWmWindowTypeUtility);
        if (FloatingPanel::isTranslucent())
            setAttribute(Qt::WA_TranslucentBackground);
        setWindowTitle(QStringLiteral("Lumbrel Shelf"));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Without a compositor the corners cannot be see-through: cut them with the window's shape.
        if (!testAttribute(Qt::WA_TranslucentBackground)) {
            QPainterPath outline;
            outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
            setMask(QRegion(outline.toFillPolygon().toPolygon()));
        }
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        m_owner.windowMoved(event->pos());
    }

private:
    FloatingPanel& m_owner;
};

FloatingPanel::FloatingPanel(QSizeF size, QObject* parent) : Panel(parent), m_window(new Window(*this))
{
    m_window->resize(size.toSize());
}

FloatingPanel::~FloatingPanel()
{
    delete m_window;
}

QWidget* FloatingPanel::window() const
{
    return m_window;
}

bool FloatingPanel::isTranslucent()
{
    xcb_connection_t* c = XcbSupport::qtConnection();
    if (!c)
        return true;
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S0");
    const XcbSupport::Reply<xcb_get_selection_owner_reply_t> reply{
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)};
    return reply && reply->owner != XCB_WINDOW_NONE;
}

QRectF FloatingPanel::frame() const
{
    return GlobalSpace::fromX11(QRectF(m_window->geometry()), QtScreens::primaryBottom());
}

void FloatingPanel::setFrame(const QRectF& frame)
{
    const QRect x11 = GlobalSpace::toX11(frame, QtScreens::primaryBottom()).toRect();
    m_placedAt = x11.topLeft();
    m_window->setGeometry(x11);
}

bool FloatingPanel::isVisible() const
{
    return m_window->isVisible();
}

void FloatingPanel::windowMoved(QPoint position)
{
    // Our own placements come back as move events too, some of them late from the window manager.
    if (position == m_placedAt)
        return;
    m_placedAt = position;
    Q_EMIT moved();
}

void FloatingPanel::orderFront()
{
    if (m_fade)
        m_fade->stop();
    m_window->setWindowOpacity(1.0);
    showWithDesktopHints();
}

void FloatingPanel::orderOut()
{
    if (m_fade)
        m_fade->stop();
    m_window->hide();
}

void FloatingPanel::fadeIn()
{
    m_window->setWindowOpacity(0.0);
    showWithDesktopHints();
    auto* fade = new QPropertyAnimation(m_window, "windowOpacity", this);
    fade->setDuration(kFadeMilliseconds);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingPanel::fadeOutAndDispose()
{
    if (m_fade)
        m_fade->stop();
    auto* fade = new QPropertyAnimation(m_window, "windowOpacity", this);
    fade->setDuration(kFadeMilliseconds);
    fade->setStartValue(m_window->windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        m_window->hide();
        deleteLater();
    });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingPanel::showWithDesktopHints()
{
    xcb_connection_t* c = XcbSupport::qtConnection();
    if (!c) {
        m_window->show();
        m_window->raise();
        return;
    }
    const xcb_window_t window = xcb_window_t(m_window->winId());
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    constexpr uint32_t kAdd = 1;
    constexpr uint32_t kFromApplication = 1;
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 4> states = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER"),
                                              atom(c, "_NET_WM_STATE_ABOVE"), atom(c, "_NET_WM_STATE_STICKY")};
    // A window manager reads the states of a window when it maps it, and ignores requests for a
    // window it does not manage yet; Qt adds its own states to these at the map.
    if (!m_window->isVisible()) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.data());
    }
    m_window->show();
    m_window->raise();
    // And for a window already managed, the requests.
    sendToRoot(c, window, desktop, {kAllDesktops, kFromApplication, 0, 0, 0});
    sendToRoot(c, window, state, {kAdd, states[0], states[1], kFromApplication, 0});
    sendToRoot(c, window, state, {kAdd, states[2], states[3], kFromApplication, 0});
    xcb_flush(c);
}
