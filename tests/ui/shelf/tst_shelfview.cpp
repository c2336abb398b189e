/*
 * Runs a ShelfView in a real window and checks what it shows and does while fakes stand in for the
 * clock, settings, clipboard, workspace and dialogs. QTest calls init() before each test and each
 * data row, and cleanup() after it; a slot ending in _data fills the table that its namesake reads
 * with QFETCH. Most tests build the window with view(), change the Shelf through addItems(),
 * select() or simulated input, then read widgets back by object name. Shelf and settings changes
 * travel to the widgets by signals, so the order of building, changing and checking matters.
 * Delayed work moves only when a test advances the virtual scheduler, processes events or polls
 * with a QTRY macro.
 */
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/interaction/dragtracker.h"
#include "core/interaction/shelflayout.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfitemmodel.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "markingtranslator.h"
#include "memorysettingsstore.h"
#include "platform/x11/floatingpanel.h"
#include "recordingdialogs.h"
#include "shelfitems.h"
#include "ui/shelf/dragallhandle.h"
#include "ui/shelf/itemcell.h"
#include "ui/shelf/itemgrid.h"
#include "ui/shelf/shelfpanels.h"
#include "ui/shelf/shelfstyle.h"
#include "ui/shelf/shelfview.h"
#include "virtualscheduler.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using Kind = ShelfItem::Content::Kind;

// Both types travel through QTest data columns, which need them known to the meta-type system. The
// macro specialises a Qt template, so it has to stay at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(ShelfSize)
Q_DECLARE_METATYPE(ShelfItem)

namespace {

// A menu as lines: "Title", "Title (disabled)", "-" for a separator, "Title >" then its entries indented.
QStringList describe(const QMenu& menu, const QString& indent = QString())
{
    // Submenus are walked by recursion, each level two spaces deeper: an Image submenu holding one
    // entry gives "Image >" and then "  Convert to PNG". Comparing the whole list checks order,
    // separators and enabled states in one go.
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        // Separators are actions too, so they are sorted out before anything looks at their text.
        if (action->isSeparator()) {
            lines.append(indent + u'-');
        } else if (action->menu()) {
            lines.append(indent + action->text() + QStringLiteral(" >"));
            // The deeper indent is built on the present one, so a menu inside a submenu would be
            // told apart from its parent as well.
            lines.append(describe(*action->menu(), indent + QStringLiteral("  ")));
        } else {
            // Only plain entries get the disabled mark; a disabled submenu would read like an
            // enabled one.
            lines.append(indent + action->text() +
                         (action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
        }
    }
    return lines;
}

// Finds by object name, so the tests that trigger entries do not depend on wording such as
// "Rename…". It looks at the top level only, not inside submenus, and gives null when nothing
// matches; callers trigger the result directly, so a renamed entry crashes the test instead of
// failing a check.
QAction* entry(const QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

// The fixture for all the tests. The members are declared so that those built from others come
// after them, which makes the default destruction order run from the view back to the scheduler.
class TestShelfView : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole run: init() does not renew it, so files one test leaves there
    // are seen by the next. It is declared first and therefore removed last.
    QTemporaryDir m_dir;
    // Jobs, clipboard, thumbnail loader and shelf are all given this one scheduler, so a test that
    // advances it moves time for all of them together.
    std::unique_ptr<VirtualScheduler> m_scheduler;
    std::unique_ptr<MemorySettingsStore> m_settings;
    std::unique_ptr<FakePasteboard> m_clipboard;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<Jobs> m_jobs;
    std::unique_ptr<ShelfActions> m_actions;
    QList<QStringList> m_runs;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<Thumbs> m_thumbs;
    std::unique_ptr<ThumbLoader> m_loader;
    std::unique_ptr<Shelf> m_shelf;
    // Parent of the view. A QWidget deletes its children, yet the view is also held by m_view, so
    // the view has to go first or it would be deleted twice.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ShelfView> m_view;
    // The view gets a callback that reads this list when called, not a copy made at construction.
    QList<CustomAction> m_customActions;
    // These four count how often the view used its callbacks. Nothing is closed, created or opened
    // in reply, so the view under test stays as it was after a click on the close button.
    int m_closes = 0;
    int m_newShelves = 0;
    int m_folderToggles = 0;
    int m_trayMenus = 0;
    // When set before view() is called, these items reach the shelf after the view is built but
    // before the window is shown, the way a restored shelf would fill.
    std::optional<QList<ShelfItem>> m_itemsBeforeShown;

    // Builds the window and the view for one test and waits until they are on screen. Call it once
    // per test: a second call would replace m_window while m_view still owns a child of the old
    // one.
    ShelfView& view(ShelfSize size = ShelfSize::Medium)
    {
        // The constructor below takes no size, so the settings are the only way it can reach the
        // view, and it has to be stored before the view is built.
        m_settings->setValue(Prefs::Key::shelfSize, ShelfSizes::rawValue(size));
        ShelfViewActions actions;
        actions.close = [this] { ++m_closes; };
        actions.newShelf = [this] { ++m_newShelves; };
        actions.toggleFolder = [this] { ++m_folderToggles; };
        ShelfViewServices context{*m_settings,
                                  *m_clipboard,
                                  *m_actions,
                                  *m_loader,
                                  *m_paths,
                                  [this] { return m_customActions; },
                                  [this] { ++m_trayMenus; }};
        m_window = std::make_unique<QWidget>();
        // A plain widget stands in for the panel, so nothing else would give it the size that
        // belongs to the chosen shelf size.
        m_window->resize(ShelfLayout::of(size).content);
        m_view = std::make_unique<ShelfView>(*m_shelf, std::move(actions), context, false, m_window.get());
        // The window has no layout; the view is fitted by hand, and once, so resizing the window
        // later would not resize the view.
        m_view->setGeometry(m_window->rect());
        if (m_itemsBeforeShown)
            m_shelf->setItems(*m_itemsBeforeShown);
        // QWidget::isVisible() is true only when all ancestors are shown, so every visibility
        // check in the tests depends on this call.
        m_window->show();
        // A missing exposure gives a warning and not a failure: the test goes on, and its own
        // checks decide.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("the view was not exposed");
        return *m_view;
    }

    // Searches below m_view, so view() has to come first. A wrong name or a wrong type gives null
    // after the warning, which leaves the name in the log just before a caller dereferences the
    // result.
    template <typename T> T* child(const char* name)
    {
        T* found = m_view->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // Asks for a plain QWidget so that it serves the drag handle as well as the tool buttons. The
    // answer is also false when a parent is disabled.
    bool enabled(const char* name) { return m_view->findChild<QWidget*>(QLatin1String(name))->isEnabled(); }
    ItemGrid* grid() { return child<ItemGrid>("itemGrid"); }

    // Replaces the contents of the shelf instead of adding to them: addItems(3) leaves exactly
    // file0.txt, file1.txt and file2.txt, and addItems(0) leaves an empty shelf. The files need
    // not exist on disk.
    void addItems(int count)
    {
        QList<ShelfItem> items;
        for (int i = 0; i < count; ++i)
            items.append(fileItem(QStringLiteral("/data/file%1.txt").arg(i)));
        m_shelf->setItems(items);
    }

    // Replaces the selection. The indexes are looked up in the shelf as it is now, so the items
    // have to be there first. The result is a set of ids, so the order of the indexes is lost: {3,
    // 1} and {1, 3} select the same.
    void select(const QList<int>& indexes)
    {
        QSet<QUuid> ids;
        for (int i : indexes)
            ids.insert(m_shelf->items().at(i).id);
        m_shelf->setSelection(ids);
    }

    // Draws the view into an image and samples one pixel in from the left edge at half height,
    // where the border is and the rounded corners are not. The height comes from the image, so the
    // middle is right on a scaled screen too.
    QColor edgePixel()
    {
        const QImage image = m_view->grab().toImage();
        return image.pixelColor(1, image.height() / 2);
    }

    // Hands the event straight to the widget without moving the real pointer, and returns when it
    // has been handled. As in Qt's own events, a move names no button of its own, and "buttons" is
    // the state after the event: LeftButton for a press or a move while held, NoButton for a
    // release.
    void sendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, position, widget->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private Q_SLOTS:
    void init()
    {
        // cleanup() leaves the jobs and actions in place, so they go here, before the scheduler,
        // settings and fakes they were built on are replaced below.
        m_view.reset();
        m_actions.reset();
        m_jobs.reset();
        m_scheduler = std::make_unique<VirtualScheduler>();
        m_jobs = std::make_unique<Jobs>(*m_scheduler);
        m_settings = std::make_unique<MemorySettingsStore>();
        // Without the defaults, a preference that a test does not set would have no value for the
        // view to read.
        Prefs::registerDefaults(*m_settings);
        m_clipboard = std::make_unique<FakePasteboard>(*m_scheduler);
        m_workspace = std::make_unique<FakeWorkspace>();
        // The application's own files go under the temporary directory, so a run does not touch
        // those of the user.
        m_paths = std::make_unique<AppPaths>(m_dir.filePath(QStringLiteral("support")));
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_runs.clear();
        // The last service runs its work at once on the calling thread. That keeps background
        // steps in order with the test, though results may still arrive through later events.
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Services{*m_paths,
                                   *m_workspace,
                                   *m_clipboard,
                                   *m_dialogs,
                                   *m_jobs,
                                   {},
                                   [this](const QString& program, const QStringList& arguments) {
                                       m_runs.append(QStringList{program} + arguments);
                                       // No process is started; every program gets this same
                                       // result with 1 and an empty text, so what is installed on
                                       // the machine does not change the outcome.
                                       return ProcessResult{1, QString()};
                                   },
                                   [](std::function<void()> work) { work(); }});
        m_thumbs = std::make_unique<Thumbs>(*m_workspace);
        m_loader = std::make_unique<ThumbLoader>(*m_thumbs, *m_workspace, *m_scheduler);
        m_shelf = std::make_unique<Shelf>(*m_scheduler, *m_paths);
        // The fixture object lives through all the tests, so whatever a test may have set is put
        // back by hand, or the counts and items would carry over to the next.
        m_customActions.clear();
        m_itemsBeforeShown.reset();
        m_closes = m_newShelves = m_folderToggles = m_trayMenus = 0;
    }

    void cleanup()
    {
        // The view goes before its parent window, and both before the shelf and loader that the
        // view was given. QTest calls this after a failed check too.
        m_view.reset();
        m_window.reset();
        m_shelf.reset();
        m_loader.reset();
    }

    // The manager resizes the panels before the views hear of the new size, as in the program.
    void aSmallerSizeTakesAnOpenPanelAtOnce_data()
    {
        // The size the settings hold at the start and the size they change to. The last row grows
        // the panel, so the test covers both directions despite its name.
        QTest::addColumn<ShelfSize>("from");
        QTest::addColumn<ShelfSize>("to");
        QTest::newRow("large to medium") << ShelfSize::Large << ShelfSize::Medium;
        QTest::newRow("large to small") << ShelfSize::Large << ShelfSize::Small;
        QTest::newRow("medium to large") << ShelfSize::Medium << ShelfSize::Large;
    }
    // Uses the real ShelfPanels instead of view(), because what is tested is how the panel and the
    // view inside it share a size change. If the view still insisted on its old minimum when the
    // panel shrinks, the window would stay too large.
    void aSmallerSizeTakesAnOpenPanelAtOnce()
    {
        QFETCH(ShelfSize, from);
        QFETCH(ShelfSize, to);
        m_settings->setValue(Prefs::Key::shelfSize, ShelfSizes::rawValue(from));
        ShelfViewServices context{*m_settings, *m_clipboard, *m_actions,
                                  *m_loader,   *m_paths,     [this] { return m_customActions; },
                                  {}};
        ShelfPanels panels(context);
        std::unique_ptr<Panel> panel;
        QObject manager;
        // Connected before the panel is created, because Qt calls slots in the order of
        // connection: the frame changes first, and anything that connects while the panel is built
        // hears of the size later. The panel is captured by reference since it is still null here.
        connect(m_settings.get(), &SettingsStore::changed, &manager, [&panel, to] {
            // Keeps the top left corner and changes only the size, so the panel does not wander
            // when it shrinks.
            panel->setFrame(QRectF(panel->frame().topLeft(), ShelfSizes::panelSize(to)));
        });
        panel = panels.create(*m_shelf, ShelfSizes::panelSize(from), {});
        addItems(3);
        panel->orderFront();
        // The cast is unchecked and holds only while ShelfPanels creates FloatingPanel objects.
        QWidget* window = static_cast<FloatingPanel*>(panel.get())->window();
        QCOMPARE(window->size(), ShelfSizes::panelSize(from).toSize());
        m_settings->setValue(Prefs::Key::shelfSize, ShelfSizes::rawValue(to));
        // One turn of the event loop lets pending resizes and layout requests arrive, so that a
        // late layout pushing the window back to its old size would be caught.
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), ShelfSizes::panelSize(to).toSize());
        panel.reset();
    }

    // A medium shelf shows two whole rows of cells, the status line or not.
    void aMediumShelfShowsTwoWholeRows()
    {
        // Nine items in the three columns of a medium shelf make three rows, so there is more to
        // show than the two rows that have to fit.
        view(ShelfSize::Medium);
        addItems(9);
        for (const bool status : {false, true}) {
            // The first pass measures without the status line; the flash then makes it appear,
            // which takes height away from the grid.
            if (status)
                m_shelf->flash(QStringLiteral("Copied 1 item"));
            QCoreApplication::processEvents();
            // The index equal to the column count is the first cell of row two: with three
            // columns, cell 3. QRect::bottom() is the last pixel inside, so staying below the
            // viewport height means nothing is cut off.
            const QRect second = grid()->cellRect(grid()->columnCount());
            QVERIFY2(second.bottom() < grid()->viewport()->height(),
                     qPrintable(QStringLiteral("row two ends at %1 of %2")
                                    .arg(second.bottom())
                                    .arg(grid()->viewport()->height())));
        }
    }

    // Dropped items scroll into view with a whole row under the header, at every size.
    void aDropScrollsToWholeRows_data()
    {
        QTest::addColumn<ShelfSize>("size");
        QTest::newRow("small") << ShelfSize::Small;
        QTest::newRow("medium") << ShelfSize::Medium;
        QTest::newRow("large") << ShelfSize::Large;
    }
    void aDropScrollsToWholeRows()
    {
        QFETCH(ShelfSize, size);
        view(size);
        // Two items sit in the first row, so the shelf starts unscrolled and every step below adds
        // rows.
        addItems(2);
        QCoreApplication::processEvents();
        // The counts end in differently filled rows. In three columns 7, 11 and 16 items give 3, 4
        // and 6 rows with 1, 2 and 1 cells in the last; in the four columns of a large shelf they
        // give 2, 3 and 4 rows.
        for (const int count : {7, 11, 16}) {
            QList<ShelfItem> items = m_shelf->items();
            // The list grows from the items already there, so the shelf sees them kept and new
            // ones added at the end, as with a drop. The first round adds more2.txt to more6.txt.
            while (items.size() < count)
                items.append(fileItem(QStringLiteral("/data/more%1.txt").arg(items.size())));
            m_shelf->setItems(items);
            QCoreApplication::processEvents();
            // The newest item has to be visible from top to bottom.
            const QRect last = grid()->cellRect(count - 1);
            QVERIFY(last.top() >= 0 && last.bottom() < grid()->viewport()->height());
            // Looks only at cells that show at least one pixel. A cell cut by the upper edge
            // fails, which means the scrolling stopped between two rows; one cut at the bottom is
            // allowed.
            for (int i = 0; i < count; ++i) {
                const QRect cell = grid()->cellRect(i);
                if (cell.bottom() >= 0 && cell.top() < grid()->viewport()->height())
                    QVERIFY2(cell.top() >= 0,
                             qPrintable(QStringLiteral("cell %1 of %2 cut at the top").arg(i).arg(count)));
            }
        }
    }

    void titleCountsTheItems_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::newRow("an empty shelf is just a shelf") << 0 << QStringLiteral("Shelf");
        QTest::newRow("one item") << 1 << QStringLiteral("Shelf · 1");
        QTest::newRow("twelve items") << 12 << QStringLiteral("Shelf · 12");
    }

    // Compares the visible label. An empty shelf has to drop the separator and the number as well,
    // not show a zero.
    void titleCountsTheItems()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        view();
        addItems(count);
        QCOMPARE(text("titleLabel"), title);
    }

    void enabledStates_data()
    {
        // Send and empty depend on there being items, take off depends on there being a selection.
        // The three rows are the combinations that can occur, since an empty shelf has nothing to
        // select.
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("clear");
        QTest::newRow("empty: send, take off and empty are off")
            << 0 << QList<int>() << false << false << false;
        QTest::newRow("items, nothing selected: take off is off")
            << 3 << QList<int>() << true << false << true;
        QTest::newRow("items, one selected: everything is on") << 3 << QList<int>{1} << true << true << true;
    }

    void enabledStates()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, selected);
        QFETCH(bool, send);
        QFETCH(bool, remove);
        QFETCH(bool, clear);
        view();
        addItems(count);
        select(selected);
        QCOMPARE(enabled("sendButton"), send);
        QCOMPARE(enabled("removeButton"), remove);
        QCOMPARE(enabled("emptyShelfButton"), clear);
        // The rest stay enabled whatever the shelf holds; each is checked in all three rows, and
        // the name serves as the failure message.
        for (const char* always : {"copyButton", "shareButton", "zipButton", "moreButton", "dragAllHandle",
                                   "closeButton", "folderButton", "pasteButton", "newShelfButton"})
            QVERIFY2(enabled(always), always);
    }

    void tooltips()
    {
        view();
        // The exact wording matters twice, because each button's tooltip is also the name a screen
        // reader reads, as everyButtonIsNamedByItsTooltip() checks.
        const QList<std::pair<const char*, QString>> tips{
            {"closeButton", QStringLiteral("Close this shelf (your files are not deleted)")},
            {"folderButton", QStringLiteral("Open a folder under this shelf")},
            {"pasteButton", QStringLiteral("Add what you last copied")},
            {"newShelfButton", QStringLiteral("New shelf")},
            {"copyButton", QStringLiteral("Copy to the clipboard")},
            {"shareButton", QStringLiteral("Share…")},
            {"sendButton",
             QStringLiteral("Send everything (or just the selected items) to your phone or another device")},
            {"zipButton", QStringLiteral("Compress into a zip file")},
            {"moreButton", QStringLiteral("More actions")},
            {"dragAllHandle", QStringLiteral("Drag all (or selected) items out at once")},
            {"removeButton", QStringLiteral("Take the selected items off the shelf (files are not deleted)")},
            {"emptyShelfButton", QStringLiteral("Empty this shelf (files are not deleted)")},
        };
        for (const auto& [name, tip] : tips)
            QCOMPARE(m_view->findChild<QWidget*>(QLatin1String(name))->toolTip(), tip);
        // The folder button is a toggle, so its tooltip has to follow the drawer while the view is
        // open.
        m_shelf->setDrawerOpen(true);
        QCOMPARE(child<QToolButton>("folderButton")->toolTip(), QStringLiteral("Close the folder"));
    }

    void emptyState_data()
    {
        // Each input steers one thing: the size picks the short or long description, a hovering
        // drag changes the headline, and a temporary shelf shows the hint. No row expects one of
        // them to affect another.
        QTest::addColumn<ShelfSize>("size");
        QTest::addColumn<bool>("targeted");
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("description");
        const QString shortText = QStringLiteral("Files, photos, text or links.");
        const QString longText = QStringLiteral(
            "Files, photos, text or links. They wait here until you drag them where you want.");
        QTest::newRow("small: the short description")
            << ShelfSize::Small << false << false << QStringLiteral("Drop files here") << shortText;
        QTest::newRow("medium: the long description")
            << ShelfSize::Medium << false << false << QStringLiteral("Drop files here") << longText;
        QTest::newRow("large: the long description")
            << ShelfSize::Large << false << false << QStringLiteral("Drop files here") << longText;
        QTest::newRow("a hovering drag: let go")
            << ShelfSize::Medium << true << false << QStringLiteral("Let go to add") << longText;
        QTest::newRow("a shake-opened shelf says how to get rid of it")
            << ShelfSize::Small << false << true << QStringLiteral("Drop files here") << shortText;
    }

    void emptyState()
    {
        QFETCH(ShelfSize, size);
        QFETCH(bool, targeted);
        QFETCH(bool, temporary);
        QFETCH(QString, headline);
        QFETCH(QString, description);
        view(size);
        // Both states change after the view is shown, so the labels have to follow the shelf's
        // signals and not just its state at construction.
        m_shelf->setTargeted(targeted);
        m_shelf->setTemporary(temporary);
        QVERIFY(child<QWidget>("emptyState")->isVisible());
        QVERIFY(!grid()->isVisible());
        QCOMPARE(text("emptyHeadline"), headline);
        QCOMPARE(text("emptyDescription"), description);
        // The hint keeps its text while hidden; only its visibility depends on the shelf being
        // temporary.
        QCOMPARE(child<QLabel>("temporaryHint")->isVisible(), temporary);
        QCOMPARE(text("temporaryHint"), QStringLiteral("Changed your mind? Just let go, or press Esc."));
        // Ends the hover to check that the headline goes back, which in the rows without a hover
        // is no change.
        m_shelf->setTargeted(false);
        QCOMPARE(text("emptyHeadline"), QStringLiteral("Drop files here"));
        // A single item is enough to swap the empty state for the grid; the two are never shown
        // together in this test.
        addItems(1);
        QVERIFY(!child<QWidget>("emptyState")->isVisible());
        QVERIFY(grid()->isVisible());
    }

    void theBorderLightsWhileADragHovers()
    {
        view();
        // Taken from the view's own palette, so the comparison holds under any colour theme.
        const QColor accent = ShelfStyle::accent(m_view->palette());
        // Without this first check a border that is lit all the time would pass.
        QVERIFY(edgePixel() != accent);
        m_shelf->setTargeted(true);
        QCOMPARE(edgePixel(), accent);
        m_shelf->setTargeted(false);
        QVERIFY(edgePixel() != accent);
    }

    void everyTextIsTranslated_data()
    {
        QTest::addColumn<ShelfSize>("size");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("temporary");
        QTest::newRow("empty, small") << ShelfSize::Small << 0 << false;
        QTest::newRow("empty and temporary, large") << ShelfSize::Large << 0 << true;
        QTest::newRow("two items, the send label shown") << ShelfSize::Large << 2 << false;
    }

    void everyTextIsTranslated()
    {
        QFETCH(ShelfSize, size);
        QFETCH(int, items);
        QFETCH(bool, temporary);
        // Created before the view, because widgets fetch their translated texts when they are
        // built. It has to live until the texts are collected below, so it is a local of the whole
        // test.
        const MarkingTranslator translator;
        // The shelf is filled before the view exists, unlike in most tests, so texts made for
        // items already present are covered.
        addItems(items);
        m_shelf->setTemporary(temporary);
        view(size);
        // Index 1 is why the row with items uses two of them. A selection changes the send label
        // to its counting form, which needs a translation of its own.
        if (items > 0)
            select({1});
        // Gathers every text that did not pass through the translator; the failure message then
        // lists them all instead of stopping at the first.
        const QStringList unmarked = MarkingTranslator::unmarkedTexts(*m_view);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("; "))));
    }

    void sendButtonLabel_data()
    {
        QTest::addColumn<ShelfSize>("size");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("label");
        // An empty label in a row stands for a button that shows only its symbol. Only the large
        // size has room for text, which is "Send all" or, with a selection, the number of selected
        // items.
        QTest::newRow("large, nothing selected")
            << ShelfSize::Large << QList<int>() << QStringLiteral("Send all");
        QTest::newRow("large, two selected")
            << ShelfSize::Large << QList<int>{0, 2} << QStringLiteral("Send 2");
        QTest::newRow("medium shows the symbol only") << ShelfSize::Medium << QList<int>() << QString();
        QTest::newRow("small shows the symbol only") << ShelfSize::Small << QList<int>{1} << QString();
    }

    void sendButtonLabel()
    {
        QFETCH(ShelfSize, size);
        QFETCH(QList<int>, selected);
        QFETCH(QString, label);
        view(size);
        addItems(3);
        select(selected);
        auto* send = child<QToolButton>("sendButton");
        // Style and label are tied in both directions: text beside the icon exactly when a label
        // is expected. The text itself is not compared for a symbol-only button, as it is not
        // shown.
        QCOMPARE(send->toolButtonStyle() == Qt::ToolButtonTextBesideIcon, !label.isEmpty());
        if (!label.isEmpty())
            QCOMPARE(send->text(), label);
        // The text may widen the button but not make it taller than its neighbours in the toolbar.
        QCOMPARE(send->height(), ShelfLayout::of(size).iconButton);
    }

    void measuresFollowTheSize_data()
    {
        QTest::addColumn<ShelfSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("toolbarSpacing");
        // The numbers are written out here and not read from ShelfLayout, so a change to a measure
        // has to be made in both places on purpose.
        QTest::newRow("small") << ShelfSize::Small << 3 << 26 << 0;
        QTest::newRow("medium") << ShelfSize::Medium << 3 << 28 << 2;
        QTest::newRow("large") << ShelfSize::Large << 4 << 28 << 2;
    }

    void measuresFollowTheSize()
    {
        QFETCH(ShelfSize, size);
        QFETCH(int, columns);
        QFETCH(int, button);
        QFETCH(int, toolbarSpacing);
        view(size);
        addItems(2);
        QCOMPARE(grid()->columnCount(), columns);
        // The columns share the width of the grid, so a cell may be wider than the minimum but not
        // narrower.
        QVERIFY(grid()->cellRect(0).width() >= ShelfLayout::of(size).columnMinimum);
        QCOMPARE(child<QToolButton>("closeButton")->size(), QSize(button, button));
        // The handle is as wide as a button of its size, but its height is 22 pixels at every
        // size.
        QCOMPARE(child<QWidget>("dragAllHandle")->size(), QSize(button, 22));
        QCOMPARE(child<QWidget>("toolbar")->layout()->spacing(), toolbarSpacing);
    }

    void aSizeChangeRelaysTheViewAtOnce()
    {
        view(ShelfSize::Medium);
        QCOMPARE(text("emptyDescription"),
                 QStringLiteral(
                     "Files, photos, text or links. They wait here until you drag them where you want."));
        // No event processing follows, so the change has to reach labels and buttons inside
        // setValue() itself. The description goes from the long to the short form and the buttons
        // from 28 to 26 pixels.
        m_settings->setValue(Prefs::Key::shelfSize, ShelfSizes::rawValue(ShelfSize::Small));
        QCOMPARE(text("emptyDescription"), QStringLiteral("Files, photos, text or links."));
        QCOMPARE(child<QToolButton>("closeButton")->size(), QSize(26, 26));
    }

    void statusLineShowsAFlashForThreeSeconds()
    {
        view();
        QVERIFY(!child<QLabel>("statusLine")->isVisible());
        m_shelf->flash(QStringLiteral("Copied 3 items"));
        QVERIFY(child<QLabel>("statusLine")->isVisible());
        QCOMPARE(text("statusLine"), QStringLiteral("Copied 3 items"));
        // Moves the virtual clock by three seconds, so the test takes no real time and the line
        // has to go exactly at the end of the delay, not some time after it.
        m_scheduler->advance(3.0);
        QVERIFY(!child<QLabel>("statusLine")->isVisible());
    }

    void headerAndToolbarButtons()
    {
        view();
        // Clicking close only raises a counter, so the view is still there for the clicks that
        // follow.
        child<QToolButton>("closeButton")->click();
        child<QToolButton>("newShelfButton")->click();
        child<QToolButton>("folderButton")->click();
        // The chooser it may open waits for the next turn of the event loop.
        QCOMPARE(m_folderToggles, 0);
        // The folder callback was posted to the event loop; close and new shelf are not checked
        // until here, so the test does not say whether they were called sooner.
        QCoreApplication::processEvents();
        QCOMPARE(m_closes, 1);
        QCOMPARE(m_newShelves, 1);
        QCOMPARE(m_folderToggles, 1);

        m_clipboard->putText(QStringLiteral("from the clipboard"));
        child<QToolButton>("pasteButton")->click();
        // Pasting finishes on the scheduler, not inside the click, so the item appears only once
        // the pending work has run.
        m_scheduler->runPending();
        QCOMPARE(m_shelf->items().size(), 1);
        QCOMPARE(m_shelf->items().first().content.text, QStringLiteral("from the clipboard"));

        // Replaces the pasted item. Of the four files, 1 and 3 are taken off, which leaves two,
        // and the ids of the removed ones must not linger in the selection.
        addItems(4);
        select({1, 3});
        child<QToolButton>("removeButton")->click();
        QCOMPARE(m_shelf->items().size(), 2);
        QVERIFY(m_shelf->selection().isEmpty());
        // Something is selected again, so that emptying the shelf is seen to clear the selection
        // along with the items.
        select({0});
        child<QToolButton>("emptyShelfButton")->click();
        QVERIFY(m_shelf->items().isEmpty());
        QVERIFY(m_shelf->selection().isEmpty());
    }

    void everyButtonIsReachedByTabNamedAndRinged_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("backwards");
        // Eleven buttons in two directions give 22 rows, each with a fresh view, so that the
        // starting focus is the same every time.
        for (const char* name :
             {"closeButton", "folderButton", "pasteButton", "newShelfButton", "copyButton", "shareButton",
              "sendButton", "zipButton", "moreButton", "removeButton", "emptyShelfButton"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 by Tab").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 by Shift+Tab").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << true;
        }
    }

    // Walks the keyboard focus from the shelf to one button, then checks its accessible name, its
    // role and that the focus changes how it is drawn.
    void everyButtonIsReachedByTabNamedAndRinged()
    {
        QFETCH(QString, button);
        QFETCH(bool, backwards);
        view(ShelfSize::Large);
        // Items and a selection are needed because a disabled button is skipped by Tab: without
        // them the send, take off and empty buttons could not be reached.
        addItems(3);
        select({1});
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // keys below need the window to be active first.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* target = m_view->findChild<QToolButton*>(button);
        QVERIFY(target);
        // The button's rectangle in the view's coordinates. The same area is grabbed before and
        // after, so a change elsewhere, such as the focus leaving the view, does not count as a
        // ring.
        const QRect area(target->mapTo(m_view.get(), QPoint(0, 0)), target->size());
        const QImage before = m_view->grab(area).toImage();

        // The panel's keyboard starts on the shelf itself, not on a button Space would press.
        QCOMPARE(QApplication::focusWidget(), m_view.get());
        QList<QWidget*> visited;
        // Each key goes to whichever widget has the focus now. The cap of 30 ends the loop when
        // the tab order never reaches the button or focus gets stuck; the comparison after it then
        // reports the failure.
        for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            // Records each stop on the way, so the test can tell that the grid lies between the
            // header and the toolbar.
            visited.append(QApplication::focusWidget());
        }
        QCOMPARE(QApplication::focusWidget(), target);
        // The grid is on the way too.
        if (button == QLatin1String("copyButton") && !backwards)
            QVERIFY(visited.contains(grid()));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QVERIFY(accessible);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        // Qt reports a tool button that opens a menu as ButtonMenu, so both roles are right here.
        QVERIFY(accessible->role() == QAccessible::Button || accessible->role() == QAccessible::ButtonMenu);
        // The ring shows where the keyboard is.
        QVERIFY(m_view->grab(area).toImage() != before);
    }

    void theTitleEndsInAnEllipsisWhereTheFontNeedsMore_data()
    {
        QTest::addColumn<ShelfSize>("size");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("elided");
        // The same title, "Shelf · 12", has to fit in full at ordinary sizes and be cut at large
        // ones; the limit depends on the header's width, so the rows use different sizes of shelf.
        QTest::newRow("small at 9 points: the whole title") << ShelfSize::Small << 9.0 << false;
        QTest::newRow("small at 20 points") << ShelfSize::Small << 20.0 << true;
        QTest::newRow("medium at 24 points") << ShelfSize::Medium << 24.0 << true;
        QTest::newRow("large at 12 points: the whole title") << ShelfSize::Large << 12.0 << false;
    }

    void theTitleEndsInAnEllipsisWhereTheFontNeedsMore()
    {
        QFETCH(ShelfSize, size);
        QFETCH(double, points);
        QFETCH(bool, elided);
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        // Set for the whole application before the view is built, so the header is laid out with
        // the large font from the start.
        QApplication::setFont(font);
        const auto restore = qScopeGuard([] { QApplication::setFont(QFont()); });
        view(size);
        addItems(12);
        // The label knows its width only after the layout has run, and the cut depends on that
        // width.
        QCoreApplication::processEvents();
        auto* title = child<QLabel>("titleLabel");
        // Only the ending is checked for a cut title, since how many characters are left depends
        // on the installed font.
        QCOMPARE(title->text().endsWith(u'…'), elided);
        if (!elided)
            QCOMPARE(title->text(), QStringLiteral("Shelf · 12"));
        // A cut title is for the eye only; a screen reader still gets the whole text.
        QCOMPARE(title->accessibleName(), QStringLiteral("Shelf · 12"));
        // The shelf keeps its size; every header button stays whole inside it, clear of the title.
        QCOMPARE(m_window->size(), ShelfLayout::of(size).content);
        const QRect titleArea(title->mapTo(m_view.get(), QPoint(0, 0)), title->size());
        // The text that was chosen has to fit inside the label, so an ellipsis that is itself
        // clipped would fail.
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
        // A large font must not push the buttons out of the view or under the title; a header that
        // grew with its text would do one or the other.
        for (const char* name : {"closeButton", "folderButton", "pasteButton", "newShelfButton"}) {
            auto* button = child<QToolButton>(name);
            const QRect area(button->mapTo(m_view.get(), QPoint(0, 0)), button->size());
            QVERIFY2(m_view->rect().contains(area), name);
            QVERIFY2(!area.intersects(titleArea), name);
        }
    }

    void aScreenReaderHearsTheShelfAndItsList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << 0 << QStringLiteral("Shelf, empty");
        QTest::newRow("three items") << 3 << QStringLiteral("Shelf · 3 items");
    }

    void aScreenReaderHearsTheShelfAndItsList()
    {
        QFETCH(int, count);
        QFETCH(QString, name);
        view();
        addItems(count);
        // The window is a plain QWidget that view() never names, so this name has to be set from
        // inside the ShelfView. It spells out "3 items" where the visible title has only the
        // number.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_window.get())->text(QAccessible::Name), name);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(!list->text(QAccessible::Name).isEmpty());
    }

    // An assistive tool waits for its press call to return. If the callback ran inside it, a
    // chooser opened there would hold the caller up until it was closed, so the count has to be
    // zero right after the press and one after a turn of the event loop.
    void thePressOfAButtonThatOpensAChooserReturnsFirst()
    {
        view();
        auto* folder = child<QToolButton>("folderButton");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(folder);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_folderToggles, 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_folderToggles, 1);
    }

    void theMenuKeyOpensTheTrayMenuWithNothingSelected_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("shiftF10");
        QTest::addColumn<int>("trayMenus");
        // With nothing selected the tray menu opens once and no cell menu exists; with a selection
        // it is the other way round. Both keys have to agree, as they reach the grid by different
        // events.
        QTest::newRow("the menu key, nothing selected: the tray menu") << QList<int>() << false << 1;
        QTest::newRow("Shift+F10, nothing selected: the tray menu") << QList<int>() << true << 1;
        QTest::newRow("the menu key, an item selected: its menu") << QList<int>{1} << false << 0;
        QTest::newRow("Shift+F10, an item selected: its menu") << QList<int>{1} << true << 0;
    }

    void theMenuKeyOpensTheTrayMenuWithNothingSelected()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, shiftF10);
        QFETCH(int, trayMenus);
        view();
        addItems(3);
        select(selected);
        grid()->setFocus();
        // Item 1 is current in all the rows, so in those without a selection it is shown that
        // being current alone does not bring up the item's menu.
        grid()->setCurrentIndex(grid()->model()->index(1, 0));
        if (shiftF10) {
            QTest::keyClick(grid(), Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // What the X11 platform sends for the menu key.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                   grid()->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(grid()->viewport(), &menu);
        }
        QCOMPARE(m_trayMenus, trayMenus);
        // Looked up only after the key, since the cell menu is expected to exist only when it has
        // been opened.
        auto* cellMenu = m_view->findChild<QMenu*>(QStringLiteral("cellMenu"));
        QCOMPARE(cellMenu != nullptr, trayMenus == 0);
        // An open popup grabs mouse and keyboard, so it is closed before the next test.
        if (cellMenu)
            cellMenu->close();
    }

    void menuEntries_data()
    {
        QTest::addColumn<QList<ShelfItem>>("items");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("entries");
        // The pieces shared by the rows. A full menu is put together in a fixed order: open and
        // show, rename, the folder entries, the destination, the image submenu, the custom actions
        // and finally remove.
        const QStringList head{QStringLiteral("Open"), QStringLiteral("Show in File Manager")};
        const QStringList folders{QStringLiteral("-"), QStringLiteral("Copy to Folder…"),
                                  QStringLiteral("Move to Folder…")};
        const QStringList tail{QStringLiteral("-"), QStringLiteral("Remove")};
        // As describe() writes it, the entries and the separator inside the submenu carry two
        // leading spaces.
        const QStringList image{QStringLiteral("Image >"),
                                QStringLiteral("  Convert to PNG"),
                                QStringLiteral("  Convert to JPEG"),
                                QStringLiteral("  Convert to HEIC"),
                                QStringLiteral("  -"),
                                QStringLiteral("  Resize to 2048 px"),
                                QStringLiteral("  Resize to 1024 px"),
                                QStringLiteral("  Resize to 512 px")};
        QTest::newRow("a text: no rename, no image, no custom actions")
            << QList<ShelfItem>{textItem(QStringLiteral("t"))} << QString() << QStringList()
            << head + QStringList{QStringLiteral("Rename… (disabled)")} + folders + tail;
        QTest::newRow("a link cannot be renamed")
            << QList<ShelfItem>{linkItem(QStringLiteral("https://e.org/"))} << QString() << QStringList()
            << head + QStringList{QStringLiteral("Rename… (disabled)")} + folders + tail;
        // Rename needs exactly one item and that item a file; the two rows above fail on the kind,
        // the next one on the number.
        QTest::newRow("one file can be renamed")
            << QList<ShelfItem>{fileItem(QStringLiteral("/d/report.pdf"))} << QString() << QStringList()
            << head + QStringList{QStringLiteral("Rename…")} + folders + tail;
        // One image among other files is enough for the image submenu, and the capital letters in
        // ".JPG" do not matter. The destination's name is taken from "/home/u/Outbox/" in spite of
        // the slash at the end.
        QTest::newRow("one image among files, a destination and custom actions")
            << QList<ShelfItem>{fileItem(QStringLiteral("/d/report.pdf")),
                                fileItem(QStringLiteral("/d/photo.JPG"))}
            << QStringLiteral("/home/u/Outbox/")
            << QStringList{QStringLiteral("Make JPEGs"), QStringLiteral("Upload")}
            << head + QStringList{QStringLiteral("Rename… (disabled)")} + folders +
                   QStringList{QStringLiteral("Send to “Outbox”")} + image +
                   QStringList{QStringLiteral("Custom Actions >"), QStringLiteral("  Make JPEGs"),
                               QStringLiteral("  Upload")} +
                   tail;
        QTest::newRow("a lone image, no custom actions")
            << QList<ShelfItem>{fileItem(QStringLiteral("/d/scan.heic"))} << QString() << QStringList()
            << head + QStringList{QStringLiteral("Rename…")} + folders + image + tail;
    }

    void menuEntries()
    {
        QFETCH(QList<ShelfItem>, items);
        QFETCH(QString, destination);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, entries);
        // Destination and custom actions are in place before the view is built and the menu
        // filled, so the menu has them the first time.
        m_settings->setValue(Prefs::Key::destinationFolder, destination);
        m_customActions.clear();
        for (const QString& name : actions)
            m_customActions.append({QUuid::createUuid(), name, QString()});
        view();
        m_shelf->setItems(items);
        QMenu menu;
        // The menu is filled for the items passed in, not for the selection, which is empty here.
        m_view->fillActionMenu(menu, items);
        QCOMPARE(describe(menu), entries);
        // Filled again, it is the same menu, not a longer one.
        m_view->fillActionMenu(menu, items);
        QCOMPARE(describe(menu), entries);
    }

    void fileEntriesCallTheirActions()
    {
        const QString folder = m_dir.filePath(QStringLiteral("Outbox"));
        // The temporary directory is shared by the whole run, so a folder left from before could
        // already hold a report.pdf and make the existence check below meaningless.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString source = m_dir.filePath(QStringLiteral("report.pdf"));
        QFile file(source);
        // Opening for writing creates the file; an empty one is enough, but copying needs a source
        // that exists.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_settings->setValue(Prefs::Key::destinationFolder, folder);
        view();
        const QList<ShelfItem> items{fileItem(source)};
        m_shelf->setItems(items);
        QMenu menu;
        m_view->fillActionMenu(menu, items);
        entry(menu, QStringLiteral("sendToDestination"))->trigger();
        // Polls while the event loop runs, because the copy may finish after trigger() returns.
        QTRY_COMPARE(m_shelf->status(), std::optional<QString>(QStringLiteral("Copied 1 item to Outbox")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        // The shelf's status reaches the label by a signal of its own, so this is a separate wait.
        QTRY_COMPARE(text("statusLine"), QStringLiteral("Copied 1 item to Outbox"));
        entry(menu, QStringLiteral("copyToFolder"))->trigger();
        entry(menu, QStringLiteral("moveToFolder"))->trigger();
        // Copy and move ask for a folder through the same dialog; the label of its confirm button
        // is what tells them apart.
        QCOMPARE(m_dialogs->folderConfirms,
                 (QStringList{QStringLiteral("Copy Here"), QStringLiteral("Move Here")}));
        entry(menu, QStringLiteral("rename"))->trigger();
        QCOMPARE(m_dialogs->questions.size(), 1);
        // The rename question starts from the file's present name, so the user edits it instead of
        // typing it anew.
        QCOMPARE(m_dialogs->questions.first().text, QStringLiteral("report.pdf"));
    }

    void toolbarButtonsCallTheirActions()
    {
        view();
        // With nothing on the shelf the buttons stay enabled and do nothing.
        for (const char* name : {"copyButton", "shareButton", "zipButton"}) {
            QVERIFY(enabled(name));
            child<QToolButton>(name)->click();
        }
        // Lets posted work run before the check, so that an action that only starts later would
        // still be noticed.
        QCoreApplication::processEvents();
        QVERIFY(!m_shelf->status());
        // The change count rises with each write to the clipboard, so zero shows that an empty
        // copy did not wipe what was there.
        QCOMPARE(m_clipboard->changeCount(), 0);
        m_shelf->setItems({textItem(QStringLiteral("hello")), linkItem(QStringLiteral("https://e.org/"))});
        child<QToolButton>("copyButton")->click();
        QCOMPARE(m_shelf->status(), std::optional<QString>(QStringLiteral("Copied 2 items")));
        // Items without files are copied as text, one per line in shelf order: "hello", a line
        // break, then the link's address.
        QCOMPARE(m_clipboard->current().text(), QStringLiteral("hello\nhttps://e.org/"));
        child<QToolButton>("sendButton")->click();
        QTRY_COMPARE(m_shelf->status(),
                     std::optional<QString>(QStringLiteral("Sending is unavailable for these items. Install "
                                                           "KDE Connect and pair a phone to send files")));
        child<QToolButton>("zipButton")->click();
        QTRY_COMPARE(m_shelf->status(), std::optional<QString>(QStringLiteral("Created Archive.zip")));
        // The archive joins the shelf as an item of its own and the two that were packed stay: 2 +
        // 1 = 3.
        QCOMPARE(m_shelf->items().size(), 3);
    }

    void menuOperations()
    {
        view();
        // The kinds are mixed, with files at both ends, so the lists below show which kinds each
        // action skips and that the order is kept.
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a.pdf")), textItem(QStringLiteral("t")),
                                     linkItem(QStringLiteral("https://e.org/")),
                                     fileItem(QStringLiteral("/d/b"))};
        m_shelf->setItems(items);
        QMenu menu;
        m_view->fillActionMenu(menu, items);
        entry(menu, QStringLiteral("open"))->trigger();
        // A text has no address to open, so it is left out; the two files and the link are opened
        // in shelf order.
        QCOMPARE(m_workspace->opened,
                 (QList<QUrl>{items[0].content.url, items[2].content.url, items[3].content.url}));
        entry(menu, QStringLiteral("reveal"))->trigger();
        // Only the files can be shown in a file manager, so the link drops out here as well as the
        // text.
        QCOMPARE(m_workspace->revealed, (QList<QUrl>{items[0].content.url, items[3].content.url}));
        // Filling the same menu again replaces its targets: remove then takes the text and the
        // link it was last filled for and leaves the two files.
        m_view->fillActionMenu(menu, {items[1], items[2]});
        entry(menu, QStringLiteral("remove"))->trigger();
        QCOMPARE(m_shelf->items(), (QList<ShelfItem>{items[0], items[3]}));
    }

    void moreActionsActOnTheTargets()
    {
        view();
        addItems(5);
        select({1, 3});
        auto* more = child<QMenu>("moreMenu");
        // The menu is filled when it is about to show. Sending the signal by hand fills it without
        // opening a popup, which would take over the input.
        Q_EMIT more->aboutToShow();
        // With a selection the actions take only the selected items: 5 - 2 = 3 are left.
        entry(*more, QStringLiteral("remove"))->trigger();
        QCOMPARE(m_shelf->items().size(), 3);
        // With nothing selected the same entry acts on the whole shelf, so the second round
        // empties it. The signal has to be sent again for the menu to pick up the new targets.
        m_shelf->setSelection({});
        Q_EMIT more->aboutToShow();
        entry(*more, QStringLiteral("remove"))->trigger();
        QVERIFY(m_shelf->items().isEmpty());
    }

    void contextMenuScope_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QList<int>>("scope");
        // A click outside the selection stands for itself alone, and a click inside it stands for
        // the whole selection. The result follows the order on the shelf, not that of selecting.
        QTest::newRow("an unselected item while two others are selected: that item only")
            << QList<int>{1, 3} << 0 << QList<int>{0};
        QTest::newRow("one of the selected items: all the selected, in shelf order")
            << QList<int>{3, 1} << 3 << QList<int>{1, 3};
        QTest::newRow("nothing selected: that item only") << QList<int>() << 4 << QList<int>{4};
    }

    void contextMenuScope()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, clicked);
        QFETCH(QList<int>, scope);
        view();
        addItems(5);
        select(selected);
        QList<ShelfItem> expected;
        for (int i : scope)
            expected.append(m_shelf->items().at(i));
        // menuScope() is static and decides from the shelf and the clicked item alone, so no menu
        // has to be opened.
        QCOMPARE(ItemGrid::menuScope(*m_shelf, m_shelf->items().at(clicked)), expected);
    }

    void theHeaderStripMovesThePanelOnlyWhenDragged_data()
    {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<QPoint>("moved");
        // The platform decides the drag distance, so the rows are built from it instead of from
        // fixed pixels.
        const int slop = QApplication::startDragDistance();
        QTest::newRow("a click leaves the panel in place") << QList<QPoint>{} << QPoint(0, 0);
        // With a distance of 10 the farthest step is (8, 1), which adds up to 9 and so stays just
        // under the limit.
        QTest::newRow("a hand's jitter within the drag distance leaves it too")
            << QList<QPoint>{{1, 0}, {slop - 2, 1}} << QPoint(0, 0);
        // The first step reaches the drag distance exactly, which is enough to start. The panel
        // then ends a full (40, 25) away: the distance spent on starting the drag is not lost.
        QTest::newRow("a drag moves it with the pointer, from the press on")
            << QList<QPoint>{{slop, 0}, {40, 25}} << QPoint(40, 25);
    }

    void theHeaderStripMovesThePanelOnlyWhenDragged()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QPoint, moved);
        view();
        auto* strip = child<QWidget>("windowDragArea");
        const QPoint press(150, 12);
        // The press has to land on the strip itself. If a button covered this spot, the real
        // pointer would never reach the strip there.
        QCOMPARE(strip->childAt(press), nullptr);
        m_window->move(100, 100);
        // Read back instead of assumed to be (100, 100), so the checks below measure only the
        // movement made by the drag.
        const QPoint start = m_window->pos();
        // Fixed in screen coordinates before anything moves; every step of the path is counted
        // from here.
        const QPoint pressedAt = strip->mapToGlobal(press);
        sendMouse(strip, QEvent::MouseButtonPress, press, Qt::LeftButton);
        for (const QPoint& step : path) {
            // The strip moves with the window: the pointer is where it is on the screen.
            const QPoint global = pressedAt + step;
            QMouseEvent event(QEvent::MouseMove, strip->mapFromGlobal(global), global, Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            // The window may move while this event is handled, which is why the local position is
            // worked out afresh for each step.
            QApplication::sendEvent(strip, &event);
        }
        sendMouse(strip, QEvent::MouseButtonRelease, press, Qt::NoButton);
        QCOMPARE(m_window->pos() - start, moved);
        // After the release, moving the pointer moves nothing.
        sendMouse(strip, QEvent::MouseMove, press + QPoint(30, 30), Qt::NoButton);
        QCOMPARE(m_window->pos() - start, moved);
    }

    void aNewItemBelowTheVisibleRowsIsScrolledIntoView_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("added");
        // Both rows end with ten items, so the last is index 9. In three columns it opens a fourth
        // row, while a medium shelf shows two.
        QTest::newRow("one item added to a full shelf") << 9 << 1;
        QTest::newRow("three items dropped at once: the last") << 7 << 3;
    }

    void aNewItemBelowTheVisibleRowsIsScrolledIntoView()
    {
        QFETCH(int, before);
        QFETCH(int, added);
        view();
        addItems(before);
        ItemGrid* cells = grid();
        // Filling the empty shelf left the grid at its top, so any scrolling seen later comes from
        // the items added next.
        QCOMPARE(cells->verticalScrollBar()->value(), 0);
        QList<ShelfItem> items = m_shelf->items();
        for (int i = 0; i < added; ++i)
            items.append(textItem(QStringLiteral("new %1").arg(i)));
        m_shelf->setItems(items);
        // Measured with no turn of the event loop in between, so the scrolling has to be done by
        // the time setItems() returns or the cell is asked for.
        const QRect last = cells->cellRect(int(items.size()) - 1);
        QVERIFY2(last.top() >= 0 && last.bottom() < cells->viewport()->height(),
                 qPrintable(QStringLiteral("the new cell spans %1 to %2 in a viewport %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(cells->viewport()->height())));
    }

    void aRestoredShelfOpensAtItsTop()
    {
        QList<ShelfItem> items;
        // Twelve items make four rows, more than fit, so a view that treated them as newly dropped
        // would open scrolled down.
        for (int i = 0; i < 12; ++i)
            items.append(textItem(QStringLiteral("note %1").arg(i)));
        // Has to be set before view(), which puts the items on the shelf just before the window
        // shows.
        m_itemsBeforeShown = items;
        view();
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);
    }

    void rowsFollowAFontThatArrivesLater()
    {
        view();
        // The seventh item stands alone in a third row, which can be reached only by scrolling.
        addItems(7);
        ItemGrid* cells = grid();
        QFont taller = cells->font();
        taller.setFamily(QStringLiteral("Nimbus Sans"));
        const int before = ItemCell::height(48, cells->font());
        // Guards the test itself: where the family is missing, or its lines are no taller, the
        // rest would pass without proving anything, so it fails here with a message.
        QVERIFY2(ItemCell::height(48, taller) > before, "the test needs a font with taller lines");
        // Set on the view and inherited by the grid after the cells are already laid out, as when
        // the desktop's font arrives late.
        m_view->setFont(taller);
        QScrollBar* bar = cells->verticalScrollBar();
        // If the rows kept their old height, the scroll range would be too short and the last cell
        // would still be cut at the bottom.
        bar->setValue(bar->maximum());
        const QRect last = cells->cellRect(6);
        QVERIFY2(last.bottom() < cells->viewport()->height(),
                 qPrintable(QStringLiteral("the last cell ends at %1 in a viewport %2 high")
                                .arg(last.bottom())
                                .arg(cells->viewport()->height())));
    }

    void cellTitles_data()
    {
        QTest::addColumn<ShelfItem>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("a file shows its name") << fileItem(QStringLiteral("/home/u/Quarterly report.pdf"))
                                               << QStringLiteral("Quarterly report.pdf");
        QTest::newRow("a folder shows its name")
            << fileItem(QStringLiteral("/home/u/Projects")) << QStringLiteral("Projects");
        // The last part of this path after the slash is empty, so a title made from it alone would
        // be blank.
        QTest::newRow("a folder whose address ends in a slash shows its name")
            << fileItem(QStringLiteral("/home/u/Projects/")) << QStringLiteral("Projects");
        // Here there is no name at all, so the path itself has to serve.
        QTest::newRow("the root folder shows itself") << fileItem(QStringLiteral("/")) << QStringLiteral("/");
        QTest::newRow("two lines of text join with a space")
            << textItem(QStringLiteral("first\nsecond")) << QStringLiteral("first second");
        // The text is 100 characters long; the change from a to b at 50 shows that the cut falls
        // after the tenth b, at 60.
        QTest::newRow("a long text shows its first 60 characters")
            << textItem(QString(50, u'a') + QString(50, u'b')) << QString(50, u'a') + QString(10, u'b');
        // Each of these is two UTF-16 units, and the family five code points: one character each.
        const QString grin = QStringLiteral("\U0001F600");
        // Seventy emoji take 140 UTF-16 units. Cutting at 60 units would keep only 30 of them, so
        // the limit has to count whole characters.
        QTest::newRow("characters are what the user sees: 70 emoji show 60")
            << textItem(grin.repeated(70)) << grin.repeated(60);
        // Three emoji of two units each and two joiners make 8 units, so the expected title is 60
        // x 8 = 480 units long. A cut by code points would split a family into its members.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("an emoji joined of several counts once")
            << textItem(family.repeated(61)) << family.repeated(60);
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("a letter with a combining accent counts once")
            << textItem(accented.repeated(61)) << accented.repeated(60);
        // One letter with its accents takes 21 units. The title keeps 60 x 21 = 1260 of them, so a
        // fixed bound on units per character that is too small would be caught here.
        const QString heavy = u'e' + QString(20, QChar(0x0301));
        QTest::newRow("a letter under twenty accents counts once")
            << textItem(heavy.repeated(61)) << heavy.repeated(60);
        QTest::newRow("a web link shows its host")
            << linkItem(QStringLiteral("https://www.example.com/a/b?c")) << QStringLiteral("www.example.com");
        // "https:" without two slashes is a valid address but has no host part, and a title made
        // from the host would be blank.
        QTest::newRow("a link without a host shows all of it")
            << linkItem(QStringLiteral("https:relative/path")) << QStringLiteral("https:relative/path");
    }

    void cellTitles()
    {
        QFETCH(ShelfItem, item);
        QFETCH(QString, title);
        // The title function is static, so these rows need no shelf or window.
        QCOMPARE(ShelfItemModel::title(item), title);
    }

    void longTitlesTakeTwoLinesCutInTheMiddle()
    {
        const QFont font = ItemCell::titleFont(QApplication::font());
        const QString title =
            QStringLiteral("a very long file name that goes on and on and on until the end.png");
        const QStringList lines = ItemCell::titleLines(title, font, 80);
        QCOMPARE(lines.size(), 2);
        // The first line is an unchanged beginning of the title; the ellipsis belongs to the
        // second.
        QVERIFY(title.startsWith(lines.first()));
        // Cutting in the middle keeps the end of the name, so the file type stays readable.
        QVERIFY2(lines.last().contains(u'…') && lines.last().endsWith(QLatin1String(".png")),
                 qPrintable(lines.last()));
        const QFontMetrics metrics(font);
        // Both lines have to keep to the width of 80 given above, the one with the ellipsis
        // included.
        for (const QString& line : lines)
            QVERIFY(metrics.horizontalAdvance(line) <= 80);
        // A title that fits stays on one line, with no empty second one.
        QCOMPARE(ItemCell::titleLines(QStringLiteral("a.txt"), font, 80),
                 QStringList{QStringLiteral("a.txt")});
    }

    void aHugeTextIsShownByItsStart()
    {
        view();
        QMimeData data;
        // Eight million characters followed by a different ending: anything that lays out or shows
        // the whole text would be very slow, and the title must not reach the end.
        data.setText(QString(8'000'000, u'x') + QStringLiteral(" end"));
        // Sent before the drop because that is the order in which Qt delivers a drag to a widget.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &drop);
        QCOMPARE(m_shelf->items().size(), 1);
        QCOMPARE(ShelfItemModel::title(m_shelf->items().first()), QString(60, u'x'));
        // Forces the cell to be painted, since the drop alone may not draw it.
        m_view->grab();
    }

    void clicksSelectAndDoubleClicksOpen()
    {
        view();
        addItems(3);
        // An item view receives its mouse events on the viewport, and cellRect() gives coordinates
        // in the viewport too.
        QWidget* surface = grid()->viewport();
        const QPoint first = grid()->cellRect(0).center();
        QTest::mouseClick(surface, Qt::LeftButton, {}, first);
        QCOMPARE(m_shelf->selection(), (QSet<QUuid>{m_shelf->items().at(0).id}));
        // A plain click toggles one item and leaves the others: item 0, then items 0 and 2, and
        // after a second click on item 0 only item 2.
        QTest::mouseClick(surface, Qt::LeftButton, {}, grid()->cellRect(2).center());
        QCOMPARE(m_shelf->selection().size(), 2);
        QTest::mouseClick(surface, Qt::LeftButton, {}, first);
        QCOMPARE(m_shelf->selection(), (QSet<QUuid>{m_shelf->items().at(2).id}));

        // What a double click is on X11: a click, then a press that arrives as the double click.
        const QPoint second = grid()->cellRect(1).center();
        // This first click selects item 1 and the double click takes it out again while opening
        // it, so the selection ends as it was, with item 2 alone.
        QTest::mouseClick(surface, Qt::LeftButton, {}, second);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, second);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, second);
        QCOMPARE(m_workspace->opened, QList<QUrl>{m_shelf->items().at(1).content.url});
        QCOMPARE(m_shelf->selection(), (QSet<QUuid>{m_shelf->items().at(2).id}));
    }

    void keysOnAFocusedShelf()
    {
        view();
        m_clipboard->putText(QStringLiteral("pasted"));
        QTest::keyClick(m_view.get(), Qt::Key_V, Qt::ControlModifier);
        // As with the paste button, the item arrives only when the scheduler runs its pending
        // work.
        m_scheduler->runPending();
        QCOMPARE(m_shelf->items().size(), 1);
        QCOMPARE(m_shelf->items().first().content.text, QStringLiteral("pasted"));

        // Replaces the pasted text with four files, so the counts below start from four.
        addItems(4);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_shelf->selection().size(), 4);
        select({0, 2});
        const QList<ShelfItem> before = m_shelf->items();
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        // Delete takes items 0 and 2 and leaves the other two in their order.
        QCOMPARE(m_shelf->items(), (QList<ShelfItem>{before[1], before[3]}));
        // Keys typed into the grid reach the shelf as well.
        QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_shelf->selection().size(), 2);
        // Copy takes the selection, as the toolbar's copy button does.
        select({1});
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        // The shelf now holds two files, so index 1 is the former fourth one. A copied file goes
        // to the clipboard as its address and not as text.
        QCOMPARE(m_clipboard->current().urls(), QList<QUrl>{m_shelf->items().at(1).content.url});
        QCOMPARE(m_shelf->status(), std::optional<QString>(QStringLiteral("Copied 1 item")));
    }

    void keysMoveTheCurrentItemAndSelect_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("selected");
        // Seven items in three columns: 0 1 2 / 3 4 5 / 6; the keys start on the first.
        QTest::newRow("arrows move and select nothing") << QStringLiteral("Right Down") << 4 << QList<int>();
        // Right twice reaches 2 and Down reaches 5. Another Down would be 8, which does not exist,
        // so the keys stop at 6 instead of staying in the row above.
        QTest::newRow("down into the short last row lands on its last item")
            << QStringLiteral("Right Right Down Down") << 6 << QList<int>();
        QTest::newRow("up from the top row stays") << QStringLiteral("Right Up") << 1 << QList<int>();
        QTest::newRow("left from the first item stays") << QStringLiteral("Left") << 0 << QList<int>();
        QTest::newRow("end and home") << QStringLiteral("End") << 6 << QList<int>();
        QTest::newRow("home after end") << QStringLiteral("End Home") << 0 << QList<int>();
        QTest::newRow("space selects the current item")
            << QStringLiteral("Right Space") << 1 << QList<int>{1};
        QTest::newRow("space again unselects it") << QStringLiteral("Right Space Space") << 1 << QList<int>();
        // Right moves to 1 and starts there. Shift+Right reaches 2 and Shift+Down reaches 5, and
        // the run covers every item between in reading order, not a rectangle of cells.
        QTest::newRow("shift runs from where the keys started")
            << QStringLiteral("Right Shift+Right Shift+Down") << 5 << QList<int>{1, 2, 3, 4, 5};
        // The run from 0 grows to 2 and comes back to 1, so item 2, selected on the way, has to be
        // let go.
        QTest::newRow("shift back shortens the run")
            << QStringLiteral("Shift+Right Shift+Right Shift+Left") << 1 << QList<int>{0, 1};
        // Space selects 0 and two plain moves reach 2. Shift+Right then selects 2 and 3, and item
        // 0 stays selected although it is outside the run.
        QTest::newRow("a run adds to what was selected before")
            << QStringLiteral("Space Right Right Shift+Right") << 3 << QList<int>{0, 2, 3};
        // Control goes to 1 and then to 4. Item 0, where the keys started, is not selected, as
        // only the items reached count.
        QTest::newRow("control selects each item it reaches")
            << QStringLiteral("Ctrl+Right Ctrl+Down") << 4 << QList<int>{1, 4};
    }

    void keysMoveTheCurrentItemAndSelect()
    {
        QFETCH(QString, keys);
        QFETCH(int, current);
        QFETCH(QList<int>, selected);
        view();
        addItems(7);
        ItemGrid* cells = grid();
        // The expected values hold for three columns only, so a changed layout is reported here
        // instead of as a row of odd failures.
        QCOMPARE(cells->columnCount(), 3);
        // Reaching the grid by Tab makes the first item current, which is where every row's keys
        // start.
        cells->setFocus(Qt::TabFocusReason);
        QCOMPARE(cells->currentIndex().row(), 0);
        for (const QString& key : keys.split(u' ')) {
            // Each word is one key with its modifiers, such as "Shift+Down". The words are split
            // at single spaces, so the space key itself is written by name.
            const QKeyCombination combination = QKeySequence::fromString(key)[0];
            QTest::keyClick(cells, combination.key(), combination.keyboardModifiers());
        }
        QCOMPARE(cells->currentIndex().row(), current);
        QSet<QUuid> ids;
        for (int i : selected)
            ids.insert(m_shelf->items().at(i).id);
        QCOMPARE(m_shelf->selection(), ids);
    }

    void theKeysGoOnFromTheItemClicked()
    {
        view();
        addItems(5);
        ItemGrid* cells = grid();
        // The click selects item 3 and makes it the place the keys go on from, so Shift+Right
        // selects 3 and 4 instead of a run from the first item.
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->cellRect(3).center());
        QTest::keyClick(cells, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(cells->currentIndex().row(), 4);
        QCOMPARE(m_shelf->selection(), (QSet<QUuid>{m_shelf->items().at(3).id, m_shelf->items().at(4).id}));
    }

    void typingATitlesStartGoesToItsItem()
    {
        view();
        addItems(12);
        ItemGrid* cells = grid();
        cells->setFocus(Qt::TabFocusReason);
        // The letters arrive one at a time. After "file1" both file1.txt and file10.txt match, so
        // only a search that keeps all six characters together ends at item 11.
        QTest::keyClicks(cells, QStringLiteral("file11"));
        QCOMPARE(cells->currentIndex().row(), 11);
        const QRect cell = cells->cellRect(11);
        // Item 11 is in the fourth row, so the grid has to scroll to it; moving there selects
        // nothing.
        QVERIFY(cell.top() >= 0 && cell.bottom() < cells->viewport()->height());
        QVERIFY(m_shelf->selection().isEmpty());
    }

    void returnOpensTheCurrentItem()
    {
        view();
        addItems(3);
        ItemGrid* cells = grid();
        cells->setFocus(Qt::TabFocusReason);
        // Moves to item 1, so that opening the current item can be told from opening the first.
        // Return neither needs a selection nor makes one.
        QTest::keyClick(cells, Qt::Key_Right);
        QTest::keyClick(cells, Qt::Key_Return);
        QCOMPARE(m_workspace->opened, QList<QUrl>{m_shelf->items().at(1).content.url});
        QVERIFY(m_shelf->selection().isEmpty());
    }

    void theMenuKeyOpensTheCurrentItemsMenu_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("scope");
        // Item 2 is current in both rows. When it is not selected the menu is for it alone,
        // although another item is selected; when it is, the menu takes the whole selection.
        QTest::newRow("an unselected item: that item") << QList<int>{0} << QList<int>{2};
        QTest::newRow("a selected item: the selection") << QList<int>{0, 2} << QList<int>{0, 2};
    }

    void theMenuKeyOpensTheCurrentItemsMenu()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, scope);
        view();
        addItems(4);
        select(selected);
        ItemGrid* cells = grid();
        cells->setFocus(Qt::TabFocusReason);
        // Two plain moves from the first item reach item 2 and leave the selection as it was set.
        QTest::keyClick(cells, Qt::Key_Right);
        QTest::keyClick(cells, Qt::Key_Right);
        QList<ShelfItem> asked;
        // Listens to the grid beside the view, which opens the menu from the same signal. The
        // lambda writes to a local, so the signal must not be sent once this function has
        // returned.
        connect(cells, &ItemGrid::menuRequested, this,
                [&asked](const QList<ShelfItem>& items, QPoint) { asked = items; });
        const QPoint at = cells->cellRect(2).center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, cells->mapToGlobal(at));
        // Sent to the grid itself, where a key event arrives when it has the focus, and handled
        // before the call returns.
        QApplication::sendEvent(cells, &menuKey);
        QList<ShelfItem> expected;
        for (int i : scope)
            expected.append(m_shelf->items().at(i));
        QCOMPARE(asked, expected);
        auto* menu = m_view->findChild<QMenu*>(QStringLiteral("cellMenu"));
        // The signal alone would not show that a menu came up, so the real one is looked for and
        // then closed to give the input back.
        QVERIFY(menu && menu->isVisible());
        menu->close();
    }

    void screenReadersSeeOneNamedChildPerItem()
    {
        view();
        m_shelf->setItems({fileItem(QStringLiteral("/d/Report.pdf")),
                           textItem(QStringLiteral("call back\nsoon")),
                           linkItem(QStringLiteral("https://example.org/a"))});
        // QAccessible keeps and owns this object, so it is not deleted here and can be asked again
        // after the shelf has changed.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        // The name of each child is the title shown in its cell, with the line break turned into a
        // space; the description tells the kind.
        const QList<std::pair<QString, QString>> children{
            {QStringLiteral("Report.pdf"), QStringLiteral("File")},
            {QStringLiteral("call back soon"), QStringLiteral("Text")},
            {QStringLiteral("example.org"), QStringLiteral("Link")}};
        QCOMPARE(list->childCount(), children.size());
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* cell = list->child(i);
            QCOMPARE(cell->role(), QAccessible::ListItem);
            QCOMPARE(cell->text(QAccessible::Name), children.at(i).first);
            QCOMPARE(cell->text(QAccessible::Description), children.at(i).second);
            // Accessibility uses screen coordinates, so the cell's rectangle is moved from the
            // viewport to the screen before comparing.
            QCOMPARE(cell->rect(), QRect(grid()->viewport()->mapToGlobal(grid()->cellRect(i).topLeft()),
                                         grid()->cellRect(i).size()));
        }
        m_shelf->remove({m_shelf->items().at(1).id});
        // The same list object has to report the new number, so its children follow the shelf
        // instead of being a list made once.
        QCOMPARE(list->childCount(), 2);
    }

    void everyButtonIsNamedByItsTooltip()
    {
        view(ShelfSize::Large);
        const QList<QToolButton*> buttons = m_view->findChildren<QToolButton*>();
        // Without a lower bound the loop would pass with no buttons found at all. Eleven is the
        // number of buttons the Tab test names.
        QVERIFY(buttons.size() >= 11);
        for (QToolButton* button : buttons) {
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     button->toolTip());
        }
        m_shelf->setDrawerOpen(true);
        // The name has to change together with the tooltip when the drawer opens.
        QCOMPARE(QAccessible::queryAccessibleInterface(child<QToolButton>("folderButton"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Close the folder"));
    }

    void drops_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("enters");
        QTest::addColumn<int>("added");
        // Entering is decided by the type on offer and the content is read only at the drop, so
        // broken data of a known type lights the shelf and is then refused.
        QTest::newRow("files are added")
            << QStringLiteral("text/uri-list") << QByteArray("file:///d/one.txt\r\nfile:///d/two.txt\r\n")
            << true << 2;
        // Neither line becomes an item: the first is not an address, and an ftp address is not
        // taken from such a list.
        QTest::newRow("a list with only garbage is refused at the drop")
            << QStringLiteral("text/uri-list") << QByteArray("\xff\xfe garbage\r\nftp://x/y\r\n") << true
            << 0;
        QTest::newRow("image data that does not decode is refused at the drop")
            << QStringLiteral("image/png") << QByteArray("no picture here") << true << 0;
        QTest::newRow("a type no shelf reads never lights the shelf")
            << QStringLiteral("application/x-unknown") << QByteArray("x") << false << 0;
    }

    void drops()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, enters);
        QFETCH(int, added);
        view();
        QMimeData data;
        data.setData(type, bytes);
        const QPoint at(120, 100);
        // The source offers both copy and move, so the shelf has to choose, and choosing wrongly
        // could make the source delete its files.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        QCOMPARE(enter.isAccepted(), enters);
        // The light follows the answer to the enter event: a refused drag must not promise that it
        // can be dropped.
        QCOMPARE(m_shelf->targeted(), enters);
        // Qt sends no moves and no drop to a widget that refused the enter event, so there is
        // nothing more to check.
        if (!enters)
            return;
        // Move is on offer too, but a shelf only ever copies.
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        // Each move event carries its own answer, so the copy has to be chosen again here.
        QDragMoveEvent move(at + QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(at + QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &drop);
        // A drop that adds nothing is refused, which tells the source that its data was not taken.
        QCOMPARE(drop.isAccepted(), added > 0);
        if (added > 0)
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // The light goes out whether or not the drop was taken, as no leave event follows a drop.
        QVERIFY(!m_shelf->targeted());
        QCOMPARE(m_shelf->items().size(), added);
        // The shelf counts as having received something only when items were really added.
        QCOMPARE(m_shelf->received(), added > 0);
    }

    void aDragThatLeavesPutsTheLightOut()
    {
        view();
        QMimeData data;
        data.setText(QStringLiteral("passing by"));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        QVERIFY(m_shelf->targeted());
        QCOMPARE(text("emptyHeadline"), QStringLiteral("Let go to add"));
        QDragLeaveEvent leave;
        // Leaving without a drop is the other way a hover ends; headline and light have to go
        // back, and nothing may be added.
        QApplication::sendEvent(m_view.get(), &leave);
        QVERIFY(!m_shelf->targeted());
        QCOMPARE(text("emptyHeadline"), QStringLiteral("Drop files here"));
        QVERIFY(m_shelf->items().isEmpty());
    }

    void aDragThatCannotCopyIsRefused()
    {
        view();
        QMimeData data;
        data.setText(QStringLiteral("move only"));
        // Text is a type the shelf reads, so the refusal comes from the offered action alone: the
        // source allows a move and no copy.
        QDragEnterEvent enter(QPoint(50, 50), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!m_shelf->targeted());
    }

    void ownDragsAreThoseFromTheSamePanel()
    {
        view();
        QWidget otherWindow;
        // The view itself and any widget inside it count as the same panel, since a drag can start
        // from a cell or from the handle.
        QVERIFY(m_view->isOwnDrag(grid()->viewport()));
        QVERIFY(m_view->isOwnDrag(child<QWidget>("dragAllHandle")));
        QVERIFY(m_view->isOwnDrag(m_view.get()));
        QVERIFY(!m_view->isOwnDrag(&otherWindow));
        // Qt gives a null source for a drag that comes from another program.
        QVERIFY(!m_view->isOwnDrag(nullptr));
        QObject notAWidget;
        // The source is a QObject by type, so one that is no widget has to be turned down instead
        // of being cast blindly.
        QVERIFY(!m_view->isOwnDrag(&notAWidget));
    }

    void theHandleDragsOncePerPress()
    {
        view();
        auto* handle = child<DragAllHandle>("dragAllHandle");
        const QPoint inside(handle->width() / 2, handle->height() / 2);
        // Thirty pixels up, well beyond the usual drag distance, so a single move is enough to
        // start a drag.
        const QPoint away = inside + QPoint(0, -30);

        // An empty shelf: nothing starts, nothing changes.
        DragTracker::setUrls({QUrl(QStringLiteral("file:///before"))});
        sendMouse(handle, QEvent::MouseButtonPress, inside, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, away, Qt::LeftButton);
        QVERIFY(!handle->isDragging());
        QCOMPARE(DragTracker::urls(), QList<QUrl>{QUrl(QStringLiteral("file:///before"))});

        m_shelf->setItems({fileItem(QStringLiteral("/d/a.txt")), textItem(QStringLiteral("note")),
                           linkItem(QStringLiteral("https://e.org/"))});
        sendMouse(handle, QEvent::MouseButtonPress, inside, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, away, Qt::LeftButton);
        // The handle still reports dragging after the move has been handled, and does so until the
        // next press.
        QVERIFY(handle->isDragging());
        const QList<QUrl> urls = DragTracker::urls();
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls.at(0), QUrl::fromLocalFile(QStringLiteral("/d/a.txt")));
        // A text and a link have no file of their own, so they leave the shelf as files with these
        // names, in the same order as the items.
        QCOMPARE(urls.at(1).fileName(), QStringLiteral("Text.txt"));
        QCOMPARE(urls.at(2).fileName(), QStringLiteral("Link.txt"));

        // Moving on starts no second drag; the next press arms the handle again.
        DragTracker::setUrls({});
        sendMouse(handle, QEvent::MouseMove, away + QPoint(0, -20), Qt::LeftButton);
        // The list was emptied just above, so a second drag from the same press would have filled
        // it again.
        QVERIFY(DragTracker::urls().isEmpty());
        sendMouse(handle, QEvent::MouseButtonPress, inside, Qt::LeftButton);
        QVERIFY(!handle->isDragging());
        // Selected after the press and before the move, so the drag has to read the selection when
        // it starts: one address instead of three.
        select({1});
        sendMouse(handle, QEvent::MouseMove, away, Qt::LeftButton);
        QCOMPARE(DragTracker::urls().size(), 1);
        // Dragging out does not take items off the shelf.
        QVERIFY(m_shelf->items().size() == 3);
    }

    void aCellDragLeavesOnlyAFileForTheDrawer_data()
    {
        QTest::addColumn<ShelfItem>("item");
        QTest::addColumn<int>("tracked");
        QTest::newRow("a file") << fileItem(QStringLiteral("/d/a.txt")) << 1;
        QTest::newRow("a text") << textItem(QStringLiteral("note")) << 0;
    }

    void aCellDragLeavesOnlyAFileForTheDrawer()
    {
        QFETCH(ShelfItem, item);
        QFETCH(int, tracked);
        view();
        m_shelf->setItems({item});
        // Two addresses, because the rows expect one or none: whichever row runs, a list left
        // untouched fails the count. The text has to clear it, or the drawer would take old files
        // for the present drag.
        DragTracker::setUrls({QUrl(QStringLiteral("file:///before")), QUrl(QStringLiteral("file:///and"))});
        QWidget* surface = grid()->viewport();
        const QPoint at = grid()->cellRect(0).center();
        sendMouse(surface, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The press on the cell becomes a drag here, so it must not also count as a click; the
        // selection stays empty and the item stays on the shelf.
        sendMouse(surface, QEvent::MouseMove, at + QPoint(30, 0), Qt::LeftButton);
        QCOMPARE(DragTracker::urls().size(), tracked);
        QCOMPARE(m_shelf->items(), QList<ShelfItem>{item});
        QVERIFY(m_shelf->selection().isEmpty());
    }
};

// Makes a main() with a QApplication, which the widgets need, and runs the slots above. The
// generated code is included below because the class with Q_OBJECT is declared in this source and
// not in a header.
QTEST_MAIN(TestShelfView)
#include "tst_shelfview.moc"
