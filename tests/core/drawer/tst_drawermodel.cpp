/*
 * Checks a folder model end to end against real folders on disk, while time is moved by hand
 * through the fixture's scheduler. A test fills a folder, builds the model on a folder source,
 * then changes the disk, fires the watch or advances the scheduler, and compares the entries and
 * availability that come out. One source answers at once, so entries can be read right after
 * construction; the other holds its answers until the test releases them, which stands in for a
 * file system that hangs. Other tests call the static helpers for recent folders, the folder
 * dialog, name order and bounded probes directly. Fixtures are built inside the test functions, so
 * no state passes from one test or data row to the next.
 */
#include "core/drawer/drawermodel.h"
#include "core/drawer/folderlisting.h"
#include "core/drawer/folderprobe.h"
#include "core/drawer/foldersource.h"
#include "core/platform/folderwatch.h"
#include "files.h"
#include "heldfoldersource.h"
#include "inlinefoldersource.h"
#include "recordingdialogs.h"
#include "servicesfixture.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// choose_data() uses both optionals as column types, which QtTest stores through the meta-type
// system. The macro has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QUrl>)

namespace {

// A watch the test fires by hand; it watches whatever it is told to unless `refuse` is set.
class FakeWatch final : public FolderWatch
{
public:
    // Records the path even when refusing, so a test can tell what was asked for. The returned
    // value and isWatching() agree until fire(true).
    bool watch(const QString& path) override
    {
        watched = path;
        m_watching = !refuse;
        return m_watching;
    }
    bool isWatching() const override { return m_watching; }
    void fire(bool gone = false)
    {
        // Cleared before the signal goes out, so a directly connected slot that asks isWatching()
        // already sees the watch as lost.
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
    // Names may be nested: "sub/inner/" makes both levels, since mkpath() creates missing parents,
    // the folder itself included. A failing QVERIFY here returns from this helper but not from the
    // test that called it.
    for (const QString& name : names) {
        if (name.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(folder).mkpath(name));
        else
            writeFile(folder + QLatin1Char('/') + name, {});
    }
}

// Keeps the order of the entries, so a comparison checks sorting as well as content. fileName() is
// empty for a path ending in a slash, so a folder entry has to carry its URL without one to match.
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

// The private slots are the tests. A slot named with _data supplies rows for the slot of the same
// name, which runs once per row; QFETCH finds a column by its exact name and type, so both halves
// must be changed together.
class TestDrawerModel : public QObject
{
    Q_OBJECT

    struct Fixture : ServicesFixture
    {
        // The base fixture is built first, so its root can be used here. The folder exists before
        // a model is made, and tests therefore start from a folder that is available and empty.
        Fixture() { QVERIFY(QDir().mkpath(folder())); }
        QString folder() const { return root.path() + QStringLiteral("/Shown"); }
        DrawerModel::Services drawerServices() { return {scheduler, settings, paths}; }
        // Hands back a model whose source answers when the test calls answerNext(). The model owns
        // the source; the pointer put in `source` is borrowed, must be taken before the move, and
        // is valid only while the model lives.
        std::unique_ptr<DrawerModel> held(HeldFolderSource*& source)
        {
            auto owned = std::make_unique<HeldFolderSource>();
            source = owned.get();
            return std::make_unique<DrawerModel>(url(folder()), drawerServices(), std::move(owned));
        }
        // Without a watch the folder is polled. A caller who wants to fire a FakeWatch later keeps
        // a raw pointer to it before moving it in here.
        std::unique_ptr<DrawerModel> model(std::unique_ptr<FolderWatch> watch = {})
        {
            return std::make_unique<DrawerModel>(url(folder()), drawerServices(),
                                                 std::make_unique<InlineFolderSource>(std::move(watch)));
        }
        RecordingDialogs dialogs;
    };

private Q_SLOTS:
    void sorting_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folders first, case, digit runs, hidden")
            << QStringList{u"b.txt"_s, u"A folder/"_s, u"a.txt"_s, u"file10"_s, u"file2"_s, u".hidden"_s}
            << QStringList{u"A folder"_s, u"a.txt"_s, u"b.txt"_s, u"file2"_s, u"file10"_s};
        // Plain character codes would put both capitals first: Alpha, Gamma, alpha2, beta.
        QTest::newRow("case does not group capitals")
            << QStringList{u"beta"_s, u"Alpha"_s, u"alpha2"_s, u"Gamma"_s}
            << QStringList{u"Alpha"_s, u"alpha2"_s, u"beta"_s, u"Gamma"_s};
        // The runs count as 1, 9, 10 and 100. Compared character by character, img010 would come
        // first, because '0' is below '1'.
        QTest::newRow("digit runs by value, leading zeros")
            << QStringList{u"img100.png"_s, u"img9.png"_s, u"img010.png"_s, u"img1.png"_s}
            << QStringList{u"img1.png"_s, u"img9.png"_s, u"img010.png"_s, u"img100.png"_s};
        // With case ignored, 9 comes before 10, so dir9 precedes Dir10. The hidden .git is
        // dropped, as hidden files are.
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
        QCOMPARE(namesOf(model->entries()), expected);
        // The list includes folders, and they must pass too: isFile() here covers any entry that
        // stands for something on disk, not just plain files.
        for (const ShelfItem& entry : model->entries())
            QVERIFY(entry.isFile());
    }

    void namesThatAreNotUtf8AreLeftOut()
    {
        Fixture f;
        populate(f.folder(), {u"plain"_s});
        // A lone 0xE9 at the end is not valid UTF-8, as it opens a sequence whose remaining bytes
        // are absent. The name is built as bytes and opened with the system call, because a
        // QString could not carry it unchanged.
        const QByteArray raw = QFile::encodeName(f.folder()) + "/caf\xe9";
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        // If the file system refuses such a name the test stops here, instead of passing with
        // nothing to leave out.
        QVERIFY(fd >= 0);
        ::close(fd);
        const auto model = f.model();
        QCOMPARE(namesOf(model->entries()), QStringList{u"plain"_s});
    }

    void showsTheFirst400()
    {
        Fixture f;
        QStringList names;
        // Fifty more than the limit. As digit runs sort by value, f1 to f400 survive only if the
        // cut is made after sorting; the order in which the directory returns its names must not
        // matter.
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
        // A copy of the list, so later refreshes cannot alter what is compared below.
        const QList<ShelfItem> before = model->entries();
        QSignalSpy published(model.get(), &DrawerModel::entriesChanged);
        // Long enough for several refreshes of an unwatched folder. They find the same names, so
        // nothing may be published.
        f.scheduler.advance(5);
        QCOMPARE(published.count(), 0);

        populate(f.folder(), {u"b"_s});
        f.scheduler.advance(1);
        QCOMPARE(published.count(), 1);
        QCOMPARE(namesOf(model->entries()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // Whole items are compared, not just names. Inserting b moves c from index 1 to index 2,
        // and it must still equal its earlier self.
        QCOMPARE(model->entries().at(0), before.at(0));
        QCOMPARE(model->entries().at(2), before.at(1));
        QVERIFY(model->entries().at(1).id != before.at(0).id);
    }

    void aWatchedFolderIsListedOnlyAfterAChange()
    {
        Fixture f;
        populate(f.folder(), {u"a"_s});
        auto owned = std::make_unique<FakeWatch>();
        FakeWatch* watch = owned.get();
        const auto model = f.model(std::move(owned));
        QCOMPARE(watch->watched, QDir::cleanPath(f.folder()));
        populate(f.folder(), {u"b"_s});
        // Ten seconds go by and b stays unseen: with a working watch, the timer alone does not
        // cause a new listing.
        f.scheduler.advance(10);
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});

        // Time is not advanced after this, so a change that follows a quiet spell is listed
        // without a wait. Only a burst is held back.
        watch->fire();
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
        // Twenty changes, 0.05 s apart, span one second. At most one listing per 0.25 s gives the
        // four publications expected below.
        for (int i = 0; i < 20; ++i) {
            populate(f.folder(), {QStringLiteral("f%1").arg(i)});
            watch->fire();
            f.scheduler.advance(0.05);
        }
        QCOMPARE(published.count(), 4);
        // Changes that arrived after the last listing must not be lost. One more interval picks
        // them up, and all 20 files are there.
        f.scheduler.advance(0.25);
        QCOMPARE(model->entries().size(), 20);
    }

    void aFolderTheWatchCannotFollowIsPolled()
    {
        Fixture f;
        auto owned = std::make_unique<FakeWatch>();
        // Has to be set before the model is built, because watch() is already called during
        // construction.
        owned->refuse = true;
        const auto model = f.model(std::move(owned));
        populate(f.folder(), {u"a"_s});
        f.scheduler.advance(1);
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});
    }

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
        // In the polled rows the watch is never handed over and stays with `owned`, which is why
        // it is fired only when `watched` is set.
        const auto model = watched ? f.model(std::move(owned)) : f.model();
        const QString aside = f.root.path() + QStringLiteral("/Aside");
        if (how == u"rename"_s) {
            QVERIFY(QDir().rename(f.folder(), aside));
        } else {
            QVERIFY(QDir(f.folder()).removeRecursively());
            // The path exists again but is no longer a folder, which must count as unavailable
            // just as a missing one does.
            if (how == u"file"_s)
                writeFile(f.folder(), "x");
        }
        if (watched)
            watch->fire(true);
        f.scheduler.advance(1);
        QVERIFY(!model->available());
        QVERIFY(model->entries().isEmpty());

        if (how == u"rename"_s) {
            QVERIFY(QDir().rename(aside, f.folder()));
        } else {
            // Clears the file in the "file" row, so that a folder can be made at the path. In the
            // "delete" rows there is nothing to remove and the call just fails, so its result is
            // not checked.
            QFile::remove(f.folder());
            // The trailing slash matters: making b/ also brings back the shown folder above it.
            populate(f.folder(), {u"b/"_s});
        }
        // No change is fired for the return, so the timer has to find it, in the watched rows too,
        // where the watch was lost.
        f.scheduler.advance(1);
        QVERIFY(model->available());
        // Renaming back restores the same folder with a still inside; the other rows made a new
        // one that holds only b.
        QCOMPARE(namesOf(model->entries()), QStringList(how == u"rename"_s ? u"a"_s : u"b"_s));
    }

    void enterAndUpStopAtTheRoot()
    {
        Fixture f;
        populate(f.folder(), {u"sub/inner/"_s, u"top"_s});
        const auto model = f.model();
        // Already at the root, so this must change nothing.
        model->up();
        QCOMPARE(model->folder(), url(f.folder()));
        model->enter(url(f.folder() + QStringLiteral("/sub")));
        QCOMPARE(namesOf(model->entries()), QStringList{u"inner"_s});
        // Entering a subfolder moves the current folder but leaves the root alone, and that root
        // is where up() stops.
        QCOMPARE(model->root(), url(f.folder()));
        model->up();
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
        // Only the opened folder is listed: the one passed to the constructor is not remembered.
        QCOMPARE(DrawerModel::recents(f.settings), QList<QUrl>{url(other)});
    }

    void remember_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << QStringList{} << u"/a"_s << QStringList{u"/a"_s};
        // At most six are kept, newest first. With /1 to /6 stored, /7 goes to the front and /6,
        // the last in the list, falls off.
        QTest::newRow("seventh drops the oldest")
            << QStringList{u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s, u"/6"_s} << u"/7"_s
            << QStringList{u"/7"_s, u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s};
        QTest::newRow("known moves to the front")
            << QStringList{u"/1"_s, u"/2"_s, u"/3"_s} << u"/3"_s << QStringList{u"/3"_s, u"/1"_s, u"/2"_s};
        // The path is cleaned before it is compared and stored: /a/./b/ becomes /a/b, which
        // matches the stored entry, so there is still just one.
        QTest::newRow("same path spelled differently")
            << QStringList{u"/a/b"_s} << u"/a/./b/"_s << QStringList{u"/a/b"_s};
    }
    void remember()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, opened);
        QFETCH(QStringList, expected);
        Fixture f;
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
        // Settings files can return a list of one as a bare string, so a single string must be
        // read as a list with one path.
        QTest::newRow("one path read back alone")
            << QVariant(QStringLiteral("/tmp")) << QList<QUrl>{url(u"/tmp"_s)};
        // QVariant would readily turn these numbers into the strings "1" and "2", so the element
        // type has to be checked before conversion.
        QTest::newRow("not strings") << QVariant(QVariantList{1, 2}) << QList<QUrl>{};
        QTest::newRow("a number") << QVariant(7) << QList<QUrl>{};
    }
    void recents()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<QUrl>, expected);
        Fixture f;
        // An invalid value means that the key is left unset, as on a first run.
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
        // Comparing against lists of one also checks that the dialog was asked for exactly once.
        QCOMPARE(f.dialogs.folderTitles, QStringList{u"Choose a Folder"_s});
        QCOMPARE(f.dialogs.folderConfirms, QStringList{u"Open Folder"_s});
        QCOMPARE(f.dialogs.folderMessages, QStringList{u"Pick a folder to open under your shelf"_s});
        // Choosing only returns an answer. Nothing is remembered until the folder is opened.
        QVERIFY(!f.settings.value(QStringLiteral("drawerFolders")).isValid());
    }

    void theLaterFlashStaysItsThreeSeconds()
    {
        Fixture f;
        const auto model = f.model();
        model->flash(QStringLiteral("one"));
        f.scheduler.advance(1);
        model->flash(QStringLiteral("two"));
        // "one" was shown at 0 s and "two" at 1 s; the clock now reads 3.5 s. The end of the first
        // message, due at 3 s, must not have cleared the second, which runs until 4 s.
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
        // An empty name stands for the missing case: nothing was created, and the path points to
        // "gone".
        const QString path =
            f.folder() + QStringLiteral("/") + (name.isEmpty() ? QStringLiteral("gone") : name);
        QCOMPARE(DrawerModel::isFolder(url(path)), expected);
    }

    void stoppedRefreshListsNoMore()
    {
        Fixture f;
        const auto model = f.model();
        model->stopRefresh();
        populate(f.folder(), {u"a"_s});
        f.scheduler.advance(3);
        QVERIFY(model->entries().isEmpty());
    }
    void aFolderThatDoesNotAnswerSaysSoAndComesBack()
    {
        Fixture f;
        populate(f.folder(), {u"a"_s});
        HeldFolderSource* source = nullptr;
        const auto model = f.held(source);
        QSignalSpy answering(model.get(), &DrawerModel::answeringChanged);
        // The two steps land 0.1 s before and 0.1 s after the timeout. Before it the model still
        // counts as answering, although it has no entries yet.
        f.scheduler.advance(DrawerModel::kAnswerTimeout - 0.1);
        QVERIFY(model->answering());
        QVERIFY(model->entries().isEmpty());
        f.scheduler.advance(0.2);
        QVERIFY(!model->answering());
        QVERIFY(!model->acceptsDrops());
        QCOMPARE(answering.count(), 1);
        // One question at a time: a folder that hangs is not asked again, nor are its checks piled up.
        f.scheduler.advance(20);
        QCOMPARE(source->asked.size(), 1);

        // The answer arrives long after the timeout and is still used, because the model is still
        // on that folder.
        source->answerNext();
        QVERIFY(model->answering());
        QVERIFY(model->acceptsDrops());
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});
    }

    void anotherFolderIsAskedForWhileOneHangs()
    {
        Fixture f;
        const QString other = f.root.path() + u"/Other"_s;
        populate(other, {u"x"_s});
        HeldFolderSource* source = nullptr;
        const auto model = f.held(source);
        f.scheduler.advance(5);
        model->open(url(other));
        // The limit of one question at a time applies per folder: a hung one must not keep the
        // next from being asked.
        QCOMPARE(source->asked.size(), 2);
        QCOMPARE(source->asked.last(), std::make_pair(other, true));
        // The hung folder answers at last, too late to be shown.
        source->answerNext();
        QVERIFY(model->entries().isEmpty());
        source->answerNext();
        QVERIFY(model->answering());
        QCOMPARE(namesOf(model->entries()), QStringList{u"x"_s});
    }

    void listingsOverNineSeconds_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("listings");
        QTest::newRow("watched: only looked up") << true << false << 0;
        // One listing per second over nine seconds makes nine; the remote row's three means one
        // every three seconds.
        QTest::newRow("local, not watched: every second") << false << false << 9;
        QTest::newRow("network or FUSE: every few seconds") << false << true << 3;
    }
    void listingsOverNineSeconds()
    {
        QFETCH(bool, watched);
        QFETCH(bool, remote);
        QFETCH(int, listings);
        Fixture f;
        populate(f.folder(), {u"a"_s});
        HeldFolderSource* source = nullptr;
        const auto model = f.held(source);
        // Later questions are answered without help; otherwise the first refresh would stay open
        // and block those after it. The question from construction is still held, so the flags
        // below are set before it is answered.
        source->autoAnswer = true;
        source->watched = watched;
        source->remote = remote;
        source->answerNext();
        // Taken after the first answer, so the initial listing is not counted.
        const qsizetype before = source->listings();
        f.scheduler.advance(9);
        QCOMPARE(source->listings() - before, listings);
        QCOMPARE(namesOf(model->entries()), QStringList{u"a"_s});
    }

    void theSameFolderIsLookedForAtItsPath_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("parent renamed") << u"rename parent"_s;
        QTest::newRow("parent moved to the trash") << u"trash parent"_s;
        QTest::newRow("replaced by a link to /") << u"link to root"_s;
    }
    void theSameFolderIsLookedForAtItsPath()
    {
        QFETCH(QString, how);
        ServicesFixture services;
        const QString parent = services.root.path() + u"/Parent"_s;
        const QString shown = parent + u"/Shown"_s;
        populate(shown, {u"a"_s});
        auto owned = std::make_unique<FakeWatch>();
        FakeWatch* watch = owned.get();
        // Built by hand because the shown folder must sit below a parent that can itself be moved,
        // which Fixture does not offer.
        DrawerModel model(url(shown), {services.scheduler, services.settings, services.paths},
                          std::make_unique<InlineFolderSource>(std::move(owned)));
        QVERIFY(watch->isWatching());
        const QString aside = services.root.path() + u"/Trash/files/Parent"_s;
        // The target's parent must exist before the rename, which does not create it.
        QVERIFY(QDir().mkpath(services.root.path() + u"/Trash/files"_s));
        if (how == u"rename parent"_s)
            QVERIFY(QDir().rename(parent, parent + u" old"_s));
        else if (how == u"trash parent"_s)
            QVERIFY(QDir().rename(parent, aside));
        else {
            QVERIFY(QDir().rename(shown, shown + u" old"_s));
            // The first argument is the target and the second the new link. The path then leads to
            // a different folder, so it stays available but must show that folder's entries and
            // report where it points.
            QVERIFY(QFile::link(u"/"_s, shown));
        }
        // The watch follows the folder, not its path, and says nothing.
        services.scheduler.advance(DrawerModel::kRefreshInterval);
        if (how == u"link to root"_s) {
            QVERIFY(model.available());
            QCOMPARE(model.linkTarget(), u"/"_s);
            QVERIFY(namesOf(model.entries()).contains(u"tmp"_s));
            return;
        }
        QVERIFY(!model.available());
        QVERIFY(!model.acceptsDrops());
        QVERIFY(model.linkTarget().isEmpty());
        // A new folder at the old path is taken up after one interval, though it is not the folder
        // first shown.
        populate(shown, {u"b"_s});
        services.scheduler.advance(DrawerModel::kRefreshInterval);
        QCOMPARE(namesOf(model.entries()), QStringList{u"b"_s});
    }

    void openingAFolderEntryNeedsNoLookUp()
    {
        Fixture f;
        populate(f.folder(), {u"sub/"_s, u"file"_s});
        const auto model = f.model();
        // By name alone "file" would precede "sub", so this order also shows that folders come
        // first.
        QCOMPARE(namesOf(model->entries()), (QStringList{u"sub"_s, u"file"_s}));
        QVERIFY(model->isFolderEntry(model->entries().at(0)));
        QVERIFY(!model->isFolderEntry(model->entries().at(1)));
    }

    void nameOrderIsTransitive()
    {
        // Digits of several scripts, letters, punctuation and leading zeros: every triple agrees.
        const QStringList names{u"٩"_s,      u"a"_s,     u"10"_s,    u"９"_s, u"9"_s,   u"file٩"_s,
                                u"file10"_s, u"filea"_s, u"file9"_s, u"٠٥"_s, u"05"_s,  u"5"_s,
                                u"!"_s,      u"_x"_s,    u"Z"_s,     u"z1"_s, u"z١٠"_s, u"z２"_s,
                                u"é"_s,      u"E"_s,     u"1a"_s,    u"١b"_s, u""_s,    u"٩٩"_s};
        for (const QString& a : names) {
            // std::sort() needs a strict order: a name is never less than itself, and an order
            // that breaks these rules makes sorting undefined.
            QVERIFY2(!FolderListing::nameLess(a, a), qPrintable(a));
            for (const QString& b : names) {
                // Different names may not tie, even when their digits have the same value: 05 and
                // 5 must come out in one fixed order.
                if (a != b)
                    QVERIFY2(FolderListing::nameLess(a, b) != FolderListing::nameLess(b, a),
                             qPrintable(a + u' ' + b));
                // All 24 × 24 × 24 triples are tried. For example ٩ is below 10 by value and 10 is
                // below a, so ٩ must be below a as well, although its character code is higher.
                for (const QString& c : names) {
                    if (FolderListing::nameLess(a, b) && FolderListing::nameLess(b, c))
                        QVERIFY2(FolderListing::nameLess(a, c), qPrintable(a + u' ' + b + u' ' + c));
                }
            }
        }
    }

    void digitsOfAnyScriptByValue_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // The values are 10, 2 and 9. By character code file١٠ would come before file٩, since ١ is
        // below ٩.
        QTest::newRow("Arabic-Indic among ASCII") << QStringList{u"file١٠"_s, u"file2"_s, u"file٩"_s}
                                                  << QStringList{u"file2"_s, u"file٩"_s, u"file١٠"_s};
        // Fullwidth digits have codes above the Latin letters, so a plain comparison would put a
        // ahead of them.
        QTest::newRow("fullwidth digits before letters, as ASCII ones")
            << QStringList{u"a"_s, u"１０"_s, u"９"_s, u"!"_s}
            << QStringList{u"!"_s, u"９"_s, u"１０"_s, u"a"_s};
    }
    void digitsOfAnyScriptByValue()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        std::sort(names.begin(), names.end(), FolderListing::nameLess);
        QCOMPARE(names, expected);
    }
    void aProbeWaitsOnlySoLong()
    {
        // Starts with no permits, so acquire() blocks. The probe shares ownership by value because
        // it may still be running after within() has given up and returned.
        const auto gate = std::make_shared<QSemaphore>();
        // A file system that does not answer: nothing to wait for past the bound (here none at all).
        QCOMPARE(FolderProbe::within(
                     [gate] {
                         gate->acquire();
                         return true;
                     },
                     std::chrono::milliseconds(0)),
                 std::nullopt);
        // Lets a blocked probe finish instead of waiting on the semaphore for good.
        gate->release();
        // One that answers is waited for as long as it takes, within the bound.
        QCOMPARE(FolderProbe::within([] { return false; }, std::chrono::seconds(60)),
                 std::optional<bool>(false));
        // On a disk that answers, mayBeFolder() gives the plain truth: yes for the folder, no for
        // a missing path.
        Fixture f;
        QVERIFY(DrawerModel::mayBeFolder(url(f.folder())));
        QVERIFY(!DrawerModel::mayBeFolder(url(f.folder() + u"/gone"_s)));
    }
};

// Runs with a core application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestDrawerModel)
#include "tst_drawermodel.moc"
