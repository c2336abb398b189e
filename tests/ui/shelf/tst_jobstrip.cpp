/*
 * Checks the line that shows running jobs, in a shelf's view and in a drawer. Two clocks are at
 * work: the line's delay and the progress reports follow the VirtualScheduler, which moves only
 * through advance(), while the work runs on a thread in real time and has to be waited for.
 * startWork() starts each job, and its ending adds the title to m_endings and flashes a message on
 * the shelf.
 */
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/drawer/drawermodel.h"
#include "core/interaction/shelflayout.h"
#include "core/shelves/shelf.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "inlinefoldersource.h"
#include "memorysettingsstore.h"
#include "recordingdialogs.h"
#include "ui/drawer/drawerview.h"
#include "ui/shelf/jobstrip.h"
#include "ui/shelf/shelfview.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

// A shelf's view with its job line, on real jobs whose work runs until it is stopped.
class TestJobStrip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    VirtualScheduler m_scheduler;
    Jobs m_jobs{m_scheduler};
    AppPaths m_paths{m_root.filePath(QStringLiteral("support"))};
    MemorySettingsStore m_settings;
    FakeWorkspace m_workspace;
    FakePasteboard m_clipboard{m_scheduler};
    RecordingDialogs m_dialogs;
    ShelfActions m_actions{{m_paths, m_workspace, m_clipboard, m_dialogs, m_jobs, {}, {}, {}}};
    Thumbs m_thumbs{m_workspace};
    ThumbLoader m_loader{m_thumbs, m_workspace, m_scheduler};
    // The shelf and the members above it last for the whole run; only the window and the view are
    // made anew for each test.
    Shelf m_shelf{m_scheduler, m_paths};
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ShelfView> m_view;
    QStringList m_endings;

    // Searches the shelf's view only; the drawer's widgets have the same names and are looked up
    // from the drawer.
    template <typename T> T* child(const char* name) { return m_view->findChild<T*>(QLatin1String(name)); }

    // Work that counts to 100 in steps the test cannot see, then waits until it is stopped.
    void startWork(const QString& title, const QObject* owner = nullptr)
    {
        // The owner decides whose line shows the job: the shelf unless another is given.
        m_jobs.start(
            owner ? owner : &m_shelf, title,
            [](JobControl& control) {
                control.setTotal(100);
                control.advance(25);
                // Nothing but a stop ends this loop, so a job still runs when a check fails
                // halfway; cleanup() stops it then.
                while (!control.isCancelled())
                    QThread::msleep(1);
                return Job::Ending{Job::Outcome::Cancelled, {}};
            },
            [this, title](const Job::Ending&) {
                // The title is captured by value, because the job ends long after startWork() has
                // returned.
                m_endings.append(title);
                m_shelf.flash(QStringLiteral("Zip stopped"));
            });
    }

    // isVisible() is true only while the parents are visible too, which is why init() shows the
    // window before any test asks.
    bool statusShown() { return child<QLabel>("statusLine")->isVisible(); }

private Q_SLOTS:
    void init()
    {
        Prefs::registerDefaults(m_settings);
        // The same test object runs every test, so endings of the one before would be counted
        // again.
        m_endings.clear();
        m_window = std::make_unique<QWidget>();
        m_window->resize(ShelfLayout::of(ShelfSize::Medium).content);
        m_view = std::make_unique<ShelfView>(
            m_shelf, ShelfViewActions{},
            ShelfViewServices{m_settings, m_clipboard, m_actions, m_loader, m_paths, {}, {}}, false,
            m_window.get());
        // The window has no layout to size its child, so the view is fitted by hand.
        m_view->setGeometry(m_window->rect());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // Comes first, so that no ending arrives while the view is being taken down.
        m_jobs.stopAll(5);
        // The view is a child of the window, and both are held by a unique_ptr: deleting the
        // window first would delete the view twice.
        m_view.reset();
        m_window.reset();
    }

    // The line stands in for the status line once a job ran half a second; a click on its button
    // stops every job of the shelf, and the end's message shows again where the line was.
    void showsWhatRunsAndStopsIt()
    {
        m_shelf.flash(QStringLiteral("Zipping…"));
        startWork(QStringLiteral("Zipping 3 items…"));
        auto* strip = child<JobStrip>("jobStrip");
        QVERIFY(strip);
        m_scheduler.advance(0.4);
        QVERIFY(!strip->isVisible());
        QVERIFY(statusShown());
        // 0.4 + 0.2 = 0.6 seconds, now past the half second.
        m_scheduler.advance(0.2);
        QVERIFY(strip->isVisible());
        QVERIFY(!statusShown());
        QCOMPARE(child<QLabel>("jobTitle")->text(), QStringLiteral("Zipping 3 items…"));
        // The work's thread tells its progress when it gets to it; the next report shows it.
        QVERIFY(QTest::qWaitFor([this] {
            // The virtual clock stands still unless moved, so each try steps it by one report,
            // while qWaitFor gives the thread real time. The work stands at 25 of 100, a quarter,
            // which the bar shows as 250.
            m_scheduler.advance(Job::kProgressInterval);
            return child<QProgressBar>("jobProgress")->value() == 250;
        }));

        startWork(QStringLiteral("Copying 1 item…"));
        // The second job has a delay of its own to pass; with two running, a count takes the place
        // of the title.
        m_scheduler.advance(0.6);
        QCOMPARE(child<QLabel>("jobTitle")->text(), QStringLiteral("2 tasks…"));

        child<QToolButton>("jobStopButton")->click();
        // One click has to end both jobs. They flash the same message, so it does not matter which
        // of them ends last.
        QTRY_COMPARE(m_endings.size(), 2);
        QVERIFY(!strip->isVisible());
        QVERIFY(statusShown());
        QCOMPARE(child<QLabel>("statusLine")->text(), QStringLiteral("Zip stopped"));
    }

    void escapeStopsWhatRuns()
    {
        startWork(QStringLiteral("Zipping 1 item…"));
        // Before the line shows, Escape is the shelf's as ever.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(m_endings.isEmpty());
        // Exactly the delay is enough for the line to show and for Escape to become its key.
        m_scheduler.advance(Job::kShowAfter);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_COMPARE(m_endings, QStringList{QStringLiteral("Zipping 1 item…")});
    }

    // A drawer's transfers show the same line, in place of its footer.
    void aDrawerShowsItsJobsInPlaceOfItsFooter()
    {
        const QString folder = m_root.filePath(QStringLiteral("Shown"));
        QVERIFY(QDir().mkpath(folder));
        // The model gets the same Jobs as the shelf's view, so the two lines can be told apart
        // only by the jobs' owner. It is declared before the view and therefore outlives it.
        DrawerModel model(QUrl::fromLocalFile(folder), {m_scheduler, m_settings, m_paths, &m_jobs},
                          std::make_unique<InlineFolderSource>());
        DrawerView view(
            model, {m_scheduler, m_settings, m_paths, m_workspace, m_actions, m_loader, {}}, [] {}, false);
        view.resize(272, 202);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* footer = view.findChild<QLabel*>(QStringLiteral("drawerFooter"));
        auto* strip = view.findChild<JobStrip*>(QStringLiteral("jobStrip"));
        QVERIFY(footer && strip);
        startWork(QStringLiteral("Copying 2 items…"), &model);
        m_scheduler.advance(Job::kShowAfter);
        QVERIFY(strip->isVisible());
        QVERIFY(!footer->isVisible());
        QCOMPARE(strip->findChild<QLabel*>(QStringLiteral("jobTitle"))->text(),
                 QStringLiteral("Copying 2 items…"));
        // The shelf's line is not the drawer's.
        QVERIFY(!child<JobStrip>("jobStrip")->isVisible());
        strip->findChild<QToolButton*>(QStringLiteral("jobStopButton"))->click();
        // Also makes sure that the job has ended before the model, its owner, goes out of scope.
        QTRY_COMPARE(m_endings.size(), 1);
        QVERIFY(!strip->isVisible());
        QVERIFY(footer->isVisible());
    }
};

QTEST_MAIN(TestJobStrip)
#include "tst_jobstrip.moc"
