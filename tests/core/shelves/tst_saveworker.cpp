/*
 * Checks that jobs posted to a SaveWorker run in order on a single other thread, and that a newly
 * posted job replaces one still waiting. Semaphores hold a job at a known point, so the expected
 * order does not depend on timing.
 */
#include "core/shelves/saveworker.h"

#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

// What the jobs did, in the order they did it, and on which threads.
struct Journal
{
    // One lock covers both lists, so the same index in each belongs to the same job.
    void note(const QString& name)
    {
        const std::lock_guard lock(mutex);
        names.append(name);
        threads.append(QThread::currentThread());
    }

    std::mutex mutex;
    QStringList names;
    QList<QThread*> threads;
};

} // namespace

class TestSaveWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsRunInOrderOnOneOtherThreadAndTheNewestWaitingOneWins()
    {
        Journal journal;
        QSemaphore started;
        QSemaphore release;
        {
            SaveWorker worker;
            worker.post([&] {
                started.release();
                release.acquire();
                journal.note(QStringLiteral("first"));
            });
            // Without this the first job might itself still be waiting, and the next post would
            // replace it.
            started.acquire();
            worker.post([&] { journal.note(QStringLiteral("replaced")); });
            worker.post([&] { journal.note(QStringLiteral("newest")); });
            release.release();
            worker.wait();
            QCOMPARE(journal.names, (QStringList{QStringLiteral("first"), QStringLiteral("newest")}));
            worker.post([&] { journal.note(QStringLiteral("after a wait")); });
            worker.wait();
        }
        QCOMPARE(journal.names.size(), 3);
        QVERIFY(journal.threads.first() != QThread::currentThread());
        QCOMPARE(journal.threads.count(journal.threads.first()), 3);
    }

    void waitReturnsOnlyOnceTheRunningJobIsDone()
    {
        SaveWorker worker;
        QSemaphore release;
        // The flag has no lock of its own; the test reads it only after wait() has returned.
        bool done = false;
        worker.post([&] {
            release.acquire();
            // The yields stretch the job, so a wait() that returned too early would probably find
            // done still false.
            for (int i = 0; i < 1000; ++i)
                QThread::yieldCurrentThread();
            done = true;
        });
        release.release();
        worker.wait();
        QVERIFY(done);
    }

    void theJobStillWaitingRunsBeforeTheWorkerIsGone()
    {
        Journal journal;
        QSemaphore started;
        QSemaphore release;
        auto worker = std::make_unique<SaveWorker>();
        worker->post([&] {
            started.release();
            release.acquire();
            journal.note(QStringLiteral("running"));
        });
        started.acquire();
        worker->post([&] { journal.note(QStringLiteral("waiting")); });
        release.release();
        // Destruction has to finish both jobs before it returns, as the journal is read straight
        // afterwards.
        worker.reset();
        QCOMPARE(journal.names, (QStringList{QStringLiteral("running"), QStringLiteral("waiting")}));
    }
};

QTEST_GUILESS_MAIN(TestSaveWorker)
#include "tst_saveworker.moc"
