/*
 * Checks what a drag out of the shelf carries and looks like. DragOut turns shelf items into mime
 * data for other programs, into URLs for a drop that wants files, and into one fanned picture of
 * the thumbnails. A single cell and the handle for the whole shelf go through different functions,
 * and the tests set their results side by side. DragTracker holds the URLs of the current drag in
 * static state, which take() empties.
 */
#include "app/apppaths.h"
#include "shelf_ui/dragout.h"
#include "shelf_ui/dragtracker.h"
#include "shelfitems.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives a marker and not an empty string, so a failed comparison
// tells a missing file from an empty one.
QString contentsOf(const QUrl& url)
{
    QFile f(url.toLocalFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

QImage square(Qt::GlobalColor color)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

// Lets the data tables below hold item lists in a column and QFETCH read them back.
Q_DECLARE_METATYPE(QList<ShelfItem>)

class TestDragOut : public QObject
{
    Q_OBJECT

private:
    // Holds the files that handleUrls() writes for texts and links, and removes them when the test
    // object goes.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void dataCarried_data()
    {
        QTest::addColumn<QList<ShelfItem>>("items");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("text");
        QTest::newRow("a file is its URL")
            << QList<ShelfItem>{fileItem(QStringLiteral("/home/u/a.pdf"))} << QStringList{QStringLiteral("file:///home/u/a.pdf")}
            << QString();
        QTest::newRow("a text is the text itself") << QList<ShelfItem>{textItem(QStringLiteral("two\nlines"))} << QStringList()
                                                   << QStringLiteral("two\nlines");
        QTest::newRow("a link is its address, also as text")
            << QList<ShelfItem>{linkItem(QStringLiteral("https://example.com/x"))} << QStringList{QStringLiteral("https://example.com/x")}
            << QStringLiteral("https://example.com/x");
        QTest::newRow("three files are three entries in order")
            << QList<ShelfItem>{fileItem(QStringLiteral("/c")), fileItem(QStringLiteral("/a")), fileItem(QStringLiteral("/b"))}
            << QStringList{QStringLiteral("file:///c"), QStringLiteral("file:///a"), QStringLiteral("file:///b")} << QString();
        // The two formats are filled independently: the file appears only among the URLs, the note
        // only in the text, and the link in both. The text parts are joined by a newline in item
        // order.
        QTest::newRow("files and links share the list, texts and links the text")
            << QList<ShelfItem>{fileItem(QStringLiteral("/f")), textItem(QStringLiteral("note")), linkItem(QStringLiteral("https://e.org/"))}
            << QStringList{QStringLiteral("file:///f"), QStringLiteral("https://e.org/")} << QStringLiteral("note\nhttps://e.org/");
    }

    void dataCarried()
    {
        QFETCH(QList<ShelfItem>, items);
        QFETCH(QStringList, urls);
        QFETCH(QString, text);
        // One item takes the path of a dragged cell, several take the path of the handle, so the
        // single-item rows say nothing about handleData().
        const std::unique_ptr<QMimeData> data =
            items.size() == 1 ? DragOut::cellData(items.first()) : DragOut::handleData(items);
        QStringList carried;
        for (const QUrl& url : data->urls())
            carried.append(url.toString());
        QCOMPARE(carried, urls);
        // Without text the format itself must be absent. An empty text/plain would still be
        // offered to the drop target as something to paste.
        QCOMPARE(data->hasFormat(QStringLiteral("text/plain")), !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(data->text(), text);
        QVERIFY(!data->hasImage());
    }

    // Texts and links yield no URL here, unlike in handleUrls(), which writes them to files first.
    void aCellLeavesOnlyItsFileForTheDrawer_data()
    {
        QTest::addColumn<QList<ShelfItem>>("items");
        QTest::addColumn<int>("count");
        QTest::newRow("a file") << QList<ShelfItem>{fileItem(QStringLiteral("/x.txt"))} << 1;
        QTest::newRow("a text") << QList<ShelfItem>{textItem(QStringLiteral("t"))} << 0;
        QTest::newRow("a link") << QList<ShelfItem>{linkItem(QStringLiteral("https://e.org/"))} << 0;
    }

    void aCellLeavesOnlyItsFileForTheDrawer()
    {
        QFETCH(QList<ShelfItem>, items);
        QFETCH(int, count);
        QCOMPARE(DragOut::cellUrls(items.first()).size(), count);
    }

    void theHandleLeavesEveryItemAsAFile()
    {
        const AppPaths paths(m_dir.filePath(QStringLiteral("support")));
        const QList<ShelfItem> items{fileItem(QStringLiteral("/data/photo.jpg")),
                                     textItem(QStringLiteral("hello")),
                                     linkItem(QStringLiteral("https://example.com/p?q=1")),
                                     textItem(QStringLiteral("again"))};
        // The file keeps its own URL, while each text and link is written out under the support
        // folder. The result keeps the order of the items, which the checks by index rely on.
        const QList<QUrl> urls = DragOut::handleUrls(items, paths);
        QCOMPARE(urls.size(), 4);
        QCOMPARE(urls.at(0), QUrl::fromLocalFile(QStringLiteral("/data/photo.jpg")));
        QCOMPARE(urls.at(1).fileName(), QStringLiteral("Text.txt"));
        QCOMPARE(contentsOf(urls.at(1)), QStringLiteral("hello"));
        QCOMPARE(urls.at(2).fileName(), QStringLiteral("Link.txt"));
        QCOMPARE(contentsOf(urls.at(2)), QStringLiteral("https://example.com/p?q=1"));
        QCOMPARE(contentsOf(urls.at(3)), QStringLiteral("again"));
        // The two texts must land in different folders, so that the second cannot overwrite the
        // first whatever their file names are.
        QVERIFY(urls.at(1).adjusted(QUrl::RemoveFilename) != urls.at(3).adjusted(QUrl::RemoveFilename));
    }

    void theTrackerIsTakenOnce()
    {
        // The state is static and outlives this function, so the closing take() also leaves
        // nothing behind for a later test. urls() only looks, which is why take() still finds the
        // entry after it.
        DragTracker::setUrls({QUrl::fromLocalFile(QStringLiteral("/a"))});
        QCOMPARE(DragTracker::urls().size(), 1);
        QCOMPARE(DragTracker::take().size(), 1);
        QVERIFY(DragTracker::urls().isEmpty());
        QVERIFY(DragTracker::take().isEmpty());
    }

    void thumbnailsFanOut_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("side");
        QTest::newRow("one thumbnail") << 1 << 40;
        QTest::newRow("three cascade 6 right and 6 down each") << 3 << 52;
        // The side is 40 plus 6 for each further thumbnail: three give 40 + 12 = 52. Past
        // kFanLimit the picture stops growing, so 5000 thumbnails do not make one of some 30'000
        // pixels a side.
        QTest::newRow("a pile of thousands shows only the first ones") << 5000 << 40 + 6 * (DragOut::kFanLimit - 1);
    }

    void thumbnailsFanOut()
    {
        QFETCH(int, count);
        QFETCH(int, side);
        const Qt::GlobalColor colors[] = {Qt::red, Qt::green, Qt::blue};
        QList<QImage> thumbnails;
        for (int i = 0; i < count; ++i)
            thumbnails.append(square(colors[i % 3]));
        const QImage fanned = DragOut::fannedImage(thumbnails);
        QCOMPARE(fanned.size(), QSize(side, side));
        // Each thumbnail shows at its own corner; the first one lies on top.
        for (int i = 0; i < std::min(count, 3); ++i) {
            const QPoint corner = DragOut::fanOffset(i);
            QCOMPARE(corner, QPoint(6 * i, 6 * i));
            // The first thumbnail is probed near its top left, the others at their bottom right
            // pixel, which the ones above leave bare. The second covers 6 to 45, so the probe is
            // at 45. The third covers 12 to 51 and reaches that pixel too, so its colour there
            // would mean that the stacking is upside down.
            const QPoint inside = i == 0 ? QPoint(1, 1) : corner + QPoint(39, 39);
            QCOMPARE(QColor(fanned.pixel(inside)), QColor(colors[i]));
        }
        // The top right corner lies outside the cascade and must stay transparent. A single
        // thumbnail fills the whole picture, so it has no such corner.
        if (count > 1)
            QCOMPARE(qAlpha(fanned.pixel(side - 1, 0)), 0);
    }

    void noThumbnailsNoImage() { QVERIFY(DragOut::fannedImage({}).isNull()); }
};

QTEST_MAIN(TestDragOut)
#include "tst_dragout.moc"
