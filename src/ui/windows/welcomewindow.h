#pragma once

#include "ui/windows/sessionnote.h"

#include <QWidget>

class LoginItem;
class QCheckBox;
class QPushButton;

// "Welcome to Lumbrel": five short steps, the launch-at-login toggle and "Try it". Made once;
// closing hides it.
class WelcomeWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WelcomeWindow)

public:
    /// The login item must outlive the window; its state is read now, once. `session` says what
    /// the shortcut and the tray can do here.
    explicit WelcomeWindow(LoginItem& login, const SessionNote& session = {}, QWidget* parent = nullptr);

    /// Brings the window to the front, centred on the screen the first time.
    void open();

Q_SIGNALS:
    /// "Try it" (or Return) closed the window: a shelf should show beside the pointer.
    void tryRequested();

private:
    QWidget* step(const QString& symbol, const QString& title, const QString& text);
    /// The way back to the shelves: the shortcut and the icon, as far as this session has them.
    static QString showAndHideText(const SessionNote& session);
    /// A failure puts the toggle back to the real state, without a word.
    void changeLogin(bool enabled);

    LoginItem& m_login;
    QCheckBox* m_launch;
    QPushButton* m_try;
};
