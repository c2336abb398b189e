#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What must be settled before QApplication exists: the platform Qt opens, X11 wherever there is an
// X display (Xwayland's too: the hot key, the shake, placement at the pointer and keeping above all
// need it); no session bus daemon started on Lumbrel's behalf, which would outlive it; the
// accessibility bridge ready for a screen reader started at any time; and one
// clear line, not an abort, when no display opens. One per process, in main(), before QApplication.
class QtStartup final
{
    Q_DISABLE_COPY_MOVE(QtStartup)

public:
    /// Chooses the platform unless the user did, sets the bus address where there is none, and
    /// holds Qt's messages back until opened(). A display that does not open ends the process
    /// with one line on stderr and exit status 1.
    QtStartup(int argc, char** argv);
    ~QtStartup();

    /// QApplication has opened its display: the messages held back go out, in their order, and
    /// the variables set for Qt are taken back, so programs Lumbrel starts get the environment
    /// Lumbrel was started in.
    void opened();

    /// The platform to ask Qt for, or empty to leave Qt's choice: the user chose one
    /// (QT_QPA_PLATFORM or -platform), or there is no X display.
    static QByteArray platform(bool userChose, const QByteArray& display, const QByteArray& waylandDisplay);
    /// The session bus address to set, or empty to keep the current one. `userBus` is the path of
    /// the user's bus socket in XDG_RUNTIME_DIR, empty when there is none.
    static QByteArray busAddress(const QByteArray& current, const QString& userBus);
    /// What Lumbrel says when no display opens.
    static QByteArray noDisplay(const QByteArray& display, const QByteArray& waylandDisplay);

private:
    /// Gives Qt's messages back to the handler that had them.
    void releaseMessages();
    /// Takes the accessibility setting back once Qt has read it.
    void takeBackAccessibility();

    bool m_platformSet = false;
    bool m_busDisabled = false;
    bool m_accessibilitySet = false;
};
