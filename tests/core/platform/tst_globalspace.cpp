/*
 * Tests the conversion between X11 coordinates, where y grows downwards, and a global space where
 * y grows upwards from the bottom of the primary screen. Rectangles and points are converted there
 * and back with the primary screen's bottom edge as the only parameter. Pixels are tested through
 * their purpose: a converted pixel must make PanelGeometry::screenAt() pick the screen that shows
 * it.
 */
#include "core/platform/globalspace.h"
#include "core/shelves/panelgeometry.h"

#include <QtTest>

namespace {

// The primary screen, 1280x800 at the X11 origin, and a second one: beside it, below it, or beside
// it and taller; in X11 space.
const QRect kPrimary(0, 0, 1280, 800);
// It reaches 280 rows below the primary screen, so in global space it spans y from -280 to 800.
const QRect kBeside(1280, 0, 1920, 1080);
const QRect kBelow(0, 800, 1280, 800);

} // namespace

class TestGlobalSpace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rects_data()
    {
        QTest::addColumn<QRectF>("x11");
        QTest::addColumn<double>("primaryBottom");
        QTest::addColumn<QRectF>("global");

        // A rectangle's origin moves to its lower edge, so its height takes part: 1080 - (0 + 50)
        // = 1030.
        QTest::newRow("top left of the primary screen is at its full height")
            << QRectF(0, 0, 100, 50) << 1080.0 << QRectF(0, 1030, 100, 50);
        QTest::newRow("bottom left of the primary screen is the origin")
            << QRectF(0, 1030, 100, 50) << 1080.0 << QRectF(0, 0, 100, 50);
        QTest::newRow("a screen below the primary one has negative y")
            << QRectF(0, 1080, 1920, 1200) << 1080.0 << QRectF(0, -1200, 1920, 1200);
        // The primary screen's bottom is at 1480, so the upper screen's lower edge at 400 becomes
        // 1480 - 400 = 1080.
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

    void pointerPixels_data()
    {
        QTest::addColumn<QRect>("second");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("onSecond");

        // Row 0 is the critical one: converted as a plain point it would give y = 800, on the edge
        // of the frame and not inside it.
        QTest::newRow("top row of the screen beside the primary") << kBeside << QPoint(1500, 0) << true;
        QTest::newRow("left column of the screen beside") << kBeside << QPoint(1280, 400) << true;
        QTest::newRow("right column of the primary") << kBeside << QPoint(1279, 0) << false;
        QTest::newRow("row below the primary on the taller screen beside")
            << kBeside << QPoint(1500, 800) << true;
        QTest::newRow("bottom row of the taller screen beside") << kBeside << QPoint(1500, 1079) << true;
        QTest::newRow("top row of the primary") << kBeside << QPoint(0, 0) << false;
        QTest::newRow("bottom row of the primary") << kBelow << QPoint(10, 799) << false;
        // As a plain point, row 800 would give y = 0, the edge shared by both screens, while row
        // 799 above still belongs to the primary.
        QTest::newRow("first row of the screen below") << kBelow << QPoint(10, 800) << true;
        QTest::newRow("bottom right pixel of the screen below") << kBelow << QPoint(1279, 1599) << true;
    }

    // The screen a shelf opens on, for the pointer on that pixel.
    void pointerPixels()
    {
        QFETCH(QRect, second);
        QFETCH(QPoint, pixel);
        QFETCH(bool, onSecond);
        // Adds y and height to get the edge, 800; QRect::bottom() would give the last row, 799,
        // and shift everything by one.
        const double bottom = kPrimary.y() + kPrimary.height();
        const ScreenInfo primary{GlobalSpace::fromX11(QRectF(kPrimary), bottom), {}};
        const ScreenInfo other{GlobalSpace::fromX11(QRectF(second), bottom), {}};
        const std::optional<ScreenInfo> screen =
            PanelGeometry::screenAt(GlobalSpace::fromX11Pixel(pixel, bottom), {primary, other}, primary);
        QVERIFY(screen);
        QCOMPARE(screen->frame, onSecond ? other.frame : primary.frame);
    }

    void points()
    {
        // Points have no height, so only y is turned over: 1080 - 0 = 1080, with x unchanged.
        QCOMPARE(GlobalSpace::fromX11(QPointF(10, 0), 1080), QPointF(10, 1080));
        QCOMPARE(GlobalSpace::fromX11(QPointF(10, 1080), 1080), QPointF(10, 0));
        QCOMPARE(GlobalSpace::toX11(GlobalSpace::fromX11(QPointF(33, 77), 900), 900), QPointF(33, 77));
    }
};

QTEST_APPLESS_MAIN(TestGlobalSpace)
#include "tst_globalspace.moc"
