#include "app/appdelegate.h"
#include "app/apppaths.h"
#include "app/prefs.h"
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
        AppDelegate delegate(services, shelves);
        QCOMPARE(settings.value(Prefs::Key::emptyShelfDelay), QVariant());
        delegate.launch();

        QCOMPARE(settings.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QVERIFY(delegate.shelvesRestored());
        QCOMPARE(shelves.shelves().size(), 1);
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QDir(paths.clipboardImages()).isEmpty());

        // Launching again restores nothing twice.
        delegate.launch();
        QCOMPARE(shelves.shelves().size(), 1);

        shelves.shelves().first()->addText(QStringLiteral("added just before quitting"));
        delegate.terminate();
        QCOMPARE(store.load().first().items.size(), 2);
        QVERIFY(log.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
