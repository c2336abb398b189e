/*
 * Drops files, texts, links and promised files on a drawer and checks what performed() returns,
 * which status the model shows and what then lies in the folder. A typical test builds a Fixture,
 * ties a DrawerDropTarget to its model, wraps a QMimeData in MimeContents and performs the drop.
 * Accepted transfers finish in the background, so the test calls settle() before it looks at the
 * summary, the folder and the reported moves. DragTracker is static state that outlives a single
 * test, so it has to be emptied between tests.
 */
#include "core/drawer/drawerdroptarget.h"
#include "core/drawer/drawermodel.h"
#include "core/interaction/dragtracker.h"
#include "core/platform/mimecontents.h"
#include "files.h"
#include "inlinefoldersource.h"
#include "recordingdialogs.h"
#include "servicesfixture.h"

#include <QMimeData>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A drop whose source promises one file: it writes `bytes` as `name` where it is asked, or fails.
class PromisingContents final : public MimeContents
{
public:
    // Without `bytes` the source fails; an empty but present array would still be delivered, as an
    // empty file.
    PromisingContents(const QMimeData* data, QString name, std::optional<QByteArray> bytes)
        : MimeContents(data), m_name(std::move(name)), m_bytes(std::move(bytes))
    {
    }
    int filePromiseCount() const override { return 1; }
    // Answers through `delivered` before it returns, with either a path or an error text while the
    // other stays empty.
    void receivePromisedFiles(const QString& folder,
                              std::function<void(const QString&, const QString&)> delivered) const override
    {
        if (!m_bytes) {
            delivered({}, u"the source gave up"_s);
            return;
        }
        // The file has to be on disk before its path is reported, as the receiver may read it at
        // once.
        writeFile(folder + u'/' + m_name, *m_bytes);
        delivered(folder + u'/' + m_name, {});
    }

private:
    QString m_name;
    std::optional<QByteArray> m_bytes;
};

// Sorted by name, so a comparison doesn't depend on the order of the directory. Folders are listed
// as well, so a stray one fails the test; hidden entries are not.
QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestDrawerTransfer : public QObject
{
    Q_OBJECT

    struct Fixture : ServicesFixture
    {
        // Both folders are made before the model is pointed at the first one. The scheduler,
        // settings and paths come from the base class and therefore outlive the model.
        Fixture()
        {
            QDir().mkpath(folder());
            QDir().mkpath(source());
            model = std::make_unique<DrawerModel>(QUrl::fromLocalFile(folder()),
                                                  DrawerModel::Services{scheduler, settings, paths},
                                                  std::make_unique<InlineFolderSource>());
            // `this->` is needed because the parameter hides the member of the same name. Each
            // call appends one inner list, so one report of two files differs from two reports of
            // one. The lambda holds `this`, so a Fixture must stay where it was built.
            model->setDidMove([this](const QList<QUrl>& moved) { this->moved.append(moved); });
        }
        QString folder() const { return root.path() + u"/Inbox"_s; }
        QString source() const { return root.path() + u"/Elsewhere"_s; }
        // Writes the file outside the drawer's folder before it hands out the URL, so the drop
        // finds something to read.
        QUrl sourceFile(const QString& name, const QByteArray& bytes = "data")
        {
            writeFile(source() + u'/' + name, bytes);
            return QUrl::fromLocalFile(source() + u'/' + name);
        }
        // Waits for the transfer in the background to report; the status then reads its summary.
        void settle() { QTRY_VERIFY(model->status() && !model->status()->endsWith(u'…')); }
        RecordingDialogs dialogs;
        std::unique_ptr<DrawerModel> model;
        DrawerDropTarget target{nullptr, scheduler, paths};
        QList<QList<QUrl>> moved;
    };

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so URLs left by one drag can't
    // turn up in the next.
    void cleanup() { DragTracker::setUrls({}); }

    void droppedFiles_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("summary");
        // The running text ends in the ellipsis whose disappearance settle() waits for; the
        // summary must not end in one.
        QTest::newRow("copied") << false << u"Copying…"_s << u"Copied 2 to Inbox"_s;
        QTest::newRow("moved with Shift") << true << u"Moving…"_s << u"Moved 2 to Inbox"_s;
    }
    void droppedFiles()
    {
        QFETCH(bool, shift);
        QFETCH(QString, running);
        QFETCH(QString, summary);
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        const QList<QUrl> urls{f.sourceFile(u"a.txt"_s), f.sourceFile(u"b.txt"_s)};
        QMimeData data;
        data.setUrls(urls);
        // The answer is CopyAction in both rows, although a move is offered. In Qt a MoveAction
        // tells the source that it may remove its data, while here Shift only sets the model's
        // move mode.
        QCOMPARE(target.evaluate(false, shift, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
        QVERIFY(f.model->targeted());
        QCOMPARE(f.model->moveMode(), shift);
        QVERIFY(target.performed(MimeContents(&data), false, false, shift));
        QVERIFY(!f.model->targeted());
        // Compared before settle() turns the event loop, so that the running text is seen and not
        // yet the summary.
        QCOMPARE(f.model->status(), std::optional<QString>(running));
        f.settle();
        QCOMPARE(*f.model->status(), summary);
        QCOMPARE(listing(f.folder()), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QCOMPARE(f.model->entries().size(), 2);
        QCOMPARE(QFile::exists(urls.first().toLocalFile()), !shift);
        // A move reports both source URLs in one call and in the order of the drop; a copy reports
        // nothing.
        QCOMPARE(f.moved, shift ? QList<QList<QUrl>>{urls} : QList<QList<QUrl>>{});
    }

    // The second argument of performed() marks the drag as the application's own. The files then
    // come from DragTracker and the text in the mime data is left alone, so one file arrives and
    // no Text.txt beside it.
    void ownDragsBringTheTrackedFiles()
    {
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        const QUrl tracked = f.sourceFile(u"shelf item.txt"_s);
        DragTracker::setUrls({tracked});
        QMimeData data;
        data.setText(u"what the drag also carries"_s);
        QVERIFY(target.performed(MimeContents(&data), true, false, true));
        // Checked before settle(): the tracker is emptied by the drop itself, not by the end of
        // the transfer.
        QVERIFY(DragTracker::urls().isEmpty());
        f.settle();
        QCOMPARE(listing(f.folder()), QStringList{u"shelf item.txt"_s});
        QCOMPARE(f.moved, QList<QList<QUrl>>{{tracked}});
    }

    // The drop is accepted and reported, yet leaves no second copy under another name beside the
    // file.
    void alreadyThereChangesNothing()
    {
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        writeFile(f.folder() + u"/here.txt"_s, "mine");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.folder() + u"/here.txt"_s)});
        QVERIFY(target.performed(MimeContents(&data), false, false, false));
        f.settle();
        QCOMPARE(*f.model->status(), u"Already in Inbox"_s);
        QCOMPARE(listing(f.folder()), QStringList{u"here.txt"_s});
    }

    // Shift is held, so the failure reads "Couldn’t move 1". performed() still returns true
    // because the drop was taken; the failure shows in the status alone, and the folder must
    // survive the attempt.
    void theFolderItselfIsNotCopiedIntoItself()
    {
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.folder())});
        QVERIFY(target.performed(MimeContents(&data), false, false, true));
        f.settle();
        QCOMPARE(*f.model->status(), u"Couldn’t move 1"_s);
        QVERIFY(QFileInfo(f.folder()).isDir());
    }

    void textsAndLinksBecomeFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::newRow("text") << u"some words"_s << u"Text.txt"_s;
        QTest::newRow("link") << u"https://example.org/page"_s << u"Link.txt"_s;
    }
    void textsAndLinksBecomeFiles()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        QMimeData data;
        data.setText(text);
        // Shift is held here too, yet the summary says "Copied" and no move is reported: a text
        // has no source file that could be taken away.
        QVERIFY(target.performed(MimeContents(&data), false, false, true));
        f.settle();
        QCOMPARE(*f.model->status(), u"Copied 1 to Inbox"_s);
        QCOMPARE(readFile(f.folder() + u'/' + file), text.toUtf8());
        QVERIFY(f.moved.isEmpty());
    }

    void promisedFiles_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("delivered") << std::optional<QByteArray>("picture") << u"Copied 1 to Inbox"_s
                                   << QStringList{u"photo.jpg"_s};
        QTest::newRow("failed") << std::optional<QByteArray>() << u"Couldn’t add that"_s << QStringList{};
    }
    void promisedFiles()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        QFETCH(QString, status);
        QFETCH(QStringList, listed);
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        QMimeData data;
        // The drop counts as performed in both rows, even when the source then fails to deliver.
        QVERIFY(target.performed(PromisingContents(&data, u"photo.jpg"_s, bytes), false, false, true));
        // Only a delivered file has a transfer to wait for. The failing source answers before it
        // returns, so its status is expected as soon as performed() is back.
        if (bytes)
            f.settle();
        QCOMPARE(*f.model->status(), status);
        QCOMPARE(listing(f.folder()), listed);
        QVERIFY(f.moved.isEmpty());
    }

    void refused_data()
    {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("fromThisDrawer");
        QTest::newRow("folder unavailable") << true << false;
        QTest::newRow("the drawer's own entry") << false << true;
    }
    void refused()
    {
        QFETCH(bool, unavailable);
        QFETCH(bool, fromThisDrawer);
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        if (unavailable) {
            // The folder vanishes behind the model's back; reload() makes the model look again
            // before the drag arrives.
            QDir(f.folder()).removeRecursively();
            f.model->reload();
        }
        QMimeData data;
        data.setUrls({f.sourceFile(u"a.txt"_s)});
        QCOMPARE(target.evaluate(fromThisDrawer, false, Qt::CopyAction), Qt::IgnoreAction);
        QVERIFY(!f.model->targeted());
        // performed() has to refuse by itself and not lean on an earlier evaluate(). A refusal
        // leaves the status unset instead of showing an error.
        QVERIFY(!target.performed(MimeContents(&data), true, fromThisDrawer, false));
        QCOMPARE(f.model->status(), std::nullopt);
    }

    void nothingReadableIsRefused()
    {
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        QMimeData data;
        // The only format on offer is an unknown one, so there are neither files nor text to take.
        data.setData(u"application/x-unknown"_s, "??");
        QVERIFY(!target.performed(MimeContents(&data), false, false, false));
        QCOMPARE(f.model->status(), std::nullopt);
    }

    void aClosedDrawerIgnoresTheReport()
    {
        Fixture f;
        DrawerDropTarget target(f.model.get(), f.scheduler, f.paths);
        QMimeData data;
        data.setUrls({f.sourceFile(u"a.txt"_s)});
        QVERIFY(target.performed(MimeContents(&data), false, false, true));
        // The model goes right after the drop was accepted, possibly with the transfer still under
        // way. Shift was held, so a finished move would normally be reported.
        f.model.reset();
        // With no model left to ask, the disk is polled for the file.
        QTRY_VERIFY(QFile::exists(f.folder() + u"/a.txt"_s));
        // Gives a report that is already queued the chance to run; it must not reach the callback.
        QCoreApplication::processEvents();
        QVERIFY(f.moved.isEmpty());
        // The target outlives its model and has to notice that it is gone, not use the old
        // pointer.
        QCOMPARE(target.evaluate(false, false, Qt::CopyAction), Qt::IgnoreAction);
    }
};

QTEST_GUILESS_MAIN(TestDrawerTransfer)
#include "tst_drawertransfer.moc"
