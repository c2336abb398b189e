/*
 * Checks where the tray popup is anchored and when the pointer's position counts as known. The
 * anchor is computed by a static function from plain rectangles, so its table needs no tray or
 * panel. The rows run through its order of preference: the icon's own place, then the pointer,
 * then the strip a panel takes from the screen, and last the top-right corner.
 */
#include "ui/windows/trayicon.h"

#include <QtTest>

#include <optional>

class TestTrayIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePopupOpensByTheIconNotByAStalePointer_data()
    {
        QTest::addColumn<QRect>("icon");
        // An empty optional stands for a pointer whose position is not known.
        QTest::addColumn<std::optional<QPoint>>("pointer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("anchor");
        const QRect screen(0, 0, 1920, 1080);
        const QPoint away(300, 700);
        QTest::newRow("an icon in its place: by the icon, wherever the pointer is")
            << QRect(1880, 4, 24, 24) << std::optional(away) << QRect(0, 32, 1920, 1048)
            << QRect(1880, 4, 24, 24);
        QTest::newRow("a host that does not say where: by the pointer, which clicked it")
            << QRect() << std::optional(away) << QRect(0, 32, 1920, 1048) << QRect(away, QSize(1, 1));
        // The available area starts at row 32, so the panel covers rows 0 to 31. The anchor is one
        // pixel wide at the right end, column 1919, and as high as the panel.
        QTest::newRow("no icon place, a stale pointer, a panel on top: at the panel's right end")
            << QRect() << std::optional<QPoint>() << QRect(0, 32, 1920, 1048) << QRect(1919, 0, 1, 32);
        QTest::newRow("a panel at the bottom: at its right end")
            << QRect() << std::optional<QPoint>() << QRect(0, 0, 1920, 1040) << QRect(1919, 1040, 1, 40);
        // Available columns end at 1869, so the panel is 1920 - 1870 = 50 wide, and the anchor is
        // its last row, 1079.
        QTest::newRow("a panel on the right: at its bottom")
            << QRect() << std::optional<QPoint>() << QRect(0, 0, 1870, 1080) << QRect(1870, 1079, 50, 1);
        QTest::newRow("a panel on the left: at its bottom")
            << QRect() << std::optional<QPoint>() << QRect(60, 0, 1860, 1080) << QRect(0, 1079, 60, 1);
        QTest::newRow("no panel known: the top-right corner")
            << QRect() << std::optional<QPoint>() << screen << QRect(1919, 0, 1, 1);
    }

    void thePopupOpensByTheIconNotByAStalePointer()
    {
        QFETCH(QRect, icon);
        QFETCH(std::optional<QPoint>, pointer);
        QFETCH(QRect, available);
        QFETCH(QRect, anchor);
        QCOMPARE(TrayIcon::anchorFor(icon, pointer, QRect(0, 0, 1920, 1080), available), anchor);
    }

    void thePointerIsStaleUnderWayland()
    {
        // The variable belongs to the whole process, so it is kept and put back for later tests.
        // Both answers come from one process, so the variable must be read at each call.
        const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        QVERIFY(!TrayIcon::pointerIsKnown());
        qunsetenv("WAYLAND_DISPLAY");
        QVERIFY(TrayIcon::pointerIsKnown());
        if (!saved.isEmpty())
            qputenv("WAYLAND_DISPLAY", saved);
    }
};

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
