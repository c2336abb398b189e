#pragma once

#include "core/base/hotkeystate.h"
#include "ui/windows/sessionnote.h"

#include <QWidget>

class ClipboardHistory;
class GeneralPrefs;
class Dialogs;
class CustomActionStore;
class LoginItem;
class QTabWidget;
class SettingsStore;

// "Lumbrel Preferences": the General, Clipboard and Actions tabs. Made once; closing hides it, and
// the next opening shows the same window with the values stored by then.
class SettingsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsWindow)

public:
    /// Without `actions` the window has no Actions tab. Everything given must outlive the window.
    SettingsWindow(SettingsStore& settings, LoginItem& login, Dialogs& dialogs, ClipboardHistory& history,
                   CustomActionStore* actions, QWidget* parent = nullptr);

    /// Brings the window to the front, centred on the screen the first time.
    void open();
    /// The General tab says whether another program holds the shortcut.
    void showHotKeyState(HotKeyState state);
    /// The General tab says where the shortcut works in this session.
    void showSession(const SessionNote& session);

private:
    QTabWidget* m_tabs;
    GeneralPrefs* m_general;
};
