/*
 * Exercises a folder model's listing, navigation, recent folders and status messages against real
 * files, with time moved by hand. A Fixture supplies the scheduler, settings and paths and builds
 * the model on its folder. The tests change the disk through populate(), let the model notice by
 * advancing the scheduler or firing a FakeWatch, and compare the names taken from entries(). A
 * change has to be on disk before the clock moves or the watch fires, because that is when the
 * model lists again.
 */
#include "drawer/drawermodel.h"
#include "files.h"
#include "platform/folderwatch.h"
#include "recordingdialogs.h"
#include "servicesfixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Column types of choose_data(), where an empty optional stands for a cancelled dialog.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QUrl>)

namespace {

// A watch the test fires by hand; it watches whatever it is told to unless `refuse` is set.
class FakeWatch final : public FolderWatch
{
public:
    bool watch(const QString& path) override
    {
        // Recorded even when the watch refuses.
        watched = path;
        m_watching = !refuse;
        return m_watching;
    }
    bool isWatching() const override { return m_watching; }
    // With `gone`, the watching state is cleared before the signal goes out, so a slot that calls
    // isWatching() already sees the loss. Another watch() call is what can set it again.
    void fire(bool gone = false)
    {
        if (gone)
            m_watching = false;
        Q_EMIT changed();
    }

    QString watched;
    bool refuse = false;

private:
    bool m_watching = false;
};

// Creates `names` in `folder`: a trailing slash makes a folder, anything else an empty file.
void populate(const QString& folder, const QStringList& names)
{
    // mkpath() creates missing parents too, so `sub/inner/` makes two folders, and a folder name
    // also brings back `folder` itself when it is gone. A failed QVERIFY returns from this helper
    // only: the test is marked as failed but runs on.
    for (const QString& name : names) {
        if (name.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(folder).mkpath(name));
        else
            writeFile(folder + QLatin1Char('/') + name, {});
    }
}

// Keeps the order of the entries, so comparing the result checks sorting as well. fileName() is
// empty for a path ending in a slash, so a folder entry needs a URL without one to match its
// expected name.
QStringList namesOf(const QList<ShelfItem>& entries)
{
    QStringList names;
    for (const ShelfItem& entry : entries)
        names.append(QFileInfo(entry.content.url.toLocalFile()).fileName());
    return names;
}

QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace

class TestDrawerModel : public QObject
{
    Q_OBJECT

    struct Fixture : ServicesFixture
    {
        // The folder exists before a test can build a model on it, so the first listing finds it
        // available.
        Fixture() { QVERIFY(QDir().mkpath(folder())); }
        QString folder() const { return root.path() + QStringLiteral("/Shown"); }
        DrawerModel::Services drawerServices() { return {scheduler, settings, paths}; }
        // Without a watch the model gets a null pointer and has to poll. Tests declare the Fixture
        // before the model, so the model is destroyed first, while its services still exist.
        std::unique_ptr<DrawerModel> model(std::unique_ptr<FolderWatch> watch = {})
        {
            return std::make_unique<DrawerModel>(url(folder()), drawerServices(), std::move(watch));
        }
        RecordingDialogs dialogs;
    };

private Q_SLOTS:
    void sorting_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // `file2` comes before `file10` because 2 is less than 10, although plain text order would
        // reverse them. `.hidden` is missing from the expected list.
        QTest::newRow("folders first, case, digit runs, hidden")
            << QStringList{u"b.txt"_s, u"A folder/"_s, u"a.txt"_s, u"file10"_s, u"file2"_s, u".hidden"_s}
            << QStringList{u"A folder"_s, u"a.txt"_s, u"b.txt"_s, u"file2"_s, u"file10"_s};
        // Order by character code would give Alpha, Gamma, alpha2, beta; ignoring case puts Gamma
        // last.
        QTest::newRow("case does not group capitals")
            << QStringList{u"beta"_s, u"Alpha"_s, u"alpha2"_s, u"Gamma"_s}
            << QStringList{u"Alpha"_s, u"alpha2"_s, u"beta"_s, u"Gamma"_s};
        // `010` counts as 10, so it lands between 9 and 100. As text it would come first.
        QTest::newRow("digit runs by value, leading zeros")
            << QStringList{u"img100.png"_s, u"img9.png"_s, u"img010.png"_s, u"img1.png"_s}
            << QStringList{u"img1.png"_s, u"img9.png"_s, u"img010.png"_s, u"img100.png"_s};
        // The folder rule outranks the name: `z` is a file and comes last, while 9 before 10 still
        // orders the folders. The hidden rule holds for folders too, so `.git` is left out.
        QTest::newRow("folders sorted among themselves")
            << QStringList{u"z"_s, u"Dir10/"_s, u"dir9/"_s, u".git/"_s}
            << QStringList{u"dir9"_s, u"Dir10"_s, u"z"_s};
        QTest::newRow("digits against letters")
            << QStringList{u"a"_s, u"1"_s, u"B"_s, u"10"_s} << QStringList{u"1"_s, u"10"_s, u"a"_s, u"B"_s};
    }
    void sorting()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        Fixture f;
        populate(f.folder(), names);
        const auto model = f.model();
        QVERIFY(model->available());
        // The scheduler has not moved yet, so the first listing must be complete when the
        // constructor returns.
        QCOMPARE(namesOf(model->entries()), expected);
        // The rows include folders, so isFile() has to hold for a folder entry as well as for a
        // plain file.
        for (const ShelfItem& entry : model->entries())
            QVERIFY(entry.isFile());
    }

    void namesThatAreNotUtf8AreLeftOut()
    {
        Fixture f;
        populate(f.folder(), {u"plain"_s});
        // A lone 0xE9 byte opens a multi-byte UTF-8 sequence that never continues, so the name
        // cannot be decoded. It is appended to the encoded path as a raw byte, and the file is
        // made with open(), because a QString would not carry that byte through unchanged.
        const QByteArray raw = QFile::encodeName(f.folder()) + "/caf\xe9";
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        const auto model = f.model();
        QCOMPARE(namesOf(model->entries()), QStringList{u"plain"_s});
    }

    void showsTheFirst400()
    {
        Fixture f;
        QStringList names;
        // 450 files exceed the limit by 50. The expected ends, f1 and f400, need the sort by
        // number to happen before the cut; cutting in directory order could keep any 400 of them.
        for (int i = 1; i <= 450; ++i)
            names.append(QStringLiteral("f%1").arg(i));
        populate(f.folder(), names);
        const auto model = f.model();
        QCOMPARE(model->entries().size(), 400);
        QCOMPARE(namesOf(model->entries()).first(), QStringLiteral("f1"));
        QCOMPARE(namesOf(model->entries()).last(), QStringLiteral("f400"));
    }

    void pollingKeepsIdsAndPublishesOnlyChanges()
    {
        Fixture f;
        populate(f.folder(), {u"a"_s, u"c"_s});
        const auto model = f.model();
        // A copy from before the change, against which identity is checked after the next listing.
        const QList<ShelfItem> before = model->entries();
        QSignalSpy published(model.get(), &DrawerModel::entriesChanged);
        // Several polls find the same files, and none of them may publish.
        f.scheduler.advance(5);
        QCOMPARE(published.count(), 0);

        populate(f.folder(), {u"b"_s});
        f.scheduler.advance(1);
        QCOMPARE(published.count(), 1);
        QCOMPARE(namesOf(model->entries()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // `c` moves from index 1 to index 2 when `b` is inserted, yet it must stay the same item,
        // id included. Matching by position instead of by file would break this.
        QCOMPARE(model->entries().at(0), before.at(0));
        QCOMPARE(model->entries().at(2), before.at(1));
        QVERIFY(model->entries().at(1).id != before.at(0).id);
    }

    void aWatchedFolderIsListedOnlyAfterAChange()
    {
        Fixture f;
        populate(f.folder(), {u"a"_s});
        auto owned = std::make_unique<FakeWatch>();
        // Taken before the move, which leaves `owned` null. The pointer is good for as long as the
        // model keeps the watch.
        FakeWatch* watch = owned.get();
        const auto model = f.model(std::move(owned));
        QCOMPARE(watch->watched, QDir::cleanPath(f.folder()));
        populate(f.folder(), {u"b"_s});
        // Ten seconds would be ample for polling to find `b`, so its absence shows that a working
        // watch replaces the poll.
        f.scheduler.advance(10);
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});

        watch->fire();
        // The signal may only queue a listing, so pending work is run before the entries are
        // compared.
        f.scheduler.runPending();
        QCOMPARE(namesOf(model->entries()), (QStringList{u"a"_s, u"b"_s}));
    }

    void aBurstOfChangesIsListedFourTimesASecond()
    {
        Fixture f;
        auto owned = std::make_unique<FakeWatch>();
        FakeWatch* watch = owned.get();
        const auto model = f.model(std::move(owned));
        QSignalSpy published(model.get(), &DrawerModel::entriesChanged);
        // Twenty steps of 0.05 make one second, so a limit of one listing per 0.25 gives four. A
        // new file precedes each signal, so that a listing has something to publish and the signal
        // count reflects the number of listings.
        for (int i = 0; i < 20; ++i) {
            populate(f.folder(), {QStringLiteral("f%1").arg(i)});
            watch->fire();
            f.scheduler.advance(0.05);
        }
        QCOMPARE(published.count(), 4);
        // One more interval lets the last listing run. Dropping changes that arrive between
        // listings, instead of delaying them, would leave the newest files out.
        f.scheduler.advance(0.25);
        QCOMPARE(model->entries().size(), 20);
    }

    void aFolderTheWatchCannotFollowIsPolled()
    {
        Fixture f;
        auto owned = std::make_unique<FakeWatch>();
        // Set before the model is built, since the model calls watch() during construction.
        owned->refuse = true;
        const auto model = f.model(std::move(owned));
        populate(f.folder(), {u"a"_s});
        f.scheduler.advance(1);
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});
    }

    // `how` selects what happens to the folder and `watched` whether a FakeWatch reports it. A
    // plain file at the same path counts as unavailable too.
    void unavailableAndBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("watched");
        QTest::newRow("deleted, polled") << u"delete"_s << false;
        QTest::newRow("deleted, watched") << u"delete"_s << true;
        QTest::newRow("renamed, watched") << u"rename"_s << true;
        QTest::newRow("replaced by a file, polled") << u"file"_s << false;
    }
    void unavailableAndBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, watched);
        Fixture f;
        populate(f.folder(), {u"a"_s});
        auto owned = std::make_unique<FakeWatch>();
        FakeWatch* watch = owned.get();
        // In the polled rows `owned` stays with the test and the model never sees it.
        const auto model = watched ? f.model(std::move(owned)) : f.model();
        const QString aside = f.root.path() + QStringLiteral("/Aside");
        if (how == u"rename"_s) {
            QVERIFY(QDir().rename(f.folder(), aside));
        } else {
            QVERIFY(QDir(f.folder()).removeRecursively());
            if (how == u"file"_s)
                writeFile(f.folder(), "x");
        }
        // Reports the loss and stops watching. Nothing fires when the folder returns below, so the
        // model has to find it again by itself within a second.
        if (watched)
            watch->fire(true);
        f.scheduler.advance(1);
        QVERIFY(!model->available());
        QVERIFY(model->entries().isEmpty());

        if (how == u"rename"_s) {
            QVERIFY(QDir().rename(aside, f.folder()));
        } else {
            // Clears the way when a file took the folder's place; after a plain delete there is
            // nothing to remove, so the result is ignored. Creating `b/` then recreates the shown
            // folder as its parent.
            QFile::remove(f.folder());
            populate(f.folder(), {u"b/"_s});
        }
        f.scheduler.advance(1);
        QVERIFY(model->available());
        // A renamed folder comes back with its old `a`, a recreated one holds just `b`. Stale
        // entries from before the loss would show up here.
        QCOMPARE(namesOf(model->entries()), QStringList(how == u"rename"_s ? u"a"_s : u"b"_s));
    }

    void enterAndUpStopAtTheRoot()
    {
        Fixture f;
        populate(f.folder(), {u"sub/inner/"_s, u"top"_s});
        const auto model = f.model();
        // Already at the root, so up() must leave the folder as it is.
        model->up();
        QCOMPARE(model->folder(), url(f.folder()));
        model->enter(url(f.folder() + QStringLiteral("/sub")));
        QCOMPARE(namesOf(model->entries()), QStringList{u"inner"_s});
        // enter() moves the current folder but not the root, which is what later stops up().
        QCOMPARE(model->root(), url(f.folder()));
        model->up();
        // Compared as a cleaned path, so the spelling of the URL after going up does not matter.
        QCOMPARE(model->folder().toLocalFile(), QDir::cleanPath(f.folder()));
        QCOMPARE(namesOf(model->entries()), (QStringList{u"sub"_s, u"top"_s}));
        model->up();
        QCOMPARE(model->folder().toLocalFile(), QDir::cleanPath(f.folder()));
    }

    void openMakesANewRootAndRemembersIt()
    {
        Fixture f;
        const QString other = f.root.path() + QStringLiteral("/Other");
        populate(other, {u"x"_s});
        const auto model = f.model();
        model->open(url(other));
        QCOMPARE(model->root().toLocalFile(), other);
        QCOMPARE(namesOf(model->entries()), QStringList{u"x"_s});
        // The folder the model was built with is not in the list: open() records a folder,
        // construction does not.
        QCOMPARE(DrawerModel::recents(f.settings), QList<QUrl>{url(other)});
    }

    void remember_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << QStringList{} << u"/a"_s << QStringList{u"/a"_s};
        // Six are kept. `/7` goes to the front and pushes `/6` off the end.
        QTest::newRow("seventh drops the oldest")
            << QStringList{u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s, u"/6"_s} << u"/7"_s
            << QStringList{u"/7"_s, u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s};
        QTest::newRow("known moves to the front")
            << QStringList{u"/1"_s, u"/2"_s, u"/3"_s} << u"/3"_s << QStringList{u"/3"_s, u"/1"_s, u"/2"_s};
        // The path is cleaned before it is compared, so `/a/./b/` matches `/a/b` and no second
        // entry appears.
        QTest::newRow("same path spelled differently")
            << QStringList{u"/a/b"_s} << u"/a/./b/"_s << QStringList{u"/a/b"_s};
    }
    void remember()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, opened);
        QFETCH(QStringList, expected);
        Fixture f;
        // Stored as plain paths, not URLs, with the newest first.
        f.settings.setValue(QStringLiteral("drawerFolders"), stored);
        DrawerModel::remember(f.settings, QUrl::fromLocalFile(opened));
        QCOMPARE(f.settings.value(QStringLiteral("drawerFolders")).toStringList(), expected);
    }

    void recents_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<QUrl>>("expected");
        QTest::newRow("none") << QVariant() << QList<QUrl>{};
        QTest::newRow("list, missing folders kept") << QVariant(QStringList{u"/nowhere"_s, u"/tmp"_s})
                                                    << QList<QUrl>{url(u"/nowhere"_s), url(u"/tmp"_s)};
        QTest::newRow("one path read back alone")
            << QVariant(QStringLiteral("/tmp")) << QList<QUrl>{url(u"/tmp"_s)};
        // Converting this list to strings would yield "1" and "2", so the element types have to be
        // checked. The same goes for the bare number below, while a bare string counts as one
        // path.
        QTest::newRow("not strings") << QVariant(QVariantList{1, 2}) << QList<QUrl>{};
        QTest::newRow("a number") << QVariant(7) << QList<QUrl>{};
    }
    void recents()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<QUrl>, expected);
        Fixture f;
        // An invalid variant leaves the key unset, which is the state before a folder has been
        // remembered.
        if (stored.isValid())
            f.settings.setValue(QStringLiteral("drawerFolders"), stored);
        QCOMPARE(DrawerModel::recents(f.settings), expected);
    }

    void choose_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QUrl>>("expected");
        QTest::newRow("chosen") << std::optional<QString>(u"/tmp/x"_s)
                                << std::optional<QUrl>(url(u"/tmp/x"_s));
        QTest::newRow("cancelled") << std::optional<QString>() << std::optional<QUrl>();
    }
    void choose()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(std::optional<QUrl>, expected);
        Fixture f;
        f.dialogs.folder = answer;
        QCOMPARE(DrawerModel::choose(f.dialogs), expected);
        // One-element lists also show that the dialog was opened exactly once, even when it was
        // cancelled.
        QCOMPARE(f.dialogs.folderTitles, QStringList{u"Choose a Folder"_s});
        QCOMPARE(f.dialogs.folderConfirms, QStringList{u"Open Folder"_s});
        QCOMPARE(f.dialogs.folderMessages, QStringList{u"Pick a folder to open under your shelf"_s});
        // Choosing only returns the URL; it must not touch the recent folders.
        QVERIFY(!f.settings.value(QStringLiteral("drawerFolders")).isValid());
    }

    void theLaterFlashStaysItsThreeSeconds()
    {
        Fixture f;
        const auto model = f.model();
        // `one` would end at 3 seconds. `two` starts at 1 and is due to end at 4, so it must still
        // show at 3.5; a leftover timer from `one` would have cleared it at 3.
        model->flash(QStringLiteral("one"));
        f.scheduler.advance(1);
        model->flash(QStringLiteral("two"));
        f.scheduler.advance(2.5);
        QCOMPARE(model->status(), std::optional<QString>(QStringLiteral("two")));
        f.scheduler.advance(0.5);
        QCOMPARE(model->status(), std::nullopt);
    }

    void isFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        QTest::newRow("folder") << u"sub/"_s << true;
        QTest::newRow("file") << u"file"_s << false;
        QTest::newRow("missing") << u""_s << false;
    }
    void isFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        Fixture f;
        if (!name.isEmpty())
            populate(f.folder(), {name});
        // `gone` is never created, so that row asks about a missing path. The folder row keeps its
        // trailing slash in the URL.
        const QString path =
            f.folder() + QStringLiteral("/") + (name.isEmpty() ? QStringLiteral("gone") : name);
        QCOMPARE(DrawerModel::isFolder(url(path)), expected);
    }

    void stoppedRefreshListsNoMore()
    {
        Fixture f;
        const auto model = f.model();
        // There is no watch here, so the model is polling, and three seconds would otherwise be
        // enough to list `a`.
        model->stopRefresh();
        populate(f.folder(), {u"a"_s});
        f.scheduler.advance(3);
        QVERIFY(model->entries().isEmpty());
    }
};

// Runs without a GUI application. The moc include has to follow the class, because its Q_OBJECT is
// in this source file.
QTEST_GUILESS_MAIN(TestDrawerModel)
#include "tst_drawermodel.moc"
