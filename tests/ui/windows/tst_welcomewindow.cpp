/*
 * Drives the welcome window and watches three results: the signal that asks for a try, the state
 * of a fake login item, and the texts in its labels. Each test builds its own window from a login
 * item and, where the session matters, a note given at construction. The login item is declared
 * first, so it outlives the window that uses it. The keyboard tests wait for the window to become
 * active before they move the focus and send a key.
 */
#include "fakeloginitem.h"
#include "ui/windows/welcomewindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestWelcomeWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnIsTryIt_data()
    {
        QTest::addColumn<int>("key");
        // Qt has separate codes for the main key and the one on the keypad, so both are tried.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnIsTryIt()
    {
        QFETCH(int, key);
        FakeLoginItem login;
        WelcomeWindow window(login);
        QSignalSpy tried(&window, &WelcomeWindow::tryRequested);
        window.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Also with the focus on the toggle, which Return does not toggle.
        window.findChild<QCheckBox*>()->setFocus();
        QTest::keyClick(&window, Qt::Key(key));
        QCOMPARE(tried.count(), 1);
        QVERIFY(!window.isVisible());
        // Together with the single signal, this shows that the key went to the button's action and
        // did not also switch the focused toggle.
        QVERIFY(!login.enabled);
    }

    void escapeCloses()
    {
        FakeLoginItem login;
        WelcomeWindow window(login);
        QSignalSpy tried(&window, &WelcomeWindow::tryRequested);
        window.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QCheckBox*>()->setFocus();
        // Sent to the focused toggle, which has no use for Escape, so the key has to travel up to
        // the window. Closing this way must not count as a try.
        QTest::keyClick(window.findChild<QCheckBox*>(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(tried.count(), 0);
    }

    void theSessionSaysWhereTheShortcutWorksAndHowToComeBack_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("copies");
        // Each phrase in the list must occur somewhere in the labels. The last column says whether
        // the button that copies the command exists.
        QTest::newRow("X11 with a tray: the keys and the icon")
            << false << false << true << QStringList{QStringLiteral("click the tray icon")} << false;
        QTest::newRow("no tray host: the keys and the command that shows the shelves")
            << false << false << false << QStringList{QStringLiteral("“lumbrel show”")} << false;
        QTest::newRow("Wayland: the keys only over Lumbrel and X11 windows, and the command to bind")
            << true << false << true
            << QStringList{QStringLiteral("only while a Lumbrel or X11 window is focused"),
                           QStringLiteral("“lumbrel toggle”")}
            << true;
        QTest::newRow("Wayland with the portal's shortcut: nothing to add")
            << true << true << true << QStringList{QStringLiteral("click the tray icon")} << false;
    }

    void theSessionSaysWhereTheShortcutWorksAndHowToComeBack()
    {
        QFETCH(bool, wayland);
        QFETCH(bool, portal);
        QFETCH(bool, tray);
        QFETCH(QStringList, said);
        QFETCH(bool, copies);
        FakeLoginItem login;
        // The window is never opened here: the labels and the button have to be complete once it
        // is constructed.
        WelcomeWindow window(login, SessionNote{wayland, portal, tray});
        // The newline after each label keeps the end of one and the start of the next from forming
        // a phrase that no label contains.
        QString text;
        for (const QLabel* label : window.findChildren<QLabel*>())
            text += label->text() + u'\n';
        for (const QString& words : std::as_const(said))
            QVERIFY2(text.contains(words), qPrintable(text));
        // Checked in both directions, so the limit is also absent where it does not apply: under
        // Wayland with the portal, true && !true gives false.
        QCOMPARE(text.contains(QStringLiteral("only while")), wayland && !portal);
        auto* copy = window.findChild<QPushButton*>(QStringLiteral("copyToggleCommand"));
        // The button's existence is compared, not its visibility, since nothing in an unopened
        // window is visible.
        QCOMPARE(copy != nullptr, copies);
        if (copy) {
            QGuiApplication::clipboard()->clear();
            copy->click();
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lumbrel toggle"));
        }
    }

    void aFailedLoginChangeTurnsTheToggleBackSilently()
    {
        FakeLoginItem login;
        WelcomeWindow window(login);
        window.open();
        auto* toggle = window.findChild<QCheckBox*>(QStringLiteral("welcomeLaunchAtLogin"));
        QCOMPARE(toggle->text(), QStringLiteral("Open Lumbrel when I log in"));
        QVERIFY(!toggle->isChecked());
        login.failure = QStringLiteral("Read-only file system");
        // The change is refused while the click is handled, so the toggle must be off again when
        // click() returns. The reason must not appear in any label, unlike in the preferences
        // window.
        toggle->click();
        QVERIFY(!toggle->isChecked());
        for (const QLabel* label : window.findChildren<QLabel*>())
            QVERIFY(!label->text().contains(QStringLiteral("Read-only")));
        login.failure.reset();
        toggle->click();
        QVERIFY(toggle->isChecked());
        QVERIFY(login.enabled);
    }

    void theToggleStartsFromTheLoginStateAndTheWindowIsKept()
    {
        FakeLoginItem login;
        // Set before the window is made, so the toggle has to take its first state from the login
        // item.
        login.enabled = true;
        WelcomeWindow window(login);
        window.open();
        QVERIFY(window.findChild<QCheckBox*>()->isChecked());
        QCOMPARE(window.windowTitle(), QStringLiteral("Welcome to Lumbrel"));
        // Closing must only hide the window: it lives on the stack here and is opened again below.
        window.close();
        QVERIFY(!window.isVisible());
        window.open();
        QVERIFY(window.isVisible());
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts.append(label->text());
        // The list holds whole label texts, so this asks for an exact match, not a phrase within
        // one. No note was given, so these are the texts of the default session.
        QVERIFY(texts.contains(
            QStringLiteral("Press Ctrl + Alt + Space, or click the tray icon in your panel.")));
        QVERIFY(texts.contains(QStringLiteral("1. Drag a file and shake it")));
        // What is true here: no system asks for a permission first.
        QVERIFY(texts.contains(QStringLiteral("Lumbrel needs no special permissions.")));
    }
};

QTEST_MAIN(TestWelcomeWindow)
#include "tst_welcomewindow.moc"
