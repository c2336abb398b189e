#include "core/actions/jobs.h"
#include "files.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

Q_DECLARE_METATYPE(Job::Outcome)

namespace {

// A gate the work waits at until the test opens it, so that the test decides when the work moves on.
class Gate
{
public:
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

} // namespace

class TestJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Shown only once it ran for half a second, progress at most every 0.2 s and in order, and an
    // end on the main thread that carries the outcome the work gave.
    void showsProgressAndEnds_data()
    {
        QTest::addColumn<Job::Outcome>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::newRow("done") << Job::Outcome::Done << QString();
        QTest::newRow("failed") << Job::Outcome::Failed << QStringLiteral("No space left on device");
        QTest::newRow("cancelled") << Job::Outcome::Cancelled << QString();
    }

    void showsProgressAndEnds()
    {
        QFETCH(Job::Outcome, outcome);
        QFETCH(QString, reason);
        VirtualScheduler scheduler;
        Jobs jobs(scheduler);
        const QObject owner;
        Gate steps[4];
        std::atomic<int> reached = 0;
        std::optional<Job::Ending> ended;
        QThread* endedOn = nullptr;
        Job* job = jobs.start(
            &owner, QStringLiteral("Copying 3 items…"),
            [&](JobControl& control) {
                for (Gate& step : steps) {
                    step.pass();
                    if (control.isCancelled())
                        return Job::Ending{Job::Outcome::Cancelled, {}};
                    // The total once known, here with the first piece.
                    control.setTotal(30);
                    if (reached < 3)
                        control.advance(10);
                    ++reached;
                }
                return Job::Ending{outcome, reason};
            },
            [&](const Job::Ending& ending) {
                ended = ending;
                endedOn = QThread::currentThread();
            });
        QList<std::pair<qint64, qint64>> reports;
        connect(job, &Job::progressed, this, [&] { reports.append({job->done(), job->total()}); });
        QCOMPARE(jobs.of(&owner), QList<Job*>{job});

        scheduler.advance(0.4);
        QVERIFY(!job->shown());
        for (int i = 0; i < 3; ++i) {
            steps[i].open();
            QTRY_COMPARE(reached.load(), i + 1);
            // Two steps in one interval make one report.
            scheduler.advance(0.1);
            scheduler.advance(0.1);
        }
        QVERIFY(job->shown());
        if (outcome == Job::Outcome::Cancelled)
            jobs.cancel(&owner);
        steps[3].open();
        QTRY_VERIFY(ended.has_value());
        QCOMPARE(endedOn, QThread::currentThread());
        QCOMPARE(ended->outcome, outcome);
        QCOMPARE(ended->reason, reason);
        QCOMPARE(reports, (QList<std::pair<qint64, qint64>>{{10, 30}, {20, 30}, {30, 30}}));
        QVERIFY(jobs.of(&owner).isEmpty());
    }

    void quickWorkIsNeverShown()
    {
        VirtualScheduler scheduler;
        Jobs jobs(scheduler);
        const QObject owner;
        bool ended = false;
        int shown = 0;
        connect(&jobs, &Jobs::changed, this, [&] {
            for (Job* job : jobs.of(&owner))
                shown += job->shown();
        });
        jobs.start(
            &owner, QStringLiteral("Zipping 1 item…"), [](JobControl&) { return Job::Ending{}; },
            [&](const Job::Ending&) { ended = true; });
        QTRY_VERIFY(ended);
        scheduler.advance(1);
        QCOMPARE(shown, 0);
    }

    // Work that cannot be stopped runs untitled and never offers a stop button.
    void anUntitledJobIsNeverShown()
    {
        VirtualScheduler scheduler;
        Jobs jobs(scheduler);
        const QObject owner;
        Gate release;
        bool ended = false;
        Job* job = jobs.start(
            &owner, QString(),
            [&](JobControl&) {
                release.pass();
                return Job::Ending{};
            },
            [&](const Job::Ending&) { ended = true; });
        scheduler.advance(2);
        QVERIFY(!job->shown());
        release.open();
        QTRY_VERIFY(ended);
    }

    // Quit stops every job, waits a bounded time, delivers the ends of those that stopped, and
    // removes what the others were writing.
    void stopAllWaitsABoundedTime()
    {
        QTemporaryDir root;
        const QString stubborn = root.filePath(QStringLiteral("stubborn"));
        const QString obliging = root.filePath(QStringLiteral("obliging"));
        writeFile(stubborn + QStringLiteral("/part"), "partial");
        writeFile(obliging + QStringLiteral("/part"), "partial");
        VirtualScheduler scheduler;
        Jobs jobs(scheduler);
        const QObject owner;
        Gate release;
        std::atomic<bool> abandoned = false;
        QStringList ends;
        jobs.start(
            &owner, QStringLiteral("a"),
            [&](JobControl& control) {
                while (!control.isCancelled())
                    QThread::msleep(1);
                return Job::Ending{Job::Outcome::Cancelled, {}};
            },
            [&](const Job::Ending&) { ends.append(QStringLiteral("obliging")); }, {obliging});
        jobs.start(
            &owner, QStringLiteral("b"),
            [&](JobControl&) {
                release.pass();
                return Job::Ending{};
            },
            [&](const Job::Ending&) { ends.append(QStringLiteral("stubborn")); }, {stubborn},
            [&] { abandoned = true; });
        QCOMPARE(jobs.claimed(), (QStringList{obliging, stubborn}));
        jobs.stopAll(0.3);
        QCOMPARE(ends, QStringList{QStringLiteral("obliging")});
        QVERIFY(abandoned);
        QVERIFY(!QFileInfo::exists(stubborn));
        // A job that stopped in time removes its own partial output; nobody else does.
        QVERIFY(QFileInfo::exists(obliging));
        release.open();
        QTRY_COMPARE(ends, (QStringList{QStringLiteral("obliging"), QStringLiteral("stubborn")}));
    }
};

QTEST_GUILESS_MAIN(TestJob)
#include "tst_job.moc"
