#pragma once

#include "core/base/hotkeystate.h"
#include "ui/windows/sessionnote.h"

#include <QWidget>

class Dialogs;
class LoginItem;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class SettingsStore;

// The General tab: the shake gesture, where and how big shelves open, when unused ones close, the
// shortcut, launch at login and the quick destination folder. Every control shows its setting and
// writes a change at once; a stored value that matches no choice is shown, not rewritten.
class GeneralPrefs final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeneralPrefs)

public:
    GeneralPrefs(SettingsStore& settings, LoginItem& login, Dialogs& dialogs, QWidget* parent = nullptr);

    /// What shaking takes at sensitivity `s`, with the recogniser's thresholds.
    static QString sensitivitySentence(double s);
    /// The delay choices in order: their labels and the seconds each stores (−1 for never).
    static QList<std::pair<QString, double>> delayChoices();

    /// Shows the stored values and the login state again.
    void refresh();
    /// Says beside the shortcut's checkbox when another program holds the keys.
    void showHotKeyState(HotKeyState state);
    /// Says under the shortcut's checkbox where it works in this session, with the command to copy.
    void showSession(const SessionNote& session);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changeLogin(bool enabled);
    void chooseFolder();

    SettingsStore& m_settings;
    LoginItem& m_login;
    Dialogs& m_dialogs;
    QCheckBox* m_launch;
    QLabel* m_loginError;
    QCheckBox* m_shake;
    QSlider* m_sensitivity;
    QLabel* m_sentence;
    QComboBox* m_side;
    QButtonGroup* m_size;
    QComboBox* m_delay;
    QCheckBox* m_hotkey;
    QLabel* m_hotkeyTaken;
    QLabel* m_hotkeyLimit;
    QPushButton* m_copyCommand;
    QLabel* m_folder;
    QPushButton* m_clearFolder;
    /// Disabled while shaking is off.
    QList<QWidget*> m_shakeDependents;
};
