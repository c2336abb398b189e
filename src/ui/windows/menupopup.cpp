#include "ui/windows/menupopup.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 4;

QList<QWidget*> shownPopups()
{
    QList<QWidget*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<MenuPopup*>(widget))
            popups.append(widget);
    }
    return popups;
}

// Qt leaves popups out of the application's windows, where a screen reader looks for them: the
// tray menu is one of them while it shows.
class AccessibleApplication final : public QAccessibleApplication
{
public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + int(shownPopups().size());
    }

    QAccessibleInterface* child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QWidget*> popups = shownPopups();
        return index - windows < popups.size()
                   ? QAccessible::queryAccessibleInterface(popups.at(index - windows))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int index = QAccessibleApplication::indexOfChild(child);
        if (index >= 0 || !child)
            return index;
        const auto popup = shownPopups().indexOf(child->object());
        return popup < 0 ? -1 : QAccessibleApplication::childCount() + int(popup);
    }
};

// The popup is the tray menu's window in the accessibility tree.
QAccessibleInterface* accessiblePopup(const QString& className, QObject* object)
{
    if (className == QLatin1String("MenuPopup"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QApplication") && object == qApp)
        return new AccessibleApplication;
    return nullptr;
}

} // namespace

MenuPopup::MenuPopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("menuPopup"));
    setWindowTitle(tr("Lumbrel"));
    static const bool accessible = (QAccessible::installFactory(accessiblePopup), true);
    Q_UNUSED(accessible);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window follows its content's size, so a new history row shows while it is open.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MenuPopup::setContent(QWidget* content)
{
    content->setParent(this);
    layout()->addWidget(content);
}

void MenuPopup::showBeside(const QRect& anchor)
{
    m_anchor = anchor;
    adjustSize();
    place();
    show();
    raise();
    activateWindow();
}

void MenuPopup::focusFirstEntry()
{
    if (!isVisible())
        return;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    focusNextChild();
}

void MenuPopup::place()
{
    QScreen* screen = QGuiApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(m_anchor.topLeft(), size());
    const bool below = m_anchor.center().y() < area.center().y();
    QPoint origin(m_anchor.center().x() - width() / 2,
                  below ? m_anchor.bottom() + 1 + kGap : m_anchor.top() - height() - kGap);
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    move(origin);
}

void MenuPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Above an icon at the bottom of the screen, the popup grows upwards.
    if (isVisible())
        place();
}

void MenuPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Watched only while open: every window the program shows meanwhile passes here.
    qApp->installEventFilter(this);
}

void MenuPopup::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool MenuPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Told before the new window is mapped, so the menu is gone before anything covers it. Tooltips
    // and the menu's own context menus open over it and leave it open.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void MenuPopup::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Without a window frame, a thin edge keeps the popup apart from what lies behind it.
    QPainter painter(this);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.25f);
    painter.setPen(edge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
