/*
 * Tests the application's folder layout on real temporary directories: the paths it computes, the
 * folders that exist once the object is built, and what a clean-up removes or spares. Each test
 * makes its own QTemporaryDir and builds AppPaths on it or on a path inside it, so no state is
 * shared and the order of the tests doesn't matter. Where deletion is checked, files are planted
 * first, cleanUp gets the paths to keep, and the disk is then inspected.
 */
#include "app/apppaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void touch(const QString& path)
{
    // QFile::open creates a file but not its parent folders, so they have to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestAppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout()
    {
        QTemporaryDir root;
        const AppPaths paths(root.filePath(QStringLiteral("data/Lumbrel")));
        QCOMPARE(paths.generated(), root.filePath(QStringLiteral("data/Lumbrel/Items")));
        // Building the object makes the support and clipboard folders but leaves the folder for
        // generated items unmade.
        QVERIFY(!QFileInfo::exists(paths.generated()));
        QVERIFY(QFileInfo(paths.support()).isDir());
        QVERIFY(QFileInfo(paths.clipboardImages()).isDir());
        QCOMPARE(paths.shelvesFile(), root.filePath(QStringLiteral("data/Lumbrel/shelves.json")));
    }

    void tempDirIsAFreshUpperCaseUuidFolder()
    {
        QTemporaryDir root;
        const AppPaths paths(root.path());
        const QString first = paths.tempDir();
        const QString second = paths.tempDir();
        QVERIFY(first != second);
        for (const QString& dir : {first, second}) {
            QCOMPARE(QFileInfo(dir).absolutePath(), paths.generated());
            QVERIFY(QFileInfo(dir).isDir());
            QVERIFY(QDir(dir).isEmpty());
            // Lower-case digits fail here, and so do the braces that QUuid::toString() adds by
            // default.
            static const QRegularExpression uuid(
                QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
            QVERIFY2(uuid.match(QFileInfo(dir).fileName()).hasMatch(), qPrintable(dir));
        }
    }

    void unwritableSupportStillGivesPaths()
    {
        QTemporaryDir root;
        // A plain file where the support folder should be: nothing can be created under it.
        touch(root.filePath(QStringLiteral("Lumbrel")));
        const AppPaths paths(root.filePath(QStringLiteral("Lumbrel")));
        const QString dir = paths.tempDir();
        // The caller gets a well-formed path even when the folder could not be made, so a returned
        // path is no proof that the folder exists.
        QVERIFY(dir.startsWith(paths.generated() + u'/'));
        QVERIFY(!QFileInfo(dir).isDir());
        paths.cleanUp({dir});
    }

    void cleanUpKeepsFoldersOfRestoredFiles()
    {
        QTemporaryDir root;
        const AppPaths paths(root.path());
        const QString a = paths.generated() + QStringLiteral("/A");
        const QString b = paths.generated() + QStringLiteral("/B");
        // The kept file lies two levels below C, so matching only a file's direct parent against
        // the folders in Items would lose it.
        const QString deep = paths.generated() + QStringLiteral("/C/sub/deeper");
        touch(a + QStringLiteral("/x.png"));
        touch(b + QStringLiteral("/y.png"));
        touch(deep + QStringLiteral("/z.txt"));
        touch(paths.generated() + QStringLiteral("/loose.txt"));
        touch(paths.clipboardImages() + QStringLiteral("/Clipboard 1.png"));
        touch(paths.clipboardImages() + QStringLiteral("/Clipboard 2.png"));

        // B is left out of the list and must go as a whole, while one listed file is enough to
        // keep A.
        paths.cleanUp({a + QStringLiteral("/x.png"), deep + QStringLiteral("/z.txt"),
                       paths.generated() + QStringLiteral("/loose.txt")});

        QVERIFY(QFileInfo::exists(a + QStringLiteral("/x.png")));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(QFileInfo::exists(deep + QStringLiteral("/z.txt")));
        // A file directly in the folder is never protected by the keep list.
        QVERIFY(!QFileInfo::exists(paths.generated() + QStringLiteral("/loose.txt")));
        QVERIFY(QDir(paths.clipboardImages()).isEmpty());
    }

    void cleanUpSeesThroughSymbolicLinks()
    {
        QTemporaryDir root;
        const QString real = root.filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(real, root.filePath(QStringLiteral("alias"))));
        const AppPaths paths(root.filePath(QStringLiteral("alias")));
        const QString kept = paths.generated() + QStringLiteral("/A/x.png");
        touch(kept);
        // The kept path names the real folder; the paths object knows only the alias.
        paths.cleanUp({real + QStringLiteral("/Items/A/x.png")});
        QVERIFY(QFileInfo::exists(kept));
    }

    void cleanUpOfAFolderNeverMadeDoesNothing()
    {
        QTemporaryDir root;
        const AppPaths paths(root.filePath(QStringLiteral("fresh")));
        // Items doesn't exist yet, and cleaning up must not create it as a side effect.
        paths.cleanUp({});
        QVERIFY(!QFileInfo::exists(paths.generated()));
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
