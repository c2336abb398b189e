/*
 * Checks the conversion between X11 coordinates, where y grows downwards, and a global space where
 * y grows upwards from the bottom of the primary screen. Each rectangle is converted both ways, so
 * the two functions must undo each other.
 */
#include "platform/globalspace.h"

#include <QtTest>

class TestGlobalSpace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rects_data()
    {
        QTest::addColumn<QRectF>("x11");
        QTest::addColumn<double>("primaryBottom");
        QTest::addColumn<QRectF>("global");

        // A rectangle is placed by its lower edge in global space, so y is primaryBottom - (y +
        // height): 1080 - (0 + 50) = 1030.
        QTest::newRow("top left of the primary screen is at its full height")
            << QRectF(0, 0, 100, 50) << 1080.0 << QRectF(0, 1030, 100, 50);
        QTest::newRow("bottom left of the primary screen is the origin")
            << QRectF(0, 1030, 100, 50) << 1080.0 << QRectF(0, 0, 100, 50);
        QTest::newRow("a screen below the primary one has negative y")
            << QRectF(0, 1080, 1920, 1200) << 1080.0 << QRectF(0, -1200, 1920, 1200);
        // Here 1480 - (0 + 400) = 1080.
        QTest::newRow("a screen above a primary that is lower on the desktop")
            << QRectF(1920, 0, 1280, 400) << 1480.0 << QRectF(1920, 1080, 1280, 400);
    }

    void rects()
    {
        QFETCH(QRectF, x11);
        QFETCH(double, primaryBottom);
        QFETCH(QRectF, global);
        QCOMPARE(GlobalSpace::fromX11(x11, primaryBottom), global);
        QCOMPARE(GlobalSpace::toX11(global, primaryBottom), x11);
    }

    // A point has no height to subtract: with a bottom of 900, y 77 becomes 823 and then 77 again.
    void points()
    {
        QCOMPARE(GlobalSpace::fromX11(QPointF(10, 0), 1080), QPointF(10, 1080));
        QCOMPARE(GlobalSpace::fromX11(QPointF(10, 1080), 1080), QPointF(10, 0));
        QCOMPARE(GlobalSpace::toX11(GlobalSpace::fromX11(QPointF(33, 77), 900), 900), QPointF(33, 77));
    }
};

QTEST_APPLESS_MAIN(TestGlobalSpace)
#include "tst_globalspace.moc"
