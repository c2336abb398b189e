/*
 * Checks how a shelf turns drops, pastes, typed text and clipboard entries into items, and how its
 * status, selection and change signals behave. Most tests build a fresh Shelf over a shared
 * scheduler and folder, feed it a QMimeData wrapped in MimeContents, and compare describe(), which
 * gives one string per item with its kind as prefix. Drops go through receive(), which reports
 * whether the offer was taken; pastes go through addFromPasteboard(), which follows partly
 * different rules. Time moves only when a test advances the virtual scheduler, and promised files
 * arrive only when a test runs the stored deliveries.
 */
#include "core/base/apppaths.h"
#include "core/clipboard/clipentry.h"
#include "core/platform/mimecontents.h"
#include "core/shelves/shelf.h"
#include "filemode.h"
#include "filesizelimit.h"
#include "shelfitems.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeData>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage redSquare()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A drop whose source promises files, delivering them when asked.
class PromisingContents final : public MimeContents
{
public:
    // The name equal to failure is reported as an error when its turn comes; the other names
    // succeed. A failure that matches no name makes every delivery succeed.
    PromisingContents(const QMimeData* data, QStringList names, QString failure)
        : MimeContents(data), m_names(std::move(names)), m_failure(std::move(failure))
    {
    }
    int filePromiseCount() const override { return int(m_names.size()); }
    // Nothing is delivered here. Each name adds one callback to deliveries, in the order of the
    // names, and the test decides when to run it. A second call appends to the same list and
    // overwrites askedFolder.
    void receivePromisedFiles(const QString& folder,
                              std::function<void(const QString&, const QString&)> delivered) const override
    {
        askedFolder = folder;
        for (const QString& name : m_names) {
            if (name == m_failure) {
                // The callback captures this for the message, so the object has to outlive its
                // deliveries. An empty path together with a message is how a failure is told.
                deliveries.append(
                    [delivered, this] { delivered(QString(), m_failure + QStringLiteral(" vanished")); });
            } else {
                // No file is created at this path. The shelf is only told about it, so an item can
                // appear without anything on disk.
                const QString path = folder + u'/' + name;
                deliveries.append([delivered, path] { delivered(path, QString()); });
            }
        }
    }

    // Both are mutable because receivePromisedFiles() is const but has to record what it was
    // asked.
    mutable QString askedFolder;
    mutable QList<std::function<void()>> deliveries;

private:
    QStringList m_names;
    QString m_failure;
};

} // namespace

class TestShelf : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, so files made by earlier tests are still there. A test that
    // needs an empty folder has to bring its own root.
    QTemporaryDir m_root;
    std::unique_ptr<AppPaths> m_paths;
    // Shared by all tests and never reset, so its clock goes on from one test to the next. Tests
    // therefore count time from their own first flash.
    VirtualScheduler m_scheduler;

    std::unique_ptr<Shelf> newShelf() { return std::make_unique<Shelf>(m_scheduler, *m_paths); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The shelves are local to the
    // tests, so none is left when the old paths are replaced.
    void init() { m_paths = std::make_unique<AppPaths>(m_root.filePath(QStringLiteral("support"))); }

    void newShelfIsEmpty()
    {
        const auto shelf = newShelf();
        QVERIFY(!shelf->id().isNull());
        QVERIFY(shelf->items().isEmpty());
        QVERIFY(shelf->selection().isEmpty());
        QVERIFY(!shelf->status());
        QVERIFY(!shelf->targeted() && !shelf->received() && !shelf->temporary() && !shelf->drawerOpen());
    }

    // Six additions leave five items: the second file is dropped because its URL is already there,
    // while equal texts and equal links are kept twice.
    void onlyFilesAreDeduplicated()
    {
        const auto shelf = newShelf();
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
        shelf->add(ShelfItem::make(ShelfItem::Content::file(file)));
        shelf->add(ShelfItem::make(ShelfItem::Content::file(file)));
        shelf->addText(QStringLiteral("same"));
        shelf->addText(QStringLiteral("same"));
        shelf->addText(QStringLiteral("https://example.com"));
        shelf->addText(QStringLiteral("https://example.com"));
        QCOMPARE(describe(*shelf),
                 (QStringList{QStringLiteral("file:/tmp/a.txt"), QStringLiteral("text:same"),
                              QStringLiteral("text:same"), QStringLiteral("link:https://example.com"),
                              QStringLiteral("link:https://example.com")}));
    }

    void addText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("item");
        // Surrounding white space is ignored when looking for an address, and the link is stored
        // without it. Text that turns out not to be a link keeps its spaces, as the last row
        // shows.
        QTest::newRow("a lone address in spaces and line breaks is a link")
            << " \n https://example.com/a?b=c \n"
            << "link:https://example.com/a?b=c";
        QTest::newRow("plain http is a link") << "http://example.com"
                                              << "link:http://example.com";
        QTest::newRow("a word before the address keeps the whole text") << "see https://example.com"
                                                                        << "text:see https://example.com";
        QTest::newRow("other schemes are text") << "ftp://example.com/file"
                                                << "text:ftp://example.com/file";
        QTest::newRow("no scheme is text") << "example.com"
                                           << "text:example.com";
        QTest::newRow("text is kept untrimmed") << "  hello  \n"
                                                << "text:  hello  \n";
    }

    void addText()
    {
        QFETCH(QString, input);
        QFETCH(QString, item);
        const auto shelf = newShelf();
        shelf->addText(input);
        QCOMPARE(describe(*shelf), QStringList{item});
    }

    void receive_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("items");

        // The order is that of the drag, not sorted: 3, 1, 2. Standardising resolves the dots in
        // the path, so /a/./x/../1 becomes /a/1.
        QTest::newRow("three files in the drag's order, standardised")
            << "text/uri-list" << QByteArray("file:///c/3\nfile:///a/./x/../1\nfile:///b/2\n") << true
            << QStringList{QStringLiteral("file:/c/3"), QStringLiteral("file:/a/1"),
                           QStringLiteral("file:/b/2")};
        QTest::newRow("a browser link") << "text/uri-list" << QByteArray("https://example.com/page\n") << true
                                        << QStringList{QStringLiteral("link:https://example.com/page")};
        QTest::newRow("text with spaces around a web address")
            << "text/plain" << QByteArray("  https://example.com \n") << true
            << QStringList{QStringLiteral("link:https://example.com")};
        // Only a string of length zero counts as empty. Trimming before that check would lose
        // these three spaces.
        QTest::newRow("a string of spaces counts as text")
            << "text/plain" << QByteArray("   ") << true << QStringList{QStringLiteral("text:   ")};
        QTest::newRow("an empty string adds nothing")
            << "text/plain" << QByteArray() << false << QStringList{};
        // The offer claims an image but the bytes don't decode, so receive() has to return false
        // and leave the shelf empty.
        QTest::newRow("undecodable image data refuses the drop")
            << "image/png" << QByteArray("garbage") << false << QStringList{};
    }

    void receive()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(QStringList, items);
        QMimeData data;
        data.setData(type, bytes);
        const auto shelf = newShelf();
        QCOMPARE(shelf->receive(MimeContents(&data)), accepted);
        QCOMPARE(describe(*shelf), items);
    }

    // A file manager offers the file list and the paths as text; a drop and a paste of the same
    // offer give the same items and the same message.
    void dropsAndPastesOfFiles_data()
    {
        QTest::addColumn<QByteArray>("uris");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("status");

        QTest::newRow("localhost is this machine")
            << QByteArray("file://localhost/tmp/a.txt\n") << QStringList{QStringLiteral("file:/tmp/a.txt")}
            << QString();
        // The host is written in its ASCII form, as a URL needs, and has to be recognised as
        // local. The resulting item carries no host.
        QTest::newRow("this machine's name is this machine")
            << "file://" + QUrl::toAce(QSysInfo::machineHostName()) + "/tmp/a.txt\n"
            << QStringList{QStringLiteral("file:/tmp/a.txt")} << QString();
        // %E9 is a lone byte that cannot stand in UTF-8. The file is refused with a message, and
        // the text offered beside it must not be used as a substitute.
        QTest::newRow("a name that is not UTF-8 is refused, neither parked nor made text")
            << QByteArray("file:///tmp/caf%E9.txt\n") << QStringList{}
            << QStringLiteral("Couldn’t add a file: its name is not valid UTF-8");
        // Two of the three names are bad, %E9 and %FF. They are counted into one plural message,
        // and the good one between them is still added.
        QTest::newRow("the others of the list are added")
            << QByteArray("file:///tmp/caf%E9.txt\nfile:///tmp/ok\nfile:///tmp/%FF\n")
            << QStringList{QStringLiteral("file:/tmp/ok")}
            << QStringLiteral("Couldn’t add 2 files: their names are not valid UTF-8");
        // Unlike a badly encoded name, %00 is not reported as a failed file. The entry is passed
        // over in silence and the offer falls through to its text.
        QTest::newRow("a path holding NUL names no file")
            << QByteArray("file:///tmp/a%00b\n") << QStringList{QStringLiteral("text:the text")} << QString();
    }

    void dropsAndPastesOfFiles()
    {
        QFETCH(QByteArray, uris);
        QFETCH(QStringList, items);
        QFETCH(QString, status);
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uris);
        // Text is offered in every row, so a wrong fall-through shows up as an extra or unexpected
        // item.
        data.setText(QStringLiteral("the text"));
        const auto dropped = newShelf();
        // The result follows the items, not the status: a drop in which every file was refused
        // returns false even though it leaves a message.
        QCOMPARE(dropped->receive(MimeContents(&data)), !items.isEmpty());
        const auto pasted = newShelf();
        pasted->addFromPasteboard(MimeContents(&data));
        for (const Shelf* shelf : {dropped.get(), pasted.get()}) {
            QCOMPARE(describe(*shelf), items);
            QCOMPARE(shelf->status().value_or(QString()), status);
        }
        // Only the contents are compared, because each item also carries an id. The guard is
        // needed since first() must not be called on an empty list.
        if (!items.isEmpty())
            QCOMPARE(dropped->items().first().content, pasted->items().first().content);
    }

    void receiveOtherSchemeFallsThroughToItsText()
    {
        QMimeData data;
        // The scheme is neither a file nor a web address, so the URL list gives no item and the
        // plain text is taken instead.
        data.setData(QStringLiteral("text/uri-list"), "mailto:someone@example.com\n");
        data.setText(QStringLiteral("someone@example.com"));
        const auto shelf = newShelf();
        QVERIFY(shelf->receive(MimeContents(&data)));
        QCOMPARE(describe(*shelf), QStringList{QStringLiteral("text:someone@example.com")});
    }

    void imageDataBecomesAPngFileInAFreshFolder_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("name");
        QTest::newRow("dropped") << false << "Image.png";
        QTest::newRow("pasted") << true << "Clipboard Image.png";
    }

    // With a umask of 022 a file created in the usual way would get mode 0644. Expecting 0600
    // therefore proves that the shelf narrows the mode itself and does not rely on the user's
    // umask.
    void imageDataBecomesAPngFileInAFreshFolder()
    {
        QFETCH(bool, paste);
        QFETCH(QString, name);
        const ScopedUmask umask(022);
        QMimeData data;
        data.setImageData(redSquare());
        const auto shelf = newShelf();
        if (paste)
            shelf->addFromPasteboard(MimeContents(&data));
        else
            QVERIFY(shelf->receive(MimeContents(&data)));
        QCOMPARE(shelf->items().size(), 1);
        const QString path = shelf->items().first().content.url.toLocalFile();
        QCOMPARE(QFileInfo(path).fileName(), name);
        // The inner call strips the file name and the outer one the folder around it. The image
        // thus sits exactly one folder below generated(), which lets many images share the same
        // file name.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(), m_paths->generated());
        QCOMPARE(QImage(path, "PNG").size(), QSize(4, 4));
        QCOMPARE(modeOf(path), 0600);
    }

    // The same two rows serve here, drop and paste; the name column is simply not fetched.
    void anImageThatCannotBeWrittenAddsNothing_data() { imageDataBecomesAPngFileInAFreshFolder_data(); }

    void anImageThatCannotBeWrittenAddsNothing()
    {
        QFETCH(bool, paste);
        // The varied pixels keep the PNG from compressing well. A plain fill could shrink below
        // the limit of 512 and the write would then succeed.
        QImage noise(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
        }
        QMimeData data;
        data.setImageData(noise);
        // A root of its own, because the shared one already holds images from other tests and the
        // search for leftovers below would find them.
        QTemporaryDir root;
        const AppPaths paths(root.path());
        Shelf shelf(m_scheduler, paths);
        // A paste returns nothing, so in that row the flag keeps its false and the check on it
        // holds trivially. The empty list and the empty folder are the real evidence there.
        bool received = false;
        {
            // The PNG fits QFile's buffer, so only the flush fails.
            const FileSizeLimit full(512);
            if (paste)
                shelf.addFromPasteboard(MimeContents(&data));
            else
                received = shelf.receive(MimeContents(&data));
        }
        QVERIFY(!received);
        QVERIFY(shelf.items().isEmpty());
        // The search covers subfolders but lists files only: a half-written PNG fails the test, an
        // empty folder left behind does not.
        QDirIterator files(paths.generated(), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
    }

    void promisedFilesArriveLater()
    {
        QMimeData data;
        const PromisingContents promises(&data, {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")},
                                         QStringLiteral("b.pdf"));
        auto shelf = newShelf();
        // The drop is accepted on the promise alone. At this point the shelf has no items yet, but
        // the folder for the files must already exist.
        QVERIFY(shelf->receive(promises));
        QVERIFY(shelf->items().isEmpty());
        QVERIFY(QFileInfo(promises.askedFolder).isDir());
        QCOMPARE(promises.deliveries.size(), 2);

        // The first delivery adds a.pdf. The second reports b.pdf as failed, which must set the
        // status and leave the item already added alone.
        promises.deliveries[0]();
        promises.deliveries[1]();
        QCOMPARE(describe(*shelf),
                 QStringList{QStringLiteral("file:") + promises.askedFolder + QStringLiteral("/a.pdf")});
        QCOMPARE(shelf->status(),
                 std::optional<QString>(QStringLiteral("Couldn’t add that: b.pdf vanished")));

        // A shelf closed before its files came receives nothing, and nothing breaks.
        QVERIFY(shelf->receive(promises));
        shelf.reset();
        // The second receive() brought the list to four deliveries. The last is the failing b.pdf,
        // whose callback would set a status on a shelf that no longer exists.
        promises.deliveries.last()();
    }

    // Pins three points where a paste differs from a drop. Empty text gives an item, where a drop
    // adds nothing; a file URL keeps its /./, where a drop resolves it; and a URL list with only a
    // web address adds nothing, where a drop makes a link.
    void pasteTakesEmptyTextAndKeepsUrlsAsRead()
    {
        QMimeData empty;
        empty.setText(QString());
        auto shelf = newShelf();
        shelf->addFromPasteboard(MimeContents(&empty));
        QCOMPARE(describe(*shelf), QStringList{QStringLiteral("text:")});

        QMimeData files;
        files.setData(QStringLiteral("text/uri-list"), "file:///a/./b\n");
        shelf = newShelf();
        shelf->addFromPasteboard(MimeContents(&files));
        QCOMPARE(shelf->items().first().content.url, QUrl(QStringLiteral("file:///a/./b")));

        QMimeData link;
        link.setData(QStringLiteral("text/uri-list"), "https://example.com\n");
        shelf = newShelf();
        shelf->addFromPasteboard(MimeContents(&link));
        QVERIFY(shelf->items().isEmpty());
    }

    // A text entry gives one item, a files entry one item per file, and an image entry a private
    // copy, so the four items come from three entries. The copy matters because the clipboard's
    // cached image can disappear while the shelf still shows it.
    void clipEntries()
    {
        const ScopedUmask umask(022);
        const auto shelf = newShelf();
        shelf->add(ClipEntry{QUuid::createUuid(), QDateTime::currentDateTime(),
                             ClipEntry::Content::ofText(QStringLiteral("note"))});
        shelf->add(ClipEntry{QUuid::createUuid(), QDateTime::currentDateTime(),
                             ClipEntry::Content::ofFiles({QUrl::fromLocalFile(QStringLiteral("/x/1")),
                                                          QUrl::fromLocalFile(QStringLiteral("/x/2"))})});
        const QString cached = m_paths->clipboardImages() + QStringLiteral("/Clipboard 10.00.00.png");
        QVERIFY(redSquare().save(cached, "PNG"));
        shelf->add(ClipEntry{QUuid::createUuid(), QDateTime::currentDateTime(),
                             ClipEntry::Content::ofImage(QUrl::fromLocalFile(cached))});

        QCOMPARE(shelf->items().size(), 4);
        QCOMPARE(describe(*shelf).mid(0, 3),
                 (QStringList{QStringLiteral("text:note"), QStringLiteral("file:/x/1"),
                              QStringLiteral("file:/x/2")}));
        // The copy keeps the cached file's name but lives under generated(), and gets mode 0600
        // despite the umask of 022.
        const QString copy = shelf->items().last().content.url.toLocalFile();
        QVERIFY(copy != cached);
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("Clipboard 10.00.00.png"));
        QVERIFY(copy.startsWith(m_paths->generated() + u'/'));
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(modeOf(copy), 0600);

        // With its source gone, the same entry can't be copied any more. The shelf must keep its
        // four items and explain the failure in the status.
        QFile::remove(cached);
        shelf->add(ClipEntry{QUuid::createUuid(), QDateTime::currentDateTime(),
                             ClipEntry::Content::ofImage(QUrl::fromLocalFile(cached))});
        QCOMPARE(shelf->items().size(), 4);
        QCOMPARE(shelf->status(),
                 std::optional<QString>(QStringLiteral("That image is no longer available")));
    }

    // Counted from the first flash, the second comes at 1 s. At 3.5 s the first timer has fired
    // and must have left the newer text alone; at 4 s the second timer clears it.
    void flashLivesThreeSecondsFromItsOwnStart()
    {
        const auto shelf = newShelf();
        shelf->flash(QStringLiteral("first"));
        m_scheduler.advance(1);
        shelf->flash(QStringLiteral("second"));
        m_scheduler.advance(2.5); // the first one's timer passed without clearing the second
        QCOMPARE(shelf->status(), std::optional<QString>(QStringLiteral("second")));
        m_scheduler.advance(0.5);
        QVERIFY(!shelf->status());
    }

    // The first timer fires at 3 s and clears the status although the text was flashed again at 2
    // s. Together with the test above this shows that a timer goes by the text it finds, not by
    // which flash set it.
    void repeatedFlashIsClearedByTheFirstTimer()
    {
        const auto shelf = newShelf();
        QSignalSpy changed(shelf.get(), &Shelf::statusChanged);
        shelf->flash(QStringLiteral("same"));
        m_scheduler.advance(2);
        shelf->flash(QStringLiteral("same"));
        m_scheduler.advance(1);
        QVERIFY(!shelf->status());
        // One signal for setting the text and one for clearing it; flashing the text already shown
        // emits none.
        QCOMPARE(changed.count(), 2);
    }

    void replaceAndRemove()
    {
        const auto shelf = newShelf();
        shelf->addText(QStringLiteral("a"));
        shelf->addText(QStringLiteral("b"));
        shelf->addText(QStringLiteral("c"));
        const QUuid a = shelf->items()[0].id;
        const QUuid b = shelf->items()[1].id;
        // With a selection, targets() gives just the selected items. Once it is empty, as at the
        // end of this test, it gives the whole list.
        shelf->setSelection({a, b});
        QCOMPARE(shelf->targets().size(), 2);

        QSignalSpy changes(shelf.get(), &Shelf::itemsChanged);
        // Ids the shelf doesn't hold are ignored without a signal, so observers aren't woken for a
        // change that never happened.
        shelf->replace(QUuid::createUuid(), ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("x"))));
        shelf->remove({QUuid::createUuid()});
        QCOMPARE(changes.count(), 0);

        // The new item takes the old one's position but has its own id. The id of b therefore
        // leaves the selection, and the replacement is not selected in its place.
        shelf->replace(b, ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("B"))));
        QCOMPARE(describe(*shelf),
                 (QStringList{QStringLiteral("text:a"), QStringLiteral("text:B"), QStringLiteral("text:c")}));
        QCOMPARE(shelf->selection(), QSet<QUuid>{a});

        shelf->remove({a});
        QCOMPARE(describe(*shelf), (QStringList{QStringLiteral("text:B"), QStringLiteral("text:c")}));
        QVERIFY(shelf->selection().isEmpty());
        QCOMPARE(shelf->targets(), shelf->items());
    }

    void observersSeeTheNewListBeforeItLands()
    {
        const auto shelf = newShelf();
        shelf->addText(QStringLiteral("a"));
        QList<int> seen;
        // The signal has to come while items() still returns the old list, with the new one as its
        // argument. Removing the only item is seen as 1 before and 0 after; a signal sent after
        // the change would give 0 and 0.
        connect(shelf.get(), &Shelf::itemsAboutToChange, this, [&](const QList<ShelfItem>& next) {
            seen = {int(shelf->items().size()), int(next.size())};
        });
        shelf->remove({shelf->items().first().id});
        QCOMPARE(seen, (QList<int>{1, 0}));
    }

    // None of these paths needs to exist, so the answer has to come from the extension, whatever
    // its case. A missing or unknown extension means no image.
    void isImageFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("image");
        QTest::newRow("jpg") << "/x/photo.jpg" << true;
        QTest::newRow("upper-case JPG") << "/x/PHOTO.JPG" << true;
        QTest::newRow("heic") << "/x/photo.heic" << true;
        QTest::newRow("png") << "/x/shot.png" << true;
        QTest::newRow("plain text") << "/x/notes.txt" << false;
        QTest::newRow("no extension") << "/x/README" << false;
        QTest::newRow("unknown extension") << "/x/file.zzqq" << false;
    }

    void isImageFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, image);
        QCOMPARE(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))).isImageFile(), image);
        // Only file items can be image files: the same path held as text is not one, nor is a web
        // link ending in .jpg.
        QVERIFY(!ShelfItem::make(ShelfItem::Content::ofText(path)).isImageFile());
        QVERIFY(!ShelfItem::make(ShelfItem::Content::link(QUrl(QStringLiteral("https://x/a.jpg"))))
                     .isImageFile());
    }
};

// This macro creates an application object before the tests run, its class chosen by the Qt
// modules the test is built with.
QTEST_MAIN(TestShelf)
#include "tst_shelf.moc"
