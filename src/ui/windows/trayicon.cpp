/*
 * Connects the system tray icon to the menu popup. A click leads to openPopup(), which collects
 * the icon's rectangle, the pointer and the primary screen's geometry; anchorFor() then picks the
 * rectangle the popup opens beside. That choice depends on its arguments alone.
 */
#include "ui/windows/trayicon.h"

#include "core/platform/symbols.h"
#include "ui/windows/menupopup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(MenuPopup& popup, QObject* parent)
    : QObject(parent), m_popup(popup), m_icon(new QSystemTrayIcon(this))
{
    m_icon->setIcon(Symbols::icon(QStringLiteral("tray.and.arrow.down.fill")));
    m_icon->setToolTip(tr("Lumbrel"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context ||
            reason == QSystemTrayIcon::MiddleClick)
            openPopup();
    });
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::pointerIsKnown()
{
    return !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QRect TrayIcon::anchorFor(const QRect& icon, const std::optional<QPoint>& pointer, const QRect& screen,
                          const QRect& available)
{
    if (icon.isValid() && !icon.isEmpty())
        return icon;
    // StatusNotifierItem hosts do not tell where the icon is; the pointer is beside it after a click.
    if (pointer)
        return QRect(*pointer, QSize(1, 1));
    // What is left is a guess from the panel: the edges are tried in the order top, bottom, right,
    // left, and the first with a strip wins.
    if (available.top() > screen.top())
        return QRect(available.right(), screen.top(), 1, available.top() - screen.top());
    // QRect::bottom() is the last row inside. With a screen 1080 high and a panel of 40 below, the
    // bottoms are 1079 and 1039, so the strip starts at 1040 and is 40 high.
    if (available.bottom() < screen.bottom())
        return QRect(available.right(), available.bottom() + 1, 1, screen.bottom() - available.bottom());
    if (available.right() < screen.right())
        return QRect(available.right() + 1, available.bottom(), screen.right() - available.right(), 1);
    if (available.left() > screen.left())
        return QRect(screen.left(), available.bottom(), available.left() - screen.left(), 1);
    return QRect(screen.right(), screen.top(), 1, 1);
}

void TrayIcon::openPopup()
{
    // Without a screen both rectangles are null, and anchorFor() still ends in a rectangle of one
    // pixel.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const std::optional<QPoint> pointer = pointerIsKnown() ? std::optional(QCursor::pos()) : std::nullopt;
    m_popup.showBeside(anchorFor(m_icon->geometry(), pointer, whole, available));
}
