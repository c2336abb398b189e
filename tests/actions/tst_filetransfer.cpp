/*
 * Checks copying and moving of files and folders on the real file system, through
 * FileTransfer::run for whole lists and FileCopy for single paths, as well as the wording of the
 * summary. Before each test init() empties a source folder and an Inbox folder below one temporary
 * root. Failures are provoked with a file size limit, a read-only folder, a missing target and a
 * FIFO. Those tests check both the counts in the result and that the source is still whole.
 */
#include "actions/filecopy.h"
#include "actions/filetransfer.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets a Result travel in a QVariant, which the columns of a test table are made of. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(FileTransfer::Result)

namespace {

QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

// lstat looks at a link itself and not at its target. A path that cannot be read gives 0.
ino_t inodeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Files larger than `bytes` cannot be written for a scope, as on a full disk.
class FileSizeLimit final
{
public:
    // Lowers just the soft limit. The hard one stays as it was, so the destructor can raise the
    // soft limit again without special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // A write over the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the code under test can handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first; the other way round, a write in between could still raise the
    // signal under the old handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // The limit and the handler belong to the whole process, so a copy would put them back too
    // early and then a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Holds both the soft and the hard limit as they were before the constructor ran.
    rlimit m_saved = {};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class TestFileTransfer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_source;
    QString m_target;

    // The name may hold subfolders, as in “tree/deep/b.txt”.
    QString in(const QString& folder, const QString& name) const { return folder + u'/' + name; }

    // Another file system than the temporary folder's, where the machine has one.
    std::unique_ptr<QTemporaryDir> otherFileSystem()
    {
        // /dev/shm is usually a file system in memory. Whether it differs from the one under
        // m_root is decided by the device numbers below, and a null result makes the caller skip
        // its test.
        auto other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/lumbrel-test-XXXXXX"));
        struct stat here = {}, there = {};
        if (!other->isValid() || ::stat(QFile::encodeName(m_root.path()).constData(), &here) != 0 ||
            ::stat(QFile::encodeName(other->path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            return nullptr;
        // The caller owns the folder, which is deleted with the pointer at the end of the test.
        return other;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_source = m_root.filePath(QStringLiteral("source"));
        m_target = m_root.filePath(QStringLiteral("Inbox"));
        // The root lasts for the whole run of tests, so what the previous test left has to go
        // first.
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
        const QList<QUrl> three{url(QStringLiteral("/a")), url(QStringLiteral("/b")),
                                url(QStringLiteral("/c"))};
        // A Result lists the URLs that were done, then the number that failed, then the number
        // already there.
        QTest::newRow("copied") << FileTransfer::Result{three, 0, 0} << false
                                << QStringLiteral("Copied 3 to Inbox");
        // Two URLs done, one failed and one already there give three sentences, with the failure
        // last although its number comes before the other in the Result.
        QTest::newRow("moved, some there, some failed")
            << FileTransfer::Result{three.mid(0, 2), 1, 1} << true
            << QStringLiteral("Moved 2 to Inbox. 1 already there. Couldn’t move 1");
        // When nothing was moved and nothing failed, the number of items already there is left
        // out.
        QTest::newRow("all already there")
            << FileTransfer::Result{{}, 0, 2} << true << QStringLiteral("Already in Inbox");
        QTest::newRow("already there and failed")
            << FileTransfer::Result{{}, 1, 1} << true << QStringLiteral("Already in Inbox. Couldn’t move 1");
        QTest::newRow("copies failed")
            << FileTransfer::Result{{}, 2, 0} << false << QStringLiteral("Couldn’t copy 2");
        // A transfer of nothing gives an empty text rather than “Copied 0”.
        QTest::newRow("nothing at all") << FileTransfer::Result{} << false << QString();
    }

    void summary()
    {
        QFETCH(FileTransfer::Result, result);
        QFETCH(bool, move);
        QFETCH(QString, expected);
        // The URL ends in a slash, so the folder's name has to be found without taking the empty
        // part behind it.
        QCOMPARE(FileTransfer::summary(result, move, url(QStringLiteral("/home/u/Inbox/"))), expected);
    }

    void copiesFoldersWithTheirLinksAsLinks()
    {
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        writeFile(in(m_source, QStringLiteral("tree/deep/b.txt")), "b");
        // Following this link would copy the whole of /etc into the target.
        QVERIFY(QFile::link(QStringLiteral("/etc"), in(m_source, QStringLiteral("tree/outside"))));
        QVERIFY(QFile::link(QStringLiteral("a.txt"), in(m_source, QStringLiteral("tree/near"))));
        // A plain file already holds the folder's name, so the copy has to become “tree 2”.
        writeFile(in(m_target, QStringLiteral("tree")), "taken");
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("tree")))};
        const FileTransfer::Result result = FileTransfer::run(urls, url(m_target), false);
        QCOMPARE(result, (FileTransfer::Result{urls, 0, 0}));
        const QString copy = in(m_target, QStringLiteral("tree 2"));
        QCOMPARE(readFile(in(copy, QStringLiteral("deep/b.txt"))), QByteArray("b"));
        QCOMPARE(QFileInfo(in(copy, QStringLiteral("outside"))).symLinkTarget(), QStringLiteral("/etc"));
        QVERIFY(QFileInfo(in(copy, QStringLiteral("outside"))).isSymLink());
        // symLinkTarget resolves a relative link against the link's own folder. The answer lies
        // inside the copy, so the link was carried over as the relative “a.txt”.
        QCOMPARE(QFile::symLinkTarget(in(copy, QStringLiteral("near"))), in(copy, QStringLiteral("a.txt")));
        QCOMPARE(readFile(in(m_target, QStringLiteral("tree"))), QByteArray("taken"));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }

    void aLinkOnTheShelfIsCopiedAsALink()
    {
        writeFile(in(m_source, QStringLiteral("real.txt")), "real");
        QVERIFY(
            QFile::link(in(m_source, QStringLiteral("real.txt")), in(m_source, QStringLiteral("pointer"))));
        // This is a move: the link goes to the target, and the file it points to stays in the
        // source folder with its content.
        const FileTransfer::Result result =
            FileTransfer::run({url(in(m_source, QStringLiteral("pointer")))}, url(m_target), true);
        QCOMPARE(result.done.size(), 1);
        QVERIFY(QFileInfo(in(m_target, QStringLiteral("pointer"))).isSymLink());
        QCOMPARE(readFile(in(m_source, QStringLiteral("real.txt"))), QByteArray("real"));
    }

    void movesWithinAFileSystemByRenaming()
    {
        writeFile(in(m_source, QStringLiteral("big.bin")), QByteArray(4096, 'x'));
        // A rename keeps the inode, whereas a copy made beside the existing source has to get
        // another one. Equal numbers therefore prove that no data was copied.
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
        // In order: a file already in the target, whose path is written with “./”; one that does
        // not exist; a folder with a subfolder; and a plain file.
        const QList<QUrl> urls{
            url(in(m_target, QStringLiteral("./here.txt"))), url(in(m_source, QStringLiteral("gone.txt"))),
            url(in(m_source, QStringLiteral("outer"))), url(in(m_source, QStringLiteral("ok.txt")))};
        // Into one of its own subfolders, and into the target itself.
        QCOMPARE(FileTransfer::run(urls.mid(2, 1), url(inner), true), (FileTransfer::Result{{}, 1, 0}));
        // The “/.” makes the two paths differ as text though they name one folder, so comparing
        // the strings would not be enough.
        QCOMPARE(FileTransfer::run({url(m_target)}, url(m_target + QStringLiteral("/.")), true),
                 (FileTransfer::Result{{}, 1, 0}));
        // The last two items are moved, gone.txt is the 1 that failed, and here.txt is the 1
        // already there.
        QCOMPARE(FileTransfer::run(urls, url(m_target), true), (FileTransfer::Result{urls.mid(2), 1, 1}));
        QCOMPARE(readFile(in(m_target, QStringLiteral("here.txt"))), QByteArray("here"));
        QCOMPARE(readFile(in(m_target, QStringLiteral("outer/inner/x.txt"))), QByteArray("x"));
        // An item already in place must not be doubled under a numbered name.
        QVERIFY(!QFileInfo::exists(in(m_target, QStringLiteral("here 2.txt"))));
    }

    void aTargetThatIsGoneFailsEveryItem()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("a.txt")))};
        // The missing folder is not made on the way; the item counts as failed and stays at its
        // source.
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
        // rename() cannot cross file systems, so the tree has to be copied and its source removed
        // after that.
        QCOMPARE(FileTransfer::run(urls, url(other->path()), true), (FileTransfer::Result{urls, 0, 0}));
        QCOMPARE(readFile(in(other->path(), QStringLiteral("tree/a.txt"))), QByteArray("a"));
        // The link must survive as a link here too, even though it is made anew rather than
        // renamed.
        QVERIFY(QFileInfo(in(other->path(), QStringLiteral("tree/link"))).isSymLink());
        QVERIFY(!QFileInfo::exists(in(m_source, QStringLiteral("tree"))));
    }

    void aFullTargetLeavesTheSourceWhole()
    {
        const std::unique_ptr<QTemporaryDir> other = otherFileSystem();
        if (!other)
            QSKIP("no second file system on this machine");
        // 256 KiB against the limit of 64 KiB set below, so this file cannot be written whole
        // while small.txt fits easily.
        const QByteArray big(256 * 1024, 'z');
        writeFile(in(m_source, QStringLiteral("tree/small.txt")), "s");
        writeFile(in(m_source, QStringLiteral("tree/zbig.bin")), big);
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("tree")))};
        FileTransfer::Result result;
        {
            // The inner scope puts the limit back before the checks, so these and the test's own
            // output are not bound by it.
            const FileSizeLimit full(64 * 1024);
            result = FileTransfer::run(urls, url(other->path()), true);
        }
        QCOMPARE(result, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/zbig.bin"))), big);
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/small.txt"))), QByteArray("s"));
        // Nothing may be left behind, not even the part that did fit.
        QVERIFY(QDir(other->path()).isEmpty());
    }

    void aReadOnlyTargetLeavesTheSourceWhole()
    {
        // The superuser may write into a folder whatever its permissions say, so nothing would
        // fail.
        if (::geteuid() == 0)
            QSKIP("permissions do not hold for the superuser");
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        // Without the write permission no entry can be added to the folder, though it can still be
        // listed and entered.
        QVERIFY(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::ExeOwner));
        const QList<QUrl> urls{url(in(m_source, QStringLiteral("a.txt")))};
        const FileTransfer::Result moved = FileTransfer::run(urls, url(m_target), true);
        const FileTransfer::Result copied = FileTransfer::run(urls, url(m_target), false);
        // Given back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the folder read-only for the next init().
        QVERIFY(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(moved, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(copied, (FileTransfer::Result{{}, 1, 0}));
        QCOMPARE(readFile(in(m_source, QStringLiteral("a.txt"))), QByteArray("a"));
    }

    void aFailedCopyLeavesNoPartOfItself()
    {
        writeFile(in(m_source, QStringLiteral("tree/a.txt")), "a");
        // A FIFO is neither file, folder nor link, and it makes the copy of the whole tree fail
        // even though a.txt could be copied.
        QVERIFY(::mkfifo(QFile::encodeName(in(m_source, QStringLiteral("tree/pipe"))).constData(), 0600) ==
                0);
        QString error;
        QVERIFY(!FileCopy::copy(in(m_source, QStringLiteral("tree")), in(m_target, QStringLiteral("tree")),
                                &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir(m_target).isEmpty());
        // A name taken by someone else is never written over nor removed.
        writeFile(in(m_target, QStringLiteral("b.txt")), "theirs");
        // FileCopy takes the target's name literally and refuses one that is taken, where
        // FileTransfer::run above went on to “tree 2”.
        QVERIFY(!FileCopy::copy(in(m_source, QStringLiteral("tree/a.txt")),
                                in(m_target, QStringLiteral("b.txt"))));
        QVERIFY(!FileCopy::move(in(m_source, QStringLiteral("tree/a.txt")),
                                in(m_target, QStringLiteral("b.txt"))));
        QCOMPARE(readFile(in(m_target, QStringLiteral("b.txt"))), QByteArray("theirs"));
        // The refused move has not removed its source either.
        QCOMPARE(readFile(in(m_source, QStringLiteral("tree/a.txt"))), QByteArray("a"));
    }
};

QTEST_GUILESS_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
