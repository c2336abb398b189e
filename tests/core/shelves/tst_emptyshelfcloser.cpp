/*
 * Checks when an EmptyShelfCloser closes an empty shelf after a drag and when it retires and
 * leaves the shelf alone. Fixture builds one over a virtual clock and fake pointer, drag and
 * keyboard, and run() plays a script of input steps and waits against it. The close and finished
 * callbacks only count and note the time, so a test can tell a closed shelf (both called) from a
 * retired closer (finished alone). After an end the tests also check that no task is left in the
 * scheduler and that Escape is released.
 */
#include "core/base/apppaths.h"
#include "core/base/globalhotkey.h"
#include "core/base/prefs.h"
#include "core/shelves/emptyshelfcloser.h"
#include "core/shelves/shelf.h"
#include "fakedesktopinput.h"
#include "fakes.h"
#include "memorysettingsstore.h"
#include "virtualscheduler.h"

#include <QTemporaryDir>
#include <QtTest>

// A closer made mid-drag (the button held) for an empty shelf whose panel has `frame`; times are
// seconds since its creation.
struct Fixture
{
    // The order of the members matters: `table` is built from `keys` and `scheduler`, `paths` from
    // `root`, and `shelf` from `scheduler` and `paths`. `closer` stands last, so it is destroyed
    // first, while everything it refers to still exists.
    QTemporaryDir root;
    VirtualScheduler scheduler;
    MemorySettingsStore settings;
    FakePointer pointer;
    FakeDragPasteboard drag;
    FakeHotKeys keys;
    HotKeyTable table{keys, scheduler};
    AppPaths paths{root.path()};
    Shelf shelf{scheduler, paths};
    // Spans x from 544 to 816 and y from 391 to 609. The step "inside" therefore puts the pointer
    // at (680, 500) and "outside" at (494, 341); the starting point (400, 500) is outside too.
    QRectF frame{544, 391, 272, 218};
    bool panelGone = false;
    /// The owner drops the closer as soon as it closes the shelf or reports the end, as the manager does.
    bool dropOnReport = false;
    int closes = 0;
    int finishes = 0;
    double created = 0;
    // Stays at -1 until the closer reports its end, which is also how the rows below write "not
    // ended".
    double endedAt = -1;
    std::unique_ptr<EmptyShelfCloser> closer;

    explicit Fixture(double delay)
    {
        Prefs::registerDefaults(settings);
        settings.setValue(Prefs::Key::emptyShelfDelay, delay);
        // Button, pointer and delay are set before the closer is made further down, so it finds
        // the drag already under way.
        pointer.buttonDown = true;
        pointer.position = QPointF(400, 500);
        created = scheduler.uptime();
        EmptyShelfCloser::Actions actions;
        actions.frame = [this]() -> std::optional<QRectF> {
            return panelGone ? std::nullopt : std::optional<QRectF>(frame);
        };
        actions.close = [this] {
            if (dropOnReport)
                closer.reset();
            ++closes;
        };
        actions.finished = [this] {
            if (dropOnReport)
                closer.reset();
            ++finishes;
            endedAt = scheduler.uptime() - created;
        };
        closer = std::make_unique<EmptyShelfCloser>(
            shelf, EmptyShelfCloser::Services{scheduler, settings, pointer, drag, table}, std::move(actions));
    }

    // Asks the fake keyboard and not the closer, so it shows whether the key is really taken from
    // other programs.
    bool holdsEscape() const { return keys.holds(HotKeyCode::escape, 0); }

    // Steps, separated by spaces: wait=S, press, release, inside, outside (where the pointer is),
    // drag (another program starts a drag), escape, item (something is pasted), drop (a drop is
    // accepted), gone (the panel is gone), taken (another program holds Escape).
    void run(const QString& script)
    {
        // Only "wait" moves the clock; the other steps take no time, so what happens between two
        // waits is seen together at the next sample. That is also why "escape" needs a short wait
        // after it before its effect is checked.
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("wait=")))
                scheduler.advance(step.section(QLatin1Char('='), 1).toDouble());
            else if (step == QLatin1String("press"))
                pointer.buttonDown = true;
            else if (step == QLatin1String("release"))
                pointer.buttonDown = false;
            else if (step == QLatin1String("inside"))
                pointer.position = frame.center();
            else if (step == QLatin1String("outside"))
                pointer.position = frame.topLeft() - QPointF(50, 50);
            else if (step == QLatin1String("drag"))
                drag.startDrag();
            else if (step == QLatin1String("escape"))
                keys.press(HotKeyCode::escape, 0);
            else if (step == QLatin1String("item"))
                shelf.addText(QStringLiteral("pasted"));
            else if (step == QLatin1String("drop"))
                shelf.markReceived();
            else if (step == QLatin1String("gone"))
                panelGone = true;
            else if (step == QLatin1String("taken"))
                keys.taken.append({HotKeyCode::escape, 0});
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
};

class TestEmptyShelfCloser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The closer samples every 0.1 s: a release at 0.25 is seen at 0.3.
    void outcomes_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("closed");
        // When the finished callback is due, whether the shelf was closed or kept; -1 when it must
        // not come within the script.
        QTest::addColumn<double>("endedAt");

        // The release at 0.25 is seen at 0.3, and 0.3 + 0.6 gives 0.9. The long wait after it
        // shows that nothing is reported a second time.
        QTest::newRow("the default delay closes 0.6 s after the release")
            << 0.6 << "wait=0.25 release wait=5" << true << 0.9;
        QTest::newRow("a delay of 3 s") << 3.0 << "wait=0.25 release wait=5" << true << 3.3;
        QTest::newRow("a delay of 10 s") << 10.0 << "wait=0.25 release wait=12" << true << 10.3;
        // A negative delay switches off only the closing by time. Clicks outside, Escape and
        // arriving items still end the closer, as later rows with -1 show.
        QTest::newRow("never: the shelf stays after the release")
            << -1.0 << "wait=0.25 release wait=30" << false << -1.0;
        QTest::newRow("nothing closes while the button stays down") << 0.6 << "wait=30" << false << -1.0;
        // The press comes at 1.25 and the release at 1.45, seen at 1.5. The click counts when the
        // button comes up and not when it goes down, because until then it could still turn into a
        // drag.
        QTest::newRow("never: a plain click outside closes at once")
            << -1.0 << "wait=0.25 release wait=1 outside press wait=0.2 release wait=1" << true << 1.5;
        QTest::newRow("a plain click outside closes before a long delay")
            << 10.0 << "wait=0.25 release wait=1 outside press wait=0.2 release wait=1" << true << 1.5;
        QTest::newRow("never: a click inside the shelf does not close it")
            << -1.0 << "wait=0.25 release wait=1 inside press wait=0.2 release wait=10" << false << -1.0;
        // The press at 0.45 stops the first wait, which would have ended at 0.9. The drag starts
        // at 0.65 and the release at 0.85 is seen at 0.9, so a fresh wait of 0.6 ends at 1.5.
        QTest::newRow("a press outside that starts a drag waits for the delay instead")
            << 0.6 << "wait=0.25 release wait=0.2 outside press wait=0.2 drag wait=0.2 release wait=2" << true
            << 1.5;
        // The first wait would end at 0.9, but the press at 0.65 is seen at 0.7. The release at
        // 2.65 is seen at 2.7, and the full 0.6 counts again from there: 3.3.
        QTest::newRow("a new press cancels the wait, which restarts at the next release")
            << 0.6 << "wait=0.25 release wait=0.4 inside press wait=2 release wait=2" << true << 3.3;
        // The key is pressed at 0.25 + 0.3 = 0.55 and acts at that moment, without waiting for the
        // sample at 0.6.
        QTest::newRow("Escape closes the waiting shelf")
            << -1.0 << "wait=0.25 release wait=0.3 escape wait=0.01" << true << 0.55;
        QTest::newRow("Escape is not taken before the release")
            << -1.0 << "wait=0.25 escape wait=1" << false << -1.0;
        // "taken" has to come before the release, since that is when the closer tries to get the
        // key. The Escape at the end comes after the closing at 0.9 and must not close again.
        QTest::newRow("with Escape held by another program the delay still closes")
            << 0.6 << "taken wait=0.25 release wait=2 escape wait=1" << true << 0.9;
        // The pointer is where the panel used to be. With no frame to compare against, the click
        // counts as outside, and its release at 0.65 is seen at 0.7.
        QTest::newRow("with the panel gone every press counts as outside")
            << -1.0 << "wait=0.25 release wait=0.2 gone inside press wait=0.2 release wait=1" << true << 0.7;
        // The item arrives at 0.55 and is noticed by the sample at 0.6, ahead of the 0.9 at which
        // the shelf would have closed.
        QTest::newRow("an item pasted while it waits retires the closer and keeps the shelf")
            << 0.6 << "wait=0.25 release wait=0.3 item wait=2" << false << 0.6;
        // The button is still down here, so the closer has to look at the shelf even before its
        // wait begins.
        QTest::newRow("a drop accepted during the drag retires it too")
            << 0.6 << "wait=0.25 drop wait=2" << false << 0.3;
        QTest::newRow("with never, an item still retires it")
            << -1.0 << "wait=0.25 release wait=3 item wait=1" << false << 3.3;
    }

    void outcomes()
    {
        QFETCH(double, delay);
        QFETCH(QString, script);
        QFETCH(bool, closed);
        QFETCH(double, endedAt);
        Fixture f(delay);
        f.run(script);
        QCOMPARE(f.closes, closed ? 1 : 0);
        QCOMPARE(f.finishes, endedAt >= 0 ? 1 : 0);
        // The times are sums of tenths, which doubles cannot hold exactly, hence the small
        // tolerance.
        QVERIFY2(qAbs(f.endedAt - endedAt) < 1e-6, qPrintable(QString::number(f.endedAt)));
        if (endedAt >= 0) {
            // Ended for good: no sampling left and Escape given back to the other programs.
            QVERIFY(!f.closer->isRunning());
            // The shelf and the hot key table share this scheduler, so a zero means that they have
            // nothing waiting either.
            QCOMPARE(f.scheduler.pendingCount(), 0);
            QVERIFY(!f.holdsEscape());
        }
    }

    void itsOwnerMayDropItWhenItReports_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed after the delay") << "wait=0.25 release wait=2" << true;
        QTest::newRow("closed by a plain click outside")
            << "wait=0.25 release wait=0.2 outside press wait=0.2 release wait=1" << true;
        QTest::newRow("closed by Escape") << "wait=0.25 release wait=0.2 escape wait=0.01" << true;
        QTest::newRow("retired by a drop") << "wait=0.25 drop wait=1" << false;
    }

    void itsOwnerMayDropItWhenItReports()
    {
        QFETCH(QString, script);
        QFETCH(bool, closed);
        Fixture f(0.6);
        f.dropOnReport = true;
        f.run(script);
        // For a closed shelf both callbacks drop the closer, so whichever comes first destroys it
        // in the middle of its own work. The other one must still be called, which is why both
        // counts are checked below.
        QVERIFY(!f.closer);
        QCOMPARE(f.closes, closed ? 1 : 0);
        QCOMPARE(f.finishes, 1);
        QCOMPARE(f.scheduler.pendingCount(), 0);
        QVERIFY(!f.holdsEscape());
    }

    void escapeIsTakenOnlyWhileItWaits()
    {
        Fixture f(-1);
        // A full second with the button held: during the drag Escape still belongs to the other
        // programs.
        f.run(QStringLiteral("wait=1"));
        QVERIFY(!f.holdsEscape());
        f.run(QStringLiteral("release wait=0.1"));
        QVERIFY(f.holdsEscape());
        QVERIFY(f.closer->holdsEscape());
        // Pressed again, it keeps Escape; a second wait does not take it twice.
        f.run(QStringLiteral("inside press wait=0.5 release wait=0.5"));
        QCOMPARE(f.keys.grabbed.size(), 1);
        f.closer->stop();
        QVERIFY(!f.holdsEscape());
        QVERIFY(!f.closer->isRunning());
        // Stopping a closer that has already stopped must change nothing.
        f.closer->stop();
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    void escapeDoesNothingOnceSomethingArrived()
    {
        Fixture f(-1);
        f.run(QStringLiteral("wait=0.25 release wait=0.1"));
        // The item arrives at 0.35, between two samples, so the closer has not noticed it when
        // Escape is pressed. It must look at the shelf again at that moment, or the key would
        // close a shelf that is no longer empty.
        f.shelf.addText(QStringLiteral("just pasted"));
        f.keys.press(HotKeyCode::escape, 0);
        // Delivers the key press without moving the clock. The next sample, at 0.4, falls in the
        // wait below and retires the closer.
        f.scheduler.runPending();
        QCOMPARE(f.closes, 0);
        f.run(QStringLiteral("wait=0.1"));
        QCOMPARE(f.finishes, 1);
        QCOMPARE(f.closes, 0);
    }

    void itSamplesEveryTenthOfASecond()
    {
        Fixture f(0.6);
        // Right after creation the only task waiting is the sampling itself.
        QCOMPARE(f.scheduler.pendingCount(), 1);
        // At 0.09 no sample has been taken yet, so the release is still unknown; the last
        // hundredth reaches the first sample, which sees it and takes Escape.
        f.run(QStringLiteral("release wait=0.09"));
        QVERIFY(!f.holdsEscape());
        f.run(QStringLiteral("wait=0.01"));
        QVERIFY(f.holdsEscape());
    }
};

QTEST_GUILESS_MAIN(TestEmptyShelfCloser)
#include "tst_emptyshelfcloser.moc"
