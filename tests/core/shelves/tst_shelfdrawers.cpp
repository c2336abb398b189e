/*
 * Checks how a manager opens, places, moves and closes the folder drawer that hangs on a shelf,
 * with fakes for the panels, the pointer, the hot keys and the folder chooser. Apart from the pure
 * geometry test, a test builds its own Fixture, acts through the manager or through callbacks the
 * fakes recorded, and reads back frames and shelf state. Screen coordinates grow upwards, so a
 * drawer below its shelf has the smaller y, and QRectF::top() is the lower edge as seen on the
 * screen.
 */
#include "core/base/desktopinput.h"
#include "core/base/globalhotkey.h"
#include "core/drawer/drawergeometry.h"
#include "core/drawer/drawermodel.h"
#include "core/drawer/drawerpanelfactory.h"
#include "core/shelves/emptyshelfcloser.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "fakedesktopinput.h"
#include "fakepanels.h"
#include "files.h"
#include "inlinefoldersource.h"
#include "servicesfixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drawer panels that only remember what was asked of them; the chooser answers with `chosen`.
class FakeDrawerPanels final : public DrawerPanelFactory
{
public:
    // Keeps the close callback so that a test can ask for the close from the drawer's side; a
    // later create overwrites it, so it belongs to the newest drawer.
    std::unique_ptr<Panel> create(DrawerModel& model, QSizeF size, std::function<void()> close) override
    {
        Q_UNUSED(model);
        this->close = std::move(close);
        return std::make_unique<FakePanel>(size);
    }
    std::unique_ptr<FolderSource> source() override { return std::make_unique<InlineFolderSource>(); }
    std::optional<QUrl> choose() override
    {
        ++asked;
        return chosen;
    }

    std::function<void()> close;
    // Left unset, it makes the chooser answer as if the user had cancelled.
    std::optional<QUrl> chosen;
    int asked = 0;
};

struct Fixture : ServicesFixture
{
    // The folder is really created, because one test depends on telling an existing recent folder
    // from a missing one.
    Fixture()
    {
        manager->setDrawers(drawers);
        QDir().mkpath(folder());
    }
    QString folder() const { return root.path() + u"/Inbox"_s; }
    QUrl folderUrl() const { return QUrl::fromLocalFile(folder()); }
    Panel* drawerPanel(const Shelf* shelf) const { return manager->drawerPanelOf(*shelf); }

    ShelfStore store{paths, log};
    FakePanelFactory factory;
    FakeDrawerPanels drawers;
    FakeGlobalMouse mouse;
    FakeDragPasteboard drag;
    FakeHotKeys keys;
    HotKeyTable hotKeys{keys, scheduler};
    DesktopInput input{mouse, drag, hotKeys, true};
    // Declared last, so it is destroyed first, while the store, the fakes and the input it was
    // built with still exist.
    std::unique_ptr<ShelfManager> manager = std::make_unique<ShelfManager>(services, input, factory, store);
};

} // namespace

class TestShelfDrawers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QRectF>("shelf");
        QTest::addColumn<QRectF>("expected");
        QTest::addColumn<bool>("above");
        // The drawer is 202 high and overlaps the shelf by 18: 400 - 202 + 18 = 216.
        QTest::newRow("middle of the screen")
            << QRectF(500, 400, 272, 218) << QRectF(500, 216, 272, 202) << false;
        // Below, the drawer would start at 100 - 202 + 18 = -84, off the screen, so it goes onto
        // the upper edge: 100 + 218 - 18 = 300.
        QTest::newRow("near the bottom goes above")
            << QRectF(500, 100, 272, 218) << QRectF(500, 300, 272, 202) << true;
        // Above, it would start at 100 + 940 - 18 = 1022 and end at 1224, past the screen's 1050,
        // so it stays below although -84 is off the screen too.
        QTest::newRow("neither fits stays below")
            << QRectF(500, 100, 272, 940) << QRectF(500, -84, 272, 202) << false;
    }
    void placement()
    {
        QFETCH(QRectF, shelf);
        QFETCH(QRectF, expected);
        QFETCH(bool, above);
        const DrawerGeometry::Placement placed = DrawerGeometry::frame(shelf, 202, QRectF(0, 0, 1920, 1050));
        QCOMPARE(placed.frame, expected);
        QCOMPARE(placed.above, above);
    }

    void theFolderButtonOpensTheNewestRecentThatExists()
    {
        Fixture f;
        // The missing folder comes first, so the button has to skip it and take the second without
        // asking the user.
        f.settings.setValue(u"drawerFolders"_s, QStringList{f.root.path() + u"/gone"_s, f.folder()});
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        f.factory.actions.first().toggleFolder();
        QVERIFY(f.manager->drawerOf(*shelf));
        QCOMPARE(f.drawers.asked, 0);
        QVERIFY(shelf->drawerOpen());
        QCOMPARE(f.manager->drawerOf(*shelf)->folder().toLocalFile(), f.folder());
        QCOMPARE(DrawerModel::recents(f.settings).first().toLocalFile(), f.folder());
        const QRectF s = f.manager->panelOf(*shelf)->frame();
        // With a new shelf at y 378 the drawer starts at 378 - 202 + 18 = 194 and takes the
        // shelf's left edge and width.
        QCOMPARE(f.drawerPanel(shelf)->frame(), QRectF(s.left(), s.top() - 202 + 18, s.width(), 202));
        QVERIFY(f.drawerPanel(shelf)->isVisible());

        f.factory.actions.first().toggleFolder();
        QVERIFY(!f.manager->drawerOf(*shelf));
        QVERIFY(!shelf->drawerOpen());
    }

    void withoutRecentsTheUserChooses_data()
    {
        QTest::addColumn<bool>("picks");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }
    void withoutRecentsTheUserChooses()
    {
        QFETCH(bool, picks);
        Fixture f;
        if (picks)
            f.drawers.chosen = f.folderUrl();
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        f.manager->toggleFolder(shelf);
        // The user is asked once in both rows; a cancelled choice just leaves the shelf without a
        // drawer.
        QCOMPARE(f.drawers.asked, 1);
        QCOMPARE(f.manager->drawerOf(*shelf) != nullptr, picks);
    }

    void theDrawerFollowsItsShelf()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        f.manager->openFolder(f.folderUrl(), shelf);
        // At y 60 a drawer below would start at 60 - 184 = -124, so the move also has to flip it
        // above, to 60 + 244 - 18 = 286.
        f.factory.created.first()->userMoves(QPointF(700, 60));
        QVERIFY(f.manager->drawerOf(*shelf)->above());
        QCOMPARE(f.drawerPanel(shelf)->frame().top(), 60 + 244 - 18);
        // The setting works on an open drawer: it is resized along with its shelf and takes the
        // large shelf's width of 360.
        f.settings.setValue(Prefs::Key::shelfSize, u"large"_s);
        QCOMPARE(f.drawerPanel(shelf)->frame().size(), QSizeF(360, 232));
    }

    void theDrawerComesAlongWhenItsMonitorGoes()
    {
        Fixture f;
        f.screens.screens.append({QRectF(1920, 0, 1920, 1080), QRectF(1920, 0, 1920, 1080)});
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        f.manager->openFolder(f.folderUrl(), shelf);
        f.factory.created.first()->userMoves(QPointF(2500, 500));
        QVERIFY(f.drawerPanel(shelf)->frame().left() >= 1920);
        f.screens.screens.removeLast();
        // Removing the entry from the fake list announces nothing, so the test itself makes the
        // call that reacts to a lost screen.
        f.manager->keepOnScreens();
        const QRectF visible = f.screens.screens.first().visibleFrame;
        QVERIFY(visible.contains(f.factory.created.first()->frame()));
        QVERIFY(visible.contains(f.drawerPanel(shelf)->frame()));
        // Fitting both panels onto the screen separately would not be enough; the drawer must
        // still line up with its shelf.
        QCOMPARE(f.drawerPanel(shelf)->frame().left(), f.factory.created.first()->frame().left());
    }

    void anEmptiedShelfWaitsWhileADrawerIsOpen()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->setItems({ShelfItem::make(ShelfItem::Content::ofText(u"x"_s))});
        f.manager->openFolder(f.folderUrl(), shelf);
        shelf->setItems({});
        // Well past the two seconds after which an emptied shelf closes by default, so the open
        // drawer is what keeps it.
        f.scheduler.advance(5);
        QCOMPARE(f.manager->shelves().size(), 1);
    }

    void openingStopsTheCloserOfAShakenShelf()
    {
        Fixture f;
        f.manager->showForShake();
        Shelf* shelf = f.manager->shelves().first();
        QVERIFY(f.manager->closerOf(*shelf));
        // Opening a folder counts as using the shelf: it stops being temporary and loses its
        // closer.
        f.manager->openFolder(f.folderUrl(), shelf);
        QVERIFY(!f.manager->closerOf(*shelf));
        QVERIFY(!shelf->temporary());
    }

    void movedFilesLeaveEveryShelf()
    {
        Fixture f;
        const QString moved = f.root.path() + u"/a.txt"_s;
        const QString kept = f.root.path() + u"/b.txt"_s;
        writeFile(moved, "a");
        writeFile(kept, "b");
        Shelf* first = f.manager->newShelf(QPointF(500, 500));
        Shelf* second = f.manager->newShelf(QPointF(900, 500));
        const ShelfItem keptItem = ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(kept)));
        first->setItems({ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(moved))), keptItem});
        // The same file under another spelling of its path, so a plain comparison of the strings
        // would leave it on the second shelf.
        second->setItems(
            {ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(f.root.path() + u"/./a.txt"_s)))});
        f.manager->openFolder(f.folderUrl(), first);
        f.manager->drawerOf(*first)->take({QUrl::fromLocalFile(moved)}, true);
        // The move ends some time after take returns, so the test polls for it. The second shelf
        // is checked without polling: it must be done by the time the first one is.
        QTRY_VERIFY(QFile::exists(f.folder() + u"/a.txt"_s));
        QTRY_COMPARE(first->items(), QList<ShelfItem>{keptItem});
        QVERIFY(second->items().isEmpty());
    }

    void closingTheShelfClosesItsDrawer()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        f.manager->openFolder(f.folderUrl(), shelf);
        f.drawers.close();
        QVERIFY(!f.manager->drawerOf(*shelf));
        // Opened again so that the shelf is closed while its drawer is still open.
        f.manager->openFolder(f.folderUrl(), shelf);
        f.manager->close(shelf);
        QVERIFY(f.manager->shelves().isEmpty());
    }
};

QTEST_MAIN(TestShelfDrawers)
#include "tst_shelfdrawers.moc"
