#include "app/appdelegate.h"
#include "app/apppaths.h"
#include "app/prefs.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "memorysettingsstore.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launchRegistersDefaultsThenCleansTheSupportFolder()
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

        const QString stale = paths.tempDir();
        QFile(stale + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly);
        QFile(paths.clipboardImages() + QStringLiteral("/Clipboard.png")).open(QIODevice::WriteOnly);

        AppDelegate delegate(services);
        QCOMPARE(settings.value(Prefs::Key::emptyShelfDelay), QVariant());
        delegate.launch();
        QCOMPARE(settings.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QVERIFY(delegate.shelvesRestored());
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QDir(paths.clipboardImages()).isEmpty());

        // A second launch runs nothing again: a file made since survives.
        const QString fresh = paths.tempDir();
        delegate.launch();
        QVERIFY(QFileInfo::exists(fresh));
        QVERIFY(log.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
