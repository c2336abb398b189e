/*
 * Tests MenuBarView by its buttons, rows and signals, with the clipboard, the scheduler, the
 * panels, the feed and the alerts replaced by fakes. Rig joins the history, the shelf manager and
 * the view; a test copies or clicks, moves the scheduler on where needed, then reads what the view
 * shows and what the shelves, the history and the signal spies hold. UpdaterRig adds an updater
 * whose requests the test answers by hand. Rigs are local to a test, and their members depend on
 * one another in the order they are declared.
 */
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "core/shelves/thumbs.h"
#include "core/updates/updater.h"
#include "fakealerts.h"
#include "fakehttpfetch.h"
#include "fakepanels.h"
#include "markingtranslator.h"
#include "pngbytes.h"
#include "servicesfixture.h"
#include "ui/windows/cliprow.h"
#include "ui/windows/menubarview.h"

#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// One colour fills the whole picture, so a scaled thumbnail can be recognised from a single pixel.
QByteArray png(Qt::GlobalColor color)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    return pngBytes(image);
}

// The menu on fakes: the history recording from a fake clipboard, the shelves in fake panels.
struct Rig : ServicesFixture
{
    // Recording starts before the first copy, and the wait for exposure comes before a test reads
    // positions or sizes. A failed QVERIFY here leaves only the constructor by default; the test
    // is marked as failed but its body still runs.
    Rig()
    {
        history.start();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // The fake scheduler has to move on after the copy so that the history records it before the
    // next copy takes its place on the clipboard. Callers can therefore read the rows straight
    // afterwards.
    void copyText(const QString& text)
    {
        clipboard.putText(text);
        scheduler.advance(0.6);
    }
    // Offers the picture as image/png alone, with no text or address beside it, so the entry can
    // only become an image.
    void copyImage(Qt::GlobalColor color)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), png(color));
        clipboard.put(std::move(data));
        scheduler.advance(0.6);
    }
    /// The buttons the user sees, top to bottom, left to right.
    // A button's text as it shows it: "&&" is one "&", a lone "&" marks a mnemonic and is not drawn.
    static QString shown(const QString& text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) != u'&')
                out += text.at(i);
            else if (i + 1 < text.size() && text.at(i + 1) == u'&')
                out += text.at(++i);
        }
        return out;
    }
    // Leaves out the shelf buttons inside the rows, so the result does not grow with the history.
    // isVisibleTo() asks whether a button would show if the view did, so a hidden view still gives
    // its list. Disabled buttons are included.
    QStringList visibleButtons() const
    {
        QList<QPushButton*> buttons = view.findChildren<QPushButton*>();
        buttons.removeIf([this](QPushButton* b) {
            return !b->isVisibleTo(&view) || b->objectName() == QLatin1String("putOnShelfButton");
        });
        // Sorts by y first and x second, both measured in the view: buttons at (10, 40) and (170,
        // 40) come left to right, and one at (10, 70) follows them.
        std::sort(buttons.begin(), buttons.end(), [this](QPushButton* a, QPushButton* b) {
            const QPoint pa = a->mapTo(&view, QPoint(0, 0));
            const QPoint pb = b->mapTo(&view, QPoint(0, 0));
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        QStringList texts;
        for (const QPushButton* button : std::as_const(buttons))
            texts.append(shown(button->text()));
        return texts;
    }
    QList<ClipRow*> rows() const
    {
        QList<ClipRow*> rows = view.findChildren<ClipRow*>();
        rows.removeIf([this](ClipRow* row) { return !row->isVisibleTo(&view); });
        // In the order of the list's layout, which places them at the next turn of the event loop.
        std::sort(rows.begin(), rows.end(), [](ClipRow* a, ClipRow* b) {
            // The layout of one row's parent is used for both rows, so the order holds only while
            // the rows sit directly in the same layout. A row outside it would get index -1 and
            // sort to the front.
            const QLayout* list = a->parentWidget()->layout();
            return list->indexOf(a) < list->indexOf(b);
        });
        return rows;
    }
    QPushButton* button(const QString& name) const { return view.findChild<QPushButton*>(name); }
    QWidget* list() const { return view.findChild<QScrollArea*>(QStringLiteral("historyList")); }
    QLabel* nothing() const { return view.findChild<QLabel*>(QStringLiteral("nothingCopied")); }

    // The order of these members matters. The manager takes the factory and the store, the view
    // takes the history, the manager and the thumbnails, and the spy needs the view. Destruction
    // runs the other way, so the view goes before the things it shows.
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    ShelfManager shelves{services, factory, store};
    ClipboardHistory history{services};
    Thumbs thumbs{workspace};
    MenuBarView view{services, history, shelves, thumbs};
    QSignalSpy closes{&view, &MenuBarView::closeRequested};
};

// The menu with an updater of version 1.2 on a fake feed.
struct UpdaterRig : Rig
{
    // The base has already shown the view when the updater is handed over, so tests that want the
    // check made on opening hide the view and show it again. The updater belongs to the derived
    // part and is destroyed before the view.
    UpdaterRig() { view.setUpdater(updater); }

    FakeHttpFetch fetch;
    FakeAlerts alerts;
    Updater updater{services, fetch, alerts, QUrl(QStringLiteral("https://lumbrel.example/f")),
                    QStringLiteral("1.2")};
};

// Reads the literals as UTF-8, which keeps characters such as the "…" in the button texts intact.
QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// Measures in the picture's own pixels, so the middle is right whatever the screen's scale.
QColor centreOf(const QLabel* label)
{
    const QImage image = label->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestMenuBarView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Takes one view through the updater's answers in turn: an optional update, a required one,
    // back to optional, then none. The running version is 1.2, so a minimum of 1.0 leaves the menu
    // usable, while a minimum of 1.3 reduces it to two buttons and a width of 280.
    void theUpdaterDecidesTheUpdateRowAndTheView()
    {
        UpdaterRig rig;
        QCOMPARE(rig.visibleButtons().last(5), strings({"Check for Updates…", "About, Terms & Privacy",
                                                        "Preferences…", "How it works", "Quit"}));
        // Opening the menu twice within ten minutes fetches once.
        for (int i = 0; i < 2; ++i) {
            rig.view.hide();
            rig.view.show();
        }
        QCOMPARE(rig.fetch.sent, 1);
        // Version 1.3 is offered in both cases, so the minimum alone decides between an optional
        // and a required update.
        auto answer = [&rig](const char* minimum) {
            rig.fetch.answer(QByteArray(R"({"version":"1.3","url":"/d","minimum":")") + minimum + "\"}");
        };
        answer("1.0");
        QCOMPARE(rig.visibleButtons().last(5).first(), QStringLiteral("Update available: version 1.3"));
        QCOMPARE(rig.alerts.messages(), strings({"Lumbrel 1.3 is available"}));
        rig.button(QStringLiteral("updateButton"))->click();
        QCOMPARE(rig.alerts.shown.size(), 2);
        // The click shows the alert again from the answer already received; no second request goes
        // out.
        QCOMPARE(rig.fetch.sent, 1);
        QCOMPARE(rig.closes.count(), 1);

        // Passing true sends a request although the last one is recent and the scheduler has not
        // moved. The final count of requests depends on this.
        rig.updater.check(true);
        answer("1.3");
        QCOMPARE(rig.visibleButtons(), strings({"Get the new version", "Quit"}));
        QCOMPARE(rig.view.width(), 280);
        rig.button(QStringLiteral("getNewVersionButton"))->click();
        QCOMPARE(rig.alerts.messages().last(), QStringLiteral("Please update Lumbrel"));
        QCOMPARE(rig.alerts.shown.size(), 4);

        // A lower minimum must bring the whole menu back, with its width of 320 and its first
        // button.
        rig.updater.check(true);
        answer("1.0");
        QCOMPARE(rig.view.width(), 320);
        QCOMPARE(rig.visibleButtons().first(), QStringLiteral("New Shelf"));
        rig.updater.check(true);
        // The feed now offers the version that is running, so the row is no longer about an update
        // and a click on it sends a new request.
        rig.fetch.answer(QByteArray(R"({"version":"1.2","url":"/d"})"));
        rig.button(QStringLiteral("updateButton"))->click();
        // One request from opening the menu, three from check(true) and one from the last click
        // make five.
        QCOMPARE(rig.fetch.sent, 5);
    }

    void aBuildWithoutAFeedOffersNoUpdateCheck()
    {
        Rig rig;
        FakeHttpFetch fetch;
        FakeAlerts alerts;
        // An empty address means there is no feed: the update row stays away and no request is
        // sent, even with an updater set.
        Updater updater{rig.services, fetch, alerts, QUrl(), QStringLiteral("1.2")};
        rig.view.setUpdater(updater);
        rig.view.show();
        QVERIFY(!rig.visibleButtons().contains(QStringLiteral("Check for Updates…")));
        QCOMPARE(rig.visibleButtons().last(4),
                 strings({"About, Terms & Privacy", "Preferences…", "How it works", "Quit"}));
        QCOMPARE(fetch.sent, 0);
    }

    // No updater is set and no shelf has been closed, so neither the update row nor the reopen row
    // appears. Clear is still listed, since it is shown but disabled.
    void anEmptyHistory()
    {
        Rig rig;
        QCOMPARE(rig.visibleButtons(),
                 strings({"New Shelf", "New Shelf from Clipboard", "Show / Hide Shelves", "Clear",
                          "About, Terms & Privacy", "Preferences…", "How it works", "Quit"}));
        QVERIFY(!rig.button(QStringLiteral("clearButton"))->isEnabled());
        QVERIFY(rig.nothing()->isVisibleTo(&rig.view));
        QCOMPARE(rig.nothing()->text(), QStringLiteral("Nothing copied yet"));
        QVERIFY(!rig.list()->isVisibleTo(&rig.view));
        QCOMPARE(rig.view.width(), 320);
    }

    // Measured against the running version 1.2, the three feeds bring the view into its three
    // states, so the texts of each state are looked at.
    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::newRow("no update") << QByteArray(R"({"version":"1.2","url":"/d"})");
        QTest::newRow("an update available") << QByteArray(R"({"version":"1.3","url":"/d"})");
        QTest::newRow("an update required") << QByteArray(R"({"version":"1.3","url":"/d","minimum":"1.3"})");
    }

    void everyTextIsTranslated()
    {
        QFETCH(QByteArray, feed);
        // Made before the rig, so that it is already there when the view sets its texts during
        // construction.
        const MarkingTranslator translator;
        UpdaterRig rig;
        // Hiding and showing again makes the updater send the request that the next line but one
        // answers.
        rig.view.hide();
        rig.view.show();
        rig.fetch.answer(feed);
        // The hot key changes the text of the toggle button, so that form has to be checked for a
        // translation as well.
        rig.view.showHotKey(QStringLiteral("Ctrl+Alt+Space"));
        const QStringList unmarked = MarkingTranslator::unmarkedTexts(rig.view);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("; "))));
    }

    void theHotKeyIsNamedOnlyWhileHeld()
    {
        Rig rig;
        QPushButton* toggle = rig.button(QStringLiteral("toggleShelvesButton"));
        rig.view.showHotKey(QStringLiteral("Ctrl+Alt+Space"));
        QCOMPARE(toggle->text(), QStringLiteral("Show / Hide Shelves  (Ctrl+Alt+Space)"));
        // An empty name means no hot key is held, and the suffix goes together with its brackets
        // and spaces.
        rig.view.showHotKey({});
        QCOMPARE(toggle->text(), QStringLiteral("Show / Hide Shelves"));
    }

    // Seven entries need 7 x 36 = 252 and fit under the limit. Eight would need 288, so the height
    // stops at 280 and the list scrolls by the remaining 8.
    void theListIsThirtySixPointsAnEntryUpTo280_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("1 entry") << 1 << 36 << false;
        QTest::newRow("3 entries") << 3 << 108 << false;
        QTest::newRow("7 entries fit") << 7 << 252 << false;
        QTest::newRow("8 entries scroll") << 8 << 280 << true;
        QTest::newRow("30 entries scroll") << 30 << 280 << true;
    }

    void theListIsThirtySixPointsAnEntryUpTo280()
    {
        QFETCH(int, count);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        Rig rig;
        // The texts differ, so each copy becomes an entry of its own.
        for (int i = 0; i < count; ++i)
            rig.copyText(QStringLiteral("copy %1").arg(i));
        QCOMPARE(MenuBarView::historyHeight(count), height);
        QCOMPARE(rig.list()->height(), height);
        QVERIFY(rig.button(QStringLiteral("clearButton"))->isEnabled());
        QVERIFY(!rig.nothing()->isVisibleTo(&rig.view));
        QCOMPARE(rig.rows().size(), count);
        // The newest entry comes first: after 8 copies, numbered from 0, the top row holds "copy
        // 7".
        QCOMPARE(rig.rows().first()->entry().content.text, QStringLiteral("copy %1").arg(count - 1));
        // The scroll range is set when the list is laid out, which may take another turn of the
        // event loop, so this comparison is repeated until it holds or times out.
        QTRY_COMPARE(static_cast<QScrollArea*>(rig.list())->verticalScrollBar()->maximum() > 0, scrolls);
    }

    void rowsAreKeptByEntryAndShowTheirKind()
    {
        Rig rig;
        rig.copyImage(Qt::red);
        rig.copyImage(Qt::blue);
        rig.copyText(QStringLiteral("line one\nline two"));
        // Newest first: index 0 is the text, 1 the blue picture and 2 the red one.
        const QList<ClipRow*> rows = rig.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->findChild<QLabel*>(QStringLiteral("title"))->text(),
                 QStringLiteral("line one line two"));
        QCOMPARE(rows[0]->toolTip(), QStringLiteral("Click to copy again"));
        QCOMPARE(rows[0]->findChild<QPushButton*>(QStringLiteral("putOnShelfButton"))->toolTip(),
                 QStringLiteral("Put on a new shelf"));
        QCOMPARE(ClipRow::symbolFor(rows[0]->entry()), QStringLiteral("doc.text"));
        // An image shows its picture, filling the 26-point square.
        const QLabel* blue = rows[1]->findChild<QLabel*>(QStringLiteral("thumbnail"));
        QCOMPARE(blue->size(), QSize(26, 26));
        QCOMPARE(centreOf(blue), QColor(Qt::blue));
        // A pixel on the left edge, half way down, must have the picture's colour too, so no
        // margin is left at that side.
        QCOMPARE(blue->pixmap().toImage().pixelColor(0, 13), QColor(Qt::blue));

        // An image whose file went shows the symbol instead, once its row is made again.
        QVERIFY(QFile::remove(rows[2]->entry().content.urls.first().toLocalFile()));
        rig.copyText(QStringLiteral("newest"));
        // Compares pointers: the three earlier rows must be the same objects, moved down by one,
        // and not new rows for the same entries.
        QCOMPARE(rig.rows().mid(1), rows);
        // The list keeps its row for this entry, so a second row is made by hand to see what a new
        // one shows without the file.
        ClipRow remade(rows[2]->entry(), rig.thumbs);
        QVERIFY(centreOf(remade.findChild<QLabel*>(QStringLiteral("thumbnail"))) != QColor(Qt::red));
        // The symbol follows from the kind of entry, so it stays the same when the file is gone.
        QCOMPARE(ClipRow::symbolFor(rows[2]->entry()), QStringLiteral("photo"));
    }

    void reopenIsOfferedOnlyWhileSomethingCanBeReopened()
    {
        Rig rig;
        const QString reopen = QStringLiteral("Reopen Closed Shelf");
        // A shelf closed while empty leaves nothing to bring back, so the row must not appear. The
        // second shelf differs only in holding a text.
        Shelf* empty = rig.shelves.newShelf(QPointF(200, 200));
        rig.shelves.close(empty);
        QVERIFY(!rig.visibleButtons().contains(reopen));

        Shelf* shelf = rig.shelves.newShelf(QPointF(200, 200));
        shelf->addText(QStringLiteral("kept"));
        rig.shelves.close(shelf);
        // Index 2 puts the row right after the two buttons that make a new shelf.
        QCOMPARE(rig.visibleButtons().indexOf(reopen), 2);

        rig.button(QStringLiteral("reopenButton"))->click();
        QCOMPARE(rig.closes.count(), 1);
        QTRY_COMPARE(rig.shelves.shelves().size(), 1);
        QCOMPARE(rig.shelves.shelves().first()->items().first().content.text, QStringLiteral("kept"));
        QVERIFY(!rig.visibleButtons().contains(reopen));
    }

    void commands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shelves");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("quits");
        QTest::newRow("New Shelf opens an empty shelf at the pointer")
            << "newShelfButton" << 1 << QStringList{} << false;
        QTest::newRow("New Shelf from Clipboard puts the clipboard on it")
            << "newShelfFromClipboardButton" << 1 << strings({"on the clipboard"}) << false;
        QTest::newRow("Show / Hide with no shelf opens one")
            << "toggleShelvesButton" << 1 << QStringList{} << false;
        QTest::newRow("Quit ends Lumbrel") << "quitButton" << 0 << QStringList{} << true;
    }

    void commands()
    {
        QFETCH(QString, button);
        QFETCH(int, shelves);
        QFETCH(QStringList, items);
        QFETCH(bool, quits);
        Rig rig;
        rig.clipboard.putText(QStringLiteral("on the clipboard"));
        QSignalSpy quit(&rig.view, &MenuBarView::quitRequested);
        // Set before the click, because the new shelf is placed by where the pointer is at that
        // moment.
        rig.pointer.position = QPointF(640, 480);
        rig.button(button)->click();
        // Runs what the click left with the scheduler, so the shelves are complete before they are
        // counted.
        rig.scheduler.runPending();
        QCOMPARE(rig.closes.count(), 1);
        QCOMPARE(quit.count(), quits ? 1 : 0);
        QCOMPARE(rig.shelves.shelves().size(), shelves);
        // Quit opens no shelf, and the checks below take the first one.
        if (shelves == 0)
            return;
        QStringList texts;
        for (const ShelfItem& item : rig.shelves.shelves().first()->items())
            texts.append(item.content.text);
        QCOMPARE(texts, items);
        // Beside the pointer.
        const QRectF frame = rig.shelves.panelOf(*rig.shelves.shelves().first())->frame();
        // The frame may miss the pointer by up to 50 points on a side. One whose left edge is at
        // 680 is widened to 630 and takes in x = 640; one at 700 reaches only 650 and fails.
        QVERIFY(frame.adjusted(-50, -50, 50, 50).contains(QPointF(640, 480)));
    }

    void theMenuGrowsToFitItsTexts_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("wider");
        QTest::newRow("the usual 9 points: 320 wide") << 9.0 << false;
        QTest::newRow("16 points") << 16.0 << true;
        QTest::newRow("20 points") << 20.0 << true;
    }

    void theMenuGrowsToFitItsTexts()
    {
        QFETCH(double, points);
        QFETCH(bool, wider);
        // The user's font, as the desktop's settings give it to the whole program.
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        // Set before the rig is made, so the view is built and measured with this font.
        QApplication::setFont(font);
        // The font belongs to the whole application. The guard resets it even when a failed check
        // returns early; otherwise later tests would measure with large text.
        const auto restore = qScopeGuard([] { QApplication::setFont(QFont()); });
        Rig rig;
        rig.view.showHotKey(QStringLiteral("Ctrl+Alt+Space"));
        // A long entry must not widen the menu: in the 9-point row the width may not pass 320
        // although this text would need more.
        rig.copyText(
            QStringLiteral("a copied text long enough to be cut short at the end of its row, surely"));
        // As the popup that holds it sizes it.
        rig.view.resize(rig.view.sizeHint());
        // Lets the layout act on the new size before the button widths are read.
        QCoreApplication::processEvents();
        QCOMPARE(rig.view.width() > 320, wider);
        // A button narrower than its size hint would cut its text. Buttons without a text are left
        // out.
        for (const QPushButton* button : rig.view.findChildren<QPushButton*>()) {
            if (button->isVisibleTo(&rig.view) && !button->text().isEmpty())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }

    void everyEntryGoesFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("shelfTakesKeyboard");
        const QList<std::pair<const char*, int>> keys{
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
        const QList<std::tuple<const char*, bool, bool>> entries{{"newShelfButton", true, true},
                                                                 {"newShelfFromClipboardButton", true, true},
                                                                 {"toggleShelvesButton", true, true},
                                                                 {"clearButton", false, false},
                                                                 {"aboutButton", true, false},
                                                                 {"preferencesButton", true, false},
                                                                 {"howItWorksButton", true, false},
                                                                 {"quitButton", true, false},
                                                                 {"clipRow", true, false},
                                                                 {"putOnShelfButton", true, true}};
        // Ten entries with three keys each give 30 rows. Clear is the only entry that leaves the
        // menu open.
        for (const auto& [entry, closes, shelf] : entries) {
            for (const auto& [keyName, key] : keys)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(entry), QLatin1String(keyName))))
                    << QString::fromLatin1(entry) << key << closes << shelf;
        }
    }

    void everyEntryGoesFromTheKeyboard()
    {
        QFETCH(QString, entry);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(bool, shelfTakesKeyboard);
        Rig rig;
        // One copy is needed so that Clear is enabled and there is a row, with its shelf button,
        // to find by name.
        rig.copyText(QStringLiteral("copied"));
        QWidget* target = rig.view.findChild<QWidget*>(entry);
        QVERIFY(target);
        QVERIFY(target->isVisibleTo(&rig.view));
        QVERIFY(target->focusPolicy() & Qt::TabFocus);
        QVERIFY(!QAccessible::queryAccessibleInterface(target)->text(QAccessible::Name).isEmpty());
        target->setFocus();
        // Key_Enter is the key on the number pad, and a real press of it carries the keypad
        // modifier, so the simulated press does too.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        rig.scheduler.runPending();
        QCOMPARE(rig.closes.count(), closes ? 1 : 0);
        // Clear does not close the menu, so its effect is checked on the history instead.
        if (!closes)
            QVERIFY(rig.history.entries().isEmpty());
        // Entries that open no shelf create no panel. The emptiness test comes first so that
        // first() is not called on an empty list; the result is then false, as those rows expect.
        QCOMPARE(!rig.factory.created.isEmpty() && rig.factory.created.first()->hasKeyboard(),
                 shelfTakesKeyboard);
    }

    void theDoorsToTheWindowsCloseTheMenuFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("door");
        QTest::newRow("Preferences…") << "preferencesButton"
                                      << "preferences";
        QTest::newRow("How it works") << "howItWorksButton"
                                      << "welcome";
        QTest::newRow("About, Terms & Privacy") << "aboutButton"
                                                << "info";
    }
    void theDoorsToTheWindowsCloseTheMenuFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, door);
        Rig rig;
        // The four signals write into this one list, so comparing it as a whole catches a wrong
        // order, a second close and a door that should have stayed shut.
        QStringList order;
        connect(&rig.view, &MenuBarView::closeRequested, this,
                [&order] { order.append(QStringLiteral("close")); });
        connect(&rig.view, &MenuBarView::preferencesRequested, this,
                [&order] { order.append(QStringLiteral("preferences")); });
        connect(&rig.view, &MenuBarView::welcomeRequested, this,
                [&order] { order.append(QStringLiteral("welcome")); });
        connect(&rig.view, &MenuBarView::infoRequested, this,
                [&order] { order.append(QStringLiteral("info")); });
        rig.button(button)->click();
        // The outer parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        QCOMPARE(order, (QStringList{QStringLiteral("close"), door}));
    }

    void aClickOnARowCopiesItAgain()
    {
        Rig rig;
        rig.copyText(QStringLiteral("older"));
        rig.copyText(QStringLiteral("newer"));
        ClipRow* older = rig.rows().last();
        QTest::mouseClick(older, Qt::LeftButton, {}, QPoint(60, older->height() / 2));
        QCOMPARE(rig.closes.count(), 1);
        QCOMPARE(rig.clipboard.current().text(), QStringLiteral("older"));
        // Gives the history time to notice the menu's own copy. It must neither add a third entry
        // nor move the older one to the top, so the same row is still last.
        rig.scheduler.advance(2);
        QCOMPARE(rig.history.entries().size(), 2);
        QCOMPARE(rig.rows().last(), older);
        QVERIFY(rig.shelves.shelves().isEmpty());
    }

    void thePutOnShelfButtonDoesNotAlsoCopy()
    {
        Rig rig;
        rig.copyText(QStringLiteral("older"));
        rig.copyText(QStringLiteral("newer"));
        // Taken just before the click. The button lies inside the row, whose own click writes to
        // the clipboard, so an unchanged count shows that the row did not act as well.
        const qint64 count = rig.clipboard.changeCount();
        ClipRow* older = rig.rows().last();
        auto* put = older->findChild<QPushButton*>(QStringLiteral("putOnShelfButton"));
        QTest::mouseClick(put, Qt::LeftButton, {}, put->rect().center());
        QCOMPARE(rig.clipboard.changeCount(), count);
        QCOMPARE(rig.closes.count(), 1);
        QCOMPARE(rig.shelves.shelves().size(), 1);
        QCOMPARE(rig.shelves.shelves().first()->items().first().content.text, QStringLiteral("older"));
    }

    void clearEmptiesTheList()
    {
        Rig rig;
        rig.copyText(QStringLiteral("a"));
        rig.button(QStringLiteral("clearButton"))->click();
        QVERIFY(rig.history.entries().isEmpty());
        // Clearing leaves the menu open, so the user sees the empty list at once.
        QCOMPARE(rig.closes.count(), 0);
        QVERIFY(rig.nothing()->isVisibleTo(&rig.view));
        QVERIFY(!rig.button(QStringLiteral("clearButton"))->isEnabled());
        // The rows may go only on a later turn of the event loop, so this waits for them while the
        // other checks hold immediately.
        QTRY_VERIFY(rig.rows().isEmpty());
    }

    void hoverLightsTheRow()
    {
        Rig rig;
        rig.copyText(QStringLiteral("a"));
        ClipRow* row = rig.rows().first();
        QVERIFY(!row->hovering());
        const QPointF inside(20, 10);
        // The three points are the same place seen from the row, from its window and from the
        // screen. Sending the event directly keeps the test independent of the real mouse pointer.
        QEnterEvent enter(inside, row->mapTo(&rig.view, inside), row->mapToGlobal(inside));
        QApplication::sendEvent(row, &enter);
        QVERIFY(row->hovering());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
        QVERIFY(!row->hovering());
    }

    void aDraggedRowCarriesItsContent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("urls");
        QTest::newRow("a text: the text") << "text" << strings({"text/plain"}) << 0;
        QTest::newRow("an image: its PNG file") << "image" << strings({"text/uri-list"}) << 1;
        QTest::newRow("an image whose file went: nothing") << "gone image" << QStringList{} << 0;
        QTest::newRow("files: the first file only") << "files" << strings({"text/uri-list"}) << 1;
        QTest::newRow("files whose first file went: nothing") << "gone files" << QStringList{} << 0;
    }

    void aDraggedRowCarriesItsContent()
    {
        // The name steers the setup by its parts: an ending of "image" or "files" picks the
        // content, and a start of "gone" removes the first file. "gone files" matches both, and
        // "text" matches neither and keeps the text entry.
        QFETCH(QString, kind);
        QFETCH(QStringList, formats);
        QFETCH(int, urls);
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.png"));
        const QString second = folder.filePath(QStringLiteral("second.txt"));
        // Opening for writing creates the files; they stay empty, since the drag needs only that
        // they exist.
        QFile(first).open(QIODevice::WriteOnly);
        QFile(second).open(QIODevice::WriteOnly);
        const QList<QUrl> files{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)};
        ClipEntry entry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(),
                        ClipEntry::Content::ofText(QStringLiteral("t"))};
        if (kind.endsWith(QLatin1String("image")))
            entry.content = ClipEntry::Content::ofImage(files.first());
        if (kind.endsWith(QLatin1String("files")))
            entry.content = ClipEntry::Content::ofFiles(files);
        // Only the first file is removed. The second is still there, so the expected empty result
        // shows that the drag does not fall back to the next file.
        if (kind.startsWith(QLatin1String("gone")))
            QFile::remove(first);

        // Called without a row or a mouse, since the drag's data is made from the entry alone.
        const std::unique_ptr<QMimeData> data = ClipRow::dragData(entry);
        QCOMPARE(data->formats(), formats);
        QCOMPARE(data->urls().size(), urls);
        // Only looked at when an address is expected, because first() must not be called on an
        // empty list.
        if (urls)
            QCOMPARE(data->urls().first(), files.first());
        if (kind == QLatin1String("text"))
            QCOMPARE(data->text(), QStringLiteral("t"));
    }
};

QTEST_MAIN(TestMenuBarView)
#include "tst_menubarview.moc"
