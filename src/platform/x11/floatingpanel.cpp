#include "platform/x11/floatingpanel.h"

#include "core/platform/globalspace.h"
#include "platform/qt/qtscreens.h"
#include "platform/x11/panelshape.h"
#include "platform/x11/xcbsupport.h"

#include <xcb/shape.h>

#include <vector>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPropertyAnimation>
#include <QRegion>
#include <QResizeEvent>
#include <QSet>
#include <QWidget>
#include <QWindow>

using XcbSupport::atom;

namespace {

constexpr int kFadeMilliseconds = 150;
constexpr double kCornerRadius = 16;

// Our own dialogs are managed windows, which no window manager stacks over an unmanaged one: while
// one is shown, every panel goes to the bottom of the stack, and back to the top once none is left.
class DialogWatch final : public QObject
{
public:
    static DialogWatch& instance()
    {
        static auto* watch = new DialogWatch(QCoreApplication::instance());
        return *watch;
    }

    void add(QWidget* panel) { m_panels.insert(panel); }
    void remove(QWidget* panel) { m_panels.remove(panel); }
    bool dialogShown() const { return !m_dialogs.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() != Qt::Dialog || m_panels.contains(widget))
            return false;
        if (event->type() == QEvent::Hide) {
            forget(widget);
        } else if (!m_dialogs.contains(widget)) {
            m_dialogs.insert(widget);
            connect(widget, &QObject::destroyed, this, [this, widget] { forget(widget); });
            if (m_dialogs.size() == 1)
                restack();
        }
        return false;
    }

private:
    void forget(QWidget* dialog)
    {
        if (!m_dialogs.remove(dialog))
            return;
        disconnect(dialog, &QObject::destroyed, this, nullptr);
        if (m_dialogs.isEmpty())
            restack();
    }

    void restack()
    {
        for (QWidget* panel : std::as_const(m_panels)) {
            if (dialogShown())
                panel->lower();
            else if (panel->isVisible())
                panel->raise();
        }
    }

    explicit DialogWatch(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    QSet<QWidget*> m_panels;
    QSet<QWidget*> m_dialogs;
};

const QLatin1String kPanelName("floatingPanel");

// A panel is a window to a screen reader, as a managed window would be, not a pane of another.
QAccessibleInterface* accessiblePanel(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && object->objectName() == kPanelName)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The window of another program that had the keyboard before a panel took it; shared by every
// panel, since the keyboard passes from one of ours to another without going back in between.
xcb_window_t previousFocus = XCB_WINDOW_NONE;

// Remembers who has the keyboard unless it is one of our own windows.
void rememberFocus(xcb_connection_t* c)
{
    const XcbSupport::Reply<xcb_get_input_focus_reply_t> reply{
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)};
    if (reply && !QWidget::find(reply->focus))
        previousFocus = reply->focus;
}

void focusOn(xcb_connection_t* c, xcb_window_t window)
{
    // A window gone meanwhile answers with an error that nobody needs to see.
    xcb_discard_reply(
        c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME).sequence);
    xcb_flush(c);
}

} // namespace

class FloatingPanel::Window final : public QWidget
{
public:
    // Unmanaged by the window manager: only such a window stays over a full-screen window that has
    // the focus (window managers keep that in a layer above every managed one, openbox included),
    // it is on every desktop by nature, outside the taskbar and pager, and mapping it never takes
    // the focus.
    explicit Window(FloatingPanel& owner)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint),
          m_owner(owner)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Tooltips of a panel show while another application is active, as it normally is.
        setAttribute(Qt::WA_AlwaysShowToolTips);
        if (FloatingPanel::isTranslucent())
            setAttribute(Qt::WA_TranslucentBackground);
        setWindowTitle(QCoreApplication::translate("FloatingPanel", "Lumbrel Shelf"));
        setObjectName(kPanelName);
        static const bool accessible = (QAccessible::installFactory(accessiblePanel), true);
        Q_UNUSED(accessible);
        create();
        windowHandle()->installEventFilter(this);
        DialogWatch::instance().add(this);
    }
    ~Window() override { DialogWatch::instance().remove(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // No window manager gives an unmanaged window the focus: a click on the panel takes it,
        // so that its keys (paste, delete, select all) work.
        if (event->type() == QEvent::MouseButtonPress && !isActiveWindow()) {
            if (xcb_connection_t* c = XcbSupport::qtConnection())
                rememberFocus(c);
            activateWindow();
        }
        return QWidget::eventFilter(watched, event);
    }

public:
    void takeKeyboard()
    {
        xcb_connection_t* c = XcbSupport::qtConnection();
        if (!c) {
            activateWindow();
            return;
        }
        rememberFocus(c);
        // At the current time rather than Qt's: the key that asked for the panel came through another
        // connection, and Qt's clock may lie behind the last change of the focus.
        focusOn(c, xcb_window_t(winId()));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // What the panel's content leaves unhandled of Escape.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            giveKeyboardBack();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (isActiveWindow())
            giveKeyboardBack();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Without a compositor the corners cannot be see-through: cut them with the window's shape,
        // in the screen's own pixels, so that at 2× the corner is as fine as the screen allows.
        if (!testAttribute(Qt::WA_TranslucentBackground)) {
            xcb_connection_t* c = XcbSupport::qtConnection();
            if (!c) {
                setMask(PanelShape::devicePixels(size(), 1, kCornerRadius));
                return;
            }
            const QRegion shape = PanelShape::devicePixels(size(), devicePixelRatioF(), kCornerRadius);
            std::vector<xcb_rectangle_t> rectangles;
            for (const QRect& r : shape)
                rectangles.push_back({qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height())});
            xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                                 xcb_window_t(winId()), 0, 0, quint32(rectangles.size()), rectangles.data());
            xcb_flush(c);
        }
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        m_owner.windowMoved(event->pos());
    }

private:
    void giveKeyboardBack()
    {
        xcb_connection_t* c = XcbSupport::qtConnection();
        if (!c)
            return;
        focusOn(c, previousFocus == XCB_WINDOW_NONE ? xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT)
                                                    : previousFocus);
        previousFocus = XCB_WINDOW_NONE;
    }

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
    show();
}

void FloatingPanel::takeKeyboard()
{
    if (m_window->isVisible())
        m_window->takeKeyboard();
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
    show();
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

void FloatingPanel::show()
{
    m_window->show();
    // Over every other window, also unmanaged ones mapped since (a game's full-screen window), but
    // under a dialog of ours.
    if (DialogWatch::instance().dialogShown())
        m_window->lower();
    else
        m_window->raise();
}
