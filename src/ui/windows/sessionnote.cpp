/*
 * Turns three facts about the session into hints for the user. Each hint is an empty string when
 * its limit does not apply, so a caller can test for that.
 */
#include "ui/windows/sessionnote.h"

#include <QCoreApplication>

SessionNote SessionNote::current(bool trayHost, bool portalShortcut)
{
    // The values follow the order of the fields, not that of the parameters; both are bool, so a
    // swap would compile unnoticed.
    return {qEnvironmentVariableIsSet("WAYLAND_DISPLAY"), portalShortcut, trayHost};
}

QString SessionNote::shortcutLimit() const
{
    if (!offersCommand())
        return QString();
    return QCoreApplication::translate(
               "SessionNote", "Under Wayland, Ctrl+Alt+Space works only while a Lumbrel or X11 window is "
                              "focused; to use it everywhere, give the command “%1” a shortcut in your "
                              "desktop’s keyboard settings.")
        .arg(toggleCommand());
}

QString SessionNote::withoutTray() const
{
    if (trayHost)
        return QString();
    return QCoreApplication::translate("SessionNote", "This desktop shows no tray icon: bring your shelves "
                                                      "back with Ctrl+Alt+Space or the command “%1”.")
        .arg(QStringLiteral("lumbrel show"));
}
