#pragma once

#include <QString>

// What this session allows the shortcut and the tray, said where the user looks (the welcome, the
// General tab). Under Wayland Lumbrel runs on Xwayland, where its key grab sees the keys only while
// a Lumbrel or X11 window is focused, unless the desktop portal gives it a shortcut; without a
// tray host there is no icon to click.
struct SessionNote
{
    bool wayland = false;
    bool portalShortcut = false;
    bool trayHost = true;

    /// The session Lumbrel runs in: Wayland when WAYLAND_DISPLAY is set.
    static SessionNote current(bool trayHost, bool portalShortcut);

    /// One sentence on where Ctrl+Alt+Space works, or empty when it works everywhere.
    QString shortcutLimit() const;
    /// One sentence on bringing the shelves back without a tray icon, or empty with one.
    QString withoutTray() const;
    /// Whether to offer to copy toggleCommand(), for a shortcut of the desktop's own.
    bool offersCommand() const { return wayland && !portalShortcut; }
    static QString toggleCommand() { return QStringLiteral("lumbrel toggle"); }
};
