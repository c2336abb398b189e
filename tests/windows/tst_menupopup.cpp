/*
 * Checks the tray-style popup and the Edit menu through Qt Test. One test clicks the quit button
 * and counts the signal, another places the popup beside an icon near two screen corners, and the
 * last installs the Edit menu twice.
 */
#include "windows/editmenu.h"
#include "windows/menupopup.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class TestMenuPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quitButtonAsksToQuit()
    {
        MenuPopup popup;
        QSignalSpy quit(&popup, &MenuPopup::quitRequested);
        auto* button = popup.findChild<QPushButton*>(QStringLiteral("quitButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Quit"));
        button->click();
        // No event loop runs in between, so the signal has to come out during click() itself.
        QCOMPARE(quit.count(), 1);
    }

    void opensBesideTheIconInsideTheScreen_data()
    {
        QTest::addColumn<QPoint>("iconAt");
        QTest::addColumn<bool>("below");
        QTest::newRow("icon in a top-right panel: below it, pulled inside") << QPoint(-30, 2) << true;
        QTest::newRow("icon in a bottom-left panel: above it") << QPoint(4, -26) << false;
    }

    void opensBesideTheIconInsideTheScreen()
    {
        QFETCH(QPoint, iconAt);
        QFETCH(bool, below);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // Negative offsets count from the far edge; the + 1 is there because right() is the last
        // pixel inside. On a screen spanning 0 to 1919, -30 gives x = 1890.
        const QPoint corner(iconAt.x() < 0 ? screen.right() + 1 + iconAt.x() : screen.left() + iconAt.x(),
                            iconAt.y() < 0 ? screen.bottom() + 1 + iconAt.y() : screen.top() + iconAt.y());
        const QRect icon(corner, QSize(24, 24));
        MenuPopup popup;
        popup.showBeside(icon);
        const QRect frame = popup.geometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // Both comparisons are needed: a popup overlapping the icon makes each false, so one of
        // them fails whichever side is expected.
        QCOMPARE(frame.top() > icon.bottom(), below);
        QCOMPARE(frame.bottom() < icon.top(), !below);
    }

    void editMenuIsMadeOnce()
    {
        QMenu* first = installEditMenu();
        QMenu* second = installEditMenu();
        QCOMPARE(first, second);
        QCOMPARE(first->title(), QStringLiteral("Edit"));
        QStringList titles;
        for (const QAction* action : first->actions())
            titles.append(action->text());
        // Read after the second call, so entries added twice would show up here.
        QCOMPARE(titles, (QStringList{QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Select All")}));
    }
};

QTEST_MAIN(TestMenuPopup)
#include "tst_menupopup.moc"
