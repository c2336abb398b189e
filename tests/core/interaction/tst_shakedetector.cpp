/*
 * Tests when shaking the pointer during a drag makes a ShakeDetector call onShake, and when it
 * must not. A Fixture joins the detector to a fake mouse, pasteboard and pointer, settings held in
 * memory and a virtual scheduler, so the tests need no real input. The table cases are one-line
 * scripts that Fixture::run() turns into calls on those fakes, after which the test compares
 * counters and flags. run() empties the scheduler after each step, so the two cases about when the
 * callback arrives make their strokes without it.
 */
#include "core/base/prefs.h"
#include "core/interaction/shakedetector.h"
#include "fakedesktopinput.h"
#include "fakes.h"
#include "memorysettingsstore.h"
#include "virtualscheduler.h"

#include <QtTest>

// A detector on a fake desktop; the test presses, starts drags and moves the pointer in strokes
// of 30 points, 50 ms apart.
struct Fixture
{
    VirtualScheduler scheduler;
    MemorySettingsStore settings;
    FakePointer pointer;
    FakeGlobalMouse mouse;
    FakeDragPasteboard drag;
    // Declared after the five objects it is built from: members are initialised in order of
    // declaration and destroyed in reverse, so the fakes exist before the detector and outlive it.
    ShakeDetector detector{mouse, drag, pointer, settings, scheduler};
    int shakes = 0;
    double time = 100;
    // Kept between calls of strokes(), so a gesture split over two steps still alternates:
    // "strokes=3 … strokes=3" moves the pointer just as "strokes=6" does.
    int direction = 1;

    Fixture()
    {
        Prefs::registerDefaults(settings);
        detector.onShake = [this] { ++shakes; };
    }

    void strokes(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The pointer moves before the event is sent, because mouse.drag() carries only a time
            // and the detector has to find the new position in the pointer.
            pointer.position.rx() += 30 * direction;
            direction = -direction;
            mouse.drag(time += 0.05);
        }
    }

    // Steps, separated by spaces: start, stop, press, release, drag (another program starts a
    // drag), own (Lumbrel starts one), off, on, sensitivity=V, strokes=N, wiggle (six strokes:
    // four reversals from a fresh start, a shake at the default sensitivity).
    void run(const QString& script)
    {
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Empty for a step without "=", which is harmless since only the sensitivity and
            // strokes steps use it.
            const QString value = step.section(QLatin1Char('='), 1);
            if (step == QLatin1String("start"))
                detector.start();
            else if (step == QLatin1String("stop"))
                detector.stop();
            else if (step == QLatin1String("press"))
                mouse.press();
            else if (step == QLatin1String("release"))
                mouse.release();
            else if (step == QLatin1String("drag"))
                drag.startDrag();
            else if (step == QLatin1String("own"))
                drag.startDrag(true);
            else if (step == QLatin1String("off"))
                settings.setValue(Prefs::Key::shakeEnabled, false);
            else if (step == QLatin1String("on"))
                settings.setValue(Prefs::Key::shakeEnabled, true);
            else if (step.startsWith(QLatin1String("sensitivity=")))
                settings.setValue(Prefs::Key::shakeSensitivity, value.toDouble());
            else if (step.startsWith(QLatin1String("strokes=")))
                strokes(value.toInt());
            else if (step == QLatin1String("wiggle"))
                strokes(6);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            // Delivers a callback queued by this step before the next one runs; without it the
            // counter would stay at 0 however much the script shakes.
            scheduler.runPending();
        }
    }
};

class TestShakeDetector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shakes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("shakes");
        QTest::newRow("shaking a drag of content opens a shelf") << "start press drag wiggle" << 1;
        // The first event only sets the starting position and the second gives the first
        // direction, so five strokes make three reversals, one short of the four needed.
        QTest::newRow("five strokes are not enough at the default sensitivity")
            << "start press drag strokes=5" << 0;
        QTest::newRow("a drag that never changes the drag pasteboard (a window move) is not armed")
            << "start press wiggle wiggle" << 0;
        // Same steps as the first row with drag and press swapped: the pasteboard has to change
        // after the press to arm the detector.
        QTest::newRow("a drag that began before the press is not this press's drag")
            << "start drag press wiggle" << 0;
        QTest::newRow("a drag out of Lumbrel's own windows opens no shelf") << "start press own wiggle" << 0;
        QTest::newRow("with shaking off nothing is armed") << "off start press drag wiggle" << 0;
        // The first wiggle is lost entirely; the second supplies all six strokes of a fresh
        // gesture, hence one shake and not two.
        QTest::newRow("switched on during the drag, it arms at the next dragged event")
            << "off start press drag wiggle on wiggle" << 1;
        QTest::newRow("more shaking in the same drag does nothing")
            << "start press drag wiggle wiggle wiggle" << 1;
        QTest::newRow("a release and a new drag allow another shake")
            << "start press drag wiggle release press drag wiggle" << 2;
        // Each half gives two reversals. If the first half were kept, the eight strokes together
        // would pass the four reversals needed and the count would be 1.
        QTest::newRow("a release drops a gesture in progress")
            << "start press drag strokes=4 release press drag strokes=4" << 0;
        QTest::newRow("a press drops a gesture in progress too")
            << "start press drag strokes=4 press drag strokes=4" << 0;
        QTest::newRow("at sensitivity 1 five strokes are a shake")
            << "sensitivity=1 start press drag strokes=5" << 1;
        // Seven strokes make five reversals, and the strict setting asks for six.
        QTest::newRow("at sensitivity 0 seven strokes are not")
            << "sensitivity=0 start press drag strokes=7" << 0;
        // Five strokes make three reversals, enough for sensitivity 1 but not for 0, so the shake
        // shows that the change in mid-gesture was not applied to it.
        QTest::newRow("a gesture in progress keeps the sensitivity it was armed with")
            << "sensitivity=1 start press drag strokes=3 sensitivity=0 strokes=2" << 1;
        QTest::newRow("stopped, it sees nothing") << "start stop press drag wiggle" << 0;
        QTest::newRow("started again, it sees drags again") << "start stop start press drag wiggle" << 1;
        // Three strokes before and three after add up to the four reversals of a wiggle; either
        // half alone has only one.
        QTest::newRow("a gesture survives a stop and start")
            << "start press drag strokes=3 stop start strokes=3" << 1;
    }

    void shakes()
    {
        QFETCH(QString, script);
        QFETCH(int, shakes);
        Fixture f;
        f.run(script);
        QCOMPARE(f.shakes, shakes);
    }

    void theCallbackComesLaterOnTheMainThread()
    {
        Fixture f;
        f.run(QStringLiteral("start press drag"));
        // Calls strokes() directly, since a "wiggle" step would run the scheduler at once and hide
        // that the callback is only queued.
        f.strokes(6);
        QCOMPARE(f.shakes, 0);
        f.scheduler.runPending();
        QCOMPARE(f.shakes, 1);
    }

    void theCallbackIsSkippedOnceTheDetectorIsGone()
    {
        VirtualScheduler scheduler;
        MemorySettingsStore settings;
        Prefs::registerDefaults(settings);
        FakePointer pointer;
        FakeGlobalMouse mouse;
        FakeDragPasteboard drag;
        // Declared outside the inner block, as the callback holds a reference to it and the
        // scheduler runs after the detector is destroyed.
        int shakes = 0;
        {
            ShakeDetector detector(mouse, drag, pointer, settings, scheduler);
            detector.onShake = [&shakes] { ++shakes; };
            detector.start();
            shakeADrag(mouse, drag, pointer);
        }
        // The shake was queued while the detector lived. Running it now must neither call onShake
        // nor touch the destroyed object, and the destructor must also have ended the watching.
        scheduler.runPending();
        QCOMPARE(shakes, 0);
        QVERIFY(!mouse.watching);
    }

    void startAndStopWatchOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("watching");
        QTest::newRow("start twice watches once") << "start start" << 1 << true;
        QTest::newRow("stop ends watching") << "start stop" << 1 << false;
        // The counter adds up successful starts and is not lowered by stop, hence 2 here although
        // only one listener remains.
        QTest::newRow("stop then start watches again") << "start stop start" << 2 << true;
        QTest::newRow("stop without start does nothing") << "stop" << 0 << false;
    }

    void startAndStopWatchOnce()
    {
        QFETCH(QString, script);
        QFETCH(int, starts);
        QFETCH(bool, watching);
        Fixture f;
        f.run(script);
        QCOMPARE(f.mouse.starts, starts);
        QCOMPARE(f.mouse.watching, watching);
        QCOMPARE(f.detector.isWatching(), watching);
        // One pair of monitors: each event reaches the detector once.
        QCOMPARE(f.mouse.listeners(), watching ? 1 : 0);
    }

    void withoutGlobalMonitoringNothingIsWatched()
    {
        Fixture f;
        // Has to be set before the script, whose first step is the start that must fail.
        f.mouse.permitted = false;
        f.run(QStringLiteral("start press drag wiggle"));
        QVERIFY(!f.detector.isWatching());
        QCOMPARE(f.shakes, 0);
    }
};

QTEST_GUILESS_MAIN(TestShakeDetector)
#include "tst_shakedetector.moc"
