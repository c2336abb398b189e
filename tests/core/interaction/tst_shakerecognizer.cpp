/*
 * Tests the ShakeRecognizer on its own, feeding it x positions with times and no mouse, drag or
 * settings. One table checks which thresholds a sensitivity selects, one follows the result and
 * the kept reversals sample by sample, and one looks at the state behind them. A reversal counts
 * when the stroke it ends is long enough, and a shake is reported when enough counted reversals
 * lie within the time window. Samples must be fed in order, since each is judged against the last
 * accepted position and the last turning point.
 */
#include "core/interaction/shakerecognizer.h"

#include <QPointF>
#include <QtTest>

using Parameters = ShakeRecognizer::Parameters;

// QTest columns hold their values through the metatype system, which this opens to Parameters. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Parameters)

namespace {

// The values are the reversals needed, the shortest stroke that counts in points, and the window
// in seconds. From strict to eager all three fall, so an eager shake may be shorter and smaller
// but must also be quicker.
const Parameters kStrict{6, 22, 1.5};
const Parameters kMiddle{4, 18, 1.0};
const Parameters kEager{3, 14, 0.8};

} // namespace

class TestShakeRecognizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parametersBySensitivity_data()
    {
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<Parameters>("expected");
        QTest::newRow("below the range clamps to the strict row") << -1.0 << kStrict;
        QTest::newRow("0 is strict") << 0.0 << kStrict;
        // Each boundary belongs to the row above it: 0.2499 is strict while 0.25 is already
        // middle, and the same holds at 0.75.
        QTest::newRow("just under 0.25 is still strict") << 0.2499 << kStrict;
        QTest::newRow("0.25 starts the middle row") << 0.25 << kMiddle;
        QTest::newRow("the default 0.5 is the middle row") << 0.5 << kMiddle;
        QTest::newRow("just under 0.75 is still the middle row") << 0.7499 << kMiddle;
        QTest::newRow("0.75 starts the eager row") << 0.75 << kEager;
        QTest::newRow("1 is eager") << 1.0 << kEager;
        QTest::newRow("above the range clamps to the eager row") << 5.0 << kEager;
    }

    void parametersBySensitivity()
    {
        QFETCH(double, sensitivity);
        QFETCH(Parameters, expected);
        QCOMPARE(ShakeRecognizer::parametersFor(sensitivity), expected);
    }

    // Each sample is (x, t); `results` holds what each feed returns, `counts` how many counted
    // reversals are kept after it.
    void feed_data()
    {
        QTest::addColumn<Parameters>("parameters");
        QTest::addColumn<QList<QPointF>>("samples");
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<double>>("reversals");

        QTest::newRow("the first sample only initialises")
            << kMiddle << QList<QPointF>{{100, 0}} << QList<bool>{false} << QList<int>{0} << QList<double>{};
        // Distance is taken from the last accepted x, not from the previous sample: 98.1 is 3.8
        // away from 101.9 but only 1.9 from 100, so it is ignored. After 131 is accepted, 129.5
        // and 130.5 are ignored likewise.
        QTest::newRow("moves within 2 points of the last accepted x change nothing")
            << kMiddle
            << QList<QPointF>{{100, 0}, {101.9, 0.1}, {98.1, 0.2}, {131, 0.3}, {129.5, 0.4}, {130.5, 0.5}}
            << QList<bool>{false, false, false, false, false, false} << QList<int>{0, 0, 0, 0, 0, 0}
            << QList<double>{};
        // A reversal is seen as soon as the pointer turns, so the 3 points from 130 back to 127
        // are enough; the length that counts is that of the finished stroke, 30. The three
        // reversals stay in the list after the shake is reported.
        QTest::newRow("at sensitivity 1 the third reversal, at the start of the fourth stroke, is a shake")
            << kEager << QList<QPointF>{{100, 0}, {130, 0.1}, {100, 0.2}, {130, 0.3}, {127, 0.4}}
            << QList<bool>{false, false, false, false, true} << QList<int>{0, 0, 1, 2, 3}
            << QList<double>{0.2, 0.3, 0.4};
        QTest::newRow("the strict row needs six reversals")
            << kStrict << QList<QPointF>{{100, 0},   {130, 0.1}, {100, 0.2}, {130, 0.3},
                                         {100, 0.4}, {130, 0.5}, {100, 0.6}, {130, 0.7}}
            << QList<bool>{false, false, false, false, false, false, false, true}
            << QList<int>{0, 0, 1, 2, 3, 4, 5, 6} << QList<double>{0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
        // Turning at 110 ends a stroke of 10, under the minimum of 18. The next stroke is then
        // measured from 110 to 90, which is 20 and counts at 0.3; measured from 100 it would be 10
        // and would not.
        QTest::newRow("a stroke shorter than the minimum is not counted but becomes the turning point")
            << kMiddle << QList<QPointF>{{100, 0}, {110, 0.1}, {90, 0.2}, {120, 0.3}, {102, 0.4}}
            << QList<bool>{false, false, false, false, false} << QList<int>{0, 0, 0, 1, 2}
            << QList<double>{0.3, 0.4};
        // From 100 to 120 is 20 and counts. Measured from the second sample, 105, it would be 15
        // and fall below 18.
        QTest::newRow("the first stroke is measured from the first sample")
            << kMiddle << QList<QPointF>{{100, 0}, {105, 0.1}, {120, 0.2}, {90, 0.3}}
            << QList<bool>{false, false, false, false} << QList<int>{0, 0, 0, 1} << QList<double>{0.3};
        // The window is 1.0 s. At 1.0 the reversal from 0.0 is exactly that old and stays, giving
        // 2; at 1.01 it is too old and goes as a new one comes in, so the count is 2 again.
        QTest::newRow("a reversal exactly one window old stays, and goes at a later reversal")
            << kMiddle << QList<QPointF>{{100, -0.2}, {130, -0.1}, {100, 0.0}, {130, 1.0}, {100, 1.01}}
            << QList<bool>{false, false, false, false, false} << QList<int>{0, 0, 1, 2, 2}
            << QList<double>{1.0, 1.01};
        // With a window of 0.8 s and reversals 0.5 s apart, the oldest of any three is 1.0 s old
        // and is dropped, so the count never reaches 3.
        QTest::newRow("a slow shake never completes")
            << kEager << QList<QPointF>{{100, 0}, {130, 0.1}, {100, 0.5}, {130, 1.0}, {100, 1.5}, {130, 2.0}}
            << QList<bool>{false, false, false, false, false, false} << QList<int>{0, 0, 1, 2, 2, 2}
            << QList<double>{1.5, 2.0};
    }

    void feed()
    {
        QFETCH(Parameters, parameters);
        QFETCH(QList<QPointF>, samples);
        QFETCH(QList<bool>, results);
        QFETCH(QList<int>, counts);
        QFETCH(QList<double>, reversals);
        ShakeRecognizer recognizer(parameters);
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const bool result = recognizer.feed(samples[i].x(), samples[i].y());
            // Checked inside the loop so that a failure names the sample at which the recogniser
            // first went wrong.
            QVERIFY2(result == results[i], qPrintable(QStringLiteral("sample %1").arg(i)));
            QVERIFY2(recognizer.reversals().size() == counts[i],
                     qPrintable(QStringLiteral("sample %1").arg(i)));
        }
        QCOMPARE(recognizer.reversals(), reversals);
    }

    void state_data()
    {
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<double>("lastX");
        QTest::addColumn<double>("turnX");
        QTest::addColumn<int>("lastDir");
        QTest::newRow("a new recogniser has seen nothing") << QList<double>{} << 0.0 << 0.0 << 0;
        // After one sample lastDir is 2, which is neither direction (1 or -1) nor the 0 of a new
        // recogniser. The first real move therefore gives a direction without being a reversal.
        QTest::newRow("the first sample sets both positions") << QList<double>{100} << 100.0 << 100.0 << 2;
        QTest::newRow("jitter after the first sample keeps the state")
            << QList<double>{100, 101.5, 98.5} << 100.0 << 100.0 << 2;
        // 101 is ignored, so 102 is compared with 100 and accepted: a distance of exactly 2 is
        // enough. turnX stays at 100 because nothing has turned.
        QTest::newRow("a slow drift counts once it adds up to 2 points")
            << QList<double>{100, 101, 102} << 102.0 << 100.0 << 1;
        QTest::newRow("a move to smaller x") << QList<double>{100, 90} << 90.0 << 100.0 << -1;
        // turnX becomes 130, the far end of the finished stroke, not 125, where the turn was
        // noticed.
        QTest::newRow("a reversal makes the last position the turning point")
            << QList<double>{100, 130, 125} << 125.0 << 130.0 << -1;
    }

    void state()
    {
        QFETCH(QList<double>, xs);
        QFETCH(double, lastX);
        QFETCH(double, turnX);
        QFETCH(int, lastDir);
        ShakeRecognizer recognizer(kMiddle);
        double t = 0;
        for (double x : xs)
            recognizer.feed(x, t += 0.1);
        QCOMPARE(recognizer.lastX(), lastX);
        QCOMPARE(recognizer.turnX(), turnX);
        QCOMPARE(recognizer.lastDir(), lastDir);
    }
};

QTEST_GUILESS_MAIN(TestShakeRecognizer)
#include "tst_shakerecognizer.moc"
