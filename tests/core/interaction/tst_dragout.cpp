/*
 * Checks what a drag out of the shelf carries and leaves behind. A single cell and the handle for
 * all items build their mime data differently: handleUrls() first writes texts and links to files,
 * and handleData() then puts the resulting URLs on the list if a real file is among the items.
 * Other tests cover saving texts where a file manager asks, the one-time handover through
 * DragTracker, and the fanned image made from the thumbnails.
 */
#include "core/base/apppaths.h"
#include "core/interaction/dragout.h"
#include "core/interaction/dragtracker.h"
#include "shelfitems.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The marker for an unreadable file keeps a missing file distinct from an empty one in a
// comparison.
QString contentsOf(const QUrl& url)
{
    QFile f(url.toLocalFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// At 160 pixels a side it is larger than the 40 a thumbnail takes up in the fan, so fannedImage()
// has to scale it. A single opaque colour survives scaling and can be compared exactly.
QImage square(Qt::GlobalColor color)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

// Makes the list usable as a column type; it has to stand at namespace scope, before the first
// addColumn() that names the type.
Q_DECLARE_METATYPE(QList<ShelfItem>)

class TestDragOut : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of one run, two of which keep their AppPaths under "support" in it, and
    // deleted along with the test object.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void dataCarried_data()
    {
        QTest::addColumn<QList<ShelfItem>>("items");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("links");
        QTest::newRow("a file is its URL")
            << QList<ShelfItem>{fileItem(QStringLiteral("/home/u/a.pdf"))}
            << QStringList{QStringLiteral("file:///home/u/a.pdf")} << QString() << QString();
        QTest::newRow("a text is the text itself")
            << QList<ShelfItem>{textItem(QStringLiteral("two\nlines"))} << QStringList()
            << QStringLiteral("two\nlines") << QString();
        // No URI list: a file manager would try to fetch the page, where a "Link.txt" is wanted.
        QTest::newRow("a link is its address as text and as a browser's link")
            << QList<ShelfItem>{linkItem(QStringLiteral("https://example.com/x"))} << QStringList()
            << QStringLiteral("https://example.com/x") << QStringLiteral("https://example.com/x\n\n");
        // The order c, a, b shows that the list follows the items and is not sorted.
        QTest::newRow("three files are three entries in order")
            << QList<ShelfItem>{fileItem(QStringLiteral("/c")), fileItem(QStringLiteral("/a")),
                                fileItem(QStringLiteral("/b"))}
            << QStringList{QStringLiteral("file:///c"), QStringLiteral("file:///a"),
                           QStringLiteral("file:///b")}
            << QString() << QString();
        // The text still carries the note and the address, joined by a line feed, while the file
        // adds nothing to it. The browser's link names the link item alone.
        QTest::newRow("with a file among them, every item is a file on the list")
            << QList<ShelfItem>{fileItem(QStringLiteral("/f")), textItem(QStringLiteral("note")),
                                linkItem(QStringLiteral("https://e.org/"))}
            << QStringList{QStringLiteral("file:///f"), QStringLiteral("Text.txt"),
                           QStringLiteral("Link.txt")}
            << QStringLiteral("note\nhttps://e.org/") << QStringLiteral("https://e.org/\n\n");
        QTest::newRow("texts and links alone are no files on the list")
            << QList<ShelfItem>{textItem(QStringLiteral("one")), textItem(QStringLiteral("two"))}
            << QStringList() << QStringLiteral("one\ntwo") << QString();
    }

    void dataCarried()
    {
        QFETCH(QList<ShelfItem>, items);
        QFETCH(QStringList, urls);
        QFETCH(QString, text);
        QFETCH(QString, links);
        const AppPaths paths(m_dir.filePath(QStringLiteral("support")));
        // One item goes the way of a cell, several the way of the handle. handleUrls() writes the
        // texts to disk as part of this call.
        const std::unique_ptr<QMimeData> data =
            items.size() == 1 ? DragOut::cellData(items.first())
                              : DragOut::handleData(items, DragOut::handleUrls(items, paths));
        // Files written for the drag lie in folders the table can't know, so they are reduced to
        // their names. section() drops the last part of the temp path, turning /x/y/z into /x/y,
        // and a file URL below that counts as written; others are compared in full.
        QStringList carried;
        for (const QUrl& url : data->urls())
            carried.append(url.scheme() == QLatin1String("file") &&
                                   url.path().startsWith(paths.tempDir().section(u'/', 0, -2))
                               ? url.fileName()
                               : url.toString());
        QCOMPARE(carried, urls);
        // An empty expected text means that the format must be absent, not present with nothing in
        // it.
        QCOMPARE(data->hasFormat(QStringLiteral("text/plain")), !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(data->text(), text);
        const QByteArray browserLinks = data->data(DragOut::kBrowserLinks);
        // The bytes are UTF-16 code units in the machine's byte order, hence two bytes per
        // character unit. A missing format yields an empty array, which matches the rows without
        // links.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(browserLinks.constData()),
                                    browserLinks.size() / 2),
                 links);
        QVERIFY(!data->hasImage());
    }

    void directSaveIsOfferedForTextsAndLinksAlone_data()
    {
        QTest::addColumn<QList<ShelfItem>>("items");
        QTest::addColumn<QString>("name");
        QTest::newRow("a text") << QList<ShelfItem>{textItem(QStringLiteral("t"))}
                                << QStringLiteral("Text.txt");
        // The name comes from the first item, so here the link decides.
        QTest::newRow("a link, then a text")
            << QList<ShelfItem>{linkItem(QStringLiteral("https://e.org/")), textItem(QStringLiteral("t"))}
            << QStringLiteral("Link.txt");
        // One file anywhere in the list rules out the offer, even behind a text; an empty name
        // means no offer.
        QTest::newRow("a file among texts: none")
            << QList<ShelfItem>{textItem(QStringLiteral("t")), fileItem(QStringLiteral("/f"))} << QString();
        QTest::newRow("nothing: none") << QList<ShelfItem>{} << QString();
    }

    void directSaveIsOfferedForTextsAndLinksAlone()
    {
        QFETCH(QList<ShelfItem>, items);
        QFETCH(QString, name);
        QCOMPARE(DragOut::directSaveName(items), name);
    }

    void savedTextsGoWhereTheFileManagerAsksAndBesideIt()
    {
        QTemporaryDir folder;
        QFile taken(folder.filePath(QStringLiteral("Text.txt")));
        QVERIFY(taken.open(QIODevice::WriteOnly) && taken.write("the user's own") > 0);
        // Closing flushes the words to disk, so the last check reads real contents.
        taken.close();
        const QList<ShelfItem> items{textItem(QStringLiteral("first")),
                                     linkItem(QStringLiteral("https://e.org/a")),
                                     textItem(QStringLiteral("second"))};
        // The first item goes to the very path asked for, the others beside it under names of
        // their own. Text.txt is taken, so the third item becomes "Text 2.txt" and the user's file
        // keeps its contents.
        QVERIFY(DragOut::saveTexts(items, folder.filePath(QStringLiteral("Asked.txt"))));
        QCOMPARE(contentsOf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Asked.txt")))),
                 QStringLiteral("first"));
        QCOMPARE(contentsOf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Link.txt")))),
                 QStringLiteral("https://e.org/a"));
        QCOMPARE(contentsOf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Text 2.txt")))),
                 QStringLiteral("second"));
        QCOMPARE(contentsOf(QUrl::fromLocalFile(taken.fileName())), QStringLiteral("the user's own"));
    }

    void savingNeverWritesThroughALink()
    {
        QTemporaryDir folder;
        const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
        // The link points to a file that doesn't exist. QFile::exists() follows links and would
        // call the name free, and plain writing would then create elsewhere.txt through it.
        QVERIFY(QFile::link(elsewhere, folder.filePath(QStringLiteral("Text.txt"))));
        QVERIFY(DragOut::saveTexts({textItem(QStringLiteral("words"))},
                                   folder.filePath(QStringLiteral("Text.txt"))));
        QVERIFY(!QFile::exists(elsewhere));
        // The asked name is occupied by the link, so the text moves on to the next one and the
        // save still succeeds.
        QCOMPARE(contentsOf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Text 2.txt")))),
                 QStringLiteral("words"));
    }

    void aFailedSaveSaysSo()
    {
        QVERIFY(!DragOut::saveTexts({textItem(QStringLiteral("words"))},
                                    QStringLiteral("/nonexistent/folder/Text.txt")));
    }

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
        // Only an item that already is a file yields a URL; for a text or a link the list is empty
        // rather than filled with a newly written file.
        QCOMPARE(DragOut::cellUrls(items.first()).size(), count);
    }

    void theHandleLeavesEveryItemAsAFile()
    {
        const AppPaths paths(m_dir.filePath(QStringLiteral("support")));
        const QList<ShelfItem> items{
            fileItem(QStringLiteral("/data/photo.jpg")), textItem(QStringLiteral("hello")),
            linkItem(QStringLiteral("https://example.com/p?q=1")), textItem(QStringLiteral("again"))};
        // One URL per item, in the order of the items. The photo doesn't have to exist, since its
        // URL is passed on and only the other three are written.
        const QList<QUrl> urls = DragOut::handleUrls(items, paths);
        QCOMPARE(urls.size(), 4);
        QCOMPARE(urls.at(0), QUrl::fromLocalFile(QStringLiteral("/data/photo.jpg")));
        QCOMPARE(urls.at(1).fileName(), QStringLiteral("Text.txt"));
        QCOMPARE(contentsOf(urls.at(1)), QStringLiteral("hello"));
        QCOMPARE(urls.at(2).fileName(), QStringLiteral("Link.txt"));
        QCOMPARE(contentsOf(urls.at(2)), QStringLiteral("https://example.com/p?q=1"));
        // Numbered although it lies in a folder of its own, so the two texts keep distinct names
        // when both are dropped into one folder.
        QCOMPARE(urls.at(3).fileName(), QStringLiteral("Text 2.txt"));
        QCOMPARE(contentsOf(urls.at(3)), QStringLiteral("again"));
        QVERIFY(urls.at(1).adjusted(QUrl::RemoveFilename) != urls.at(3).adjusted(QUrl::RemoveFilename));
    }

    void theTrackerIsTakenOnce()
    {
        // urls() looks without changing anything, while take() returns the list and empties it, so
        // a second take() finds nothing.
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
        // Each further thumbnail adds 6 pixels to the side: 40 + 6 × 2 = 52.
        QTest::newRow("three cascade 6 right and 6 down each") << 3 << 52;
        // Past the fan limit the image stops growing, whatever the count.
        QTest::newRow("a pile of thousands shows only the first ones")
            << 5000 << 40 + 6 * (DragOut::kFanLimit - 1);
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
            // The first square is seen at its top left. A later one is covered except along its
            // right and bottom edges, so its far corner is read: for i = 1 that is 6 + 39 = 45,
            // beyond the first square, which ends at 39.
            const QPoint inside = i == 0 ? QPoint(1, 1) : corner + QPoint(39, 39);
            QCOMPARE(QColor(fanned.pixel(inside)), QColor(colors[i]));
        }
        // With three squares this reads (51, 0), which no square reaches: the first ends at 39 and
        // the others start lower. A single square fills its whole image, so it has no empty
        // corner.
        if (count > 1)
            QCOMPARE(qAlpha(fanned.pixel(side - 1, 0)), 0);
    }

    // An empty list yields a null image, which callers can test for, and not a blank 40-pixel one.
    void noThumbnailsNoImage() { QVERIFY(DragOut::fannedImage({}).isNull()); }
};

QTEST_MAIN(TestDragOut)
#include "tst_dragout.moc"
