/*
 * Qt tests for turning shelf items into thumbnails without holding up the caller: image() hands
 * back something paintable at once, ready announces the item's id when a decode ends, and a later
 * image() call returns the outcome. Each test builds its own fakes, Thumbs, scheduler and loader,
 * so counts such as started() begin at zero, while the temporary directory is shared by the whole
 * run. Results arrive through the event loop, so tests wait for decodes and then let events
 * through before checking. Slots run in the order they are declared, which the first one depends
 * on.
 */
#include "core/shelves/shelfitem.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "fakes.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(ShelfItem)

namespace {

// Every call makes an item with an id of its own, even for the same path; the viewer tests rely on
// this to get two separate items from one picture.
ShelfItem fileItem(const QString& path)
{
    return ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path)));
}

// Linux keeps one directory per live thread here, so the count includes the main thread.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

bool libvipsLoaded()
{
    // The maps file lists every file mapped into the process, so it also shows a library that a
    // plugin pulled in at run time. If it can't be opened, the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libvips.so");
}

} // namespace

class TestThumbLoader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The file format follows from the suffix of the name, and an existing file of that name is
    // overwritten.
    QString picture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        image.save(path);
        return path;
    }

private Q_SLOTS:
    // First of all: no earlier test may have loaded libvips.
    void nothingStartsBeforeTheFirstPicture()
    {
        // The count is taken before the loader exists, so a thread started by its constructor
        // would show up as well.
        const int threads = threadCount();
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QVERIFY(!loader.image(ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("t")))).isNull());
        QCoreApplication::processEvents();
        QCOMPARE(threadCount(), threads);
        QVERIFY(!libvipsLoaded());

        // A 16-bit PNG is libvips' to decode: its module is found and loaded now.
        QImage deep(QSize(600, 300), QImage::Format_RGBA64);
        deep.fill(Qt::darkMagenta);
        const QString path = m_dir.filePath(QStringLiteral("deep.png"));
        QVERIFY(deep.save(path));
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const ShelfItem item = fileItem(path);
        loader.image(item);
        loader.waitForDecodes();
        // wait() returns true only for a signal that arrives while it waits. If the signal has
        // already been delivered, the wait runs out and the count decides.
        QVERIFY(ready.wait(5000) || ready.count() == 1);
        // The longer side is brought to 160 and the ratio kept: 600x300 becomes 160x80.
        QCOMPARE(loader.image(item).size(), QSize(160, 80));
        QVERIFY(libvipsLoaded());
    }

    void anImageShowsAPlaceholderUntilItIsDecoded()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const ShelfItem item = fileItem(picture(QStringLiteral("wide.png"), QSize(800, 400)));

        const QImage first = loader.image(item);
        QVERIFY(!first.isNull());
        // The finished thumbnail of this 800x400 picture is 160x80, so any other size tells the
        // placeholder apart from it.
        QVERIFY(first.size() != QSize(160, 80));
        QVERIFY(loader.isPending(item.id));
        // Asking again while it decodes starts nothing new.
        loader.image(item);
        // No events have been processed here, so started() already counts a decode when it is
        // asked for.
        QCOMPARE(loader.started(), 1);

        loader.waitForDecodes();
        QVERIFY(ready.wait(5000) || ready.count() == 1);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().value<QUuid>(), item.id);
        QVERIFY(!loader.isPending(item.id));
        QCOMPARE(loader.image(item).size(), QSize(160, 80));
        QCOMPARE(thumbs.peek(item)->size(), QSize(160, 80));
        QCOMPARE(loader.started(), 1);
        // The placeholder doesn't ask the workspace for an icon; only the fallback in
        // anImageThatWillNotDecodeEndsAsItsIcon does.
        QVERIFY(workspace.iconRequests.isEmpty());
    }

    // A paint that asks for pictures finishes before any decode starts: a thread starting (or
    // libvips loading) would hold the loader's lock that the paint's own worker threads need.
    void decodesStartOnceTheAskingEventIsDone()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const ShelfItem item = fileItem(picture(QStringLiteral("held.png"), QSize(400, 300)));
        const int threads = threadCount();

        loader.image(item);
        loader.image(fileItem(picture(QStringLiteral("held 2.png"), QSize(300, 400))));
        QVERIFY(loader.isPending(item.id));
        // An unrelated thread may end in the meantime, so fewer threads than before are accepted
        // too.
        QVERIFY2(threadCount() <= threads,
                 qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(threads)));

        // This delivers only the events posted to the loader itself, which is enough to set its
        // waiting decodes going.
        QCoreApplication::sendPostedEvents(&loader);
        QVERIFY(threadCount() > threads);
        QTRY_COMPARE(ready.count(), 2);
        QCOMPARE(loader.image(item).size(), QSize(160, 120));
    }

    // QTest pairs this with the slot of the same name without _data and runs that slot once for
    // each row.
    void whatNeedsNoDecodeComesAtOnce_data()
    {
        QTest::addColumn<ShelfItem>("item");
        QTest::newRow("a file that is no image shows its icon")
            << fileItem(QStringLiteral("/nowhere/report.pdf"));
        QTest::newRow("a text shows its symbol")
            << ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("t")));
        QTest::newRow("a link shows its symbol")
            << ShelfItem::make(ShelfItem::Content::link(QUrl(QStringLiteral("https://example.com/"))));
    }

    void whatNeedsNoDecodeComesAtOnce()
    {
        QFETCH(ShelfItem, item);
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QVERIFY(!loader.image(item).isNull());
        QVERIFY(!loader.isPending(item.id));
        // A zero here rules out a decode that merely finished quickly.
        QCOMPARE(loader.started(), 0);
    }

    void anImageThatWillNotDecodeEndsAsItsIcon()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const QString path = m_dir.filePath(QStringLiteral("broken.png"));
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const ShelfItem item = fileItem(path);
        loader.image(item);
        loader.waitForDecodes();
        QVERIFY(ready.wait(5000) || ready.count() == 1);
        // The list is read before image() is called again, so the one icon request came from the
        // failed decode and not from that later call.
        QCOMPARE(workspace.iconRequests, QStringList{path});
        QCOMPARE(loader.image(item).size(), QSize(160, 160));
    }

    // A browser writes a dropped picture after the drop: the first decode meets a part of it.
    void aFileThatWouldNotDecodeIsDecodedAgainOnceItChanges_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("attempt");
        // attempt is the number of retry delays that pass with the file still partial: 0 completes
        // it before the first look, 3 after three looks have found it unchanged.
        QTest::newRow("completed a second later") << true << 0;
        QTest::newRow("completed after the third look") << true << 3;
        QTest::newRow("never completed: looked at five times") << false << 0;
    }
    void aFileThatWouldNotDecodeIsDecodedAgainOnceItChanges()
    {
        QFETCH(bool, completed);
        QFETCH(int, attempt);
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        const QString whole = picture(QStringLiteral("whole.png"), QSize(800, 400));
        const QString path = m_dir.filePath(QStringLiteral("late.png"));
        QFile::remove(path);
        QFile part(path);
        QVERIFY(part.open(QIODevice::WriteOnly));
        // These are the first six of the eight signature bytes of a PNG, so the file starts like a
        // picture but holds none.
        part.write("\x89PNG\r\n");
        part.close();
        const ShelfItem item = fileItem(path);
        loader.show(this, {item});
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        // Two rounds are needed because events handled in the first may start another decode,
        // which the second then waits for and delivers.
        const auto settle = [&] {
            loader.waitForDecodes();
            QCoreApplication::processEvents();
            loader.waitForDecodes();
            QCoreApplication::processEvents();
        };
        loader.image(item);
        settle();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(loader.image(item).size(), QSize(160, 160));
        for (int i = 0; i < attempt; ++i) {
            scheduler.advance(ThumbLoader::kRetryDelays.at(size_t(i)));
            settle();
        }
        // Looking again at an unchanged file starts no decode, so only the first one is counted.
        QCOMPARE(loader.started(), 1);
        if (completed) {
            // QFile::copy refuses to overwrite, so the partial file has to go first.
            QFile::remove(path);
            QVERIFY(QFile::copy(whole, path));
        }
        // Goes on from the delay where the loop above stopped: with attempt 3, indexes 0 to 2 are
        // spent and this begins at 3.
        for (size_t i = size_t(attempt); i < ThumbLoader::kRetryDelays.size(); ++i) {
            scheduler.advance(ThumbLoader::kRetryDelays.at(i));
            settle();
        }
        scheduler.advance(60);
        settle();
        // A completed file costs one failed and one good decode, and the looks left after that add
        // none.
        QCOMPARE(loader.started(), completed ? 2 : 1);
        QCOMPARE(loader.image(item).size(), completed ? QSize(160, 80) : QSize(160, 160));
        // The test object is the viewer and outlives this row's loader, so its list is emptied by
        // hand.
        loader.show(this, {});
    }

    void aViewersThumbnailsGoWithIt()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const QString path = picture(QStringLiteral("closing.png"), QSize(400, 400));
        const QList<ShelfItem> items{fileItem(path), fileItem(path)};
        auto viewer = std::make_unique<QObject>();
        loader.show(viewer.get(), items);
        for (const ShelfItem& item : items)
            loader.image(item);
        loader.waitForDecodes();
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 2);
        // Each 400x400 picture becomes 160x160 at 4 bytes a pixel, 102400 bytes, so the two items
        // hold 204800.
        QCOMPARE(thumbs.bytes(), qsizetype(2 * 160 * 160 * 4));

        viewer.reset();
        // No events are processed in between, so the thumbnails are released while the viewer is
        // being destroyed.
        QCOMPARE(thumbs.bytes(), qsizetype(0));
        QVERIFY(!thumbs.isShown(items.first().id));
    }

    void aDecodeNoViewerWantsIsDroppedAndAskedAgainWhenShown()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const QString path = picture(QStringLiteral("scrolled.png"), QSize(800, 400));
        const ShelfItem passed = fileItem(path);
        const ShelfItem next = fileItem(path);
        QObject viewer;
        loader.show(&viewer, {passed});
        loader.image(passed);
        QVERIFY(loader.isPending(passed.id));
        // Scrolled past before its decode came back.
        loader.show(&viewer, {next});
        // A new list replaces the viewer's earlier one, and the item left out stops being pending
        // within the show() call itself.
        QVERIFY(!loader.isPending(passed.id));

        // Shown again, it is decoded anew, whatever became of the first decode.
        loader.show(&viewer, {passed});
        loader.image(passed);
        QCOMPARE(loader.started(), 2);
        QVERIFY(loader.isPending(passed.id));
        loader.waitForDecodes();
        QCoreApplication::processEvents();
        QVERIFY(!loader.isPending(passed.id));
        QCOMPARE(loader.image(passed).size(), QSize(160, 80));
        // The abandoned first decode may or may not be announced, so only a lower bound holds.
        QVERIFY(ready.count() >= 1);
    }

    void decodesQueuedAtQuitAreDropped()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        VirtualScheduler scheduler;
        ThumbLoader loader(thumbs, workspace, scheduler);
        QSignalSpy ready(&loader, &ThumbLoader::ready);
        const QString path = picture(QStringLiteral("large.png"), QSize(2500, 2500));
        constexpr int kQueued = 60;
        for (int i = 0; i < kQueued; ++i)
            loader.image(fileItem(path));
        loader.dropQueued();
        loader.waitForDecodes();
        QCoreApplication::processEvents();
        // At most those under way when it was called, one a thread, have come through.
        QVERIFY2(ready.count() <= std::max(1, QThread::idealThreadCount() - 1),
                 qPrintable(QString::number(ready.count())));
        // With more than 60 hardware threads the bound above would prove nothing, so this still
        // demands that some decode was dropped.
        QVERIFY(ready.count() < kQueued);
    }

    void goingAwayWithDecodesUnderWayIsSafe()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        {
            // The inner scope destroys the loader first and then its scheduler, with no wait for
            // the 20 decodes, while thumbs and workspace live on.
            VirtualScheduler scheduler;
            ThumbLoader loader(thumbs, workspace, scheduler);
            for (int i = 0; i < 20; ++i)
                loader.image(fileItem(picture(QStringLiteral("p%1.png").arg(i), QSize(1200, 900))));
        }
        // Nothing queued for the loader may arrive now.
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestThumbLoader)
#include "tst_thumbloader.moc"
