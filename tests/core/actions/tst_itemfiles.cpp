/*
 * Checks how a shelf item becomes a file on disk and how a free file name is found. Texts and
 * links are written out below a temporary support folder and read back, while a file item must
 * come back as its own address with nothing written. The tests share one temporary folder but use
 * different names inside it, so one cannot disturb another's check that something is absent.
 */
#include "core/actions/itemfiles.h"
#include "core/base/apppaths.h"
#include "core/shelves/shelfitem.h"
#include "filemode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Needed for the column that carries whole items from fileUrl_data() to fileUrl().
Q_DECLARE_METATYPE(ShelfItem)

class TestItemFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString readAll(const QUrl& url)
    {
        QFile file(url.toLocalFile());
        // A marker instead of an empty string, so that a missing file cannot pass for an empty
        // one.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

private Q_SLOTS:
    void uniqueUrl_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a free name is returned unchanged")
            << QStringList() << QStringLiteral("a.txt") << QStringLiteral("a.txt");
        // Numbering starts at 2, the bare name counting as the first: with "a.txt" and "a 2.txt"
        // taken, 3 is next.
        QTest::newRow("the first free number after the taken ones")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("a 2.txt")} << QStringLiteral("a.txt")
            << QStringLiteral("a 3.txt");
        QTest::newRow("a folder without extension")
            << QStringList{QStringLiteral("Stuff/")} << QStringLiteral("Stuff") << QStringLiteral("Stuff 2");
        // The number goes before the last dot, splitting the name into "backup.tar" and ".gz".
        QTest::newRow("only the last extension counts")
            << QStringList{QStringLiteral("backup.tar.gz")} << QStringLiteral("backup.tar.gz")
            << QStringLiteral("backup.tar 2.gz");
        // Splitting at this dot would leave an empty base name and give " 2.config", so the number
        // goes at the end.
        QTest::newRow("a leading dot is no extension")
            << QStringList{QStringLiteral(".config")} << QStringLiteral(".config")
            << QStringLiteral(".config 2");
        QTest::newRow("a gap in the numbers is not filled")
            << QStringList{QStringLiteral("r.pdf"), QStringLiteral("r 3.pdf")} << QStringLiteral("r.pdf")
            << QStringLiteral("r 2.pdf");
    }

    void uniqueUrl()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, wanted);
        QFETCH(QString, expected);
        // A new folder for each row, or names from earlier rows would count as taken.
        QTemporaryDir folder;
        for (const QString& name : present) {
            if (name.endsWith(u'/')) {
                // A trailing slash in the data marks a folder; it is cut off before the folder is
                // made.
                QVERIFY(QDir(folder.path()).mkdir(name.chopped(1)));
            } else {
                QFile file(folder.filePath(name));
                // Opening for writing is enough to create the file; its content plays no part.
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        const QUrl result = ItemFiles::uniqueUrl(QUrl::fromLocalFile(folder.filePath(wanted)));
        QCOMPARE(result, QUrl::fromLocalFile(folder.filePath(expected)));
    }

    void fileUrl_data()
    {
        QTest::addColumn<ShelfItem>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contents");
        // The outer spaces and the line break show that nothing is trimmed, and the tick that the
        // text is stored as UTF-8.
        QTest::newRow("a text becomes Text.txt holding it exactly")
            << ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("  two\nlines ✓ ")))
            << QStringLiteral("Text.txt") << QStringLiteral("  two\nlines ✓ ");
        // The address is written in its encoded form, so the space becomes %20.
        QTest::newRow("a link becomes Link.txt holding its address")
            << ShelfItem::make(ShelfItem::Content::link(QUrl(QStringLiteral("https://example.com/a b?q=1"))))
            << QStringLiteral("Link.txt") << QStringLiteral("https://example.com/a%20b?q=1");
    }

    void fileUrl()
    {
        QFETCH(ShelfItem, item);
        QFETCH(QString, name);
        QFETCH(QString, contents);
        // With this mask a file created with the usual 0666 would end up as 0644. Finding 0600
        // below therefore shows that the narrower mode is chosen on purpose and not owed to the
        // user's own mask.
        const ScopedUmask umask(022);
        const AppPaths paths(m_dir.filePath(QStringLiteral("support")));
        const QUrl first = ItemFiles::fileUrl(item, paths);
        const QUrl second = ItemFiles::fileUrl(item, paths);
        QCOMPARE(first.fileName(), name);
        QCOMPARE(readAll(first), contents);
        QCOMPARE(modeOf(first.toLocalFile()), 0600);
        QVERIFY2(first.toLocalFile().startsWith(paths.generated() + u'/'), qPrintable(first.toLocalFile()));
        // Every call writes a new file in a new folder.
        QVERIFY(first != second);
        QCOMPARE(readAll(second), contents);
    }

    void aFileItemIsItsOwnFile()
    {
        const AppPaths paths(m_dir.filePath(QStringLiteral("untouched")));
        const QUrl url = QUrl::fromLocalFile(QStringLiteral("/nowhere/report.pdf"));
        // The file does not exist, and the address must come back unchanged all the same: it is
        // not checked, and not even the folder for generated files is made.
        QCOMPARE(ItemFiles::fileUrl(ShelfItem::make(ShelfItem::Content::file(url)), paths), url);
        QVERIFY(!QFileInfo::exists(paths.generated()));
    }

    void aFailedWriteStillGivesTheUrl()
    {
        // The support folder cannot be made below a plain file.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A plain file as parent makes creating the folder fail for any user, even one whom
        // permissions would not stop.
        const AppPaths paths(m_dir.filePath(QStringLiteral("blocker/support")));
        const QUrl url =
            ItemFiles::fileUrl(ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("x"))), paths);
        // A returned address is no proof of a file: the name is right although nothing was
        // written, so a caller that needs the file must check for it.
        QCOMPARE(url.fileName(), QStringLiteral("Text.txt"));
        QVERIFY(!QFileInfo::exists(url.toLocalFile()));
    }
};

QTEST_GUILESS_MAIN(TestItemFiles)
#include "tst_itemfiles.moc"
