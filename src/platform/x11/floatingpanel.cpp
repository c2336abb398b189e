#include "platform/x11/floatingpanel.h"

#include "platform/globalspace.h"
#include "platform/qt/qtscreens.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QPropertyAnimation>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFadeMilliseconds = 150;
constexpr double kCornerRadius = 16;

xcb_connection_t* x11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

void sendRootMessage(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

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
    xcb_connection_t* c = x11Connection();
    if (!c)
        return true;
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S0");
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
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
    m_window->show();
    m_window->raise();
    applyDesktopHints();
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
    m_window->show();
    m_window->raise();
    applyDesktopHints();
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

void FloatingPanel::applyDesktopHints()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const xcb_window_t window = xcb_window_t(m_window->winId());
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    constexpr uint32_t kAdd = 1;
    constexpr uint32_t kFromApplication = 1;
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    sendRootMessage(c, window, desktop, {kAllDesktops, kFromApplication, 0, 0, 0});
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    sendRootMessage(c, window, state,
                    {kAdd, atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER"), kFromApplication, 0});
    sendRootMessage(c, window, state, {kAdd, atom(c, "_NET_WM_STATE_ABOVE"), atom(c, "_NET_WM_STATE_STICKY"), kFromApplication, 0});
    xcb_flush(c);
}
