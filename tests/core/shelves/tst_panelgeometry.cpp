/*
 * Checks the arithmetic that decides where a panel opens, steps aside, grows and comes back onto a
 * screen. The tests pass plain rectangles and points and compare the results, so no window is
 * needed. Coordinates grow upwards: a frame's origin is its lower-left corner, and QRectF::top(),
 * the smallest y, is the lower edge as seen. Functions ending in _data() supply rows; Qt Test runs
 * the function of the same name once per row, and that reads the columns back by name.
 */
#include "core/shelves/panelgeometry.h"

#include <QtTest>

using namespace PanelGeometry;

// A 1920×1080 screen whose bottom 30 points are a panel.
static const QRectF kVisible(0, 30, 1920, 1050);
// Centring subtracts half of this, 136 by 109: a pointer at 500 gives x 364 or y 391.
static const QSizeF kMedium(272, 218);

class TestPanelGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void positions_data()
    {
        QTest::addColumn<ShelfSide>("side");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QRectF>("visible");
        QTest::addColumn<QPointF>("origin");

        QTest::newRow("right: 44 to the right, centred")
            << ShelfSide::Right << QPointF(500, 500) << kVisible << QPointF(544, 391);
        QTest::newRow("left: 44 to the left")
            << ShelfSide::Left << QPointF(500, 500) << kVisible << QPointF(184, 391);
        QTest::newRow("top: 44 above")
            << ShelfSide::Top << QPointF(500, 500) << kVisible << QPointF(364, 544);
        QTest::newRow("bottom: 44 below")
            << ShelfSide::Bottom << QPointF(500, 500) << kVisible << QPointF(364, 238);
        // Opening right would end at 1820 + 44 + 272 = 2136, past 1920, so the panel flips to the
        // other side of the pointer.
        QTest::newRow("right near the right edge opens on the left")
            << ShelfSide::Right << QPointF(1820, 500) << kVisible << QPointF(1820 - 44 - 272, 391);
        QTest::newRow("left near the left edge opens on the right")
            << ShelfSide::Left << QPointF(100, 500) << kVisible << QPointF(144, 391);
        QTest::newRow("top near the top opens below")
            << ShelfSide::Top << QPointF(500, 1000) << kVisible << QPointF(364, 738);
        QTest::newRow("bottom at the very bottom opens above")
            << ShelfSide::Bottom << QPointF(500, 31) << kVisible << QPointF(364, 75);
        // Below would start at 200 - 44 - 218 = -62 and above would end at 462, past 300. The
        // requested side is kept and the clamp lifts -62 to the margin of 8.
        QTest::newRow("bottom fitting neither way keeps below and is clamped")
            << ShelfSide::Bottom << QPointF(500, 200) << QRectF(0, 0, 1920, 300) << QPointF(364, 8);
        QTest::newRow("centred near a side edge is pulled in by the margin")
            << ShelfSide::Top << QPointF(20, 500) << kVisible << QPointF(8, 544);
        QTest::newRow("vertical centring near the top is pulled down inside")
            << ShelfSide::Right << QPointF(500, 1075) << kVisible << QPointF(544, 1080 - 218 - 8);
        // The near clamp alone would give 8. The far clamp has to have the last word, giving -80
        // and -76, so that the right and upper edges stay on the screen.
        QTest::newRow("a screen smaller than the panel: the far clamp wins")
            << ShelfSide::Right << QPointF(100, 100) << QRectF(0, 0, 200, 150)
            << QPointF(200 - 272 - 8, 150 - 218 - 8);
    }

    void positions()
    {
        QFETCH(ShelfSide, side);
        QFETCH(QPointF, pointer);
        QFETCH(QRectF, visible);
        QFETCH(QPointF, origin);
        QCOMPARE(position(kMedium, pointer, side, visible), origin);
    }

    void steppingAsideCascades()
    {
        const QPointF origin(100, 500);
        QCOMPARE(stepAside(origin, {}), origin);
        QCOMPARE(stepAside(origin, {QRectF(origin, kMedium)}), QPointF(128, 472));
        QCOMPARE(stepAside(origin, {QRectF(origin, kMedium), QRectF(QPointF(128, 472), kMedium)}),
                 QPointF(156, 444));
        // A place counts as taken when a frame lies less than 12 away on both axes: 11.9 forces a
        // step, while 12 on one axis is enough to stay.
        QCOMPARE(stepAside(origin, {QRectF(QPointF(111.9, 488.1), kMedium)}), QPointF(128, 472));
        QCOMPARE(stepAside(origin, {QRectF(QPointF(112, 500), kMedium)}), origin);
        QList<QRectF> crowd;
        for (int i = 0; i < 20; ++i)
            crowd.append(QRectF(origin + QPointF(28 * i, -28 * i), kMedium));
        // The search gives up after 8 steps, at (324, 276), although the crowd of twenty occupies
        // that place too.
        QCOMPARE(stepAside(origin, crowd), origin + QPointF(28 * 8, -28 * 8));
    }

    void adjacentPoints_data()
    {
        QTest::addColumn<ShelfSide>("side");
        QTest::addColumn<QPointF>("point");
        const QRectF frame(100, 200, 272, 218);
        Q_UNUSED(frame);
        // Each point lies 36 inside the named edge and halfway along it: 100 + 272 - 36 = 336 and
        // 200 + 109 = 309.
        QTest::newRow("right") << ShelfSide::Right << QPointF(336, 309);
        QTest::newRow("left") << ShelfSide::Left << QPointF(136, 309);
        QTest::newRow("top") << ShelfSide::Top << QPointF(236, 382);
        QTest::newRow("bottom") << ShelfSide::Bottom << QPointF(236, 236);
    }

    void adjacentPoints()
    {
        QFETCH(ShelfSide, side);
        QFETCH(QPointF, point);
        const QRectF frame(100, 200, 272, 218);
        QCOMPARE(adjacentPoint(frame, side), point);
        // With the 44-point gap the neighbour opens 8 points beside the shelf.
        if (side == ShelfSide::Right)
            QCOMPARE(position(kMedium, point, side, kVisible).x(), frame.right() + 8);
    }

    void resizingKeepsTheTopLeftCorner()
    {
        const QRectF medium(100, 500, 272, 218);
        // The upper edge, 500 + 218 = 718, must not move, so the origin drops to 718 - 250 = 468.
        const QRectF large = resized(medium, QSizeF(360, 250), kVisible);
        QCOMPARE(large, QRectF(100, 468, 360, 250));
        // Keeping the corner would give (1600, 8), so the clamp pulls the frame to 1920 - 360 - 8
        // = 1552 and 30 + 8 = 38.
        QCOMPARE(resized(QRectF(1600, 40, 272, 218), QSizeF(360, 250), kVisible), QRectF(1552, 38, 360, 250));
        QCOMPARE(resized(medium, QSizeF(360, 250), std::nullopt), QRectF(100, 468, 360, 250));
    }

    void strandedFramesComeBackOntoAScreen_data()
    {
        QTest::addColumn<QList<ScreenInfo>>("screens");
        QTest::addColumn<QList<QRectF>>("frames");
        QTest::addColumn<QList<QRectF>>("placed");
        // The first rectangle is the whole screen, the second the part left free by panels.
        const ScreenInfo laptop{QRectF(0, 0, 1280, 800), QRectF(0, 30, 1280, 770)};
        const ScreenInfo beside{QRectF(1280, 0, 1280, 800), QRectF(1280, 0, 1280, 800)};
        const ScreenInfo below{QRectF(0, -800, 1280, 800), QRectF(0, -800, 1280, 800)};
        const auto at = [](double x, double y) { return QRectF(QPointF(x, y), kMedium); };
        QTest::newRow("a frame on a screen stays")
            << QList{laptop} << QList{at(100, 100)} << QList{at(100, 100)};
        QTest::newRow("a frame across two monitors stays")
            << QList{laptop, beside} << QList{at(1200, 300)} << QList{at(1200, 300)};
        QTest::newRow("the monitor beside went: its frame comes inside the one left")
            << QList{laptop} << QList{at(1500, 300)} << QList{at(1000, 300)};
        QTest::newRow("half off the screen that shrank: pulled inside by the margin")
            << QList{laptop} << QList{at(1200, 700)} << QList{at(1000, 574)};
        QTest::newRow("far from every screen: onto the nearest")
            << QList{laptop, below} << QList{at(100, -3000)} << QList{at(100, -792)};
        // Clamping puts the first two at (1000, 300) and the third at (1000, 290). The second
        // steps to (1028, 272) and is clamped back to x 1000. The same step would leave the third
        // at (1000, 262), only 10 from the second, so it goes 28 left and up instead.
        QTest::newRow("two frames from the same spot never land on one another")
            << QList{laptop} << QList{at(1500, 300), at(1500, 300), at(1510, 290)}
            << QList{at(1000, 300), at(1000, 272), at(972, 318)};
        QTest::newRow("a moved frame steps aside from one that stayed")
            << QList{laptop} << QList{at(1000, 300), at(1500, 300)} << QList{at(1000, 300), at(1000, 272)};
        QTest::newRow("no screen: nothing moves")
            << QList<ScreenInfo>() << QList{at(5000, 5000)} << QList{at(5000, 5000)};
    }

    void strandedFramesComeBackOntoAScreen()
    {
        QFETCH(QList<ScreenInfo>, screens);
        QFETCH(QList<QRectF>, frames);
        QFETCH(QList<QRectF>, placed);
        QCOMPARE(keepOnScreens(frames, screens), placed);
    }

    void screens()
    {
        const ScreenInfo left{QRectF(0, 0, 1920, 1080), kVisible};
        const ScreenInfo right{QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024)};
        QCOMPARE(screenAt(QPointF(2000, 10), {left, right}, left), right);
        QCOMPARE(screenAt(QPointF(-50, 10), {left, right}, left), left);
        // Both rectangles touch x 1920, and QRectF::contains() accepts edges. The point must still
        // go to the right-hand screen, so a screen's right edge is exclusive.
        QCOMPARE(screenAt(QPointF(1920, 10), {left, right}, std::nullopt), right);
        QVERIFY(!screenAt(QPointF(0, 0), {}, std::nullopt));
        QCOMPARE(screenOf(QRectF(1800, 100, 272, 218), {left, right}), right);
        QVERIFY(!screenOf(QRectF(5000, 100, 272, 218), {left, right}));
    }
};

QTEST_APPLESS_MAIN(TestPanelGeometry)
#include "tst_panelgeometry.moc"
