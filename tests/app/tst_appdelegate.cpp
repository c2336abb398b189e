#include "app/appdelegate.h"
#include "app/apppaths.h"
#include "app/desktopinput.h"
#include "app/globalhotkey.h"
#include "app/prefs.h"
#include "clipboard/clipboardhistory.h"
#include "fakedesktopinput.h"
#include "fakepanels.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "memorysettingsstore.h"
#include "shelves/shelf.h"
#include "shelves/shelfmanager.h"
#include "shelves/shelfstore.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

constexpr quint32 kCtrlAlt = HotKeyCode::control | HotKeyCode::option;

// A delegate with the desktop-wide input on fakes, not yet launched.
struct InputFixture
{
    QTemporaryDir root;
    VirtualScheduler scheduler;
    MemorySettingsStore settings;
    FakePasteboard clipboard;
    FakePointer pointer;
    FakeScreens screens;
    FakeWorkspace workspace;
    RecordingLog log;
    AppPaths paths{root.path()};
    Services services{scheduler, settings, clipboard, pointer, screens, workspace, log, paths};
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    FakeGlobalMouse mouse;
    FakeDragPasteboard drag;
    FakeHotKeys keys;
    HotKeyTable hotKeys{keys, scheduler};
    DesktopInput input{mouse, drag, hotKeys, true};
    ShelfManager shelves{services, input, factory, store};
    ClipboardHistory history{services};
    AppDelegate delegate{services, shelves, history};

    InputFixture() { delegate.setDesktopInput(input); }

    void shake()
    {
        mouse.press();
        drag.startDrag();
        for (int i = 0; i < 6; ++i) {
            pointer.position.rx() += i % 2 ? -30 : 30;
            mouse.drag(i * 0.05);
        }
        scheduler.runPending();
    }
};

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launchRestoresThenCleansAndQuitSaves()
    {
        QTemporaryDir root;
        VirtualScheduler scheduler;
        MemorySettingsStore settings;
        FakePasteboard clipboard;
        FakePointer pointer;
        FakeScreens screens;
        FakeWorkspace workspace;
        RecordingLog log;
        const AppPaths paths(root.path());
        const Services services{scheduler, settings, clipboard, pointer, screens, workspace, log, paths};
        ShelfStore store(paths, log);

        const QString keptFolder = paths.tempDir();
        const QString kept = keptFolder + QStringLiteral("/Image.png");
        QFile(kept).open(QIODevice::WriteOnly);
        const QString stale = paths.tempDir();
        QFile(stale + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly);
        QFile(paths.clipboardImages() + QStringLiteral("/Clipboard.png")).open(QIODevice::WriteOnly);
        store.save({{{ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(kept)))}, QPointF(100, 100)}});

        FakePanelFactory factory;
        ShelfManager shelves(services, factory, store);
        ClipboardHistory history(services);
        AppDelegate delegate(services, shelves, history);
        QCOMPARE(settings.value(Prefs::Key::emptyShelfDelay), QVariant());
        delegate.launch();

        QCOMPARE(settings.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QVERIFY(delegate.shelvesRestored());
        QCOMPARE(shelves.shelves().size(), 1);
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QDir(paths.clipboardImages()).isEmpty());
        QVERIFY(history.polling());

        // Launching again restores nothing twice.
        delegate.launch();
        QCOMPARE(shelves.shelves().size(), 1);

        shelves.shelves().first()->addText(QStringLiteral("added just before quitting"));
        delegate.terminate();
        QCOMPARE(store.load().first().items.size(), 2);
        QVERIFY(log.lines.isEmpty());
    }

    void suspendingStopsTheHistoryUntilTheNextLaunchStep()
    {
        QTemporaryDir root;
        VirtualScheduler scheduler;
        MemorySettingsStore settings;
        FakePasteboard clipboard;
        FakePointer pointer;
        FakeScreens screens;
        FakeWorkspace workspace;
        RecordingLog log;
        const AppPaths paths(root.path());
        const Services services{scheduler, settings, clipboard, pointer, screens, workspace, log, paths};
        ShelfStore store(paths, log);
        FakePanelFactory factory;
        ShelfManager shelves(services, factory, store);
        ClipboardHistory history(services);
        AppDelegate delegate(services, shelves, history);
        delegate.launch();
        Shelf* shelf = shelves.newShelf(QPointF(300, 300));
        QVERIFY(shelves.panelOf(*shelf)->isVisible());

        delegate.suspend();
        QVERIFY(!history.polling());
        QVERIFY(!shelves.panelOf(*shelf)->isVisible());
        QCOMPARE(shelves.shelves().size(), 1);
        clipboard.putText(QStringLiteral("copied while suspended"));
        scheduler.advance(2);
        QVERIFY(history.entries().isEmpty());
    }

    void desktopInputAtLaunch_data()
    {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<QString>("logged");
        QTest::newRow("Ctrl+Alt+Space is taken and the mouse watched") << true << false << true << "";
        QTest::newRow("a shortcut another program holds is logged once and the launch goes on")
            << true << true << true << "Lumbrel: Ctrl+Alt+Space is taken by another program";
        QTest::newRow("without X11 both are off and the log says so once") << false << false << false << "no X11 display";
    }

    void desktopInputAtLaunch()
    {
        QFETCH(bool, x11);
        QFETCH(bool, taken);
        QFETCH(bool, watching);
        QFETCH(QString, logged);
        InputFixture f;
        f.input.available = x11;
        if (taken)
            f.keys.taken.append({HotKeyCode::space, kCtrlAlt});
        f.delegate.launch();
        f.delegate.launch();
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
        QTest::newRow("disabled: the press does nothing") << QVariant(false) << QVariant(false) << 0;
        QTest::newRow("the setting is read at each press") << QVariant(false) << QVariant(true) << 1;
        QTest::newRow("switched off after the launch") << QVariant(true) << QVariant(false) << 0;
    }

    void theHotKeyTogglesTheShelvesWhenEnabled()
    {
        QFETCH(QVariant, atLaunch);
        QFETCH(QVariant, atPress);
        QFETCH(int, shelves);
        InputFixture f;
        f.settings.setValue(Prefs::Key::hotkeyEnabled, atLaunch);
        f.delegate.launch();
        // Taken whatever the setting says, so the keystroke never reaches other programs.
        QVERIFY(f.keys.holds(HotKeyCode::space, kCtrlAlt));
        f.settings.setValue(Prefs::Key::hotkeyEnabled, atPress);
        f.keys.press(HotKeyCode::space, kCtrlAlt);
        QVERIFY(f.shelves.shelves().isEmpty());
        f.scheduler.runPending();
        QCOMPARE(f.shelves.shelves().size(), shelves);
        if (shelves == 1) {
            f.keys.press(HotKeyCode::space, kCtrlAlt);
            f.scheduler.runPending();
            QVERIFY(!f.shelves.panels().first()->isVisible());
        }
    }

    void aShakeOpensATemporaryShelfUntilSuspended()
    {
        InputFixture f;
        f.delegate.launch();
        f.shake();
        QCOMPARE(f.shelves.shelves().size(), 1);
        QVERIFY(f.shelves.shelves().first()->temporary());

        f.shelves.close(f.shelves.shelves().first());
        f.delegate.suspend();
        QVERIFY(!f.mouse.watching);
        f.shake();
        QVERIFY(f.shelves.shelves().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
