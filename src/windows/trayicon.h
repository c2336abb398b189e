#pragma once

#include <QObject>

class MenuPopup;
class QSystemTrayIcon;

// The tray icon titled "Lumbrel"; a click opens the menu popup beside it.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    TrayIcon(MenuPopup& popup, QObject* parent = nullptr);
    ~TrayIcon() override;

    /// False in a session with no tray host; the icon then appears if one starts later.
    static bool isAvailable();
    /// Opens the popup beside the icon, or beside the pointer when the icon's place is unknown.
    void openPopup();

private:
    MenuPopup& m_popup;
    QSystemTrayIcon* m_icon;
};
