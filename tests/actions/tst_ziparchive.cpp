/*
 * Zips a small generated tree and checks that the reported progress adds up to the size of the
 * sources, that the result is a readable archive, and that a cancelled run leaves nothing on disk.
 * Both tests share one temporary directory, where the first to run builds the tree.
 */
#include "actions/ziparchive.h"
#include "countingjobcontrol.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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
        const QString root = m_dir.filePath(QStringLiteral("tree"));
        if (QDir(root).exists())
            return root;
        QDir().mkpath(root + QStringLiteral("/sub"));
        // The sizes must add up to the total that progressEndsAtTheTotal() expects: 3,000,000 +
        // 5,000,000 + 2,000,000 = 10,000,000 bytes.
        writeFile(root + QStringLiteral("/a.txt"), QByteArray(3'000'000, 'a'));
        writeFile(root + QStringLiteral("/sub/b.txt"), QByteArray(5'000'000, 'b'));
        writeFile(root + QStringLiteral("/sub/c.jpg"), QByteArray(2'000'000, 'c'));
        return root;
    }

private Q_SLOTS:
    void progressEndsAtTheTotal()
    {
        CountingJobControl control;
        const QString archive = m_dir.filePath(QStringLiteral("whole.zip"));
        QVERIFY(ZipArchive::write({{tree(), QStringLiteral("tree")}}, archive, nullptr, &control));
        QCOMPARE(control.total(), qint64(10'000'000));
        QCOMPARE(control.done(), control.total());
        QVERIFY(!control.badStep());
        QProcess unzip;
        // The archive is tested with the external unzip, which must be on the PATH: when it cannot
        // start, waitForFinished() returns false and the test fails.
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
        // The pattern also finds leftovers whose names merely begin like the archive's, which the
        // exists() check above would miss.
        QCOMPARE(
            QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}, QDir::AllEntries | QDir::Hidden),
            QStringList());
    }
};

QTEST_GUILESS_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
