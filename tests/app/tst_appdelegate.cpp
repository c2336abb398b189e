/*
 * Drives an AppDelegate through launch, suspension, settings changes and quitting, and checks what
 * this does to the shelves, the clipboard history, the log and the files on disk. Each test builds
 * its fixture afresh, prepares files, settings or fakes, and then calls launch(), because that is
 * where they take effect. Panels, desktop input, HTTP and alerts are fakes, and queued work waits
 * until the test runs or advances the scheduler. Where an Updater is set, the minimum version in
 * its feed decides whether the delegate is suspended.
 */
#include "app/appdelegate.h"
#include "core/actions/jobs.h"
#include "core/base/apppaths.h"
#include "core/base/desktopinput.h"
#include "core/base/globalhotkey.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "core/updates/updater.h"
#include "fakealerts.h"
#include "fakedesktopinput.h"
#include "fakehttpfetch.h"
#include "fakepanels.h"
#include "servicesfixture.h"
#include "shelfitems.h"

#include <QDir>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// Lets a test data column carry a HotKeyState, as whatTheDesktopSaysLaterIsShown_data() needs.
Q_DECLARE_METATYPE(HotKeyState)

constexpr quint32 kCtrlAlt = HotKeyCode::control | HotKeyCode::option;

// A delegate on fakes, not yet launched: the launch registers the settings' defaults.
struct Fixture : ServicesFixture
{
    // Members are built in the order they are declared and destroyed in reverse. The store and
    // factory must therefore come before the manager that takes them, and the delegate last, so
    // that it goes before the objects it was given.
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    ShelfManager shelves{services, factory, store};
    ClipboardHistory history{services};
    AppDelegate delegate{services, shelves, history};

    Fixture() : ServicesFixture(Defaults::Unregistered) {}
};

// A delegate whose store cannot write more than 128 bytes: a longer save fails and leaves the file.
struct FullStoreFixture : ServicesFixture
{
    // The limit has to stay below the length of the text that
    // quitKeepsWhatAFileItCouldNotReplaceNames() adds: 200 characters do not fit in 128 bytes, so
    // that save fails.
    ShelfStore store{paths, log, 128};
    FakePanelFactory factory;
    ShelfManager shelves{services, factory, store};
    ClipboardHistory history{services};
    AppDelegate delegate{services, shelves, history};

    FullStoreFixture() : ServicesFixture(Defaults::Unregistered) {}
};

// The same with the desktop-wide input on fakes.
struct InputFixture : ServicesFixture
{
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    FakeGlobalMouse mouse;
    FakeDragPasteboard drag;
    FakeHotKeys keys;
    // The table gets the fixture's scheduler, so a key press shows its effect once the test has
    // run the pending work, not at the press itself.
    HotKeyTable hotKeys{keys, scheduler};
    DesktopInput input{mouse, drag, hotKeys, true};
    ShelfManager shelves{services, input, factory, store};
    ClipboardHistory history{services};
    AppDelegate delegate{services, shelves, history};

    // The input is handed over in the constructor so that it is in place before a test calls
    // launch().
    InputFixture() : ServicesFixture(Defaults::Unregistered) { delegate.setDesktopInput(input); }

    // Runs the pending work right after the shake, so a caller can look at the shelves at once.
    void shake()
    {
        shakeADrag(mouse, drag, pointer);
        scheduler.runPending();
    }
};

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launchRestoresThenCleansAndQuitSaves_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("a saved file that loads: what no shelf shows is cleaned up") << QByteArray();
        // With this row the file is still well-formed JSON, but its second record has an x and no
        // y. One shelf comes back instead of two, and the loss is logged.
        QTest::newRow("a damaged saved file: its good records come back and nothing is cleaned up")
            << QByteArray(R"(,{"x":1,"items":[{"text":"lost"}]})");
    }

    void launchRestoresThenCleansAndQuitSaves()
    {
        QFETCH(QByteArray, damage);
        const bool damaged = !damage.isEmpty();
        Fixture f;
        const QString keptFolder = f.paths.tempDir();
        const QString kept = keptFolder + QStringLiteral("/Image.png");
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement.
        QFile(kept).open(QIODevice::WriteOnly);
        // No saved shelf names this folder or the clipboard image below. After a good load the
        // launch removes both. After a damaged one they must stay, since a record that was lost
        // could have named them.
        const QString stale = f.paths.tempDir();
        QFile(stale + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly);
        const QString clip = f.paths.clipboardImages() + QStringLiteral("/Clip 1700000000.png");
        QFile(clip).open(QIODevice::WriteOnly);
        QFile saved(f.paths.shelvesFile());
        QVERIFY(saved.open(QIODevice::WriteOnly));
        // Without damage the array holds one shelf with one item, the kept image. The damage
        // starts with a comma, so it goes in as a second element before the closing bracket.
        saved.write(R"([{"x":100,"y":100,"items":[{"path":")" + QFile::encodeName(kept) + R"("}]})" + damage +
                    "]");
        saved.close();

        // The delay has no value yet, so the 0.6 read after the launch shows that launch()
        // registered the defaults.
        QCOMPARE(f.settings.value(Prefs::Key::emptyShelfDelay), QVariant());
        f.delegate.launch();

        QCOMPARE(f.settings.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QVERIFY(f.delegate.shelvesRestored());
        QCOMPARE(f.shelves.shelves().size(), 1);
        QVERIFY(QFileInfo::exists(kept));
        QCOMPARE(QFileInfo::exists(stale), damaged);
        QCOMPARE(QFileInfo::exists(clip), damaged);
        QVERIFY(f.history.recording());
        QCOMPARE(f.log.lines.size(), damaged ? 1 : 0);

        // Launching again restores nothing twice.
        f.delegate.launch();
        QCOMPARE(f.shelves.shelves().size(), 1);

        // The scheduler does not advance between this change and terminate(), so finding the text
        // in the file shows that quitting saves by itself. One restored item and one added make
        // the 2 expected below.
        f.shelves.shelves().first()->addText(QStringLiteral("added just before quitting"));
        f.delegate.terminate();
        QCOMPARE(f.store.load().shelves.first().items.size(), 2);
        QCOMPARE(f.log.lines.size(), damaged ? 1 : 0);
    }

    // The clean-up at launch keeps what a running job writes; quitting stops the jobs, adds what
    // they finished, saves, and leaves nothing in Items/ that the saved shelves do not name.
    void quitStopsTheJobsAndLeavesNoStrays()
    {
        Fixture f;
        Jobs jobs(f.scheduler);
        // The delegate must know the jobs before launch(), or the clean-up there could not tell
        // the folder in use from a stray one.
        f.delegate.setJobs(jobs);
        const QString writing = f.paths.tempDir();
        QFile(writing + QStringLiteral("/Archive.zip")).open(QIODevice::WriteOnly);
        const QString stray = f.paths.tempDir();
        QFile(stray + QStringLiteral("/Text.txt")).open(QIODevice::WriteOnly);
        const QString result = writing + QStringLiteral("/Archive.zip");
        // The last argument lists the folder the job writes in. No shelf names that folder while
        // the launch cleans up, so this list is what keeps it, while the stray folder beside it
        // goes.
        jobs.start(
            &f.shelves, QStringLiteral("Zipping 1 item…"),
            [](JobControl& control) {
                // The job spins until it is cancelled, so it is still running during the launch
                // and can end only through terminate(). It then returns a default Ending, which
                // has to count as Done for the result to be added.
                while (!control.isCancelled())
                    QThread::msleep(1);
                // It got to its end as it was told to stop.
                return Job::Ending{};
            },
            [&](const Job::Ending& ending) {
                // The shelf is created after the job has started, so it is looked up when the job
                // ends. terminate() has to deliver this ending before it saves: in the other order
                // the saved shelf would have 0 items instead of 1.
                if (ending.outcome == Job::Outcome::Done && !f.shelves.shelves().isEmpty())
                    f.shelves.shelves().first()->add(fileItem(result));
            },
            {writing});
        f.delegate.launch();
        QVERIFY(QFileInfo::exists(result));
        QVERIFY(!QFileInfo::exists(stray));
        f.shelves.newShelf(QPointF(300, 300));
        // Made after the launch, so the clean-up at launch cannot have seen it and its removal
        // must come from quitting.
        const QString left = f.paths.tempDir();
        QFile(left + QStringLiteral("/Link.txt")).open(QIODevice::WriteOnly);

        f.delegate.terminate();
        QVERIFY(jobs.isEmpty());
        const LoadedShelves saved = f.store.load();
        QCOMPARE(saved.shelves.size(), 1);
        QCOMPARE(saved.shelves.first().items.size(), 1);
        QCOMPARE(saved.shelves.first().items.first().content.url.toLocalFile(), result);
        QVERIFY(QFileInfo::exists(result));
        QVERIFY(!QFileInfo::exists(left));
    }

    // A save at quit that failed left the previous file: what it names stays for the next start.
    void quitKeepsWhatAFileItCouldNotReplaceNames()
    {
        FullStoreFixture f;
        f.delegate.launch();
        const QString folder = f.paths.tempDir();
        const QString kept = folder + QStringLiteral("/Archive.zip");
        QFile(kept).open(QIODevice::WriteOnly);
        // Written after the launch, so no shelf in memory names the kept file: the saved file on
        // disk is the one place that does. A clean-up that went by the open shelves alone would
        // delete it.
        QFile saved(f.paths.shelvesFile());
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(R"([{"x":1,"y":1,"items":[{"path":")" + QFile::encodeName(kept) + R"("}]}])");
        saved.close();
        // The text of 200 characters makes the save at quit exceed the store's 128 bytes, so the
        // file written above stays as it is.
        f.shelves.newShelf(QPointF(300, 300))->addText(QString(200, u'x'));
        f.delegate.terminate();
        QVERIFY(QFileInfo::exists(kept));
    }

    void suspendingStopsTheHistoryUntilTheNextLaunchStep()
    {
        Fixture f;
        f.delegate.launch();
        Shelf* shelf = f.shelves.newShelf(QPointF(300, 300));
        QVERIFY(f.shelves.panelOf(*shelf)->isVisible());

        f.delegate.suspend();
        QVERIFY(!f.history.recording());
        QVERIFY(!f.shelves.panelOf(*shelf)->isVisible());
        // Suspending hides the panel but keeps its shelf, so the shelf can be shown again later.
        QCOMPARE(f.shelves.shelves().size(), 1);
        // Time moves on after the copy, so a history that was still following the clipboard would
        // have had its chance to record the text.
        f.clipboard.putText(QStringLiteral("copied while suspended"));
        f.scheduler.advance(2);
        QVERIFY(f.history.entries().isEmpty());
    }

    void theWelcomeIsAskedForOncePerUser()
    {
        // Declared outside the block so that the value outlives the first fixture. The second
        // fixture starts with it, as a restarted program would find it in its settings.
        QVariant shown;
        {
            Fixture f;
            QSignalSpy welcome(&f.delegate, &AppDelegate::welcomeRequested);
            f.delegate.launch();
            QCOMPARE(welcome.count(), 1);
            QVERIFY(f.settings.boolValue(Prefs::Key::welcomeShown));
            // Suspending and launching again within one run must not repeat the welcome either, so
            // the count stays at 1.
            f.delegate.suspend();
            f.delegate.launch();
            QCOMPARE(welcome.count(), 1);
            shown = f.settings.value(Prefs::Key::welcomeShown);
        }
        Fixture restarted;
        restarted.settings.seed(Prefs::Key::welcomeShown, shown);
        QSignalSpy welcome(&restarted.delegate, &AppDelegate::welcomeRequested);
        restarted.delegate.launch();
        QCOMPARE(welcome.count(), 0);
    }

    void aSuspendedLaunchWaitsWithTheWelcome()
    {
        Fixture f;
        FakeHttpFetch fetch;
        FakeAlerts alerts;
        Updater updater(f.services, fetch, alerts, QUrl(QStringLiteral("https://lumbrel.example/f")),
                        QStringLiteral("1.2"));
        // The cached feed asks for at least 1.3 while the updater is given 1.2, so the launch is
        // suspended without any answer from the network. The cache must be seeded before launch().
        f.settings.seed(Updater::cacheKey, QByteArray(R"({"version":"1.3","url":"/d","minimum":"1.3"})"));
        f.delegate.setUpdater(updater);
        QSignalSpy welcome(&f.delegate, &AppDelegate::welcomeRequested);
        f.delegate.launch();
        QCOMPARE(welcome.count(), 0);
        // The setting must stay false as well: if it were set now, the welcome would never be
        // asked for once the suspension ends.
        QVERIFY(!f.settings.boolValue(Prefs::Key::welcomeShown));
    }

    void desktopInputAtLaunch_data()
    {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Ctrl+Alt+Space is taken and the mouse watched") << true << false << true << ""
                                                                       << "Ctrl+Alt+Space";
        // Keys held by another program do not affect the mouse, which is still watched for shakes.
        QTest::newRow("a shortcut another program holds is logged once and the launch goes on")
            << true << true << true << "Lumbrel: Ctrl+Alt+Space is taken by another program"
            << "";
        QTest::newRow("without X11 both are off and the log says so once")
            << false << false << false << "no X11 display"
            << "";
    }

    void desktopInputAtLaunch()
    {
        QFETCH(bool, x11);
        QFETCH(bool, taken);
        QFETCH(bool, watching);
        QFETCH(QString, logged);
        QFETCH(QString, hint);
        InputFixture f;
        // Both conditions are set before launch(), since that is when the keys are asked for.
        f.input.available = x11;
        if (taken)
            f.keys.taken.append({HotKeyCode::space, kCtrlAlt});
        QSignalSpy hints(&f.delegate, &AppDelegate::hotKeyChanged);
        f.delegate.launch();
        // The second launch must change nothing: the counts below still expect one signal with
        // X11, none without it, and at most one log line.
        f.delegate.launch();
        // Menus name the keys only when Lumbrel holds them.
        QCOMPARE(hints.size(), x11 ? 1 : 0);
        // When the keys are taken elsewhere the signal still comes, with an empty text, so that
        // menus stop naming them.
        if (x11)
            QCOMPARE(hints.first().first().toString(), hint);
        // The display is checked first: without X11 the state is Unavailable whatever the other
        // program holds.
        QCOMPARE(f.delegate.hotKeyState(), !x11    ? HotKeyState::Unavailable
                                           : taken ? HotKeyState::TakenElsewhere
                                                   : HotKeyState::Held);
        QVERIFY(f.delegate.shelvesRestored());
        QCOMPARE(f.keys.holds(HotKeyCode::space, kCtrlAlt), x11 && !taken);
        QCOMPARE(f.mouse.watching, watching);
        QCOMPARE(f.log.lines.size(), logged.isEmpty() ? 0 : 1);
        if (!logged.isEmpty())
            QVERIFY2(f.log.lines.first().contains(logged), qPrintable(f.log.lines.first()));
    }

    void theHotKeyTogglesTheShelvesWhenEnabled_data()
    {
        QTest::addColumn<QVariant>("atLaunch");
        QTest::addColumn<QVariant>("atPress");
        QTest::addColumn<int>("shelves");
        QTest::newRow("enabled: a press with no shelf opens one") << QVariant(true) << QVariant(true) << 1;
        QTest::newRow("disabled: the keys are left to other programs")
            << QVariant(false) << QVariant(false) << 0;
        QTest::newRow("switched on after the launch: taken again") << QVariant(false) << QVariant(true) << 1;
        QTest::newRow("switched off after the launch: given back") << QVariant(true) << QVariant(false) << 0;
    }

    void theHotKeyTogglesTheShelvesWhenEnabled()
    {
        QFETCH(QVariant, atLaunch);
        QFETCH(QVariant, atPress);
        QFETCH(int, shelves);
        InputFixture f;
        f.settings.setValue(Prefs::Key::hotkeyEnabled, atLaunch);
        f.delegate.launch();
        QCOMPARE(f.keys.holds(HotKeyCode::space, kCtrlAlt), atLaunch.toBool());
        // The spy starts after the launch, so it counts just the change of the setting: going from
        // on to off gives one signal, staying on gives none.
        QSignalSpy hints(&f.delegate, &AppDelegate::hotKeyChanged);
        f.settings.setValue(Prefs::Key::hotkeyEnabled, atPress);
        // Held only while the setting is on, so that other programs get the keys while it is off.
        QCOMPARE(f.keys.holds(HotKeyCode::space, kCtrlAlt), atPress.toBool());
        QCOMPARE(f.delegate.hotKeyState(), atPress.toBool() ? HotKeyState::Held : HotKeyState::Off);
        QCOMPARE(hints.size(), atLaunch == atPress ? 0 : 1);
        // The press only queues the toggle. No shelf exists until runPending(), and none after it
        // when the setting is off, because the keys are not held then.
        f.keys.press(HotKeyCode::space, kCtrlAlt);
        QVERIFY(f.shelves.shelves().isEmpty());
        f.scheduler.runPending();
        QCOMPARE(f.shelves.shelves().size(), shelves);
        if (shelves == 1) {
            // The shelf opened from the keyboard takes it, so a paste that follows lands on it.
            QVERIFY(f.factory.created.first()->hasKeyboard());
            // The second press hides the shelf that the first one opened, and the third shows it
            // again with the keyboard.
            f.keys.press(HotKeyCode::space, kCtrlAlt);
            f.scheduler.runPending();
            QVERIFY(!f.shelves.panels().first()->isVisible());
            f.keys.press(HotKeyCode::space, kCtrlAlt);
            f.scheduler.runPending();
            QVERIFY(f.factory.created.first()->hasKeyboard());
        }
    }

    void whatTheDesktopSaysLaterIsShown_data()
    {
        QTest::addColumn<QString>("granted");
        QTest::addColumn<HotKeyState>("state");
        QTest::addColumn<QString>("hint");
        // The state stays Held even though the keys differ from the ones asked for, so the menu
        // has to use the text the desktop reports, not the default.
        QTest::newRow("other keys the user chose: the menu names them")
            << "Meta+Space" << HotKeyState::Held << "Meta+Space";
        QTest::newRow("refused: shown as taken, logged, the menu names none")
            << "" << HotKeyState::TakenElsewhere << "";
    }

    void whatTheDesktopSaysLaterIsShown()
    {
        QFETCH(QString, granted);
        QFETCH(HotKeyState, state);
        QFETCH(QString, hint);
        InputFixture f;
        f.delegate.launch();
        // Watching begins after the launch has sent its own signal, so the one counted below is
        // the desktop's later answer.
        QSignalSpy hints(&f.delegate, &AppDelegate::hotKeyChanged);
        // An empty text in the data row means that the desktop refuses the keys. Any other text
        // names the keys it grants in place of Ctrl+Alt+Space.
        if (granted.isEmpty())
            f.keys.refuseLater(HotKeyCode::space, kCtrlAlt);
        else
            f.keys.grantLater(HotKeyCode::space, kCtrlAlt, granted);
        QCOMPARE(f.delegate.hotKeyState(), state);
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.first().first().toString(), hint);
        QCOMPARE(f.log.lines.filter(QStringLiteral("did not give")).size(), granted.isEmpty() ? 1 : 0);
    }

    void aShortcutTakenElsewhereIsTriedAgainWhenSwitchedOn()
    {
        InputFixture f;
        f.keys.taken.append({HotKeyCode::space, kCtrlAlt});
        f.delegate.launch();
        QCOMPARE(f.delegate.hotKeyState(), HotKeyState::TakenElsewhere);
        // Switching off and on is what makes the delegate ask again. The other program still holds
        // the keys here, so this second try fails too.
        f.settings.setValue(Prefs::Key::hotkeyEnabled, false);
        f.settings.setValue(Prefs::Key::hotkeyEnabled, true);
        QCOMPARE(f.delegate.hotKeyState(), HotKeyState::TakenElsewhere);
        // The other program let go of it: switching the setting off and on takes it.
        f.keys.taken.clear();
        f.settings.setValue(Prefs::Key::hotkeyEnabled, false);
        f.settings.setValue(Prefs::Key::hotkeyEnabled, true);
        QCOMPARE(f.delegate.hotKeyState(), HotKeyState::Held);
        QVERIFY(f.keys.holds(HotKeyCode::space, kCtrlAlt));
        // Two of the three tries failed, at launch and at the first switching on, yet one line is
        // expected: the repeated failure is not logged again.
        QCOMPARE(f.log.lines.filter(QStringLiteral("taken by another program")).size(), 1);
    }

    void aShakeOpensATemporaryShelfUntilSuspended()
    {
        InputFixture f;
        f.delegate.launch();
        f.shake();
        QCOMPARE(f.shelves.shelves().size(), 1);
        QVERIFY(f.shelves.shelves().first()->temporary());

        // Closed before suspending, so that the final check sees only what a shake during the
        // suspension might open.
        f.shelves.close(f.shelves.shelves().first());
        f.delegate.suspend();
        QVERIFY(!f.mouse.watching);
        f.shake();
        QVERIFY(f.shelves.shelves().isEmpty());
    }

    void aRequiredUpdateSuspendsTheShelvesUntilItIsLifted()
    {
        // Builds an update feed that differs only in its minimum. The updater is given 1.2, so a
        // minimum of 1.3 suspends the shelves, while 1.1 or 1.0 lets them run.
        auto feed = [](const char* minimum) {
            return QByteArray(R"({"version":"1.3","url":"/d","minimum":")") + minimum + "\"}";
        };
        InputFixture f;
        FakeHttpFetch fetch;
        FakeAlerts alerts;
        Updater updater(f.services, fetch, alerts, QUrl(QStringLiteral("https://lumbrel.example/f")),
                        QStringLiteral("1.2"));
        f.settings.seed(Updater::cacheKey, feed("1.3"));
        f.delegate.setUpdater(updater);
        f.delegate.launch();
        // The request for a fresh feed goes out even though the cached one already suspends the
        // launch. Without it a lifted requirement would not be noticed.
        QCOMPARE(fetch.sent, 1);
        QVERIFY(!f.delegate.shelvesRestored());
        QVERIFY(!f.history.recording());
        QVERIFY(!f.mouse.watching);
        // The press still reaches the program while it is suspended, but it brings up the update
        // message instead of a shelf.
        f.keys.press(HotKeyCode::space, kCtrlAlt);
        f.scheduler.runPending();
        QCOMPARE(alerts.messages(), QStringList{QStringLiteral("Please update Lumbrel")});
        QVERIFY(f.shelves.shelves().isEmpty());

        // The check must come first, because it sends the request that the fake then answers with
        // the new feed.
        auto answer = [&](const char* minimum) {
            updater.check(true);
            fetch.answer(feed(minimum));
        };
        // Lifting the requirement carries out the steps the launch had held back: restoring the
        // shelves, recording the clipboard and watching the mouse.
        answer("1.1");
        QVERIFY(f.delegate.shelvesRestored());
        QVERIFY(f.history.recording());
        QVERIFY(f.mouse.watching);
        Shelf* shelf = f.shelves.newShelf(QPointF(300, 300));
        answer("1.3");
        QVERIFY(!f.shelves.panelOf(*shelf)->isVisible());
        QVERIFY(!f.history.recording());
        QVERIFY(!f.mouse.watching);
        // After a second suspension the same shelf is shown again. The count of 1 confirms that
        // the saved shelves are not restored a second time.
        answer("1.0");
        QVERIFY(f.shelves.panelOf(*shelf)->isVisible());
        QCOMPARE(f.shelves.shelves().size(), 1);
        QVERIFY(f.history.recording());
        QVERIFY(f.mouse.watching);
    }

    void nothingIsSavedBeforeTheRestore_data()
    {
        QTest::addColumn<bool>("lifted");
        QTest::newRow("quit while still suspended") << false;
        QTest::newRow("the update lifted: the saved shelves come back beside the new one") << true;
    }

    void nothingIsSavedBeforeTheRestore()
    {
        QFETCH(bool, lifted);
        Fixture f;
        // The two texts are on disk before the delegate launches. They are what a save made too
        // early, from shelves not yet restored, would overwrite.
        f.store.save({{{textItem(QStringLiteral("saved one")), textItem(QStringLiteral("saved two"))},
                       QPointF(10, 20)}});
        QFile saved(f.paths.shelvesFile());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The raw bytes are kept, so the comparison below notices any rewrite that changes the
        // file, not just a lost shelf.
        const QByteArray before = saved.readAll();
        saved.close();
        FakeHttpFetch fetch;
        FakeAlerts alerts;
        Updater updater(f.services, fetch, alerts, QUrl(QStringLiteral("https://lumbrel.example/f")),
                        QStringLiteral("1.2"));
        f.settings.seed(Updater::cacheKey, QByteArray(R"({"version":"1.3","url":"/d","minimum":"1.3"})"));
        f.delegate.setUpdater(updater);
        f.delegate.launch();
        QVERIFY(!f.delegate.shelvesRestored());
        // Whatever opens a shelf meanwhile (a request slipping through, a menu) saves nothing.
        f.shelves.newShelf(QPointF(300, 300))->addText(QStringLiteral("new"));
        // Advancing the time and finishing the saves lets a delayed save reach the disk before the
        // file is read again. Reading at once could miss it.
        f.scheduler.advance(5);
        f.store.finishSaves();
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        saved.close();
        if (lifted) {
            updater.check(true);
            fetch.answer(R"({"version":"1.3","url":"/d","minimum":"1.0"})");
            QVERIFY(f.delegate.shelvesRestored());
        }
        // Quitting follows the same rule. While the restore is still pending, "new" is given up
        // and the two saved texts stay. Once the restore has happened, the save holds all three.
        f.delegate.terminate();
        const LoadedShelves loaded = f.store.load();
        QStringList texts;
        for (const SavedShelfState& shelf : loaded.shelves)
            for (const ShelfItem& item : shelf.items)
                texts.append(item.content.text);
        // Sorted so that the result does not depend on whether the restored shelf comes before or
        // after the new one.
        texts.sort();
        QCOMPARE(texts, lifted ? QStringList({QStringLiteral("new"), QStringLiteral("saved one"),
                                              QStringLiteral("saved two")})
                               : QStringList({QStringLiteral("saved one"), QStringLiteral("saved two")}));
    }
};

// Runs the tests with a QCoreApplication and no GUI, which is enough because the panels and the
// desktop input are fakes.
QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
