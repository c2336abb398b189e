/*
 * Checks that a ThreadedFolderSource reads away from the calling thread and that a folder which
 * doesn't answer blocks neither another read nor the source's destruction. sourceFor() gives the
 * source a factory for ObservedReader, which notes its thread, may wait at a gate, and counts its
 * own end. The tests watch the signals through QSignalSpy and the threads through the shared
 * Readers. Readers must outlive every reader, since each holds a reference to it.
 */
#include "core/drawer/threadedfoldersource.h"
#include "files.h"
#include "platform/qt/inotifyfolderwatch.h"

#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// What the readers of one test saw: the threads they read on, how many are gone, and a gate the
// readers of paths named "hung" wait at until the test opens it, as a share that stopped answering.
struct Readers
{
    // One entry per read, so a thread may appear twice. The pointers are only compared, as a
    // thread may have ended by then.
    QList<QThread*> threads;
    QMutex mutex;
    std::atomic<int> destroyed = 0;
    // Starts without permits, so acquire() blocks; each release() lets one reader go.
    QSemaphore gate;
};

class ObservedReader final : public FolderReader
{
public:
    ObservedReader(Readers& readers, std::unique_ptr<FolderWatch> watch)
        : FolderReader(std::move(watch)), m_readers(readers)
    {
    }
    ~ObservedReader() override { ++m_readers.destroyed; }

    FolderReading read(const QString& path, bool list) override
    {
        {
            // The lock ends with this block, before the gate. Held while waiting there, it would
            // stop the other reader and the test's own count.
            const QMutexLocker lock(&m_readers.mutex);
            m_readers.threads.append(QThread::currentThread());
        }
        if (path.endsWith(u"hung"_s))
            m_readers.gate.acquire();
        return FolderReader::read(path, list);
    }

private:
    Readers& m_readers;
};

std::unique_ptr<ThreadedFolderSource> sourceFor(Readers& readers, bool watched = false)
{
    // The watch is made inside the factory, so each reader owns one of its own.
    return std::make_unique<ThreadedFolderSource>([&readers, watched] {
        return std::make_unique<ObservedReader>(readers,
                                                watched ? std::make_unique<InotifyFolderWatch>() : nullptr);
    });
}

} // namespace

class TestThreadedFolderSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnAThreadOfItsOwnAndReportsChanges()
    {
        QTemporaryDir root;
        writeFile(root.path() + u"/a"_s, "x");
        Readers readers;
        const auto source = sourceFor(readers, true);
        // Both spies are connected before read(), so no early signal is missed.
        QSignalSpy answered(source.get(), &FolderSource::answered);
        QSignalSpy changed(source.get(), &FolderSource::changed);
        source->read(root.path(), true);
        QVERIFY(answered.wait());
        const auto reading = answered.first().first().value<FolderReading>();
        QCOMPARE(reading.path, root.path());
        QVERIFY(reading.entries);
        QCOMPARE(reading.entries->size(), 1);
        QVERIFY(reading.watched);
        QCOMPARE(readers.threads.size(), 1);
        QVERIFY(readers.threads.first() != QThread::currentThread());

        // Written only after the answer said that the folder is watched; an earlier change could
        // go unnoticed.
        writeFile(root.path() + u"/b"_s, "x");
        QVERIFY(changed.wait());
    }

    void aHungFolderHoldsUpNeitherAnotherFolderNorTheEnd()
    {
        QTemporaryDir root;
        const QString hung = root.path() + u"/hung"_s;
        const QString other = root.path() + u"/other"_s;
        QVERIFY(QDir().mkpath(hung));
        QVERIFY(QDir().mkpath(other));
        Readers readers;
        auto source = sourceFor(readers);
        QSignalSpy answered(source.get(), &FolderSource::answered);
        // Counts distinct threads, under the same lock the readers take when they add themselves.
        const auto threads = [&readers] {
            const QMutexLocker lock(&readers.mutex);
            return QSet<QThread*>(readers.threads.begin(), readers.threads.end()).size();
        };
        source->read(hung, true);
        // Makes sure that the hung read has begun before the second folder is asked for.
        QTRY_COMPARE(threads(), 1);
        source->read(other, true);
        QVERIFY(answered.wait());
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.first().first().value<FolderReading>().path, other);
        QCOMPARE(threads(), 2);

        // Gone while one of its threads hangs: it returns at once; the thread that answered ends, the
        // hung one once let go.
        source.reset();
        QTRY_COMPARE(readers.destroyed.load(), 1);
        QCOMPARE(readers.destroyed.load(), 1);
        // The single permit frees the one reader still waiting. The wait for the count to reach 2
        // also keeps `readers` alive until that thread has finished with it.
        readers.gate.release();
        QTRY_COMPARE(readers.destroyed.load(), 2);
    }
};

QTEST_GUILESS_MAIN(TestThreadedFolderSource)
#include "tst_threadedfoldersource.moc"
