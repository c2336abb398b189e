/*
 * Checks which paths AppPaths hands out, which permissions its folders get and what its cleanUp
 * may delete. The tests build a throwaway root, point an AppPaths at a folder in it and look at
 * the file system afterwards. For cleanUp they plant folders under Items and images under
 * ClipboardImages, pass the paths still in use, and check what survived as well as what went. A
 * folder can be saved by the passed list or by a mention in a set-aside shelves file, and a name
 * not of the application's own form is left alone.
 */
#include "core/base/apppaths.h"
#include "filemode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both names have the upper-case form that tempDir() produces. The case matters: the same name in
// lower case is expected to survive cleanUp.
const QString kStale = QStringLiteral("0F2B9C4E-1D3A-4B5C-8E7F-A1B2C3D4E5F6");
const QString kKept = QStringLiteral("7A6B5C4D-3E2F-4A1B-9C8D-E7F6A5B4C3D2");

// Creates the missing parent folders too, so one call can build a whole branch. A failed check
// returns from this helper only, and the calling test runs on, marked as failed.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Whether anything has the name, a dangling link included.
bool present(const QString& path)
{
    // QFileInfo::exists follows links and reports false for a dangling one, so it could not tell a
    // link that was left from one that was deleted.
    return modeOf(path) >= 0;
}

} // namespace

// QTest runs the private slots as tests. One with a partner ending in _data runs once for each row
// the partner adds, and since the root is a local variable, every row starts from an empty folder.
class TestAppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout()
    {
        QTemporaryDir root;
        const AppPaths paths(root.filePath(QStringLiteral("data/Lumbrel")));
        QCOMPARE(paths.generated(), root.filePath(QStringLiteral("data/Lumbrel/Items")));
        // generated() only names the folder, while support() and clipboardImages() have created
        // theirs by the time they return. This check has to come before any call that could create
        // Items.
        QVERIFY(!QFileInfo::exists(paths.generated()));
        QVERIFY(QFileInfo(paths.support()).isDir());
        QVERIFY(QFileInfo(paths.clipboardImages()).isDir());
        QCOMPARE(paths.shelvesFile(), root.filePath(QStringLiteral("data/Lumbrel/shelves.json")));
    }

    void foldersAreOwnerOnly()
    {
        // Under this mask a plain mkdir gives 0755. Setting it here means a 0700 result must come
        // from AppPaths and not from a strict mask in the environment of the run.
        const ScopedUmask umask(022);
        QTemporaryDir root;
        const AppPaths paths(root.filePath(QStringLiteral("data/Lumbrel")));
        // Items comes into being through tempDir(), not through generated(), so without this call
        // the loop would find no such folder.
        const QString temp = paths.tempDir();
        paths.clipboardImages();
        for (const QString& folder : {root.filePath(QStringLiteral("data")), paths.support(),
                                      paths.generated(), temp, paths.clipboardImages()})
            QVERIFY2(modeOf(folder) == 0700,
                     qPrintable(QStringLiteral("%1: %2").arg(folder).arg(modeOf(folder), 0, 8)));
    }

    void anOlderSupportFolderIsTightened_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<bool>("someoneElses");
        QTest::addColumn<int>("expected");
        QTest::newRow("0755 of ours becomes 0700") << 0755 << false << false << 0700;
        QTest::newRow("0750 of ours becomes 0700") << 0750 << false << false << 0700;
        // Only the bits of group and others are dropped: 0555 & 0700 is 0500. Forcing 0700 would
        // pass the two rows above but hand the owner a write permission that was not there.
        QTest::newRow("the owner's own bits stay") << 0555 << false << false << 0500;
        QTest::newRow("a folder reached through a link is not changed") << 0755 << true << false << 0755;
        QTest::newRow("someone else's folder is not changed") << 0755 << false << true << 0755;
    }

    void anOlderSupportFolderIsTightened()
    {
        QFETCH(int, mode);
        QFETCH(bool, throughLink);
        QFETCH(bool, someoneElses);
        QFETCH(int, expected);
        if (someoneElses && ::geteuid() != 0)
            QSKIP("giving a folder to another user takes root");
        QTemporaryDir root;
        const QString real = root.filePath(QStringLiteral("Lumbrel"));
        QVERIFY(QDir().mkdir(real));
        // mkdir's mode passes through the umask, so chmod sets the exact starting mode of the row.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), mode_t(mode)), 0);
        if (someoneElses)
            QCOMPARE(::chown(QFile::encodeName(real).constData(), 65534, 65534), 0);
        const QString support = throughLink ? root.filePath(QStringLiteral("alias")) : real;
        if (throughLink)
            QVERIFY(QFile::link(real, support));
        const AppPaths paths(support);
        QCOMPARE(paths.shelvesFile(), support + QStringLiteral("/shelves.json"));
        // The mode is read from the real folder, not through `support`, so the link row shows that
        // the target itself kept its 0755.
        QCOMPARE(modeOf(real), expected);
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
            // The anchors rule out the braces, and the upper-case ranges the lower-case digits,
            // that QUuid::toString gives by default. cleanUp recognises folders by this form, so a
            // change to one has to be made in the other.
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
        // tempDir() still returns a well-formed path when it cannot create the folder, so a caller
        // learns of the failure only when it uses the path. cleanUp must then cope with a support
        // path that is a plain file.
        const QString dir = paths.tempDir();
        QVERIFY(dir.startsWith(paths.generated() + u'/'));
        QVERIFY(!QFileInfo(dir).isDir());
        paths.cleanUp({dir});
    }

    void cleanUpKeepsFoldersOfRestoredFiles()
    {
        QTemporaryDir root;
        const AppPaths paths(root.path());
        const QString kept = paths.generated() + u'/' + kKept;
        const QString stale = paths.generated() + u'/' + kStale;
        const QString deep =
            paths.generated() + QStringLiteral("/0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9/sub/deeper");
        const QString folderItem =
            paths.generated() + QStringLiteral("/9E8D7C6B-5A49-4837-A625-1403F2E1D0C9");
        touch(kept + QStringLiteral("/x.png"));
        touch(stale + QStringLiteral("/y.png"));
        touch(deep + QStringLiteral("/z.txt"));
        touch(folderItem + QStringLiteral("/inside.txt"));

        // The list names a file directly in its folder, a file two levels further down and a
        // folder that is itself the item. In all three cases it is the UUID folder right under
        // Items that has to be kept, and only `stale` has no entry.
        paths.cleanUp({kept + QStringLiteral("/x.png"), deep + QStringLiteral("/z.txt"), folderItem});

        QVERIFY(QFileInfo::exists(kept + QStringLiteral("/x.png")));
        QVERIFY(!present(stale));
        QVERIFY(QFileInfo::exists(deep + QStringLiteral("/z.txt")));
        // A folder that is itself an item keeps what it holds.
        QVERIFY(QFileInfo::exists(folderItem + QStringLiteral("/inside.txt")));
    }

    // A shelves file that did not load was set aside; the folders its records name may hold the only
    // copy of what was parked, so they outlive later starts too, until the copy is dealt with.
    void cleanUpKeepsFoldersNamedByADamagedCopy()
    {
        QTemporaryDir root;
        const AppPaths paths(root.path());
        const QString plain = paths.generated() + u'/' + kKept;
        const QString escaped = paths.generated() + QStringLiteral("/0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9");
        const QString stale = paths.generated() + u'/' + kStale;
        for (const QString& folder : {plain, escaped, stale})
            touch(folder + QStringLiteral("/photo.png"));
        QFile copy(paths.support() + QStringLiteral("/shelves.json.damaged-20261219-101500"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        // The text breaks off after "y", so it is not valid JSON and the names have to be found
        // without parsing it. The second path writes its slash as \/, as JSON allows, and starts
        // with /x instead of the real root, so neither a search for "Items/" alone nor one for the
        // full path would find it.
        copy.write(R"([{"items":[{"path":")" + QFile::encodeName(plain) +
                   R"(/photo.png"},{"path":"/x/Items\/)" +
                   R"(0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9/photo.png"}],"x":1,"y")");
        copy.close();
        // Named in a file that is not a set-aside copy: no protection.
        touch(paths.support() + QStringLiteral("/notes-") + kStale);

        // With nothing passed as in use, only the damaged copy can save a folder here.
        paths.cleanUp({});

        QVERIFY(QFileInfo::exists(plain + QStringLiteral("/photo.png")));
        QVERIFY(QFileInfo::exists(escaped + QStringLiteral("/photo.png")));
        QVERIFY(!present(stale));
    }

    // A large copy is read a piece at a time: a name across two pieces still counts.
    void cleanUpFindsNamesAcrossTheChunksOfALargeCopy_data()
    {
        QTest::addColumn<qsizetype>("padding");
        // "Items/" and the UUID take 6 + 36 = 42 bytes, and the offsets place them around
        // multiples of 65,536. Starting 3 bytes before splits "Items/" itself, 20 before splits
        // the UUID after 14 characters, 42 before ends exactly on the boundary and 5 after lies
        // wholly behind it. The last one straddles the third boundary, with 30 bytes before it and
        // 12 after.
        for (const qsizetype at : {65536 - 3, 65536 - 20, 65536 - 42, 65536 + 5, 3 * 65536 - 30})
            QTest::newRow(qPrintable(QStringLiteral("the name starts %1 bytes in").arg(at))) << at;
    }

    void cleanUpFindsNamesAcrossTheChunksOfALargeCopy()
    {
        QFETCH(qsizetype, padding);
        QTemporaryDir root;
        const AppPaths paths(root.path());
        const QString kept = paths.generated() + u'/' + kKept;
        touch(kept + QStringLiteral("/photo.png"));
        QFile copy(paths.support() + QStringLiteral("/shelves.json.damaged-20261219-101500"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        // The 70,000 spaces behind the name reach past another 65,536 bytes, so the name is never
        // in the last stretch of the file.
        copy.write(QByteArray(padding, ' ') + "Items/" + kKept.toLatin1() + QByteArray(70000, ' '));
        copy.close();
        paths.cleanUp({});
        QVERIFY(QFileInfo::exists(kept + QStringLiteral("/photo.png")));
    }

    // The same file has two spellings, one through `real` and one through `alias`. Comparing them
    // as plain text would find no match and delete a folder still in use.
    void cleanUpSeesThroughSymbolicLinks()
    {
        QTemporaryDir root;
        const QString real = root.filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(real, root.filePath(QStringLiteral("alias"))));
        const AppPaths paths(root.filePath(QStringLiteral("alias")));
        const QString kept = paths.generated() + u'/' + kKept + QStringLiteral("/x.png");
        touch(kept);
        // The kept path names the real folder; the paths object knows only the alias.
        paths.cleanUp({real + QStringLiteral("/Items/") + kKept + QStringLiteral("/x.png")});
        QVERIFY(QFileInfo::exists(kept));
    }

    // Each row builds files, folders ("/" at the end), FIFOs ("|" at the end) and links
    // ("name => target") under a temporary root whose support folder is "support", cleans up
    // keeping nothing, and checks which names are still there.
    void cleanUpDeletesOnlyOurNamesAndNeverThroughALink_data()
    {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QStringList>("gone");

        const QString stale = QStringLiteral("support/Items/") + kStale;
        // Covers both image forms, "Clip <number>.png" and "Clip <number> <number>.png", and a
        // FIFO deep in a stale folder, which must not stop the removal. Items and ClipboardImages
        // themselves stay.
        QTest::newRow("our own names go, with all they hold")
            << QStringList{stale + QStringLiteral("/a/b/c.txt"), stale + QStringLiteral("/a/pipe|"),
                           QStringLiteral("support/ClipboardImages/Clip 1700000000.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1700000000 2.png")}
            << QStringList{}
            << QStringList{QStringLiteral("support/Items"), QStringLiteral("support/ClipboardImages")}
            << QStringList{stale, QStringLiteral("support/ClipboardImages/Clip 1700000000.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1700000000 2.png")};
        // Most of these miss the accepted form by one detail: lower case, a suffix, another
        // extension, a word for the number, a third number. "Clip 5.png" has a fitting name but is
        // a folder, and only plain files count among the images.
        QTest::newRow("foreign names are left alone")
            << QStringList{QStringLiteral("support/Items/notes/a.txt"),
                           QStringLiteral("support/Items/loose.txt"),
                           QStringLiteral("support/Items/") + kStale.toLower() + u'/',
                           QStringLiteral("support/Items/") + kStale + QStringLiteral("-copy/"),
                           QStringLiteral("support/ClipboardImages/holiday.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1.jpg"),
                           QStringLiteral("support/ClipboardImages/Clip one.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1 2 3.png"),
                           QStringLiteral("support/ClipboardImages/Clip 5.png/inside.txt")}
            << QStringList{}
            << QStringList{QStringLiteral("support/Items/notes/a.txt"),
                           QStringLiteral("support/Items/loose.txt"),
                           QStringLiteral("support/Items/") + kStale.toLower(),
                           QStringLiteral("support/Items/") + kStale + QStringLiteral("-copy"),
                           QStringLiteral("support/ClipboardImages/holiday.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1.jpg"),
                           QStringLiteral("support/ClipboardImages/Clip one.png"),
                           QStringLiteral("support/ClipboardImages/Clip 1 2 3.png"),
                           QStringLiteral("support/ClipboardImages/Clip 5.png/inside.txt")}
            << QStringList{};
        // Pictures holds a folder with a name that would be deleted under a real Items, so
        // following the link would destroy photo.jpg.
        QTest::newRow("Items as a link is not followed")
            << QStringList{QStringLiteral("Pictures/") + kStale + QStringLiteral("/photo.jpg"),
                           QStringLiteral("Pictures/beach.jpg"), QStringLiteral("support/")}
            << QStringList{QStringLiteral("support/Items => Pictures")}
            << QStringList{QStringLiteral("support/Items"),
                           QStringLiteral("Pictures/") + kStale + QStringLiteral("/photo.jpg"),
                           QStringLiteral("Pictures/beach.jpg")}
            << QStringList{};
        QTest::newRow("ClipboardImages as a link is not followed")
            << QStringList{QStringLiteral("Pictures/Clip 1700000000.png"), QStringLiteral("support/")}
            << QStringList{QStringLiteral("support/ClipboardImages => Pictures")}
            << QStringList{QStringLiteral("support/ClipboardImages"),
                           QStringLiteral("Pictures/Clip 1700000000.png")}
            << QStringList{};
        // Removing the stale folder has to unlink the entry inside it. Descending through the link
        // would empty Pictures.
        QTest::newRow("a link to a folder inside a stale folder goes, the folder it names stays")
            << QStringList{QStringLiteral("Pictures/beach.jpg"), stale + u'/'}
            << QStringList{stale + QStringLiteral("/pictures => Pictures")}
            << QStringList{QStringLiteral("Pictures/beach.jpg")} << QStringList{stale};
        QTest::newRow("a link to a file outside goes, the file stays")
            << QStringList{QStringLiteral("Documents/letter.txt"), stale + u'/'}
            << QStringList{stale + QStringLiteral("/letter.txt => Documents/letter.txt")}
            << QStringList{QStringLiteral("Documents/letter.txt")} << QStringList{stale};
        // Opening a FIFO for reading waits until something writes to it, so code that opened one
        // here would hang the test instead of failing a check.
        QTest::newRow("FIFOs in the place of folders or inside them block nothing")
            << QStringList{QStringLiteral("support/"), QStringLiteral("support/Items|"),
                           QStringLiteral("support/ClipboardImages/"),
                           QStringLiteral("support/ClipboardImages/Clip 3.png|")}
            << QStringList{}
            << QStringList{QStringLiteral("support/Items"),
                           QStringLiteral("support/ClipboardImages/Clip 3.png")}
            << QStringList{};
        // A fitting name is not enough: the entry must also be a real folder or file, so the links
        // stay along with what they point to.
        QTest::newRow("links named as ours are not ours")
            << QStringList{QStringLiteral("Pictures/Clip 1.png"), QStringLiteral("Pictures/beach.jpg"),
                           QStringLiteral("support/Items/"), QStringLiteral("support/ClipboardImages/")}
            << QStringList{QStringLiteral("support/Items/") + kStale + QStringLiteral(" => Pictures"),
                           QStringLiteral("support/ClipboardImages/Clip 2.png => Pictures/Clip 1.png")}
            << QStringList{QStringLiteral("support/Items/") + kStale,
                           QStringLiteral("support/ClipboardImages/Clip 2.png"),
                           QStringLiteral("Pictures/Clip 1.png"), QStringLiteral("Pictures/beach.jpg")}
            << QStringList{};
    }

    void cleanUpDeletesOnlyOurNamesAndNeverThroughALink()
    {
        QFETCH(QStringList, made);
        QFETCH(QStringList, links);
        QFETCH(QStringList, remaining);
        QFETCH(QStringList, gone);
        QTemporaryDir root;
        // The entries are made in list order, and mkfifo creates no parent folders. A row
        // therefore lists something that creates the parent first, such as "support/" before
        // "support/Items|".
        for (const QString& name : std::as_const(made)) {
            if (name.endsWith(u'/'))
                QVERIFY(QDir().mkpath(root.filePath(name)));
            else if (name.endsWith(u'|'))
                QCOMPARE(::mkfifo(QFile::encodeName(root.filePath(name.chopped(1))).constData(), 0600), 0);
            else
                touch(root.filePath(name));
        }
        // Links come last because the folders that hold them must exist by then. "support/Items =>
        // Pictures" splits into the link's name and its target, and QFile::link takes the target
        // first, hence at(1) before at(0).
        for (const QString& link : std::as_const(links)) {
            const QStringList ends = link.split(QStringLiteral(" => "));
            QVERIFY(QFile::link(root.filePath(ends.at(1)), root.filePath(ends.at(0))));
        }

        AppPaths(root.filePath(QStringLiteral("support"))).cleanUp({});

        // present() looks at the entry itself, so a link listed here has to survive as well as its
        // target.
        for (const QString& name : std::as_const(remaining))
            QVERIFY2(present(root.filePath(name)), qPrintable(name + QStringLiteral(" was deleted")));
        for (const QString& name : std::as_const(gone))
            QVERIFY2(!present(root.filePath(name)), qPrintable(name + QStringLiteral(" is still there")));
    }

    // Neither the constructor nor cleanUp may create the support folder just to find that there is
    // nothing to delete in it.
    void cleanUpOfAFolderNeverMadeDoesNothing()
    {
        QTemporaryDir root;
        const AppPaths paths(root.filePath(QStringLiteral("fresh")));
        paths.cleanUp({});
        QVERIFY(!present(root.filePath(QStringLiteral("fresh"))));
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
