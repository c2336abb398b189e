/*
 * Copies and moves real files in temporary folders and checks the counts, the summary text and
 * what is left on both sides. FileTransfer takes lists of URLs and reports a Result, while
 * FileCopy is called directly where one path and its error text matter. Failures are brought about
 * with a file size limit, folder permissions, FIFOs and a control that stops or interferes during
 * the copy. Moves between file systems need a second one and are skipped without it. Limits and
 * permissions are put back before results are compared, because a failed check leaves the test at
 * once.
 */
#include "core/actions/filecopy.h"
#include "core/actions/filetransfer.h"
#include "core/actions/jobcontrol.h"
#include "filemode.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets a Result be stored in a QVariant, which the data table of the summary test needs.
Q_DECLARE_METATYPE(FileTransfer::Result)

namespace {

QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

// Uses lstat, so a link gives its own inode and not that of its target. Returns 0 when the path
// cannot be read.
ino_t inodeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Files larger than `bytes` cannot be written for a scope, as on a full disk.
class FileSizeLimit final
{
public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit is set; the write
    // then fails with EFBIG instead. Only the soft limit is lowered, which lets the destructor
    // raise it again without privileges. Both settings hold for the whole process, so keep the
    // scope to the call under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes first: with the handler restored earlier, a write past the limit could still
    // end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the saved settings a second time, perhaps in the middle of a later
    // scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved = {};
    void (*m_handler)(int) = nullptr;
};

// A control that runs `onAdvance` with the bytes done so far, from the copying thread, and stops
// the work once `stopAt` bytes are done.
class ScriptedControl final : public JobControl
{
public:
    // May be left empty. It is called after `done` has grown, so it sees the bytes just reported.
    std::function<void(qint64)> onAdvance;
    // A negative value never stops the work.
    qint64 stopAt = -1;
    qint64 total = 0;
    qint64 done = 0;

    // The stop shows only after an advance has reached the mark. With stopAt = 1 the work starts,
    // since 0 < 1, and the first piece reported cancels it.
    bool isCancelled() const override { return stopAt >= 0 && done >= stopAt; }
    void setTotal(qint64 amount) override { total = amount; }
    void advance(qint64 amount) override
    {
        done += amount;
        if (onAdvance)
            onAdvance(done);
    }
};

// Sets the access and the modification time, to whole seconds, on a link itself and not on its
// target. A failing QVERIFY here marks the test as failed but returns only from this helper.
void setModified(const QString& path, qint64 seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

// Reads a link's own time, as setModified writes it, and returns -1 if the path cannot be read.
qint64 modified(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_mtim.tv_sec) : -1;
}

// Hidden and System are needed to see leftovers: temporary names start with a dot, and QDir omits
// FIFOs and broken links without System. The order by name lets tests compare whole lists.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

} // namespace

class TestFileTransfer : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run; init() empties the two folders inside it before each test.
    QTemporaryDir m_root;
    QString m_source;
    QString m_target;

    QString in(const QString& folder, const QString& name) const { return folder + u'/' + name; }

    // Another file system than the temporary folder's, where the machine has one.
    std::unique_ptr<QTemporaryDir> otherFileSystem()
    {
        // Null means that /dev/shm cannot be used or lies on the same device as m_root, and
        // callers then skip. The caller owns the folder, which is deleted with the pointer, so it
        // must be kept until the last check.
        auto other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/lumbrel-test-XXXXXX"));
        struct stat here = {}, there = {};
        if (!other->isValid() || ::stat(QFile::encodeName(m_root.path()).constData(), &here) != 0 ||
            ::stat(QFile::encodeName(other->path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            return nullptr;
        return other;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_source = m_root.filePath(QStringLiteral("source"));
        m_target = m_root.filePath(QStringLiteral("Inbox"));
        // Recreating both folders means that names such as "tree" are free again whatever the last
        // test left behind.
        QDir(m_source).removeRecursively();
        QDir(m_target).removeRecursively();
        QVERIFY(QDir().mkpath(m_source));
        QVERIFY(QDir().mkpath(m_target));
    }

    void summary_data()
    {
        QTest::addColumn<FileTransfer::Result>("result");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("expected");
        // These paths need not exist: the summary works from the number of URLs in the result.
        const QList<QUrl> three{url(QStringLiteral("/a")), url(QStringLiteral("/b")),
                                url(QStringLiteral("/c"))};
        QTest::newRow("copied") << FileTransfer::Result{three, 0, 0} << false
                                << QStringLiteral("Copied 3 to Inbox");
        // The numbers after the list are the failed ones and then those already there. The text
        // gives them the other way round, with failures last.
        QTest::newRow("moved, some there, some failed")
            << FileTransfer::Result{three.mid(0, 2), 1, 1} << true
            << QStringLiteral("Moved 2 to Inbox. 1 already there. Couldn’t move 1");
        // When all items were there already, no count is given.
        QTest::newRow("all already there")
            << FileTransfer::Result{{}, 0, 2} << true << QStringLiteral("Already in Inbox");
        QTest::newRow("already there and failed")
            << FileTransfer::Result{{}, 1, 1} << true << QStringLiteral("Already in Inbox. Couldn’t move 1");
        QTest::newRow("copies failed")
            << FileTransfer::Result{{}, 2, 0} << false << QStringLiteral("Couldn’t copy 2");
        // An empty result gives an empty text, not "Copied 0".
        QTest::newRow("nothing at all") << FileTransfer::Result{} << false << QString();
    }

    void summary()
    {
        QFETCH(FileTransfer::Result, result);
        QFETCH(bool, move);
        QFETCH(QString, expected);
        // The target ends in a slash, and the folder's name must still come out as "Inbox" and not
        // as an empty string.
        QCOMPARE(FileTransfer::summary(result, move, url(QStringLiteral("/home/u/Inbox/"))), expected);
    }

    void copiesFoldersWithTheirLinksAsLinks()
    {
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        writeFile(in(m_source, QStringLiteral("tree/deep/b.txt")), "b");
        // A copy that followed this link would pull a system folder into the target.
        QVERIFY(QFile::link(QStringLiteral("/etc"), in(m_source, QStringLiteral("tree/outside"))));
        QVERIFY(QFile::link(QStringLiteral("a.txt"), in(m_source, QStringLiteral("tree/near"))));
        // The name is taken by a file, so the folder has to go to "tree 2" and the file must stay
        // as it is.
        writeFile(in(m_target, QStringLiteral("tree")), "taken");
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("tree")))};
        const FileTransfer::Result result = FileTransfer::run(urls, url(m_target), false);
        // The result lists the source URLs, not the new paths, so the changed name does not appear
        // in it.
        QCOMPARE(result, (FileTransfer::Result{urls, 0, 0}));
        const QString copy = in(m_target, QStringLiteral("tree 2"));
        QCOMPARE(readFile(in(copy, QStringLiteral("deep/b.txt"))), QByteArray("b"));
        QCOMPARE(QFileInfo(in(copy, QStringLiteral("outside"))).symLinkTarget(), QStringLiteral("/etc"));
        QVERIFY(QFileInfo(in(copy, QStringLiteral("outside"))).isSymLink());
        // symLinkTarget() resolves a relative link against the folder it lies in. The answer
        // inside the copy shows that the link was kept relative and does not point back to the
        // source.
        QCOMPARE(QFile::symLinkTarget(in(copy, QStringLiteral("near"))), in(copy, QStringLiteral("a.txt")));
        QCOMPARE(readFile(in(m_target, QStringLiteral("tree"))), QByteArray("taken"));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }

    void aLinkOnTheShelfIsCopiedAsALink()
    {
        writeFile(in(m_source, QStringLiteral("real.txt")), "real");
        QVERIFY(
            QFile::link(in(m_source, QStringLiteral("real.txt")), in(m_source, QStringLiteral("pointer"))));
        // The last argument asks for a move: the link itself goes to the target, and the file it
        // points to stays in the source.
        const FileTransfer::Result result =
            FileTransfer::run({url(in(m_source, QStringLiteral("pointer")))}, url(m_target), true);
        QCOMPARE(result.done.size(), 1);
        QVERIFY(QFileInfo(in(m_target, QStringLiteral("pointer"))).isSymLink());
        QCOMPARE(readFile(in(m_source, QStringLiteral("real.txt"))), QByteArray("real"));
    }

    void movesWithinAFileSystemByRenaming()
    {
        writeFile(in(m_source, QStringLiteral("big.bin")), QByteArray(4096, 'x'));
        // Taken before the move, while the source still exists. A rename keeps the inode, whereas
        // a copy beside the original would have another one, so equal numbers prove that no bytes
        // were copied.
        const ino_t before = inodeOf(in(m_source, QStringLiteral("big.bin")));
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("big.bin")))};
        QCOMPARE(FileTransfer::run(urls, url(m_target), true), (FileTransfer::Result{urls, 0, 0}));
        QCOMPARE(inodeOf(in(m_target, QStringLiteral("big.bin"))), before);
        QVERIFY(!QFileInfo::exists(in(m_source, QStringLiteral("big.bin"))));
    }

    void countsWhatIsAlreadyThereVanishedOrIntoItself()
    {
        writeFile(in(m_target, QStringLiteral("here.txt")), "here");
        writeFile(in(m_source, QStringLiteral("outer/inner/x.txt")), "x");
        writeFile(in(m_source, QStringLiteral("ok.txt")), "ok");
        const QString inner = in(m_source, QStringLiteral("outer/inner"));
        // In order: already in the target, though spelled with "./", then missing, then a folder,
        // then a plain file.
        const QList<QUrl> urls{
            url(in(m_target, QStringLiteral("./here.txt"))), url(in(m_source, QStringLiteral("gone.txt"))),
            url(in(m_source, QStringLiteral("outer"))), url(in(m_source, QStringLiteral("ok.txt")))};
        // Into one of its own subfolders, and into the target itself.
        QCOMPARE(FileTransfer::run(urls.mid(2, 1), url(inner), true), (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(FileTransfer::run({url(m_target)}, url(m_target + QStringLiteral("/.")), true),
                 (FileTransfer::Result{{}, 1, 0}));
        // The four items split into two moved, one failed (gone.txt) and one already there
        // (here.txt).
        QCOMPARE(FileTransfer::run(urls, url(m_target), true), (FileTransfer::Result{urls.mid(2), 1, 1}));
        QCOMPARE(readFile(in(m_target, QStringLiteral("here.txt"))), QByteArray("here"));
        QCOMPARE(readFile(in(m_target, QStringLiteral("outer/inner/x.txt"))), QByteArray("x"));
        // A file already in its place must not be taken for a name clash and numbered.
        QVERIFY(!QFileInfo::exists(in(m_target, QStringLiteral("here 2.txt"))));
    }

    void aTargetThatIsGoneFailsEveryItem()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("a.txt")))};
        // The missing folder is not created; the item counts as failed and its source stays.
        QCOMPARE(FileTransfer::run(urls, url(m_root.filePath(QStringLiteral("nowhere"))), true),
                 (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("a.txt"))), QByteArray("a"));
    }

    void movesAcrossFileSystemsByCopyingFirst()
    {
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        QVERIFY(QFile::link(QStringLiteral("a.txt"), in(m_source, QStringLiteral("tree/link"))));
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("tree")))};
        // A rename cannot cross file systems, so the tree has to be copied and the source removed
        // afterwards.
        QCOMPARE(FileTransfer::run(urls, url(other->path()), true), (FileTransfer::Result{urls, 0, 0}));
        QCOMPARE(readFile(in(other->path(), QStringLiteral("tree/a.txt"))), QByteArray("a"));
        QVERIFY(QFileInfo(in(other->path(), QStringLiteral("tree/link"))).isSymLink());
        QVERIFY(!QFileInfo::exists(in(m_source, QStringLiteral("tree"))));
    }

    void aFullTargetLeavesTheSourceWhole()
    {
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        const QByteArray big(256 * 1024, 'z');
        writeFile(in(m_source, QStringLiteral("tree/small.txt")), "s");
        writeFile(in(m_source, QStringLiteral("tree/zbig.bin")), big);
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("tree")))};
        FileTransfer::Result result;
        {
            // At 64 KiB the small file fits and the one of 256 KiB does not, so the copy fails
            // inside the tree. The braces end the limit before the checks.
            const FileSizeLimit full(64 * 1024);
            result = FileTransfer::run(urls, url(other->path()), true);
        }
        // The folder given is the unit of counting: one failure, although one of its two files
        // would fit.
        QCOMPARE(result, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/zbig.bin"))), big);
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/small.txt"))), QByteArray("s"));
        // Nothing may stay in the target, neither the small file nor the folder made for it.
        QVERIFY(QDir(other->path()).isEmpty());
    }

    void aReadOnlyTargetLeavesTheSourceWhole()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not hold for the superuser");
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        // Without write permission on the folder no entry can be created in it or renamed into it,
        // so both the move and the copy must fail.
        QVERIFY(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::ExeOwner));
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("a.txt")))};
        const FileTransfer::Result moved = FileTransfer::run(urls, url(m_target), true);
        const FileTransfer::Result copied = FileTransfer::run(urls, url(m_target), false);
        // Restored before the comparisons, or a failure would leave a folder that init() could not
        // empty.
        QVERIFY(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(moved, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(copied, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("a.txt"))), QByteArray("a"));
    }

    void aFailedCopyLeavesNoPartOfItself()
    {
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        // A FIFO has no contents to copy, and reading it like a file would wait for a writer. It
        // must make the copy of the whole tree fail.
        QVERIFY(::mkfifo(QFile::encodeName(in(m_source, QStringLiteral("tree/pipe"))).constData(), 0600) ==
                0);
        QString error;
        QVERIFY(!FileCopy::copy(in(m_source, QStringLiteral("tree")), in(m_target, QStringLiteral("tree")),
                                &error));
        QVERIFY(!error.isEmpty());
        // a.txt alone could have been copied, so an empty target shows that a failed tree is
        // removed again.
        QVERIFY(QDir(m_target).isEmpty());
        // A name taken by someone else is never written over nor removed.
        writeFile(in(m_target, QStringLiteral("b.txt")), "theirs");
        // FileCopy takes the target path literally and fails if it exists; picking a free name
        // such as "tree 2" is left to FileTransfer.
        QVERIFY(!FileCopy::copy(in(m_source, QStringLiteral("tree/a.txt")),
                                in(m_target, QStringLiteral("b.txt"))));
        QVERIFY(!FileCopy::move(in(m_source, QStringLiteral("tree/a.txt")),
                                in(m_target, QStringLiteral("b.txt"))));
        QCOMPARE(readFile(in(m_target, QStringLiteral("b.txt"))), QByteArray("theirs"));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }

    // A copy that ran out of room is no copy: the kernel's calls report short counts, and a copy
    // that believed them reported a truncated file of 2 GiB and more as done.
    void aCopyOutOfRoomFailsAndLeavesNothing()
    {
        const QString big = in(m_source, QStringLiteral("big.img"));
        {
            // The braces close the file, so that its last bytes are on disk before the copy
            // starts.
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("head");
            // Sparse: over 2 GiB that take no room.
            QVERIFY(file.resize((qint64(5) << 29) + 7));
            // The last four bytes differ from the hole before them. The size is 5 × 2^29 + 7 =
            // 2684354567 bytes, which is 2.5 GiB and 7 bytes.
            file.seek(file.size() - 4);
            file.write("tail");
        }
        QString error;
        bool copied = true;
        FileTransfer::Result moved;
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        {
            // Past the kernel's first piece of 2 GiB: the second call then reports a short count.
            const FileSizeLimit full((rlim_t(2) << 30) + (rlim_t(64) << 20));
            copied = FileCopy::copy(big, in(m_target, QStringLiteral("big.img")), &error);
        }
        if (other) {
            // The move across file systems, sooner out of room (the other one is memory).
            const FileSizeLimit full(rlim_t(64) << 20);
            moved = FileTransfer::run({url(big)}, url(other->path()), true);
        }
        QVERIFY(!copied);
        // The caller must get the system's own text for the cause, so the error number has to
        // survive the cleanup.
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(entriesOf(m_target), QStringList());
        QCOMPARE(QFileInfo(big).size(), (qint64(5) << 29) + 7);
        // Skipped only here, so the copy within one file system has been checked even on machines
        // without a second one.
        if (!other)
            QSKIP("no second file system on this machine for the move");
        QCOMPARE(moved, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(entriesOf(other->path()), QStringList());
        QCOMPARE(QFileInfo(big).size(), (qint64(5) << 29) + 7);
    }

    // As cp -p: the bits and the modification times of files, folders and links.
    void aCopyKeepsModesAndTimes()
    {
        // Fixes the modes of new files. With this mask a plain new file would get 0644, so the
        // 0640 expected below can only come from the source.
        const ScopedUmask mask(022);
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        QVERIFY(QFile::setPermissions(in(m_source, QStringLiteral("tree/a.txt")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(QStringLiteral("a.txt"), in(m_source, QStringLiteral("tree/link"))));
        setModified(in(m_source, QStringLiteral("tree/a.txt")), 1000000000);
        setModified(in(m_source, QStringLiteral("tree/link")), 1000000100);
        // Creating an entry updates the time of its folder, so this comes after both entries
        // exist. The three times differ so that a mix-up would show.
        setModified(in(m_source, QStringLiteral("tree")), 1000000200);
        QVERIFY(FileCopy::copy(in(m_source, QStringLiteral("tree")), in(m_target, QStringLiteral("tree"))));
        QCOMPARE(modified(in(m_target, QStringLiteral("tree/a.txt"))), qint64(1000000000));
        QCOMPARE(modified(in(m_target, QStringLiteral("tree/link"))), qint64(1000000100));
        // Holds only if the copy sets the folder's time after filling it.
        QCOMPARE(modified(in(m_target, QStringLiteral("tree"))), qint64(1000000200));
        QCOMPARE(modeOf(in(m_target, QStringLiteral("tree/a.txt"))), 0640);
        QCOMPARE(readFile(in(m_target, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }

    // The real name appears only with the whole copy, and a stop leaves nothing of the copy.
    void aCopyAppearsWholeOrNotAtAll()
    {
        const QByteArray bytes(10 << 20, 'q');
        writeFile(in(m_source, QStringLiteral("a.bin")), bytes);
        const QString target = in(m_target, QStringLiteral("a.bin"));
        QStringList seen;
        ScriptedControl control;
        // Lists the target at each report of progress and keeps the last list, which is thus taken
        // before copy() returns.
        control.onAdvance = [&](qint64) { seen = entriesOf(m_target); };
        QVERIFY(FileCopy::copy(in(m_source, QStringLiteral("a.bin")), target, nullptr, &control));
        QVERIFY(!seen.isEmpty());
        // At that moment the target may hold hidden temporary names but not yet "a.bin".
        for (const QString& name : std::as_const(seen))
            QVERIFY2(name.startsWith(u'.') && name != QStringLiteral("a.bin"), qPrintable(name));
        // The amounts reported add up to the size of the file, with nothing counted twice.
        QCOMPARE(control.done, qint64(bytes.size()));
        QCOMPARE(readFile(target), bytes);

        ScriptedControl stopping;
        // The first piece reported reaches this mark, so the stop comes when bytes have already
        // been written and there is something to clean up.
        stopping.stopAt = 1;
        QVERIFY(!FileCopy::copy(in(m_source, QStringLiteral("a.bin")), in(m_target, QStringLiteral("b.bin")),
                                nullptr, &stopping));
        // "a.bin" is left from the first copy; of "b.bin" there is neither a part nor a temporary
        // file.
        QCOMPARE(entriesOf(m_target), QStringList{QStringLiteral("a.bin")});
        QCOMPARE(readFile(in(m_source, QStringLiteral("a.bin"))), bytes);
    }

    // Stopped half-way, a move keeps what it moved (and says so) and leaves the rest where it was.
    void aStoppedMoveKeepsWhatItMoved()
    {
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        const QByteArray bytes(10 << 20, 'r');
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_source, QStringLiteral("b.bin")), bytes);
        ScriptedControl control;
        // a.txt brings the count to 1, which is below 2, so the work goes on; the first piece of
        // b.bin then passes the mark.
        control.stopAt = 2;
        const FileTransfer::Result result = FileTransfer::run(
            {url(in(m_source, QStringLiteral("a.txt"))), url(in(m_source, QStringLiteral("b.bin")))},
            url(other->path()), true, &control);
        QCOMPARE(result.done, QList<QUrl>{url(in(m_source, QStringLiteral("a.txt")))});
        QVERIFY(result.stopped);
        // The total covers all items: 10485760 + 1 = 10485761 bytes.
        QCOMPARE(control.total, qint64(bytes.size() + 1));
        QCOMPARE(entriesOf(other->path()), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(entriesOf(m_source), QStringList{QStringLiteral("b.bin")});
        QCOMPARE(readFile(in(m_source, QStringLiteral("b.bin"))), bytes);
        // The stopped item is not reported as a failure; the text says "Stopped" instead.
        QCOMPARE(FileTransfer::summary(result, true, url(other->path())),
                 QStringLiteral("Moved 1 to %1. Stopped").arg(QFileInfo(other->path()).fileName()));
    }

    // Across file systems only what was copied and has not changed since goes from the source.
    void aMoveLeavesWhatChangedMeanwhile()
    {
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        writeFile(in(m_source, QStringLiteral("tree/m.bin")), QByteArray(6 << 20, 'm'));
        writeFile(in(m_source, QStringLiteral("tree/z.txt")), "z");
        bool touched = false;
        ScriptedControl control;
        // a.txt with 1 byte and m.bin with 6291456 make 6291457, just past the mark of 6291456.
        // The flag keeps later reports from changing the source again.
        control.onAdvance = [&](qint64 done) {
            // Once the first files are copied: one of them grows, and a new one is saved.
            if (touched || done < (6 << 20))
                return;
            touched = true;
            QFile append(in(m_source, QStringLiteral("tree/a.txt")));
            QVERIFY(append.open(QIODevice::Append));
            append.write(" and more");
            // Closed here so that the added bytes are in the file before the copy goes on and the
            // source is cleared.
            append.close();
            writeFile(in(m_source, QStringLiteral("tree/new.txt")), "new");
        };
        const FileTransfer::Result result = FileTransfer::run({url(in(m_source, QStringLiteral("tree")))},
                                                              url(other->path()), true, &control);
        QVERIFY(touched);
        // The tree still counts as moved; the two files left in the source are reported apart from
        // it.
        QCOMPARE(result.done, QList<QUrl>{url(in(m_source, QStringLiteral("tree")))});
        QCOMPARE(result.leftBehind, 2);
        // m.bin and z.txt were copied and did not change, so they are gone. a.txt grew after its
        // copy and new.txt was never copied, so removing either would lose data.
        QCOMPARE(entriesOf(in(m_source, QStringLiteral("tree"))),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("new.txt")}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a and more"));
        QCOMPARE(readFile(in(other->path(), QStringLiteral("tree/z.txt"))), QByteArray("z"));
        QCOMPARE(FileTransfer::summary(result, true, url(other->path())),
                 QStringLiteral("Moved 1 to %1. 2 left behind (changed meanwhile)")
                     .arg(QFileInfo(other->path()).fileName()));
    }

    // A source that cannot be emptied whole is not touched: no copy, nothing removed.
    void aMoveOfATreeThatCannotBeEmptiedDoesNothing()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not hold for the superuser");
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        writeFile(in(m_source, QStringLiteral("tree/locked/b.txt")), "b");
        // b.txt can still be read, so a copy would succeed. Deleting it needs write permission on
        // its folder, so this has to be noticed before copying.
        QVERIFY(QFile::setPermissions(in(m_source, QStringLiteral("tree/locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        const FileTransfer::Result result =
            FileTransfer::run({url(in(m_source, QStringLiteral("tree")))}, url(other->path()), true);
        // Given back before the checks, so that init() can clear the tree even if one of them
        // fails.
        QVERIFY(QFile::setPermissions(in(m_source, QStringLiteral("tree/locked")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(result, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(entriesOf(other->path()), QStringList());
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }

    // A name at the length limit is copied like any other: the temporary name is short.
    void aLongNameIsCopied()
    {
        // 250 + 4 = 254 characters, one below the usual limit of 255 bytes. A temporary name made
        // by adding even two characters to this one would be refused.
        const QString name = QString(250, u'n') + QStringLiteral(".txt");
        writeFile(in(m_source, name), "long");
        QVERIFY(FileCopy::copy(in(m_source, name), in(m_target, name)));
        QCOMPARE(readFile(in(m_target, name)), QByteArray("long"));
    }
};

QTEST_GUILESS_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
