/*
 * Shows a tray icon and opens the menu popup at it on a plain, middle or context click. The popup
 * is borrowed by reference and must outlive this object, whereas the icon is a child and is
 * deleted with it.
 */
#include "windows/trayicon.h"

#include "platform/symbols.h"
#include "windows/menupopup.h"

#include <QCursor>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(MenuPopup& popup, QObject* parent)
    : QObject(parent), m_popup(popup), m_icon(new QSystemTrayIcon(this))
{
    m_icon->setIcon(Symbols::icon(QStringLiteral("tray.and.arrow.down.fill")));
    m_icon->setToolTip(tr("Lumbrel"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double click is not among these reasons, so that reason opens nothing by itself.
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

void TrayIcon::openPopup()
{
    QRect anchor = m_icon->geometry();
    // StatusNotifierItem hosts do not tell where the icon is; the pointer is beside it after a click.
    if (!anchor.isValid() || anchor.isEmpty())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    m_popup.showBeside(anchor);
}
