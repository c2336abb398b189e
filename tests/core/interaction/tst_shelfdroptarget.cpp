/*
 * Tests what a ShelfDropTarget makes of a drag: which data it accepts, which items it adds to the
 * shelf, and how it sets the shelf's targeted and received flags. The main table builds a
 * QMimeData for each row, takes it through entered() and performed(), and compares a short
 * description of the shelf's items. The other tests cover one rule each, such as refusing the
 * shelf's own drag or outliving the shelf. A last table checks the decision made from format names
 * alone. The scheduler, paths and temporary folder are shared by the test object, while shelves
 * and targets are local to each test.
 */
#include "core/base/apppaths.h"
#include "core/interaction/shelfdroptarget.h"
#include "core/platform/mimecontents.h"
#include "core/shelves/shelf.h"
#include "pngbytes.h"
#include "shelfitems.h"
#include "virtualscheduler.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using MakeData = std::function<std::unique_ptr<QMimeData>(const QString& folder)>;

// A row stores a recipe instead of the data itself, because column values must be copyable and a
// QMimeData is not. The recipe also receives the temporary folder's path when the test runs.
Q_DECLARE_METATYPE(MakeData)

namespace {

// A real image that decodes, in contrast to the broken bytes used in the refusal rows.
QByteArray png()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    return pngBytes(image);
}

// A text/uri-list naming `names` in `folder`.
QByteArray uris(const QString& folder, std::initializer_list<const char*> names)
{
    QByteArray list;
    for (const char* name : names)
        list += QUrl::fromLocalFile(folder + u'/' + QLatin1String(name)).toEncoded() + "\r\n";
    // Every entry ends in CRLF, including the last, so further lines can be appended straight
    // after the result.
    return list;
}

std::unique_ptr<QMimeData> withData(const QString& type, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    return data;
}

} // namespace

class TestShelfDropTarget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    VirtualScheduler m_scheduler;
    std::unique_ptr<AppPaths> m_paths;

private Q_SLOTS:
    // Runs before every test and every table row. Shelves are built on *m_paths, so none may be
    // kept from one test to the next, when the old object is replaced.
    void init() { m_paths = std::make_unique<AppPaths>(m_dir.filePath(QStringLiteral("support"))); }

    void drops_data()
    {
        QTest::addColumn<MakeData>("make");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("three files from a file manager arrive in the drag's order")
            << MakeData([](const QString& f) {
                   return withData(QStringLiteral("text/uri-list"), uris(f, {"c.txt", "a.txt", "b.txt"}));
               })
            << true
            << QStringList{QStringLiteral("file:~/c.txt"), QStringLiteral("file:~/a.txt"),
                           QStringLiteral("file:~/b.txt")};
        // One valid line is enough for the drop to be accepted. A file URL naming another host and
        // one with a relative path are passed over like the comment, the ftp link and the
        // unreadable bytes.
        QTest::newRow("garbage and other schemes in the list add only the valid files")
            << MakeData([](const QString& f) {
                   return withData(QStringLiteral("text/uri-list"),
                                   "# a comment\r\nnot a uri at "
                                   "all\r\nftp://host/x\r\nhttp://[broken\r\n\x01\xff\xfe\r\n" +
                                       uris(f, {"ok.txt"}) +
                                       "file://otherhost/remote.txt\r\nfile:relative\r\n");
               })
            << true << QStringList{QStringLiteral("file:~/ok.txt")};
        // The folder "sub" does not exist, so the path has to be shortened by its text and not by
        // looking at the disk.
        QTest::newRow("dot segments are taken out of dropped paths") << MakeData([](const QString& f) {
            return withData(QStringLiteral("text/uri-list"), uris(f, {"sub/../x.txt"}));
        }) << true << QStringList{QStringLiteral("file:~/x.txt")};
        QTest::newRow("a file dropped twice in one drag is added once") << MakeData([](const QString& f) {
            return withData(QStringLiteral("text/uri-list"), uris(f, {"x.txt", "x.txt"}));
        }) << true << QStringList{QStringLiteral("file:~/x.txt")};
        // The data offers both a URL and a text, and the result is one link: the text must not be
        // added as a second item.
        QTest::newRow("a browser link becomes a link") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setUrls({QUrl(QStringLiteral("https://example.com/page"))});
            data->setText(QStringLiteral("Example page"));
            return data;
        }) << true << QStringList{QStringLiteral("link:https://example.com/page")};
        QTest::newRow("a link only as text/x-moz-url becomes a link") << MakeData([](const QString&) {
            // The address and the title are separated by a newline, in UTF-16; only the address
            // ends up in the link.
            const QString moz = QStringLiteral("https://example.org/\nExample");
            // QByteArray counts bytes and a UTF-16 unit has two, so the 28 units here give 56
            // bytes. This constructor copies them, so the result stays valid after moz is gone.
            return withData(QStringLiteral("text/x-moz-url"),
                            QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
        }) << true << QStringList{QStringLiteral("link:https://example.org/")};
        // The URL itself is of no use to the shelf, so the text beside it is taken. The next row
        // has no text to fall back on and is refused.
        QTest::newRow("a URL of another scheme with its text adds the text") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setUrls({QUrl(QStringLiteral("mailto:someone@example.com"))});
            data->setText(QStringLiteral("someone@example.com"));
            return data;
        }) << true << QStringList{QStringLiteral("text:someone@example.com")};
        QTest::newRow("a URL of another scheme alone is refused") << MakeData([](const QString&) {
            return withData(QStringLiteral("text/uri-list"), "ftp://host/file\r\n");
        }) << false << QStringList();
        QTest::newRow("plain text becomes a text") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("remember the milk"));
            return data;
        }) << true << QStringList{QStringLiteral("text:remember the milk")};
        // The spaces and the newline around the address are trimmed before it is judged to be a
        // link.
        QTest::newRow("a lone web address as text becomes a link") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("  https://example.net/x \n"));
            return data;
        }) << true << QStringList{QStringLiteral("link:https://example.net/x")};
        QTest::newRow("an empty text adds nothing") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setText(QString());
            return data;
        }) << false << QStringList();
        // The text begins with "http" but is no web address, so it stays a text despite its start.
        // The expected value shows 20 characters, "http" and 16 times "w", because describe() is
        // asked to cut there.
        QTest::newRow("ten megabytes of text become one text") << MakeData([](const QString&) {
            auto data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("http") + QString(10'000'000, u'w'));
            return data;
        }) << true << QStringList{QStringLiteral("text:httpwwwwwwwwwwwwwwww")};
        QTest::newRow("PNG data becomes Image.png")
            << MakeData([](const QString&) { return withData(QStringLiteral("image/png"), png()); }) << true
            << QStringList{QStringLiteral("file:Image.png")};
        // The bytes begin like a PNG and are offered as one, but the drop must depend on decoding
        // them, not on the type name.
        QTest::newRow("image data that does not decode is refused") << MakeData([](const QString&) {
            return withData(QStringLiteral("image/png"), "\x89PNG\r\n\x1a\n broken");
        }) << false << QStringList();
        QTest::newRow("TIFF bytes that are not a TIFF are refused") << MakeData([](const QString&) {
            return withData(QStringLiteral("image/tiff"), QByteArray(4096, 'z'));
        }) << false << QStringList();
        QTest::newRow("a type the shelf does not read is refused") << MakeData([](const QString&) {
            return withData(QStringLiteral("application/x-something"), "data");
        }) << false << QStringList();
    }

    void drops()
    {
        QFETCH(MakeData, make);
        QFETCH(bool, accepted);
        QFETCH(QStringList, items);
        Shelf shelf(m_scheduler, *m_paths);
        ShelfDropTarget target(&shelf);
        const std::unique_ptr<QMimeData> data = make(m_dir.path());
        // The false says that the drag does not come from this shelf's own panel. Entering lights
        // the shelf, and performed() has to put the light out whether or not the drop is accepted,
        // as no exited() follows.
        QCOMPARE(target.entered(false), Qt::CopyAction);
        QVERIFY(shelf.targeted());
        QCOMPARE(target.performed(MimeContents(data.get()), false), accepted);
        QVERIFY(!shelf.targeted());
        // received follows the outcome: a refused drop leaves it false on a new shelf.
        QCOMPARE(shelf.received(), accepted);
        // Files in the test's folder as "~/…", long texts cut to their first 20 characters.
        QStringList shown = describe(shelf, m_dir.path(), 20);
        // Image files land in a fresh folder of their own; only their names are compared.
        for (QString& line : shown) {
            // The folder's name differs from run to run, so the whole path is replaced by the form
            // the table expects.
            if (line.endsWith(QLatin1String("/Image.png")))
                line = QStringLiteral("file:Image.png");
        }
        QCOMPARE(shown, items);
    }

    void theDropsOwnPanelIsRefused()
    {
        Shelf shelf(m_scheduler, *m_paths);
        ShelfDropTarget target(&shelf);
        QMimeData data;
        // Text is something a shelf accepts, so the refusal below can only come from the true
        // passed to each call.
        data.setText(QStringLiteral("dragged out of this shelf"));
        QCOMPARE(target.entered(true), Qt::IgnoreAction);
        QVERIFY(!shelf.targeted());
        QCOMPARE(target.updated(true), Qt::IgnoreAction);
        QVERIFY(!target.performed(MimeContents(&data), true));
        QVERIFY(shelf.items().isEmpty());
        QVERIFY(!shelf.received());
    }

    void goingInAndOutLeavesTheLightOff()
    {
        Shelf shelf(m_scheduler, *m_paths);
        ShelfDropTarget target(&shelf);
        QSignalSpy lights(&shelf, &Shelf::targetedChanged);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(target.entered(false), Qt::CopyAction);
            QCOMPARE(target.updated(false), Qt::CopyAction);
            target.exited();
        }
        QVERIFY(!shelf.targeted());
        // Three rounds with one change on entering and one on leaving make 6. A larger number
        // would mean that updated() signals again while the light is already on.
        QCOMPARE(lights.count(), 6);
    }

    void aDropOntoAShelfWithItemsSetsReceived()
    {
        Shelf shelf(m_scheduler, *m_paths);
        shelf.addText(QStringLiteral("already here"));
        ShelfDropTarget target(&shelf);
        QMimeData data;
        data.setText(QStringLiteral("more"));
        // Performed without a call of entered() first, so a drop must not depend on one.
        QVERIFY(target.performed(MimeContents(&data), false));
        QVERIFY(shelf.received());
        QCOMPARE(shelf.items().size(), 2);
    }

    void aRefusedDropLeavesReceivedAsItWas()
    {
        Shelf shelf(m_scheduler, *m_paths);
        ShelfDropTarget target(&shelf);
        // Holds no formats at all, so there is nothing to add.
        QMimeData nothing;
        QVERIFY(!target.performed(MimeContents(&nothing), false));
        QVERIFY(!shelf.received());
    }

    void aShelfThatIsGoneRefusesEverything()
    {
        auto shelf = std::make_unique<Shelf>(m_scheduler, *m_paths);
        ShelfDropTarget target(shelf.get());
        // The target does not own the shelf, so it has to notice that the shelf was destroyed.
        // Each call after this must refuse or do nothing, even though the text would be readable.
        shelf.reset();
        QMimeData data;
        data.setText(QStringLiteral("too late"));
        QCOMPARE(target.entered(false), Qt::IgnoreAction);
        target.exited();
        QVERIFY(!target.performed(MimeContents(&data), false));
    }

    void aThousandFilesAreOneChange()
    {
        Shelf shelf(m_scheduler, *m_paths);
        ShelfDropTarget target(&shelf);
        QByteArray list;
        for (int i = 0; i < 1000; ++i)
            list += "file:///photos/" + QByteArray::number(i) + ".jpg\r\n";
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        QSignalSpy changes(&shelf, &Shelf::itemsChanged);
        QVERIFY(target.performed(MimeContents(&data), false));
        // The items must be added as one batch: signalling for each file would give 1000 changes.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(shelf.items().size(), 1000);
        // Numbering starts at 0, so index 999 is the last file; finding 999.jpg there shows that
        // the end of the list arrived in its place.
        QCOMPARE(shelf.items().at(999).content.url.toLocalFile(), QStringLiteral("/photos/999.jpg"));
    }

    void readableTypes_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<bool>("readable");
        QTest::newRow("file list") << QStringList{QStringLiteral("text/uri-list")} << true;
        QTest::newRow("copied files of GNOME")
            << QStringList{QStringLiteral("x-special/gnome-copied-files")} << true;
        QTest::newRow("browser link") << QStringList{QStringLiteral("text/x-moz-url")} << true;
        // The type carries a parameter, so comparing the whole string with "text/plain" would miss
        // it.
        QTest::newRow("text with a charset")
            << QStringList{QStringLiteral("text/plain;charset=utf-8")} << true;
        QTest::newRow("any image") << QStringList{QStringLiteral("image/webp")} << true;
        // The two formats are offered together; the row does not tell which of them decides.
        QTest::newRow("a file promise")
            << QStringList{QStringLiteral("XdndDirectSave0"), QStringLiteral("application/octet-stream")}
            << true;
        // HTML alone does not count as readable, though it is a kind of text.
        QTest::newRow("nothing a shelf reads")
            << QStringList{QStringLiteral("application/x-color"), QStringLiteral("text/html")} << false;
        QTest::newRow("no types at all") << QStringList() << false;
    }

    void readableTypes()
    {
        QFETCH(QStringList, formats);
        QFETCH(bool, readable);
        // Called on the class with names only, so the answer needs neither a shelf nor the dragged
        // data.
        QCOMPARE(ShelfDropTarget::offersReadableType(formats), readable);
    }
};

// Runs the tests under a GUI application object, so a usable Qt platform plugin is needed to start
// them.
QTEST_MAIN(TestShelfDropTarget)
#include "tst_shelfdroptarget.moc"
