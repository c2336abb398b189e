/*
 * Opens popups on the primary screen and reads back their geometry and visibility. The popup tests
 * share one course: a widget of fixed size is handed over as content, the popup is shown beside an
 * icon rectangle built from the screen's available area, and the result is compared. The last test
 * needs no popup and checks that the edit menu is shared between calls. A running display is
 * needed, because the expected positions come from the real screen.
 */
#include "ui/windows/editmenu.h"
#include "ui/windows/menupopup.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QtTest>

class TestMenuPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesTheSizeOfItsContentAndFollowsIt()
    {
        MenuPopup popup;
        auto* content = new QWidget;
        content->setFixedSize(320, 200);
        popup.setContent(content);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // QRect::bottom() is the last row inside the rectangle, so the edge is bottom() + 1. On an
        // area with rows 0 to 1079 the icon covers rows 1054 to 1077, which leaves no room below
        // it.
        const QRect icon(QPoint(screen.left() + 4, screen.bottom() + 1 - 26), QSize(24, 24));
        popup.showBeside(icon);
        QCOMPARE(popup.size(), QSize(320, 200));

        // Above an icon at the bottom, the popup grows upwards and stays clear of the icon.
        content->setFixedSize(320, 260);
        // The new size may arrive through the event loop, so this waits. The first size, above,
        // must be right as soon as showBeside returns.
        QTRY_COMPARE(popup.size(), QSize(320, 260));
        QVERIFY(popup.geometry().bottom() < icon.top());
        QVERIFY(screen.contains(popup.geometry()));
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
        // A negative offset counts from the right or bottom edge. With columns 0 to 1919, -30
        // gives 1890, and a popup 320 wide starting there would leave the screen.
        const QPoint corner(iconAt.x() < 0 ? screen.right() + 1 + iconAt.x() : screen.left() + iconAt.x(),
                            iconAt.y() < 0 ? screen.bottom() + 1 + iconAt.y() : screen.top() + iconAt.y());
        const QRect icon(corner, QSize(24, 24));
        MenuPopup popup;
        auto* content = new QWidget;
        content->setFixedSize(320, 240);
        popup.setContent(content);
        popup.showBeside(icon);
        const QRect frame = popup.geometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
        // The two checks together also rule out an overlap: a popup that covers the icon is
        // neither below nor above it, so one of them fails.
        QCOMPARE(frame.top() > icon.bottom(), below);
        QCOMPARE(frame.bottom() < icon.top(), !below);
    }

    void closesWhenAnotherWindowOpens_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("inTheMenu");
        QTest::addColumn<bool>("staysOpen");
        const int shelf =
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
        QTest::newRow("a shelf opened by the command line") << shelf << false << false;
        QTest::newRow("a window such as the settings") << int(Qt::Window) << false << false;
        QTest::newRow("a context menu over the menu") << int(Qt::Popup) << false << true;
        QTest::newRow("a tooltip") << int(Qt::ToolTip) << false << true;
        QTest::newRow("a new row inside the menu") << int(Qt::Widget) << true << true;
    }

    void closesWhenAnotherWindowOpens()
    {
        QFETCH(int, flags);
        QFETCH(bool, inTheMenu);
        QFETCH(bool, staysOpen);
        MenuPopup popup;
        auto* content = new QWidget;
        content->setFixedSize(200, 120);
        popup.setContent(content);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        popup.showBeside(QRect(screen.topRight() - QPoint(30, -2), QSize(24, 24)));
        QVERIFY(popup.isVisible());

        // With Qt::Widget and a parent this is a plain child, not a window. It is declared after
        // the popup and so is destroyed first, leaving its parent before the parent could delete
        // this stack object.
        QWidget other(inTheMenu ? content : nullptr, Qt::WindowFlags(flags));
        other.resize(80, 40);
        other.show();
        // No event loop runs in between, so the popup has to close within show().
        QCOMPARE(popup.isVisible(), staysOpen);
        QVERIFY(other.isVisible());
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
        // The whole list is compared, so the order counts, and a separator would appear as an
        // empty title.
        QCOMPARE(titles, (QStringList{QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                                      QStringLiteral("Select All")}));
    }
};

QTEST_MAIN(TestMenuPopup)
#include "tst_menupopup.moc"
