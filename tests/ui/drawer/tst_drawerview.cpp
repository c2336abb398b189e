/*
 * Tests the drawer's view through its widgets: the footer, the folder menu, the entries, the
 * messages, and what a screen reader or a translator gets. A test makes a Fixture on a real
 * temporary folder, changes the files, the settings or the model, and then reads the widgets,
 * which are found by object name. The view is made the first time a helper needs it, so a test
 * chooses whether a change comes before it exists or while it is up. Timeouts are passed by
 * advancing the virtual scheduler instead of waiting.
 */
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/drawer/drawergeometry.h"
#include "core/drawer/drawermodel.h"
#include "core/shelves/shelfitemmodel.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "files.h"
#include "heldfoldersource.h"
#include "inlinefoldersource.h"
#include "markingtranslator.h"
#include "recordingdialogs.h"
#include "servicesfixture.h"
#include "ui/drawer/drawerview.h"
#include "ui/shelf/itemcell.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The size the view opens at; tests about layout resize it afterwards.
constexpr int kWidth = 272;
constexpr int kHeight = 202;

// A drawer's view on a real temporary folder, with the chooser answering `chosen`.
struct Fixture : ServicesFixture
{
    QString folder() const { return root.path() + u"/Shown"_s; }
    QUrl folderUrl() const { return QUrl::fromLocalFile(folder()); }

    // Makes and shows the view on the first call and returns the same one from then on. It is
    // built on the model of that moment, so a model must not be swapped in later.
    DrawerView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<DrawerView>(
                *model,
                DrawerViewServices{scheduler, settings, paths, workspace, actions, loader,
                                   [this] {
                                       // Counted even when `chosen` is empty, which is how a test
                                       // plays a cancelled chooser.
                                       ++chooserAsked;
                                       return chosen;
                                   }},
                [] {}, false);
            m_view->resize(kWidth, kHeight);
            m_view->show();
            // Lets the pending show and layout events run, so that sizes and visibility can be
            // read straight away.
            QCoreApplication::processEvents();
        }
        return *m_view;
    }
    // Finds a widget by name, making the view if need be. A missing one ends the run through
    // qFatal, since QVERIFY returns without a value and cannot be used in a function that has to
    // return one.
    template <typename T> T* child(const QString& name)
    {
        T* found = view().findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QString footer() { return child<QLabel>(u"drawerFooter"_s)->text(); }
    QMenu* folderMenu()
    {
        QMenu* menu = child<QPushButton>(u"folderMenu"_s)->menu();
        // Sends the signal that opening the menu would send, so entries filled in at that moment
        // are there without a popup on the screen.
        Q_EMIT menu->aboutToShow();
        return menu;
    }
    QToolButton* button(const QString& name) { return child<QToolButton>(name); }
    /// Replaces the model by one whose folder answers when the test says so; before the view is made.
    HeldFolderSource& holdTheFolder()
    {
        auto source = std::make_unique<HeldFolderSource>();
        // Taken before the move below: the object stays where it is when its ownership passes on,
        // so the reference remains good for as long as the model keeps the source.
        HeldFolderSource& held = *source;
        model = std::make_unique<DrawerModel>(folderUrl(), DrawerModel::Services{scheduler, settings, paths},
                                              std::move(source));
        return held;
    }
    bool showsMessage(const QString& title)
    {
        // The title label exists whichever page is up and may hold an older text, so the current
        // page is checked as well as the words.
        auto* content = view().findChild<QStackedWidget*>();
        return content->currentWidget()->objectName() == u"drawerMessage"_s &&
               child<QLabel>(u"drawerMessageTitle"_s)->text() == title;
    }

    // Declared ahead of the model, as members are initialised in order and the folder has to exist
    // before a model is built on it.
    bool made = QDir().mkpath(folder());
    RecordingDialogs dialogs;
    Jobs jobs{scheduler};
    ShelfActions actions{ShelfActions::Services{paths,
                                                workspace,
                                                clipboard,
                                                dialogs,
                                                jobs,
                                                {},
                                                [](const QString&, const QStringList&) {
                                                    // No process is started; whatever command is asked
                                                    // for gets this same result. The hook after it runs
                                                    // its work on the calling thread before returning.
                                                    return ProcessResult{1, {}};
                                                },
                                                [](std::function<void()> work) { work(); }}};
    Thumbs thumbs{workspace};
    ThumbLoader loader{thumbs, workspace, scheduler};
    // This source has no watch and answers inside read(), so a test sees a change on disk after
    // calling reload() and has no listing to wait for.
    std::unique_ptr<DrawerModel> model =
        std::make_unique<DrawerModel>(folderUrl(), DrawerModel::Services{scheduler, settings, paths},
                                      std::make_unique<InlineFolderSource>());
    std::optional<QUrl> chosen;
    int chooserAsked = 0;

private:
    // Declared last so that it is destroyed first, while the model, the actions and the loader it
    // was built on are still alive.
    std::unique_ptr<DrawerView> m_view;
};

// A menu's entries in order, with "-" for a separator, so that one comparison covers the texts and
// the grouping.
QStringList lines(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

} // namespace

class TestDrawerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footer_data()
    {
        QTest::addColumn<bool>("targeted");
        QTest::addColumn<bool>("moveMode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("idle, the hint")
            << false << false << QString() << u"Drop to copy here  ·  hold Shift to move"_s;
        QTest::newRow("idle, the latest status")
            << false << false << u"Copied 2 to Shown"_s << u"Copied 2 to Shown"_s;
        QTest::newRow("hovering, copy")
            << true << false << QString() << u"Let go to copy here  ·  hold Shift to move"_s;
        QTest::newRow("hovering with Shift") << true << true << QString() << u"Let go to move here"_s;
        // The status is still set in this row; the hover hint takes its place while files are held
        // over the drawer.
        QTest::newRow("hovering hides the status")
            << true << false << u"Copying…"_s << u"Let go to copy here  ·  hold Shift to move"_s;
    }
    void footer()
    {
        QFETCH(bool, targeted);
        QFETCH(bool, moveMode);
        QFETCH(QString, status);
        QFETCH(QString, expected);
        Fixture f;
        // Made before the model changes, so the test covers how the footer follows the model and
        // not just what it shows at first.
        f.view();
        if (!status.isEmpty())
            f.model->flash(status);
        f.model->setMoveMode(moveMode);
        f.model->setTargeted(targeted);
        QCOMPARE(f.footer(), expected);
    }

    void theStatusGivesWayToTheHint()
    {
        Fixture f;
        f.view();
        f.model->flash(u"Copied 1 to Shown"_s);
        // Exactly the lifetime is enough, since advance() also runs what falls due at the very end
        // of the span.
        f.scheduler.advance(DrawerModel::kStatusLifetime);
        QCOMPARE(f.footer(), u"Drop to copy here  ·  hold Shift to move"_s);
    }

    void theBackButtonShowsBelowTheRoot()
    {
        Fixture f;
        QVERIFY(QDir().mkpath(f.folder() + u"/Sub"_s));
        f.model->reload();
        // Looking up the button makes the view, so it starts at the root, where there is nothing
        // to go back to.
        auto* back = f.child<QToolButton>(u"backButton"_s);
        QVERIFY(!back->isVisible());
        f.model->enter(QUrl::fromLocalFile(f.folder() + u"/Sub"_s));
        QVERIFY(back->isVisible());
        // The button names the folder being shown, not the root of the drawer.
        QCOMPARE(f.child<QPushButton>(u"folderMenu"_s)->text(), u"Sub"_s);
        back->click();
        QVERIFY(!back->isVisible());
        QCOMPARE(f.model->folder().toLocalFile(), f.folder());
    }

    void theFolderMenuListsTheRecents()
    {
        Fixture f;
        const QString other = f.root.path() + u"/Other"_s;
        // Remembered oldest first, so the menu is expected in the reverse order: Shown, Other,
        // Gone. Neither Gone nor Other is ever made on disk, and both are listed all the same.
        DrawerModel::remember(f.settings, QUrl::fromLocalFile(f.root.path() + u"/Gone"_s));
        DrawerModel::remember(f.settings, QUrl::fromLocalFile(other));
        DrawerModel::remember(f.settings, f.folderUrl());
        QMenu* menu = f.folderMenu();
        QCOMPARE(lines(*menu),
                 (QStringList{u"Shown"_s, u"Other"_s, u"Gone"_s, u"-"_s, u"Choose Another Folder…"_s}));

        // Entry 1 is Other. Picking it makes it the root and moves it to the front of the recents,
        // and as it does not exist the view has to say so.
        menu->actions().at(1)->trigger();
        QCOMPARE(f.model->root().toLocalFile(), other);
        QCOMPARE(DrawerModel::recents(f.settings).first().toLocalFile(), other);
        QVERIFY(f.showsMessage(u"This folder isn’t available"_s));
    }

    void chooseAnotherFolder_data()
    {
        QTest::addColumn<bool>("picks");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }
    void chooseAnotherFolder()
    {
        QFETCH(bool, picks);
        Fixture f;
        const QString picked = f.root.path() + u"/Picked"_s;
        QVERIFY(QDir().mkpath(picked));
        // Without this `chosen` stays nullopt, which is the cancelled case: the chooser is asked
        // once there too, but the root must stay as it was.
        if (picks)
            f.chosen = QUrl::fromLocalFile(picked);
        // The last entry is the one that opens the chooser; the recents come before it.
        f.folderMenu()->actions().last()->trigger();
        QCOMPARE(f.chooserAsked, 1);
        QCOMPARE(f.model->root().toLocalFile(), picks ? picked : f.folder());
    }

    void anUnavailableFolderSaysSoAndComesBack()
    {
        Fixture f;
        // Checked first, because without the folder the next line would fail for a reason that has
        // nothing to do with the view.
        QVERIFY(f.made);
        QVERIFY(f.showsMessage(u"This folder is empty"_s));
        QVERIFY(QDir(f.folder()).removeRecursively());
        f.model->reload();
        QVERIFY(f.showsMessage(u"This folder isn’t available"_s));
        QCOMPARE(f.child<QLabel>(u"drawerMessageDetail"_s)->text(),
                 u"Pick another one from the menu above."_s);

        QVERIFY(QDir().mkpath(f.folder()));
        // With a file in it the folder comes back to the page of entries; an empty one would bring
        // up a message again.
        writeFile(f.folder() + u"/note.txt"_s, "hi");
        f.model->reload();
        QCOMPARE(f.view().findChild<QStackedWidget*>()->currentWidget()->objectName(), u"drawerEntries"_s);
    }

    void aScreenReaderHearsEachEntrysKind()
    {
        Fixture f;
        QDir().mkpath(f.folder() + u"/Letters"_s);
        writeFile(f.folder() + u"/note.txt"_s, "x");
        f.model->reload();
        QCoreApplication::processEvents();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        // Asks for what a screen reader would be given, so the list's role and its cells are
        // tested as they are heard and not as the model stores them.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::List);
        QStringList heard;
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* cell = accessible->child(i);
            heard.append(cell->text(QAccessible::Name) + u", "_s + cell->text(QAccessible::Description));
        }
        // Sorted because the order of the cells is not what is tested here.
        heard.sort();
        QCOMPARE(heard, (QStringList{u"Letters, Folder"_s, u"note.txt, File"_s}));
    }

    void cellsAreTheShelfsCells_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimumCell");
        QTest::addColumn<int>("icon");
        // The columns are the view's width, the least width of a cell and the icon's size, from
        // which ItemCell works out the cell's height.
        QTest::newRow("small") << u"small"_s << 236 << 68 << 36;
        QTest::newRow("medium") << u"medium"_s << 272 << 80 << 42;
        QTest::newRow("large") << u"large"_s << 360 << 82 << 50;
    }
    void cellsAreTheShelfsCells()
    {
        QFETCH(QString, size);
        QFETCH(int, width);
        QFETCH(int, minimumCell);
        QFETCH(int, icon);
        Fixture f;
        f.settings.setValue(Prefs::Key::shelfSize, size);
        // Five files are enough to start a second row. Even if the viewport were as wide as the
        // view, large would give (360 + 2) / (82 + 2) = 4 columns, so the cell at index `columns`
        // exists.
        for (int i = 0; i < 5; ++i)
            writeFile(f.folder() + u"/a rather long file name %1.txt"_s.arg(i), "x");
        f.model->reload();
        f.view().resize(width, kHeight);
        QCoreApplication::processEvents();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        const QRect first = list->visualRect(list->model()->index(0, 0));
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QVERIFY2(first.width() >= minimumCell, qPrintable(QString::number(first.width())));
        QCOMPARE(second.top(), first.top());
        QCOMPARE(first.height(), ItemCell::height(icon, list->font()));
        // As many columns as fit the minimum width, sharing the row.
        const int columns = (list->viewport()->width() + 2) / (minimumCell + 2);
        // One more cell of this width would not fit, so the row is filled and no room is left over
        // at its end. For example, a viewport of 252 with a minimum of 80 gives 254 / 82 = 3
        // columns; cells of about 82 share it, and four of them would need 328.
        QVERIFY(first.width() * (columns + 1) > list->viewport()->width());
        // The first cell past a full row has to start again at the left edge, which shows that the
        // row holds exactly `columns` cells.
        QCOMPARE(list->visualRect(list->model()->index(columns, 0)).left(), first.left());
    }

    void theFolderNameLeads()
    {
        Fixture f;
        auto* button = f.child<QPushButton>(u"folderMenu"_s);
        // In a narrow button a centred name would start near the left edge as well, so the width
        // is checked before the position means anything.
        QVERIFY(button->width() > 120);
        const QImage face = button->grab().toImage();
        // Taken near the right edge at half height, as a sample of the bare button to compare the
        // other pixels with.
        const QColor background = face.pixelColor(face.width() - 2, face.height() / 2);
        // The width stands for "nothing found yet": it keeps the outer loop going, and if no ink
        // turns up it also fails the check at the end.
        int leftmost = face.width();
        for (int x = 0; x < face.width() && leftmost == face.width(); ++x)
            for (int y = 0; y < face.height(); ++y)
                if (qAbs(face.pixelColor(x, y).lightness() - background.lightness()) > 60) {
                    // The first column with a pixel more than 60 away in lightness is where the
                    // name begins; the outer loop then stops by its own condition, as the break
                    // leaves just the inner one.
                    leftmost = x;
                    break;
                }
        QVERIFY2(leftmost < 16, qPrintable(QString::number(leftmost)));
    }
    void aDoubleClickOpensOnce()
    {
        Fixture f;
        writeFile(f.folder() + u"/note.txt"_s, "hi");
        QVERIFY(QDir().mkpath(f.folder() + u"/Sub"_s));
        f.model->reload();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        // Sends a click and then a double click to the same spot, so a view that acted on both
        // would open the entry twice.
        const auto doubleClick = [&](int row) {
            const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        // Folders are listed first, so row 1 is the note and row 0 is Sub. The note has to come
        // first, because opening Sub replaces the list.
        doubleClick(1);
        QCOMPARE(f.workspace.opened, QList<QUrl>{QUrl::fromLocalFile(f.folder() + u"/note.txt"_s)});
        doubleClick(0);
        QCOMPARE(f.model->folder().toLocalFile(), f.folder() + u"/Sub"_s);
        // Still the one file from before: a folder is entered in the drawer and not handed to the
        // workspace.
        QCOMPARE(f.workspace.opened.size(), 1);
    }

    void aRecentFolderKeepsItsAmpersand()
    {
        Fixture f;
        DrawerModel::remember(f.settings, QUrl::fromLocalFile(f.root.path() + u"/Tom & Jerry"_s));
        // "&&" is how a menu shows one "&"; a lone one would underline the next letter instead.
        QCOMPARE(f.folderMenu()->actions().first()->text(), u"Tom && Jerry"_s);
    }

    void aGoneFolderOffersNeitherDropsNorOpening()
    {
        Fixture f;
        // Looked up while the folder is there, so the view exists already and has to follow the
        // loss.
        QVERIFY(f.button(u"openButton"_s)->isEnabled());
        QVERIFY(QDir(f.folder()).removeRecursively());
        f.model->reload();
        QVERIFY(f.showsMessage(u"This folder isn’t available"_s));
        // The hint invites a drop, so it goes when there is no folder to drop into.
        QCOMPARE(f.footer(), QString());
        QVERIFY(!f.button(u"openButton"_s)->isEnabled());
        // A status still gets through, so the outcome of work that ended after the folder went can
        // be read.
        f.model->flash(u"Couldn’t copy 1"_s);
        QCOMPARE(f.footer(), u"Couldn’t copy 1"_s);
    }

    void aFolderThatDoesNotAnswerSaysSo()
    {
        Fixture f;
        HeldFolderSource& source = f.holdTheFolder();
        f.view();
        // The source holds its answer back, so the model's wait runs out here.
        f.scheduler.advance(DrawerModel::kAnswerTimeout);
        QVERIFY(f.showsMessage(u"This folder isn’t answering"_s));
        QCOMPARE(f.footer(), QString());
        // Answers the oldest read still open, which was asked before the wait ran out. A late
        // answer counts: the message gives way to the folder's real state and the drop hint
        // returns.
        source.answerNext();
        QVERIFY(f.showsMessage(u"This folder is empty"_s));
        QCOMPARE(f.footer(), u"Drop to copy here  ·  hold Shift to move"_s);
    }

    void aLinkedFolderSaysWhereItLeads()
    {
        Fixture f;
        const QString target = f.root.path() + u"/Elsewhere"_s;
        // The folder has to go before the link can take its place, as QFile::link() does not
        // replace what is already there.
        QVERIFY(QDir(f.folder()).removeRecursively());
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QFile::link(target, f.folder()));
        f.model->reload();
        auto* face = f.child<QPushButton>(u"folderMenu"_s);
        // The button has room for the two names; the tooltip gives both paths in full.
        QCOMPARE(face->text(), u"Shown → Elsewhere"_s);
        QCOMPARE(face->toolTip(), f.folder() + u" → "_s + target);
    }

    void aSizeChangeRelaysOutAtOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("icon");
        // The last two columns are the side of the header's buttons and the icon size that belong
        // to the new setting.
        QTest::newRow("medium to small") << u"medium"_s << u"small"_s << 26 << 36;
        QTest::newRow("small to large") << u"small"_s << u"large"_s << 28 << 50;
    }
    void aSizeChangeRelaysOutAtOnce()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, control);
        QFETCH(int, icon);
        Fixture f;
        f.settings.setValue(Prefs::Key::shelfSize, from);
        writeFile(f.folder() + u"/a.txt"_s, "x");
        f.model->reload();
        f.view();
        // Changed while the view is up. The scheduler is not advanced afterwards, so a layout that
        // waited for one of its timers would fail the test.
        f.settings.setValue(Prefs::Key::shelfSize, to);
        QCoreApplication::processEvents();
        for (const QString& name : {u"backButton"_s, u"openButton"_s, u"closeFolderButton"_s})
            QCOMPARE(f.button(name)->maximumSize(), QSize(control, control));
        QCOMPARE(f.child<QPushButton>(u"folderMenu"_s)->maximumHeight(), control);
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), ItemCell::height(icon, list->font()));
    }

    void everyTextIsTranslated()
    {
        // Installed before the view is made, as texts fetched while the widgets are built would
        // otherwise stay unmarked. Declared before the fixture, it also outlives it.
        const MarkingTranslator translator;
        Fixture f;
        writeFile(f.folder() + u"/a.txt"_s, "x");
        QVERIFY(QDir().mkpath(f.folder() + u"/Sub"_s));
        f.model->reload();
        // Gathered over all the states and checked once, so a failure names each text that was
        // missed together with its state.
        QStringList unmarked;
        // The folder menu's face is the folder's own name and path.
        const auto look = [&](const QString& state, Fixture& in) {
            for (const QString& text : MarkingTranslator::unmarkedTexts(in.view())) {
                if (!text.startsWith(u"folderMenu "_s))
                    unmarked.append(state + u": "_s + text);
            }
        };
        // Hidden widgets are skipped by unmarkedTexts(), so the view is led through one state
        // after another to bring their texts up.
        look(u"entries"_s, f);
        f.model->setTargeted(true);
        look(u"hovering"_s, f);
        f.model->setMoveMode(true);
        look(u"hovering with Shift"_s, f);
        f.model->setTargeted(false);
        f.model->enter(QUrl::fromLocalFile(f.folder() + u"/Sub"_s));
        look(u"empty subfolder"_s, f);
        // Removes the root while its subfolder is being shown, which leads to the message for a
        // folder that is gone.
        QVERIFY(QDir(f.folder()).removeRecursively());
        f.model->reload();
        look(u"gone"_s, f);
        // A second fixture, because the held source must be in place before the view is made, and
        // `f` already has its view.
        Fixture held;
        held.holdTheFolder();
        held.view();
        held.scheduler.advance(DrawerModel::kAnswerTimeout);
        look(u"not answering"_s, held);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u'\n')));

        // The recent folders' names are the user's own.
        DrawerModel::remember(f.settings, f.folderUrl());
        // Written as "objectName: text", and a recent's action has no object name, so the line
        // starts with the colon. The entry that opens the chooser is missing from the result
        // because its text is marked.
        QCOMPARE(MarkingTranslator::unmarkedEntries(*f.folderMenu()), QStringList{u": Shown"_s});
    }

    void theEntryMenuIsTranslated()
    {
        const MarkingTranslator translator;
        Fixture f;
        writeFile(f.folder() + u"/a.txt"_s, "x");
        f.model->reload();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        // Sent by hand with a point inside the first cell, as the list would do on a right click.
        // The menu has to open without blocking, or the lines below would not be reached.
        Q_EMIT list->customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
        // Direct children only, so menus that belong to widgets deeper in the view are not
        // counted.
        const QList<QMenu*> menus = f.view().findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(lines(*menus.first()), (QStringList{u"«Open»"_s, u"«Show in File Manager»"_s}));
    }
    void theMenuArrowSitsOnTheNamesLine()
    {
        Fixture f;
        auto* button = f.child<QPushButton>(u"folderMenu"_s);
        const QImage face = button->grab().toImage();
        // Taken from the top edge halfway across, away from both the name and the arrow.
        const QColor background = face.pixelColor(face.width() / 2, 1);
        // The middle row of the ink in a band of columns.
        const auto middle = [&](int from, int to) {
            // Starting past both ends, the first pixel of ink sets top and bottom together. Ink
            // from row 8 to row 17 gives (8 + 17) / 2 = 12.
            int top = face.height();
            int bottom = -1;
            for (int x = from; x < to; ++x)
                for (int y = 0; y < face.height(); ++y)
                    if (qAbs(face.pixelColor(x, y).lightness() - background.lightness()) > 60) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            // A band without ink gives -100, which is far from any real row.
            return bottom < 0 ? -100 : (top + bottom) / 2;
        };
        // The name is looked for in the first 40 columns and the arrow in the last 16; the two
        // rows may differ by 2, as letters and arrow do not have the same shape.
        const int name = middle(0, 40);
        const int arrow = middle(face.width() - 16, face.width());
        QVERIFY2(qAbs(arrow - name) <= 2, qPrintable(u"name %1, arrow %2"_s.arg(name).arg(arrow)));
    }

    void theFooterLeavesTheEntriesAlone_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("above");
        QTest::newRow("small, below the shelf") << u"small"_s << false;
        QTest::newRow("medium, below the shelf") << u"medium"_s << false;
        // With the drawer above the shelf the model is told so through setAbove(), and the same
        // order must hold: entries first, footer below them.
        QTest::newRow("large, above the shelf") << u"large"_s << true;
    }
    void theFooterLeavesTheEntriesAlone()
    {
        QFETCH(QString, size);
        QFETCH(bool, above);
        Fixture f;
        f.settings.setValue(Prefs::Key::shelfSize, size);
        // Twelve files fill several rows, so the entries press against the footer and do not end
        // well short of it.
        for (int i = 0; i < 12; ++i)
            writeFile(f.folder() + u"/file number %1.txt"_s.arg(i), "x");
        f.model->reload();
        f.model->setAbove(above);
        // The panel's real size for this setting, since a roomier view could hide an overlap.
        const QSizeF panel = DrawerGeometry::size(Prefs::shelfSize(f.settings));
        f.view().resize(panel.toSize());
        QCoreApplication::processEvents();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        auto* footer = f.child<QLabel>(u"drawerFooter"_s);
        // The list's viewport and the footer have different parents, so both are brought into the
        // view's coordinates before they are compared.
        const QRect entries(list->viewport()->mapTo(&f.view(), QPoint(0, 0)), list->viewport()->size());
        const QRect hint(footer->mapTo(&f.view(), QPoint(0, 0)), footer->size());
        // QRect::bottom() is the last row inside the rectangle, so a strict comparison means no
        // shared row: entries from 40 with a height of 100 end at 139, and a hint that starts at
        // 140 passes.
        QVERIFY2(
            entries.bottom() < hint.top(),
            qPrintable(u"entries end at %1, the hint starts at %2"_s.arg(entries.bottom()).arg(hint.top())));
        // A squeezed label could stay clear of the entries and still cut its text, so its height
        // is checked too.
        QVERIFY(footer->height() >= footer->sizeHint().height());
        QVERIFY(hint.bottom() < f.view().height());
    }
    void picturesOnAShareAreNotDecoded_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("decodes");
        QTest::newRow("a local folder: decoded") << false << 1;
        QTest::newRow("a network or FUSE share: its kind's icon") << true << 0;
    }
    void picturesOnAShareAreNotDecoded()
    {
        QFETCH(bool, remote);
        QFETCH(int, decodes);
        Fixture f;
        // The bytes are no real picture, which does not matter: the count is of decodes started,
        // not of those that succeed.
        writeFile(f.folder() + u"/photo.png"_s, "not really");
        HeldFolderSource& source = f.holdTheFolder();
        // Set before the answer, as answerNext() copies it into the reading. The model has asked
        // for its listing by then, although no view exists yet.
        source.remote = remote;
        source.answerNext();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        // Painting is what makes the cells ask for their thumbnails, so the list is drawn before
        // anything is counted.
        list->grab();
        // An image is there in both rows, so a share's entry is not left blank.
        QVERIFY(!list->model()->index(0, 0).data(ShelfItemModel::ThumbnailRole).value<QImage>().isNull());
        QCOMPARE(f.loader.started(), decodes);
        // Lets a decode still under way finish before the fixture is taken down.
        f.loader.waitForDecodes();
    }

    void entriesArePaintedWithoutAskingTheFileSystem()
    {
        Fixture f;
        writeFile(f.folder() + u"/notes.txt"_s, "x");
        // A name without an extension gives no hint of its kind, and still may not lead to a look
        // at the file.
        writeFile(f.folder() + u"/no extension"_s, "x");
        QVERIFY(QDir().mkpath(f.folder() + u"/Sub"_s));
        f.model->reload();
        auto* list = f.child<QListView>(u"drawerEntries"_s);
        list->grab();
        // Three entries were made, the folder being row 0; all must have an image after the paint.
        for (int row = 0; row < 3; ++row)
            QVERIFY(
                !list->model()->index(row, 0).data(ShelfItemModel::ThumbnailRole).value<QImage>().isNull());
        // The workspace's icons look at the file: a share that stopped answering would hold up the paint.
        QCOMPARE(f.workspace.iconRequests, QStringList());
        // A screen reader is told each entry's kind from the listing too.
        QCOMPARE(list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(), u"Folder"_s);
        QCOMPARE(list->model()->index(1, 0).data(Qt::AccessibleDescriptionRole).toString(), u"File"_s);
    }
};

// Makes the application object, runs the slots above and returns the result. The moc file is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestDrawerView)
#include "tst_drawerview.moc"
