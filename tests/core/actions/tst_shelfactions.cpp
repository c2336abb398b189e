/*
 * Runs ShelfActions and DrawerModel drops on real files, threads and shell commands, while the
 * clock, clipboard, workspace and dialogs are fakes that a test can steer or read. init() gives
 * each test and data row empty folders and fresh objects, and build() then wires the actions to
 * them. A test puts items on the shelf or passes them directly, starts an action and, where work
 * goes on in the background, runs the event loop until a status, a job's end or a file shows up.
 * It then compares the message, the shelf and the folders on disk. Actions that announce
 * themselves, as with “Moving…”, have to be waited past that first message before the final one
 * can be read.
 */
#include "core/actions/itemfiles.h"
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/drawer/drawermodel.h"
#include "core/shelves/shelf.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "filemode.h"
#include "files.h"
#include "filesizelimit.h"
#include "inlinefoldersource.h"
#include "markingtranslator.h"
#include "memorysettingsstore.h"
#include "recordingdialogs.h"
#include "shelfitems.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The listing is sorted by name and takes in hidden files and, through QDir::System, broken links,
// so that a leftover of that sort also fails a comparison.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                  QDir::Name);
}

// `unzip` with `arguments` and the archive; its output lines.
QStringList unzip(const QStringList& arguments, const QString& archive)
{
    // Runs in the foreground and blocks until unzip is done or waitForFinished() gives up. The
    // archive goes last, after the options.
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments + QStringList{archive});
    process.waitForFinished();
    // A failure comes back as one line in angle brackets with unzip's own error text, so that the
    // comparison in the test fails and prints the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {QStringLiteral("<unzip failed: ") + QString::fromUtf8(process.readAllStandardError()) + u'>'};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// `bytes` bytes that deflate cannot shrink, quickly made.
QByteArray noise(qsizetype bytes)
{
    // The buffer starts out uninitialized and is filled as 32-bit words, so `bytes` has to be a
    // multiple of 4 for the fill to reach the end: 1 << 20 bytes are 262144 words. The fixed seed
    // gives the same data on each run.
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    return data;
}

// Every file below `folder` whose name ends in `suffix`, relative to it.
QStringList filesEndingIn(const QString& folder, const QString& suffix)
{
    // Paths come in the order the iterator finds them. A folder that does not exist gives an empty
    // list, which the callers take as "nothing left over".
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The suffix is compared with the path as text, not as an extension: "part" matches a file
        // named `part` as well as one ending in `.part`.
        const QString path = it.next();
        if (path.endsWith(suffix))
            found.append(QDir(folder).relativeFilePath(path));
    }
    return found;
}

} // namespace

// One object serves all the tests, so whatever init() does not reset carries over from one test or
// row to the next.
class TestShelfActions : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object. init() empties `source`, `Inbox` and `support` below it;
    // other names, such as `pid` and `started`, stay until a test removes them.
    QTemporaryDir m_root;
    QString m_source;
    QString m_inbox;
    // Objects are declared after the ones they are built from: the clipboard, shelf and jobs after
    // the scheduler, the actions last. Members are destroyed in reverse, so users go before what
    // they use.
    std::unique_ptr<VirtualScheduler> m_scheduler;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<FakePasteboard> m_clipboard;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<Shelf> m_shelf;
    std::unique_ptr<Jobs> m_jobs;
    std::unique_ptr<ShelfActions> m_actions;
    // Clipboard change counts that the actions reported as their own copies.
    QList<qint64> m_ownCopies;
    // One entry for each call of the recording runner: the program followed by its arguments.
    QList<QStringList> m_runs;
    // What the recording runner prints for a device listing, one device a line as "id name". Empty
    // means that no device is reachable.
    QString m_devices;
    // The thread of the latest recorded run, null until there is one.
    QThread* m_runThread = nullptr;

    QString in(const QString& folder, const QString& name) const { return folder + u'/' + name; }

    // The actions on the fakes, with the given runner (or one that records and answers with
    // m_devices) and the real thread pool.
    void build(ShelfActions::Runner run = {})
    {
        // An empty std::function counts as false, so build() without an argument installs the
        // recorder. It reports exit code 0 for any program, and only a call with --list-available
        // gets output.
        if (!run) {
            run = [this](const QString& program, const QStringList& arguments) {
                m_runThread = QThread::currentThread();
                m_runs.append(QStringList{program} + arguments);
                const bool listing = arguments.contains(QStringLiteral("--list-available"));
                return ProcessResult{0, listing ? m_devices : QString()};
            };
        }
        // Replaces the actions from init() when a test calls build() again with its own runner.
        // The callbacks capture `this`, and the services are the members as they stand now, so
        // those must exist before this runs.
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Services{*m_paths,
                                   *m_workspace,
                                   *m_clipboard,
                                   *m_dialogs,
                                   *m_jobs,
                                   [this](qint64 count) { m_ownCopies.append(count); },
                                   std::move(run),
                                   {}});
    }

    // Waits for the background work to report, which it always does with a status.
    QString waitForStatus()
    {
        // qWaitFor() runs the event loop, through which results from the background arrive. This
        // suits actions whose first status is their last; after move() or zip() it would return
        // “Moving…” or “Zipping…” at once, so those tests wait for the message to change. After 10
        // s the marker text makes the comparison fail readably.
        if (!QTest::qWaitFor([this] { return m_shelf->status().has_value(); }, 10000))
            return QStringLiteral("<no status>");
        return *m_shelf->status();
    }

    QStringList shelfLines() const
    {
        QStringList lines;
        for (const ShelfItem& item : m_shelf->items())
            lines.append(describe(item, m_root.path()));
        return lines;
    }

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row.
    void init()
    {
        m_source = m_root.filePath(QStringLiteral("source"));
        m_inbox = m_root.filePath(QStringLiteral("Inbox"));
        // Removing before creating clears what the previous row left, including half-written files
        // that would upset the folder listings.
        QDir(m_source).removeRecursively();
        QDir(m_inbox).removeRecursively();
        QDir(m_root.filePath(QStringLiteral("support"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_source));
        QVERIFY(QDir().mkpath(m_inbox));
        // The old actions and jobs have to go before the scheduler they were built on is replaced;
        // assigning a new scheduler destroys the old one on the spot.
        m_actions.reset();
        m_jobs.reset();
        m_scheduler = std::make_unique<VirtualScheduler>();
        m_jobs = std::make_unique<Jobs>(*m_scheduler);
        m_paths = std::make_unique<AppPaths>(m_root.filePath(QStringLiteral("support")));
        m_workspace = std::make_unique<FakeWorkspace>();
        m_clipboard = std::make_unique<FakePasteboard>(*m_scheduler);
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_shelf = std::make_unique<Shelf>(*m_scheduler, *m_paths);
        m_ownCopies.clear();
        m_runs.clear();
        m_devices.clear();
        m_runThread = nullptr;
        // Comes last, since it hands out the members set above.
        build();
    }

    // Every long action as a job: it ends done, failed or stopped half-way, on the main thread, with
    // its message, the right items, the source whole and no partial output anywhere; its progress
    // goes forward and, when done, ends at its total.
    void jobsEndCleanly_data()
    {
        // `kind` picks the action, `ending` how the test drives it, `message` is the final status
        // and `items` the file names on the shelf afterwards. The ending "deaf" is a stop too,
        // with a command that ignores SIGTERM.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("items");
        const QStringList none;
        const QStringList source{QStringLiteral("a.bin")};
        QTest::newRow("zip done") << "zip"
                                  << "done"
                                  << "Created a.zip" << (source + QStringList{QStringLiteral("a.zip")});
        QTest::newRow("zip failed") << "zip"
                                    << "failed"
                                    << "Zip failed" << source;
        QTest::newRow("zip cancelled") << "zip"
                                       << "cancelled"
                                       << "Zip stopped" << source;
        QTest::newRow("copy done") << "copy"
                                   << "done"
                                   << "Copied 1 item to Inbox" << source;
        QTest::newRow("copy failed") << "copy"
                                     << "failed"
                                     << "Copied 0 items to Inbox" << source;
        // A stopped copy still tells how many items arrived whole, here none, and adds that it was
        // stopped.
        QTest::newRow("copy cancelled") << "copy"
                                        << "cancelled"
                                        << "Copied 0 items to Inbox. Stopped" << source;
        // The shelf is empty after a move, while the other successful kinds keep the source item.
        QTest::newRow("move done") << "move"
                                   << "done"
                                   << "Moved 1 to Inbox" << none;
        QTest::newRow("move failed") << "move"
                                     << "failed"
                                     << "Couldn’t move 1" << source;
        QTest::newRow("move cancelled") << "move"
                                        << "cancelled"
                                        << "Stopped" << source;
        // The image rows are written with a.bin like the others; the test renames it, so this
        // expects a.png twice: the source and the new image of the same name.
        QTest::newRow("image done") << "image"
                                    << "done"
                                    << "Created 1 image" << (source + QStringList{QStringLiteral("a.png")});
        QTest::newRow("image failed") << "image"
                                      << "failed"
                                      << "Image processing failed" << source;
        QTest::newRow("image cancelled") << "image"
                                         << "cancelled"
                                         << "Image processing stopped" << source;
        // The command copies its input into the output folder, so the shelf ends with two items
        // called a.bin.
        QTest::newRow("custom action done") << "custom"
                                            << "done"
                                            << "“N” finished (1 new)" << (source + source);
        // What a failing command had made by then still comes onto the shelf: `x` is touched
        // before the exit with code 3.
        QTest::newRow("custom action failed")
            << "custom"
            << "failed"
            << "“N” failed (exit 3)" << (source + QStringList{QStringLiteral("x")});
        QTest::newRow("custom action cancelled") << "custom"
                                                 << "cancelled"
                                                 << "“N” stopped" << source;
        QTest::newRow("custom action deaf to SIGTERM cancelled") << "custom"
                                                                 << "deaf"
                                                                 << "“N” stopped" << source;
        QTest::newRow("drawer drop done") << "drawer"
                                          << "done"
                                          << "Copied 1 to Inbox" << source;
        QTest::newRow("drawer drop failed") << "drawer"
                                            << "failed"
                                            << "Couldn’t copy 1" << source;
        QTest::newRow("drawer drop cancelled") << "drawer"
                                               << "cancelled"
                                               << "Stopped" << source;
    }

    void jobsEndCleanly()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ending);
        QFETCH(QString, message);
        QFETCH(QStringList, items);
        const bool done = ending == QLatin1String("done");
        const bool stopped = ending == QLatin1String("cancelled") || ending == QLatin1String("deaf");
        // Long enough to be stopped half-way, small enough to finish at once otherwise.
        const QByteArray bytes = noise(stopped ? (64 << 20) : (1 << 20));
        // The image kind takes its source under a .png name; the rest use plain noise.
        const QString a =
            in(m_source, kind == QLatin1String("image") ? QStringLiteral("a.png") : QStringLiteral("a.bin"));
        if (kind == QLatin1String("image")) {
            if (ending == QLatin1String("failed")) {
                // Text under an image's name makes the processing fail while the file itself can
                // be read.
                writeFile(a, "no image");
            } else {
                // For a stop the image has 36 million pixels at 4 bytes each, 144 MB to work
                // through; otherwise it has 1200 pixels and is done quickly.
                QImage image(stopped ? 6000 : 40, stopped ? 6000 : 30, QImage::Format_RGB32);
                image.fill(Qt::darkCyan);
                QVERIFY(image.save(a));
            }
            // Brings the table's names in line with the source: {a.bin, a.png} becomes {a.png,
            // a.png}, and {a.bin} becomes {a.png}.
            items.replaceInStrings(QStringLiteral("a.bin"), QStringLiteral("a.png"));
        } else {
            writeFile(a, bytes);
        }
        // Read back from disk and not taken from `bytes`, because an image's content is whatever
        // save() encoded.
        const QByteArray original = readFile(a);
        m_shelf->setItems({fileItem(a)});
        // The target for copy, move and drawer. A stopped or failing move replaces it below.
        QUrl folder = QUrl::fromLocalFile(m_inbox);
        std::unique_ptr<QTemporaryDir> elsewhere;
        if (kind == QLatin1String("move") && stopped) {
            // A rename cannot be stopped half-way; a copy to another file system can.
            elsewhere = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/lumbrel-test-XXXXXX"));
            // Different st_dev values mean different file systems. isValid() is asked first, so a
            // machine without /dev/shm skips the row instead of failing it.
            struct stat here = {}, there = {};
            if (!elsewhere->isValid() || ::stat(QFile::encodeName(m_inbox).constData(), &here) != 0 ||
                ::stat(QFile::encodeName(elsewhere->path()).constData(), &there) != 0 ||
                here.st_dev == there.st_dev)
                QSKIP("no second file system on this machine");
            // Named Inbox here too, and made afresh in a temporary folder that goes away with
            // `elsewhere` at the end of the row.
            folder = QUrl::fromLocalFile(elsewhere->path() + QStringLiteral("/Inbox"));
            QVERIFY(QDir().mkpath(folder.toLocalFile()));
        }
        // The parent folder `missing` is not created, so there is nowhere to move to.
        if (kind == QLatin1String("move") && ending == QLatin1String("failed"))
            folder = QUrl::fromLocalFile(m_root.filePath(QStringLiteral("missing/Inbox")));
        // Both files lie directly in m_root, which init() does not empty. A mark left by an
        // earlier row would end the wait for the command before it had started.
        const QString pidFile = m_root.filePath(QStringLiteral("pid"));
        QFile::remove(pidFile);
        const QString mark = m_root.filePath(QStringLiteral("started"));
        QFile::remove(mark);

        // Declared before the drawer, which is given these settings, so that they outlive it.
        MemorySettingsStore settings;
        std::unique_ptr<DrawerModel> drawer;
        // Jobs are looked up and cancelled by owner: the shelf for the actions, the drawer model
        // for a drop.
        const QObject* owner = m_shelf.get();
        // The limit is set after the source was written, or the source itself would run into it.
        // Zip and copy both have to write 1 MiB of noise that does not shrink, well past 64 KiB,
        // and so fail part-way with some output already made.
        std::optional<FileSizeLimit> full;
        if (ending == QLatin1String("failed") &&
            (kind == QLatin1String("zip") || kind == QLatin1String("copy")))
            full.emplace(64 * 1024);
        if (kind == QLatin1String("zip")) {
            m_actions->zip(m_shelf->items(), *m_shelf);
        } else if (kind == QLatin1String("copy")) {
            m_actions->copy(m_shelf->items(), folder, *m_shelf);
        } else if (kind == QLatin1String("move")) {
            m_actions->move(m_shelf->items(), folder, *m_shelf);
        } else if (kind == QLatin1String("image")) {
            m_actions->processImages(m_shelf->items(), ImageProcessing::Type::Png, std::nullopt, *m_shelf);
        } else if (kind == QLatin1String("custom")) {
            // The item's path reaches the shell as a positional parameter, and LUMBRIN_OUT names
            // the folder whose files end up on the shelf. The quotes keep paths with spaces in one
            // piece.
            QString command = QStringLiteral("cp \"$@\" \"$LUMBRIN_OUT\"");
            if (ending == QLatin1String("failed"))
                command = QStringLiteral("touch \"$LUMBRIN_OUT/x\"; exit 3");
            // %1 is the pid file and %2 the mark. The shell writes its pid first, then touches
            // `part` and only then the mark, so once the mark exists the pid can be read and there
            // is partial output to clean up. The ordinary variant sleeps in the background and
            // waits, so that the group has a second process to be stopped as well.
            if (stopped)
                // Deaf: TERM ignored by the shell and by the sleep it becomes or waits for.
                command =
                    (ending == QLatin1String("deaf")
                         ? QStringLiteral(
                               "trap '' TERM; echo $$ > '%1'; touch \"$LUMBRIN_OUT/part\" '%2'; sleep 30")
                         : QStringLiteral(
                               "echo $$ > '%1'; touch \"$LUMBRIN_OUT/part\" '%2'; sleep 30 & wait"))
                        .arg(pidFile, mark);
            // The name N is the one quoted in the expected messages.
            m_actions->run({QUuid::createUuid(), QStringLiteral("N"), command}, m_shelf->items(), *m_shelf);
        } else {
            // The drawer is given the same Jobs as the actions, so the checks below find its drop
            // in the same way.
            drawer = std::make_unique<DrawerModel>(
                folder, DrawerModel::Services{*m_scheduler, settings, *m_paths, m_jobs.get()},
                std::make_unique<InlineFolderSource>());
            owner = drawer.get();
            // The folder disappears after the model was built on it and before the drop, which
            // makes the copy fail.
            if (ending == QLatin1String("failed"))
                QVERIFY(QDir(m_inbox).removeRecursively());
            // With false the file is copied, not moved: the source is compared with the original
            // further down.
            drawer->take({QUrl::fromLocalFile(a)}, false);
        }
        // No event loop has run since the start, so the job has to be registered by the call
        // itself, not by a later event.
        const QList<Job*> started = m_jobs->of(owner);
        QCOMPARE(started.size(), 1);
        // A QPointer turns null if the job is deleted when it ends; the wait below takes null as
        // ended.
        QPointer<Job> job = started.first();
        QList<std::pair<qint64, qint64>> progress;
        connect(job, &Job::progressed, this, [&] { progress.append({job->done(), job->total()}); });
        // A command is stopped only once its mark shows that it runs and has made partial output.
        // The other kinds are cancelled straight after their start.
        if (stopped) {
            if (kind == QLatin1String("custom"))
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 10000);
            m_jobs->cancel(owner);
        }
        // The clock moves on while the work runs, so that its progress is told.
        QVERIFY(QTest::qWaitFor(
            [&] {
                m_scheduler->advance(Job::kProgressInterval);
                return !job || !job->running();
            },
            20000));
        // Lifted before the checks, so that the limit no longer applies to anything written from
        // here on.
        full.reset();
        // A drop reports on the drawer's own status, the actions on the shelf's.
        const std::optional<QString> status = drawer ? drawer->status() : m_shelf->status();
        QCOMPARE(status.value_or(QStringLiteral("<none>")), message);

        // Names are compared without their folders, since generated files lie in folders of their
        // own.
        QStringList names;
        for (const ShelfItem& item : m_shelf->items())
            names.append(QFileInfo(item.content.url.toLocalFile()).fileName());
        QCOMPARE(names, items);
        // The source is whole unless it was moved; nothing partial is left anywhere.
        if (kind == QLatin1String("move") && done)
            QCOMPARE(readFile(in(m_inbox, QStringLiteral("a.bin"))), original);
        else
            QCOMPARE(readFile(a), original);
        // Hidden files count, so a partial copy under a dotted name would show up too. A folder
        // that does not exist, as in the failed move and the failed drop, counts as empty.
        const QStringList inbox =
            folder.isLocalFile() && QFileInfo::exists(folder.toLocalFile())
                ? QDir(folder.toLocalFile()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                : QStringList();
        // Zip, image and command results stay in the support folder, so the Inbox has to be empty
        // for them even when they succeed.
        const bool delivered = done && kind != QLatin1String("zip") && kind != QLatin1String("image") &&
                               kind != QLatin1String("custom");
        QCOMPARE(inbox, delivered ? QStringList{QStringLiteral("a.bin")} : QStringList());
        const QString generated = m_paths->generated();
        // `part` is the file that the stopped commands touch in their output folder. The failed
        // command's `x` matches neither suffix and may stay.
        if (!done) {
            QCOMPARE(filesEndingIn(generated, QStringLiteral(".zip")), QStringList());
            QCOMPARE(filesEndingIn(generated, QStringLiteral("part")), QStringList());
        }
        // The source a.png lies in another folder, so a hit here would be output of the stopped
        // job.
        if (stopped && kind == QLatin1String("image"))
            QCOMPARE(filesEndingIn(generated, QStringLiteral(".png")), QStringList());
        // The whole process group of a stopped command is gone.
        if (stopped && kind == QLatin1String("custom")) {
            // toLongLong() gives 0 for an unreadable file, and kill() with 0 would address the
            // test's own group, hence the check for a positive number. Signal 0 sends nothing and
            // only asks whether the group -shell still has members; the call fails once the last
            // one is gone, which can take a moment.
            const qint64 shell = readFile(pidFile).trimmed().toLongLong();
            QVERIFY(shell > 0);
            QTRY_VERIFY(::kill(pid_t(-shell), 0) != 0);
        }
        // Starts at the second report, so none or one passes. Equal neighbours are allowed, a step
        // back is not.
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i].first >= progress[i - 1].first);
        // A quick job may end without a single report, so an empty list is no failure.
        if (done && !progress.isEmpty())
            QCOMPARE(progress.last().first, progress.last().second);
    }

    // What leaves the shelf for the user's folders: a file as cp -p copies it, a text's or a link's
    // file as a new document under the user's umask, while the one kept in the support folder stays
    // owner-only.
    void copiesOutOfTheShelfLookLikeDocuments_data()
    {
        // `work` picks the action, `text` a text item instead of a file, and `mode` is the octal
        // mode expected on the copy.
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("copy of a file keeps its bits and time") << "copy" << false << "a.txt" << 0640;
        QTest::newRow("drawer drop of a file keeps its bits and time")
            << "drawer" << false << "a.txt" << 0640;
        // A new document starts from 0666, and the umask 002 takes the write bit from others:
        // 0664. The files above keep the 0640 of their source instead.
        QTest::newRow("copy of a text") << "copy" << true << "Text.txt" << 0664;
        QTest::newRow("move of a text") << "move" << true << "Text.txt" << 0664;
        QTest::newRow("drawer drop of a text") << "drawer" << true << "Text.txt" << 0664;
    }

    void copiesOutOfTheShelfLookLikeDocuments()
    {
        QFETCH(QString, work);
        QFETCH(bool, text);
        QFETCH(QString, name);
        QFETCH(int, mode);
        // 002 tells the cases apart: the common 022 would give 0644, and a copy that took over the
        // kept file's mode would be 0600.
        const ScopedUmask mask(002);
        const QString a = in(m_source, QStringLiteral("a.txt"));
        writeFile(a, "a");
        // These three bits are 0640, set explicitly so that the source's mode does not depend on
        // the umask.
        QVERIFY(QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // The first entry is the access time, the second the modification time. A moment in 2001
        // cannot be mistaken for the time of the copy. Set after the writing, which would
        // otherwise bring the time up to date again.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(a).constData(), times, 0) == 0);
        const ShelfItem item = text ? textItem(QStringLiteral("hello")) : fileItem(a);
        m_shelf->setItems({item});
        MemorySettingsStore settings;
        std::unique_ptr<DrawerModel> drawer;
        if (work == QLatin1String("copy")) {
            m_actions->copy({item}, QUrl::fromLocalFile(m_inbox), *m_shelf);
        } else if (work == QLatin1String("move")) {
            m_actions->move({item}, QUrl::fromLocalFile(m_inbox), *m_shelf);
        } else {
            drawer = std::make_unique<DrawerModel>(
                QUrl::fromLocalFile(m_inbox),
                DrawerModel::Services{*m_scheduler, settings, *m_paths, m_jobs.get()},
                std::make_unique<InlineFolderSource>());
            // A drop takes URLs, so the item is first turned into a file; for a text that is a
            // file in the support folder.
            drawer->take(ItemFiles::fileUrls({item}, *m_paths), false);
        }
        // Waits on the jobs and not on a status, because a drop does not report on the shelf.
        QVERIFY(QTest::qWaitFor([&] { return m_jobs->isEmpty(); }, 10000));
        const QString target = in(m_inbox, name);
        QCOMPARE(readFile(target), text ? QByteArray("hello") : QByteArray("a"));
        QCOMPARE(modeOf(target), mode);
        struct stat info = {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
        if (!text)
            QCOMPARE(qint64(info.st_mtim.tv_sec), qint64(1000000000));
        // Texts have a kept file here. A plain file item may have none, and then the loop checks
        // nothing. The names are relative, so the folder goes in front again.
        for (const QString& kept : filesEndingIn(m_paths->generated(), QStringLiteral(".txt")))
            QCOMPARE(modeOf(m_paths->generated() + u'/' + kept), 0600);
    }

    // At quit a command that ignores SIGTERM is not waited for past the bound: its whole group is
    // killed and its output folder goes.
    void quitKillsACommandThatWillNotStop()
    {
        const QString a = in(m_source, QStringLiteral("a.txt"));
        writeFile(a, "a");
        const QString pidFile = m_root.filePath(QStringLiteral("pid"));
        const QString mark = m_root.filePath(QStringLiteral("started"));
        QFile::remove(pidFile);
        QFile::remove(mark);
        // The same steps as in the deaf row of jobsEndCleanly(): pid, partial output, mark, and
        // then a sleep that ignores SIGTERM.
        m_actions->run(
            {QUuid::createUuid(), QStringLiteral("N"),
             QStringLiteral("trap '' TERM; echo $$ > '%1'; touch \"$LUMBRIN_OUT/part\" '%2'; sleep 30")
                 .arg(pidFile, mark)},
            {fileItem(a)}, *m_shelf);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 10000);
        // The trailing newline shows that echo has written the number in full.
        QVERIFY(QTest::qWaitFor([&] { return readFile(pidFile).endsWith('\n'); }));
        const qint64 shell = readFile(pidFile).trimmed().toLongLong();
        QVERIFY(shell > 0);
        QElapsedTimer waited;
        waited.start();
        // The call may block for 0.3 s. It is measured in real time, with room up to 1.5 s for a
        // slow machine.
        m_jobs->stopAll(0.3);
        // The bound, not the grace between SIGTERM and SIGKILL; abandoned, the job reports nothing.
        QVERIFY(waited.elapsed() < 1500);
        QCOMPARE(m_shelf->status(), std::optional<QString>(QStringLiteral("Running “N”…")));
        // One second is far below the command's sleep of 30, so the group can be gone only because
        // it was killed.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(-shell), 0) != 0, 1000);
        QCOMPARE(filesEndingIn(m_paths->generated(), QStringLiteral("part")), QStringList());
        // The item was passed straight to run() and never put on the shelf, so an empty shelf
        // shows that no output was added either.
        QCOMPARE(m_shelf->items().size(), 0);
    }

    void copyCountsItemsAndKeepsTheShelf()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        // One item of each sort: a file, a text, a file that is already in the target folder, and
        // a file that does not exist. The first three are copied and counted; the last is left out
        // without a word.
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     textItem(QStringLiteral("hello")),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt"))),
                                     fileItem(in(m_source, QStringLiteral("gone.txt")))};
        m_shelf->setItems(items);
        m_actions->copy(items, QUrl::fromLocalFile(m_inbox), *m_shelf);
        QCOMPARE(waitForStatus(), QStringLiteral("Copied 3 items to Inbox"));
        // here.txt is copied next to itself under a numbered name. The order is that of
        // QDir::Name: capitals before small letters, and a space before a dot.
        QCOMPARE(entriesOf(m_inbox), (QStringList{QStringLiteral("Text.txt"), QStringLiteral("a.txt"),
                                                  QStringLiteral("here 2.txt"), QStringLiteral("here.txt")}));
        QCOMPARE(readFile(in(m_inbox, QStringLiteral("Text.txt"))), QByteArray("hello"));
        QCOMPARE(m_shelf->items(), items);
    }

    void copyOfOneAndOfNone_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << true << QStringLiteral("Copied 1 item to Inbox");
        // The file is not written in this row, and init() has emptied the folder, so the item
        // points at nothing.
        QTest::newRow("none, still said") << false << QStringLiteral("Copied 0 items to Inbox");
    }

    void copyOfOneAndOfNone()
    {
        QFETCH(bool, present);
        QFETCH(QString, expected);
        if (present)
            writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        m_actions->copy({fileItem(in(m_source, QStringLiteral("a.txt")))}, QUrl::fromLocalFile(m_inbox),
                        *m_shelf);
        QCOMPARE(waitForStatus(), expected);
    }

    void moveTakesTheMovedItemsOff()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        writeFile(in(m_inbox, QStringLiteral("Text.txt")), "taken");
        // The four outcomes of a move: moved, moved under a free name because Text.txt is taken,
        // already in the target folder, and failed because the file is gone.
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     textItem(QStringLiteral("note")),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt"))),
                                     fileItem(in(m_source, QStringLiteral("gone.txt")))};
        m_shelf->setItems(items);
        m_actions->move(items, QUrl::fromLocalFile(m_inbox), *m_shelf);
        // The first message is set by the call itself, before any event is handled.
        QCOMPARE(*m_shelf->status(), QStringLiteral("Moving…"));
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Moving…"); }, 10000));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Moved 2 to Inbox. 1 already there. Couldn’t move 1"));
        // Only what was moved leaves the shelf; the item already in place and the one that failed
        // stay, in their order.
        QCOMPARE(m_shelf->items(), (QList<ShelfItem>{items[2], items[3]}));
        QCOMPARE(readFile(in(m_inbox, QStringLiteral("Text 2.txt"))), QByteArray("note"));
        QVERIFY(!QFileInfo::exists(in(m_source, QStringLiteral("a.txt"))));
    }

    void nothingToMoveOrZipSaysNothing()
    {
        m_actions->move({}, QUrl::fromLocalFile(m_inbox), *m_shelf);
        m_actions->zip({}, *m_shelf);
        m_actions->copyToClipboard({}, *m_shelf);
        // Work under way announces itself within the call, so a status that is still empty here
        // shows that nothing was started.
        QVERIFY(!m_shelf->status());
        QCOMPARE(m_clipboard->changeCount(), 0);
    }

    void chosenFolders_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("copy here") << false << true << QStringLiteral("Copy to Folder")
                                   << QStringLiteral("Copy Here");
        QTest::newRow("move here") << true << true << QStringLiteral("Move to Folder")
                                   << QStringLiteral("Move Here");
        QTest::newRow("cancelled") << true << false << QStringLiteral("Move to Folder")
                                   << QStringLiteral("Move Here");
    }

    void chosenFolders()
    {
        QFETCH(bool, move);
        QFETCH(bool, confirmed);
        QFETCH(QString, title);
        QFETCH(QString, confirm);
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt")))};
        m_shelf->setItems(items);
        // Leaving `folder` unset makes the dialog answer as if it was cancelled.
        if (confirmed)
            m_dialogs->folder = m_inbox;
        if (move)
            m_actions->moveToChosenFolder(items, *m_shelf);
        else
            m_actions->copyToChosenFolder(items, *m_shelf);
        // The dialog's texts are checked before the branch, since a cancelled dialog was shown as
        // well. Comparing whole lists also proves that it was shown once.
        QCOMPARE(m_dialogs->folderTitles, QStringList{title});
        QCOMPARE(m_dialogs->folderConfirms, QStringList{confirm});
        if (!confirmed) {
            QVERIFY(!m_shelf->status());
            QCOMPARE(entriesOf(m_inbox), QStringList());
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return QFileInfo::exists(in(m_inbox, QStringLiteral("a.txt"))); },
                                10000));
        // Copying leaves the source where it was, moving takes it away.
        QCOMPARE(QFileInfo::exists(in(m_source, QStringLiteral("a.txt"))), !move);
    }

    void rename_data()
    {
        // `answer` is what the dialog returns, with nullopt for a cancelled one. An empty `name`
        // marks the rows in which the shelf must not change, and `refusal` is the status expected
        // then.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("trimmed") << std::optional<QString>(QStringLiteral("  Final.pdf \n"))
                                 << QStringLiteral("Final.pdf") << QString();
        QTest::newRow("a slash") << std::optional<QString>(QStringLiteral("a/b.pdf")) << QString()
                                 << QStringLiteral("Not renamed: a name can’t contain “/”");
        // The spaces are trimmed before the check, so this counts as an empty name.
        QTest::newRow("only spaces") << std::optional<QString>(QStringLiteral("   ")) << QString()
                                     << QStringLiteral("Not renamed: the name is empty");
        QTest::newRow("dot") << std::optional<QString>(QStringLiteral(".")) << QString()
                             << QStringLiteral("Not renamed: “.” is not a file name");
        QTest::newRow("dot dot") << std::optional<QString>(QStringLiteral("..")) << QString()
                                 << QStringLiteral("Not renamed: “..” is not a file name");
        // The null character is joined in as a QChar, which makes a name of three characters and
        // not one that ends after the a.
        QTest::newRow("a NUL") << std::optional<QString>(QStringLiteral("a") + QChar(u'\0') +
                                                         QStringLiteral("b"))
                               << QString()
                               << QStringLiteral("Not renamed: a name can’t contain a null character");
        // Cancelling is not refused but passed over: no change and no message.
        QTest::newRow("cancelled") << std::optional<QString>() << QString() << QString();
    }

    void rename()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        writeFile(in(m_source, QStringLiteral("draft.pdf")), "pdf");
        // The file comes second, so that the test can tell whether the copy takes the same place
        // on the shelf.
        const QList<ShelfItem> items{textItem(QStringLiteral("before")),
                                     fileItem(in(m_source, QStringLiteral("draft.pdf")))};
        m_shelf->setItems(items);
        m_dialogs->answer = answer;
        m_actions->rename(items[1], *m_shelf);
        QCOMPARE(m_dialogs->questions.size(), 1);
        const Dialogs::TextQuestion& question = m_dialogs->questions.first();
        QCOMPARE(question.message, QStringLiteral("Rename"));
        QCOMPARE(question.informative,
                 QStringLiteral(
                     "A renamed copy replaces this item on the shelf. The original file is untouched."));
        QCOMPARE(question.text, QStringLiteral("draft.pdf"));
        QCOMPARE(question.accept, QStringLiteral("Rename"));
        if (name.isEmpty()) {
            // Gives events already queued a chance to change the shelf before the test states that
            // it did not change.
            QCoreApplication::processEvents();
            QCOMPARE(m_shelf->items(), items);
            // No status reads as an empty string here, which matches the empty refusal of the
            // cancelled row.
            QCOMPARE(m_shelf->status().value_or(QString()), refusal);
            return;
        }
        // A successful rename sets no status, so the changed shelf is the sign that it is done.
        QVERIFY(QTest::qWaitFor([&] { return m_shelf->items() != items; }, 10000));
        const ShelfItem renamed = m_shelf->items().at(1);
        QCOMPARE(renamed.content.url.fileName(), name);
        // The copy is a new item with an id of its own, not the old one with another URL.
        QVERIFY(renamed.id != items[1].id);
        // The slash keeps a sibling folder whose name merely begins the same way from passing.
        QVERIFY(renamed.content.url.toLocalFile().startsWith(m_paths->generated() + u'/'));
        QCOMPARE(readFile(renamed.content.url.toLocalFile()), QByteArray("pdf"));
        QCOMPARE(readFile(in(m_source, QStringLiteral("draft.pdf"))), QByteArray("pdf"));
        QVERIFY(!m_shelf->status());
    }

    void renameOfAVanishedFileSaysWhy()
    {
        const ShelfItem gone = fileItem(in(m_source, QStringLiteral("gone.pdf")));
        m_shelf->setItems({gone});
        m_dialogs->answer = QStringLiteral("new.pdf");
        m_actions->rename(gone, *m_shelf);
        // Only the start is compared; the reason that follows is free to vary.
        QVERIFY2(waitForStatus().startsWith(QStringLiteral("Rename failed: ")),
                 qPrintable(*m_shelf->status()));
        QCOMPARE(m_shelf->items(), QList<ShelfItem>{gone});
    }

    void renameToANameTooLongSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("300 letters") << QString(300, u'a') << true;
        // The limit counts UTF-8 bytes, not characters: ä takes two, so 128 letters make 256
        // bytes, one too many, while 255 plain letters just fit.
        QTest::newRow("128 two-byte letters: 256 bytes") << QString(128, u'\u00e4') << true;
        QTest::newRow("255 letters, the most there is room for") << QString(255, u'a') << false;
    }

    void renameToANameTooLongSaysSo()
    {
        QFETCH(QString, name);
        QFETCH(bool, tooLong);
        writeFile(in(m_source, QStringLiteral("draft.pdf")), "pdf");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("draft.pdf")))};
        m_shelf->setItems(items);
        m_dialogs->answer = name;
        m_actions->rename(items[0], *m_shelf);
        if (tooLong) {
            // Read without waiting, so the length has to be refused within the call, before any
            // background work.
            QVERIFY(m_shelf->status());
            QCOMPARE(*m_shelf->status(),
                     QStringLiteral("Rename failed: the name is too long (at most 255 bytes)"));
            QCOMPARE(m_shelf->items(), items);
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return m_shelf->items() != items; }, 10000));
        QCOMPARE(m_shelf->items().first().content.url.fileName(), name);
    }

    void renameAsksNothingForTextsAndLinks()
    {
        // Texts and links have no file name to change, so not even the question is asked.
        m_actions->rename(textItem(QStringLiteral("t")), *m_shelf);
        m_actions->rename(linkItem(QStringLiteral("https://e.org/")), *m_shelf);
        QCOMPARE(m_dialogs->questions.size(), 0);
    }

    void clipboardOffersFilesToFileManagers()
    {
        // These paths need not exist, since copying to the clipboard hands over names and not
        // contents.
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a b.pdf")),
                                     textItem(QStringLiteral("two\nlines")),
                                     linkItem(QStringLiteral("https://e.org/x"))};
        m_actions->copyToClipboard(items, *m_shelf);
        const QMimeData& data = m_clipboard->current();
        // The URL list holds the file and the link; the text is offered as plain text only.
        QCOMPARE(data.urls(), (QList<QUrl>{items[0].content.url, items[2].content.url}));
        // The first line names the operation, and the files follow as percent-encoded URLs. The
        // link is left out, as a file manager could not paste it.
        QCOMPARE(data.data(QStringLiteral("x-special/gnome-copied-files")),
                 QByteArray("copy\nfile:///d/a%20b.pdf"));
        // As text, files are given by plain path, without encoding, and the items are joined by
        // line breaks.
        QCOMPARE(data.text(), QStringLiteral("/d/a b.pdf\ntwo\nlines\nhttps://e.org/x"));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Copied 3 items"));
        // The history is told the count of this copy, so that it leaves it out.
        QCOMPARE(m_ownCopies, QList<qint64>{m_clipboard->changeCount()});
        // With a text alone, neither file format may be offered, or a file manager would see an
        // empty list of files to paste.
        m_actions->copyToClipboard({items[1]}, *m_shelf);
        QCOMPARE(*m_shelf->status(), QStringLiteral("Copied 1 item"));
        QVERIFY(!m_clipboard->current().hasFormat(QStringLiteral("x-special/gnome-copied-files")));
        QVERIFY(!m_clipboard->current().hasUrls());
    }

    void zipNamesAndEntries_data()
    {
        // `files` are paths below the source folder, of which a leading "<" marks one that is not
        // created. `entries` is what the archive must list, in this order.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QStringList>("entries");
        // A single item lends the archive its name, with the ending replaced: Photo.jpg gives
        // Photo.zip. Several items give Archive.zip.
        QTest::newRow("one photo") << QStringList{QStringLiteral("Photo.jpg")} << false
                                   << QStringLiteral("Photo.zip") << QStringList{QStringLiteral("Photo.jpg")};
        QTest::newRow("one text") << QStringList() << true << QStringLiteral("Text.zip")
                                  << QStringList{QStringLiteral("Text.txt")};
        // Two items may share a name while archive entries may not, so the second becomes "a
        // 2.txt".
        QTest::newRow("two of one name")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("other/a.txt")} << false
            << QStringLiteral("Archive.zip")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("a 2.txt")};
        // Folders have entries of their own, ending in a slash, and their contents follow sorted
        // by name. The text comes last because it is the last item.
        QTest::newRow("a folder with a link and a name in UTF-8")
            << QStringList{QStringLiteral("Café/ünï.txt"), QStringLiteral("Café/sub/x.png")} << true
            << QStringLiteral("Archive.zip")
            << QStringList{QStringLiteral("Café/"),        QStringLiteral("Café/link"),
                           QStringLiteral("Café/sub/"),    QStringLiteral("Café/sub/x.png"),
                           QStringLiteral("Café/ünï.txt"), QStringLiteral("Text.txt")};
        // The name goes by the two items asked for, not by the one that was found: Archive.zip,
        // not a.zip.
        QTest::newRow("a vanished item is left out")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("<gone>.txt")} << false
            << QStringLiteral("Archive.zip") << QStringList{QStringLiteral("a.txt")};
    }

    void zipNamesAndEntries()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, withText);
        QFETCH(QString, archive);
        QFETCH(QStringList, entries);
        QList<ShelfItem> items;
        QSet<QString> tops;
        for (const QString& file : files) {
            if (!file.startsWith(u'<'))
                writeFile(in(m_source, file), QByteArray(2000, 'x'));
            // An item is the topmost folder of a path, so the two files in Café make one item.
            // Paths below `other/` are kept whole, so that the file itself becomes the item and
            // meets the other a.txt.
            const QString top = file.startsWith(QLatin1String("other/")) ? file : file.section(u'/', 0, 0);
            if (!tops.contains(top))
                items.append(fileItem(in(m_source, top)));
            tops.insert(top);
        }
        if (QFileInfo(in(m_source, QStringLiteral("Café"))).isDir())
            QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), in(m_source, QStringLiteral("Café/link"))));
        if (withText)
            items.append(textItem(QStringLiteral("hello")));
        m_actions->zip(items, *m_shelf);
        QCOMPARE(*m_shelf->status(), QStringLiteral("Zipping…"));
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Zipping…"); }, 10000));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Created ") + archive);
        // The items were not put on the shelf, so the archive is the one thing there.
        QCOMPARE(m_shelf->items().size(), 1);
        const QString path = m_shelf->items().first().content.url.toLocalFile();
        QCOMPARE(QFileInfo(path).fileName(), archive);
        // The archive has a folder of its own, with nothing partial left beside it.
        QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{archive});
        // -Z1 prints bare entry names in archive order, so the comparison covers the order as
        // well.
        QStringList listed = unzip({QStringLiteral("-Z1")}, path);
        QCOMPARE(listed, entries);
        QVERIFY(
            unzip({QStringLiteral("-tq")}, path).join(u'\n').contains(QLatin1String("No errors detected")));
        // Already-compressed files are stored, the rest deflated where that gains (a few bytes of
        // text do not shrink); links stay links.
        for (const QString& line : unzip({QStringLiteral("-Zs")}, path)) {
            // The fourth column of unzip's short listing is the uncompressed size, and runs of
            // spaces count as one separator. The 2000-byte files exceed 100 and must be deflated;
            // the text "hello" with its 5 bytes is not checked. The .png and .jpg files hold the
            // same repeated letter, which would deflate well, so being stored shows that the name
            // decides. Lines with other endings are passed over.
            const qint64 size = line.section(u' ', 3, 3, QString::SectionSkipEmpty).toLongLong();
            if (line.endsWith(QLatin1String(".png")) || line.endsWith(QLatin1String(".jpg")))
                QVERIFY2(line.contains(QLatin1String(" stor ")), qPrintable(line));
            else if (line.endsWith(QLatin1String(".txt")) && size > 100)
                QVERIFY2(line.contains(QLatin1String(" def")), qPrintable(line));
            else if (line.endsWith(QLatin1String("/link")))
                QVERIFY2(line.startsWith(u'l'), qPrintable(line));
        }
    }

    void zipThatCannotBeWrittenFails()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        // The folder for generated files cannot be made below a plain file.
        writeFile(m_root.filePath(QStringLiteral("blocker")), "x");
        const AppPaths blocked(m_root.filePath(QStringLiteral("blocker/support")));
        // Made by hand because build() takes m_paths. Zipping starts no program and leaves the
        // clipboard alone, so those callbacks can be empty.
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Services{blocked, *m_workspace, *m_clipboard, *m_dialogs, *m_jobs, {}, {}, {}});
        m_actions->zip({fileItem(in(m_source, QStringLiteral("a.txt")))}, *m_shelf);
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Zipping…"); }, 10000));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Zip failed"));
        QVERIFY(m_shelf->items().isEmpty());
    }

    void sendGoesToTheFirstReachableDevice()
    {
        // Each line is an id, a space and a name that may hold spaces itself. The first device is
        // the one expected below.
        m_devices = QStringLiteral("abc123 Pixel 7\ndef456 Tablet\n");
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a.pdf")),
                                     linkItem(QStringLiteral("https://e.org/")),
                                     textItem(QStringLiteral("hi"))};
        m_actions->send(items, *m_shelf);
        // Three runs: the listing, one call for the file and the link together, and one for the
        // text, which needs another option.
        QVERIFY(QTest::qWaitFor([this] { return m_runs.size() == 3; }, 10000));
        const QString program = QStringLiteral("kdeconnect-cli");
        QCOMPARE(m_runs, (QList<QStringList>{
                             {program, QStringLiteral("--list-available"), QStringLiteral("--id-name-only")},
                             {program, QStringLiteral("--device"), QStringLiteral("abc123"),
                              QStringLiteral("--share"), QStringLiteral("/d/a.pdf"),
                              QStringLiteral("--share"), QStringLiteral("https://e.org/")},
                             {program, QStringLiteral("--device"), QStringLiteral("abc123"),
                              QStringLiteral("--share-text"), QStringLiteral("hi")}}));
        // The runner may block on a program, so it must not be called on the main thread.
        QVERIFY(m_runThread != QThread::currentThread());
        // Lets a message that was already queued arrive, so that the silence after a successful
        // send is real.
        QCoreApplication::processEvents();
        QVERIFY(!m_shelf->status());
    }

    void statusMessagesAreTranslated_data()
    {
        // In the expected texts the marks « and » enclose each piece that went through
        // translation. The joining full stop is a piece of its own, and text without marks would
        // be a message that was put together untranslated.
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("expected");
        QTest::newRow("copied to the clipboard") << "clipboard"
                                                 << "«Copied 2 items»";
        QTest::newRow("copied into a folder") << "copy"
                                              << "«Copied 1 item to Inbox»";
        QTest::newRow("moved in part") << "move"
                                       << "«Moved 1 to Inbox»«. »«1 already there»";
        QTest::newRow("not sent")
            << "send"
            << "«Sending is unavailable for these items»«. »«Install KDE Connect and pair "
               "a phone to send files»";
    }

    void statusMessagesAreTranslated()
    {
        QFETCH(QString, work);
        QFETCH(QString, expected);
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        // The second file already lies in the Inbox, which gives the move a message of two parts.
        // The copy takes just the first file, for the singular.
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt")))};
        m_shelf->setItems(items);
        const QUrl inbox = QUrl::fromLocalFile(m_inbox);
        // In place before the action starts, since messages are put together while it runs, and
        // kept until the end of the test.
        const MarkingTranslator translator;
        // init() left m_devices empty, so the send finds no device and ends with the advice.
        if (work == QLatin1String("clipboard"))
            m_actions->copyToClipboard(items, *m_shelf);
        else if (work == QLatin1String("copy"))
            m_actions->copy({items[0]}, inbox, *m_shelf);
        else if (work == QLatin1String("move"))
            m_actions->move(items, inbox, *m_shelf);
        else
            m_actions->send(items, *m_shelf);
        // A message of work under way ends in an ellipsis; the one it ends with does not.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_shelf->status() && !m_shelf->status()->endsWith(QStringLiteral("…»")); },
            10000));
        QCOMPARE(*m_shelf->status(), expected);
    }

    void theUnavailableMessage()
    {
        // The recorder answers the listing with nothing, as if no phone was paired or in reach.
        m_actions->send({fileItem(QStringLiteral("/d/a.pdf"))}, *m_shelf);
        // Without a reachable device the message says what is missing.
        QCOMPARE(waitForStatus(), QStringLiteral("Sending is unavailable for these items. Install KDE "
                                                 "Connect and pair a phone to send files"));
        m_actions->send({}, *m_shelf);
        // The one run is the listing made for the first send.
        QCOMPARE(m_runs.size(), 1);
    }

    void sharesThroughTheProgramsOnThePath()
    {
        // Stand-ins for xdg-email and kdeconnect-cli that write down how they were called.
        QTemporaryDir bin;
        const QString log = bin.filePath(QStringLiteral("calls"));
        // Each call adds one line, the program's name and its arguments set apart by "|", as in
        // "kdeconnect-cli|--device|dev1". The group is redirected as a whole, so the line lands in
        // the log together. The listing's answer is printed after it, to the output that the
        // actions read.
        const QByteArray script =
            "#!/bin/sh\n{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; "
            "echo; } >> '" +
            log.toUtf8() +
            "'\n"
            "case \"$*\" in *--list-available*) echo 'dev1 My Phone';; esac\n";
        // The desktop's mailto handler, as xdg-mime names it: none at first.
        const QString handler = bin.filePath(QStringLiteral("handler"));
        writeFile(handler, "");
        // Answers the one query for the mailto handler and nothing else. It does not write to the
        // log, so its calls are missing from the lines counted below.
        const QByteArray mime = "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/mailto' ] && cat '" +
                                handler.toUtf8() + "'\n";
        // Two programs share a script, which tells them apart by the name it was called under.
        for (const auto& [name, body] : {std::pair{QStringLiteral("xdg-email"), script},
                                         std::pair{QStringLiteral("kdeconnect-cli"), script},
                                         std::pair{QStringLiteral("xdg-mime"), mime}}) {
            writeFile(bin.filePath(name), body);
            // Without the execute bit, the search along PATH would pass over the script.
            QVERIFY(QFile::setPermissions(bin.filePath(name),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // The folder goes in front, so that these scripts win over installed programs. The old
        // path stays behind it, because the scripts themselves need tools such as basename and
        // cat.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        // The real runner takes the recorder's place here, so that programs are found and started
        // through PATH.
        build(&ShelfActions::runProcessFor);
        QList<ShelfActions::Sender> found;
        bool answered = false;
        // Clears the flag first, so that a second search waits for its own answer and does not
        // pass on the earlier one. It returns false if no answer comes within 10 s.
        const auto find = [&] {
            answered = false;
            m_actions->findSenders(this, [&](const QList<ShelfActions::Sender>& senders) {
                found = senders;
                answered = true;
            });
            return QTest::qWaitFor([&] { return answered; }, 10000);
        };
        // xdg-email without a mail program opens a browser or nothing: no Email then.
        QVERIFY(find());
        QCOMPARE(found, (QList<ShelfActions::Sender>{{ShelfActions::Sender::Kind::Device,
                                                      QStringLiteral("dev1"), QStringLiteral("My Phone")}}));
        writeFile(handler, "thunderbird.desktop\n");
        // Emptied after the first search, so that the counts below begin with the second one.
        writeFile(log, "");
        QVERIFY(find());
        QCOMPARE(found, (QList<ShelfActions::Sender>{
                            {ShelfActions::Sender::Kind::Email, QString(), QStringLiteral("Email")},
                            {ShelfActions::Sender::Kind::Device, QStringLiteral("dev1"),
                             QStringLiteral("My Phone")}}));
        // The text stands between the two files, to show that the programs get the items sorted by
        // kind and not in shelf order.
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a b.pdf")), textItem(QStringLiteral("hi")),
                                     fileItem(QStringLiteral("/d/c.png"))};
        m_actions->share(items, found[0], *m_shelf);
        // Two lines: the listing of the second search and the mail. Waiting for them before the
        // next action keeps the order of the log fixed.
        QVERIFY(QTest::qWaitFor([&] { return readFile(log).count('\n') == 2; }, 10000));
        m_actions->send(items, *m_shelf);
        // Sending adds three more lines: a fresh listing, the files and the text.
        QVERIFY(QTest::qWaitFor([&] { return readFile(log).count('\n') == 5; }, 10000));
        // Put back before the comparisons below, since a failing one leaves the function at once.
        qputenv("PATH", path);
        QCOMPARE(
            QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("kdeconnect-cli|--list-available|--id-name-only"),
                         QStringLiteral("xdg-email|--body|hi|--attach|/d/a b.pdf|--attach|/d/c.png"),
                         QStringLiteral("kdeconnect-cli|--list-available|--id-name-only"),
                         QStringLiteral("kdeconnect-cli|--device|dev1|--share|/d/a b.pdf|--share|/d/c.png"),
                         QStringLiteral("kdeconnect-cli|--device|dev1|--share-text|hi")}));
        QVERIFY(!m_shelf->status());
    }

    void openAndReveal()
    {
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a.pdf")), textItem(QStringLiteral("t")),
                                     linkItem(QStringLiteral("https://e.org/")),
                                     fileItem(QStringLiteral("/d/b"))};
        // Files and links are opened in shelf order; a text has nothing to open and is passed
        // over.
        m_actions->open(items);
        QCOMPARE(m_workspace->opened,
                 (QList<QUrl>{items[0].content.url, items[2].content.url, items[3].content.url}));
        // Revealing is for files alone, as a link has no place in a folder.
        m_actions->reveal(items);
        QCOMPARE(m_workspace->revealed, (QList<QUrl>{items[0].content.url, items[3].content.url}));
        m_actions->reveal({items[1], items[2]});
        // Still the two from before: without a file among the items, the workspace is not called.
        QCOMPARE(m_workspace->revealed.size(), 2);
    }
};

// An application without a display is enough: the waits need its event loop, and QImage works
// without a window system.
QTEST_GUILESS_MAIN(TestShelfActions)
#include "tst_shelfactions.moc"
