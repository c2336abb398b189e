/*
 * Checks that tasks tied to an owner object behave alike on the virtual clock and on the Qt event
 * loop: they do not run once the owner is gone, they may destroy the owner themselves, and they
 * leave no connection on it afterwards. Fixture picks the scheduler by name, start() covers
 * one-shot and repeating tasks alike, and settle() lets due tasks run. addRows() gives the first
 * three tests all four combinations; the last test uses the virtual clock alone.
 */
#include "platform/qt/qtscheduler.h"
#include "virtualscheduler.h"

#include <QtTest>

#include <memory>

namespace {

// An owner that tells how many watch its end.
class Owner final : public QObject
{
public:
    // receivers() is protected in QObject, which is why a subclass is needed. It counts the
    // connections to destroyed(), so each watch that a scheduler sets up adds one.
    int watchers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

// The same tasks on the virtual clock and on the Qt event loop.
struct Fixture
{
    explicit Fixture(const QString& kind)
    {
        if (kind == QLatin1String("qt"))
            scheduler = std::make_unique<QtScheduler>();
        else
            scheduler = std::make_unique<VirtualScheduler>();
    }

    Scheduler::TaskId start(bool repeating, const QObject* context, Scheduler::Task task) const
    {
        return repeating ? scheduler->every(0, 0, context, std::move(task))
                         : scheduler->after(0, context, std::move(task));
    }

    /// Runs what is due now, and on the event loop until a task posted last has run.
    bool settle() const
    {
        if (auto* clock = dynamic_cast<VirtualScheduler*>(scheduler.get())) {
            clock->runPending();
            return true;
        }
        bool settled = false;
        // The marker is posted after the test's own tasks, and waiting for it keeps the event loop
        // turning. If it never runs, qWaitFor() times out and returns false, which the callers
        // check with QVERIFY.
        scheduler->after(0, [&settled] { settled = true; });
        return QTest::qWaitFor([&settled] { return settled; });
    }

    std::unique_ptr<Scheduler> scheduler;
};

void addRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("repeating");
    QTest::newRow("once, virtual clock") << "virtual" << false;
    QTest::newRow("repeating, virtual clock") << "virtual" << true;
    QTest::newRow("once, event loop") << "qt" << false;
    QTest::newRow("repeating, event loop") << "qt" << true;
}

} // namespace

class TestScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTaskDiesWithItsOwner_data() { addRows(); }
    void aTaskDiesWithItsOwner()
    {
        QFETCH(QString, kind);
        QFETCH(bool, repeating);
        const Fixture f(kind);
        Owner kept;
        auto gone = std::make_unique<Owner>();
        int keptRuns = 0;
        int goneRuns = 0;
        f.start(repeating, &kept, [&keptRuns] { ++keptRuns; });
        f.start(repeating, gone.get(), [&goneRuns] { ++goneRuns; });
        // The owner goes before anything had a chance to run, so its counter must stay at 0. The
        // other counter is only checked for at least 1, as a repeating task may run more than
        // once.
        gone.reset();
        QVERIFY(f.settle());
        QVERIFY(keptRuns >= 1);
        QCOMPARE(goneRuns, 0);
    }

    void anOwnerMayGoInItsOwnTask_data() { addRows(); }
    void anOwnerMayGoInItsOwnTask()
    {
        QFETCH(QString, kind);
        QFETCH(bool, repeating);
        const Fixture f(kind);
        auto owner = std::make_unique<Owner>();
        int runs = 0;
        f.start(repeating, owner.get(), [&] {
            ++runs;
            owner.reset();
        });
        QVERIFY(f.settle());
        // The second round gives a repeating task another chance to run. The count must stay at 1,
        // since its owner went during the first run.
        QVERIFY(f.settle());
        QCOMPARE(runs, 1);
    }

    // An owner that schedules all day (a debounced save) must not collect a watch per task.
    void anOwnerIsWatchedOnlyWhileItsTasksWait_data() { addRows(); }
    void anOwnerIsWatchedOnlyWhileItsTasksWait()
    {
        QFETCH(QString, kind);
        QFETCH(bool, repeating);
        const Fixture f(kind);
        Owner owner;
        const Scheduler::TaskId cancelled = f.start(repeating, &owner, [] {});
        const Scheduler::TaskId ran = f.start(repeating, &owner, [] {});
        QCOMPARE(owner.watchers(), 2);
        f.scheduler->cancel(cancelled);
        QCOMPARE(owner.watchers(), 1);
        QVERIFY(f.settle());
        // For a repeating task this is what ends the watch. A one-shot task has already run and
        // lost its watch, so here cancel() gets the id of a finished task and must leave the count
        // at 0.
        f.scheduler->cancel(ran);
        QCOMPARE(owner.watchers(), 0);
    }

    void anOwnerMayOutliveItsScheduler()
    {
        Owner owner;
        auto scheduler = std::make_unique<VirtualScheduler>();
        scheduler->every(1, 0, &owner, [] {});
        // The task is still waiting at this point. A connection left behind would have the owner's
        // end reach for a scheduler that no longer exists.
        scheduler.reset();
        QCOMPARE(owner.watchers(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
