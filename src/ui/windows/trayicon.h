#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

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

    /// Where the popup opens: beside `icon` when its place is known; else beside `pointer`, where
    /// a click on the icon leaves it, when that is known; else at the end of the panel (the strip
    /// `screen` has beyond `available`) where trays sit, or the screen's top-right corner.
    static QRect anchorFor(const QRect& icon, const std::optional<QPoint>& pointer, const QRect& screen,
                           const QRect& available);
    /// Under Wayland (Lumbrel runs on Xwayland) the pointer Qt knows is stale over native windows.
    static bool pointerIsKnown();

private:
    MenuPopup& m_popup;
    QSystemTrayIcon* m_icon;
};
