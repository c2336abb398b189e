/*
 * Writes zip archives of folders built under one temporary directory and has the outside programs
 * unzip, zip and diff judge them, so the writer is not checked against a reader of its own. A
 * CountingJobControl handed to some of the writes records how far they got, and in one test the
 * write is expected to stop early and fail. The tests share the directory, so they use separate
 * archive names. Without unzip, zip and diff on the path, the tests that start them fail.
 */
#include "core/actions/ziparchive.h"
#include "countingjobcontrol.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Bytes of text with some repetition, as a log has: deflate shrinks them, not to nothing.
QByteArray logLines(qsizetype size)
{
    // A line takes at most 64 bytes, so the loop ends less than 64 bytes past `size` and the spare
    // 100 prevents a regrowth. The fixed seed makes the text repeat from run to run.
    QByteArray bytes;
    bytes.reserve(size + 100);
    QRandomGenerator random(7);
    for (int line = 0; bytes.size() < size; ++line)
        bytes += "2026-12-19 14:" + QByteArray::number(line % 60) + " worker " +
                 QByteArray::number(random.bounded(40)) + " handled request " +
                 QByteArray::number(random.generate()) + " in " + QByteArray::number(random.bounded(900)) +
                 " ms\n";
    bytes.truncate(size);
    return bytes;
}

QByteArray noise(qsizetype size)
{
    // `size` must be a multiple of 4: fillRange writes size / 4 whole 32-bit words, and up to
    // three bytes at the end would otherwise stay uninitialized. The fixed seed means a shorter
    // result is the beginning of a longer one.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// `command` with `arguments`; its exit status, or -1 when it did not run.
int run(const QString& command, const QStringList& arguments, QByteArray* output = nullptr)
{
    // waitForFinished returns false both when the program could not start and when a minute has
    // passed, so either gives -1 and leaves `output` untouched. A crash gives -1 too, but with the
    // output filled in.
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput() + process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A failed check returns from this helper only: the test is marked as failed, yet its caller goes
// on to the next statement.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestZipArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString tree()
    {
        // The first caller builds the folder and later ones get it as it is, so a test must not
        // change it. The three sizes add up to the 10,000,000 bytes that progressEndsAtTheTotal
        // expects.
        const QString root = m_dir.filePath(QStringLiteral("tree"));
        if (QDir(root).exists())
            return root;
        QDir().mkpath(root + QStringLiteral("/sub"));
        writeFile(root + QStringLiteral("/a.txt"), QByteArray(3'000'000, 'a'));
        writeFile(root + QStringLiteral("/sub/b.txt"), QByteArray(5'000'000, 'b'));
        writeFile(root + QStringLiteral("/sub/c.jpg"), QByteArray(2'000'000, 'c'));
        return root;
    }

private Q_SLOTS:
    void readsBackFileByFile()
    {
        // Small and large, compressible and not, stored by type, empty, linked, in folders.
        const QString root = m_dir.filePath(QStringLiteral("mixed"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/empty folder")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Café/ünï")));
        writeFile(root + QStringLiteral("/server.log"), logLines(9'500'000));
        writeFile(root + QStringLiteral("/random.bin"), noise(6'300'000));
        // Both noise blocks start with the same bytes, but they lie millions of bytes apart, far
        // beyond deflate's 32 KB window, so the repeat cannot be compressed away.
        writeFile(root + QStringLiteral("/half.bin"), noise(3'000'000) + logLines(3'000'000) + noise(70'000));
        writeFile(root + QStringLiteral("/Café/photo.jpg"), noise(5'000'000));
        writeFile(root + QStringLiteral("/Café/ünï/note.txt"), logLines(20'000));
        writeFile(root + QStringLiteral("/Café/tiny.txt"), "hi");
        writeFile(root + QStringLiteral("/zero"), {});
        writeFile(root + QStringLiteral("/exactly a piece.txt"), logLines(1 << 20));
        writeFile(root + QStringLiteral("/whole and one.txt"), logLines((4 << 20) + 1));
        // The target is relative, so the unpacked link resolves inside the unpacked folder. An
        // absolute one would lead back to the source tree and fail the symLinkTarget check below.
        QVERIFY(QFile::link(QStringLiteral("Café/tiny.txt"), root + QStringLiteral("/link")));
        const QString archive = m_dir.filePath(QStringLiteral("mixed.zip"));
        CountingJobControl control;
        QString error;
        QVERIFY2(ZipArchive::write({{root, QStringLiteral("mixed")}}, archive, &error, &control),
                 qPrintable(error));
        QCOMPARE(control.done(), control.total());
        QByteArray output;
        QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &output), 0);
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QCOMPARE(
            run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), out}, &output),
            0);
        // diff follows neither link: a link must come back as a link to the same name.
        QCOMPARE(run(QStringLiteral("diff"),
                     {QStringLiteral("-r"), QStringLiteral("--no-dereference"), root,
                      out + QStringLiteral("/mixed")},
                     &output),
                 0);
        QCOMPARE(QFile::symLinkTarget(out + QStringLiteral("/mixed/link")),
                 out + QStringLiteral("/mixed/Café/tiny.txt"));
        QVERIFY(QDir(out + QStringLiteral("/mixed/empty folder")).exists());
        // Deflated where that gains, stored where it does not, the archive no larger than its parts.
        QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-Zs"), archive}, &output), 0);
        const QList<QByteArray> lines = output.split('\n');
        // In unzip's short listing the method is the sixth field, after permissions, version,
        // system, size and type. simplified() folds the column padding so that index 5 finds it,
        // and the leading "/" keeps a longer name with the same ending from matching.
        const auto method = [&](const QByteArray& name) {
            for (const QByteArray& line : lines) {
                if (line.endsWith("/" + name))
                    return line.simplified().split(' ').value(5);
            }
            return QByteArray("<missing>");
        };
        QCOMPARE(method("server.log"), QByteArray("defN"));
        QCOMPARE(method("Café/photo.jpg"), QByteArray("stor"));
        // Deflate needs 3 header bits, two 8-bit literals and a 7-bit end mark for "hi": 26 bits,
        // so 4 bytes against 2 stored.
        QCOMPARE(method("Café/tiny.txt"), QByteArray("stor"));
        // No larger than Info-ZIP's own at its default level, told to store the same types.
        const QString peer = m_dir.filePath(QStringLiteral("peer.zip"));
        QProcess zip;
        // zip records names as they are given, so it has to start beside the folder to get
        // "mixed/..." entries. run() cannot set a working directory.
        zip.setWorkingDirectory(m_dir.path());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-rqy"), QStringLiteral("-n"),
                                          QStringLiteral(".jpg"), peer, QStringLiteral("mixed")});
        QVERIFY(zip.waitForFinished(60000));
        QCOMPARE(zip.exitCode(), 0);
        // One percent of slack: a peer of 20,000,000 bytes allows up to 20,200,000.
        QVERIFY2(
            QFileInfo(archive).size() <= QFileInfo(peer).size() * 101 / 100,
            qPrintable(
                QStringLiteral("%1 against %2").arg(QFileInfo(archive).size()).arg(QFileInfo(peer).size())));
    }

    void moreEntriesThanTheOldCountHolds()
    {
        // Past 65,535 entries the count lives in the zip64 records alone.
        const QString root = m_dir.filePath(QStringLiteral("many"));
        QVERIFY(QDir().mkpath(root));
        // With the folder's own entry this makes 65,601, which is why the listing below must have
        // kFiles + 1 lines.
        constexpr int kFiles = 65'600;
        for (int i = 0; i < kFiles; ++i) {
            QFile file(root + u'/' + QString::number(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString archive = m_dir.filePath(QStringLiteral("many.zip"));
        QVERIFY(ZipArchive::write({{root, QStringLiteral("many")}}, archive));
        QByteArray output;
        QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive}, &output), 0);
        QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, &output), 0);
        QCOMPARE(output.count('\n'), kFiles + 1);
        QDir(root).removeRecursively();
    }

    void progressEndsAtTheTotal()
    {
        CountingJobControl control;
        const QString archive = m_dir.filePath(QStringLiteral("whole.zip"));
        QVERIFY(ZipArchive::write({{tree(), QStringLiteral("tree")}}, archive, nullptr, &control));
        // Progress counts bytes read, not bytes written: long runs of one letter deflate to a
        // small fraction of this.
        QCOMPARE(control.total(), qint64(10'000'000));
        QCOMPARE(control.done(), control.total());
        QVERIFY(!control.badStep());
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);
    }

    void cancelLeavesNothing()
    {
        CountingJobControl control(1);
        const QString archive = m_dir.filePath(QStringLiteral("cancelled.zip"));
        QString error;
        QVERIFY(!ZipArchive::write({{tree(), QStringLiteral("tree")}}, archive, &error, &control));
        QVERIFY(!QFile::exists(archive));
        QVERIFY(control.done() < control.total());
        // The wildcard also finds a partial file left under a longer name, which the exists()
        // check above would miss.
        QCOMPARE(
            QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}, QDir::AllEntries | QDir::Hidden),
            QStringList());
    }
};

QTEST_GUILESS_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
