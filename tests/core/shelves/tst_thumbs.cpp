/*
 * Checks how pictures are scaled down to thumbnails and how Thumbs keeps them. The decoding tests
 * write a picture into a temporary directory, hand its path to Thumbs::downsample and look at the
 * size, the colour or the null result. The cache tests drive a Thumbs object over a fake
 * workspace, and tell a kept image from a fresh one by deleting or rewriting the file in between
 * or by counting bytes. libvips has to be started before a picture is made, which initTestCase
 * does.
 */
#include "core/shelves/shelfitem.h"
#include "core/shelves/thumbs.h"
#include "fakes.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <vips/vips8>

#include <algorithm>
#include <zlib.h>

namespace {

// A picture with a left half red and a right half blue, so rotations show.
vips::VImage halves(int width, int height)
{
    vips::VImage x = vips::VImage::xyz(width, height)[0];
    vips::VImage red = vips::VImage::black(width, height).new_from_image({255, 0, 0});
    vips::VImage blue = vips::VImage::black(width, height).new_from_image({0, 0, 255});
    // The comparison gives a mask that picks red or blue for each pixel. The pixel type and the
    // sRGB tag are set by hand so that the savers write ordinary 8-bit colour.
    return (x < width / 2)
        .ifthenelse(red, blue)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The most a shelf thumbnail takes: 160 pixels square, four bytes each.
constexpr qsizetype kLargestThumb = 160 * 160 * 4;

// Makes many items of one file. Each make() call gives a fresh id, so a cache keyed by id treats
// them as different images although the picture is the same.
QList<ShelfItem> itemsOf(const QString& path, int count)
{
    QList<ShelfItem> items;
    for (int i = 0; i < count; ++i)
        items.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
    return items;
}

QList<QUuid> idsOf(const QList<ShelfItem>& items)
{
    QList<QUuid> ids;
    for (const ShelfItem& item : items)
        ids.append(item.id);
    return ids;
}

QByteArray bigEndian(quint32 value)
{
    // Each cast keeps the low eight bits, so 14000, which is 0x36B0, becomes 00 00 36 B0. The
    // length is passed because a zero byte would otherwise end the string.
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // PNG takes the checksum over the type and the data but not the length, and the length counts
    // the data alone.
    const QByteArray body = type + data;
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian(quint32(data.size())) + body + bigEndian(crc);
}

// A valid black-and-white PNG of `side` × `side` pixels, one bit each: a few kilobytes that every
// decoder reads to the end.
QByteArray monoPng(quint32 side)
{
    // A row is one filter byte, zero for none, and then its pixels packed eight to a byte, rounded
    // up: 14000 pixels take 1750 bytes, 1751 with the filter byte.
    const QByteArray row = QByteArray(1, '\0') + QByteArray(int((side + 7) / 8), '\0');
    // qCompress puts a four-byte length of its own before the zlib stream. IDAT must hold the bare
    // stream, so those bytes are cut off.
    const QByteArray pixels = qCompress(row.repeated(int(side)), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(side) + bigEndian(side) + QByteArray("\x01\x00\x00\x00\x00", 5)) +
           pngChunk("IDAT", pixels) + pngChunk("IEND", {});
}

} // namespace

// QtTest runs a slot ending in _data first, then the slot it belongs to once for each row. The
// tests share one temporary directory, so those that delete or rewrite a picture use a file name
// of their own.
class TestThumbs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QString& name, vips::VImage image, int orientation = 0)
    {
        const QString path = m_dir.filePath(name);
        if (orientation) {
            // A VImage is a handle to a shared image, so the tag goes on a copy and not on one
            // that others may hold.
            image = image.copy();
            image.set("orientation", orientation);
        }
        image.write_to_file(path.toUtf8().constData());
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(VIPS_INIT("tst_thumbs") == 0); }

    void downsample_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("large JPEG shrinks to 160 on its longer side")
            << "wide.jpg" << 1600 << 800 << 0 << QSize(160, 80);
        // 300 × 160 / 900 is 53.3, hence 53.
        QTest::newRow("tall PNG") << "tall.png" << 300 << 900 << 0 << QSize(53, 160);
        QTest::newRow("small images are never enlarged") << "small.png" << 40 << 20 << 0 << QSize(40, 20);
        // Orientation 6 swaps the sides: stored as 1600 by 800 but shown as 800 by 1600, so 80 by
        // 160 is expected.
        QTest::newRow("JPEG orientation is applied") << "turned.jpg" << 1600 << 800 << 6 << QSize(80, 160);
        QTest::newRow("TIFF through the streaming decoder")
            << "scan.tif" << 1000 << 500 << 0 << QSize(160, 80);
    }

    void downsample()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, orientation);
        QFETCH(QSize, expected);
        const QString path = write(name, halves(width, height), orientation);
        const QImage thumb = Thumbs::downsample(path, 160);
        QVERIFY(!thumb.isNull());
        QVERIFY2(qAbs(thumb.width() - expected.width()) <= 1 && qAbs(thumb.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(thumb.width()).arg(thumb.height())));
        if (orientation == 6) {
            // Turned a quarter clockwise: the red left half is now on top.
            const QColor top = thumb.pixelColor(thumb.width() / 2, 5);
            // JPEG is lossy, so the colour is held to loose limits rather than to pure red.
            QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
        }
    }

    void heicDecodes()
    {
        // HEIC support is optional in libvips. A saver that is present can still fail, for
        // instance for want of a codec, and that surfaces as the VError caught below.
        if (!vips_type_find("VipsOperation", "heifsave"))
            QSKIP("this libvips has no HEIC encoder");
        const QString path = m_dir.filePath(QStringLiteral("photo.heic"));
        try {
            halves(320, 200).write_to_file(path.toUtf8().constData());
        } catch (const vips::VError&) {
            QSKIP("the HEIC encoder refused");
        }
        const QImage thumb = Thumbs::downsample(path, 160);
        QCOMPARE(thumb.width(), 160);
    }

    void undecodableFilesGiveNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("broken.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts like a JPEG but holds no image, so the decoder itself has to fail; a look at the
        // first bytes would not be enough.
        file.write("\xff\xd8\xff not really a jpeg");
        file.close();
        QVERIFY(Thumbs::downsample(path, 160).isNull());
        QVERIFY(Thumbs::downsample(m_dir.filePath(QStringLiteral("missing.png")), 160).isNull());
    }

    void picturesClaimingTooManyPixelsGiveNothing_data()
    {
        QTest::addColumn<quint32>("side");
        QTest::addColumn<bool>("decoded");
        // The limit lies between the rows: 14000 × 14000 is 196 million pixels and decodes, 15000
        // × 15000 is 225 million and gives a null image. Both files are well formed, so the size
        // alone makes the difference.
        QTest::newRow("14,000 square (196 megapixels)") << quint32(14000) << true;
        QTest::newRow("15,000 square (225 megapixels)") << quint32(15000) << false;
    }
    void picturesClaimingTooManyPixelsGiveNothing()
    {
        QFETCH(quint32, side);
        QFETCH(bool, decoded);
        const QString path = m_dir.filePath(QStringLiteral("mono.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(monoPng(side));
        file.close();
        const QImage image = Thumbs::downsample(path, 160);
        QCOMPARE(!image.isNull(), decoded);
        if (decoded)
            QCOMPARE(image.size(), QSize(160, 160));
    }

    void shelfImagesByKindAndCachedById()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        const QString photo = write(QStringLiteral("cache.png"), halves(640, 320));
        const ShelfItem image = ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(photo)));
        QCOMPARE(thumbs.image(image).size(), QSize(160, 80));

        // Cached by id: the file is not read again; a replacing item (new id) is.
        QFile::remove(photo);
        QCOMPARE(thumbs.image(image).size(), QSize(160, 80));
        // Same content under a new id, with the file gone: the lookup misses, decoding fails, and
        // a square icon from the workspace takes its place. The single icon request below also
        // shows that the two calls before needed none.
        const ShelfItem replaced = ShelfItem::make(image.content);
        QCOMPARE(thumbs.image(replaced).size(), QSize(160, 160));
        QCOMPARE(workspace.iconRequests, QStringList{photo});

        const ShelfItem notes =
            ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(QStringLiteral("/x/notes.txt"))));
        QVERIFY(!thumbs.image(notes).isNull());
        QCOMPARE(workspace.iconRequests.last(), QStringLiteral("/x/notes.txt"));
        QVERIFY(!thumbs.image(ShelfItem::make(ShelfItem::Content::ofText(QStringLiteral("hi")))).isNull());
        QVERIFY(!thumbs.image(ShelfItem::make(ShelfItem::Content::link(QUrl(QStringLiteral("https://x")))))
                     .isNull());
    }

    void cachedBySizeAndPath()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        const QString photo = write(QStringLiteral("row.png"), halves(300, 300));
        QCOMPARE(thumbs.cached(photo, 64)->size(), QSize(64, 64));
        QFile::remove(photo);
        QCOMPARE(thumbs.cached(photo, 64)->size(), QSize(64, 64));
        // The size is part of the key: the entry for 64 does not answer for 32, and with the file
        // gone nothing can be decoded.
        QVERIFY(!thumbs.cached(photo, 32).has_value());
    }

    void bytesStayWithinTheBoundWhileItemsAreShownInTurn_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<qsizetype>("bound");
        // Six images of 160 × 160 × 4 = 102,400 bytes make a bound of 614,400.
        QTest::newRow("a window of six scrolled one by one keeps six") << true << 6 * kLargestThumb;
        QTest::newRow("images no viewer shows share the spare store") << false << Thumbs::kSpareBytes;
    }

    void bytesStayWithinTheBoundWhileItemsAreShownInTurn()
    {
        QFETCH(bool, shown);
        QFETCH(qsizetype, bound);
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        // Sixty items of one 160-pixel picture: six megabytes were they all kept.
        const QList<ShelfItem> items = itemsOf(write(QStringLiteral("turn.png"), halves(200, 200)), 60);
        // The address of this variable tells one viewer from another; its value plays no part.
        int viewer = 0;
        qsizetype most = 0;
        for (qsizetype i = 0; i + 6 <= items.size(); ++i) {
            const QList<ShelfItem> window = items.mid(i, 6);
            if (shown)
                thumbs.show(&viewer, idsOf(window));
            for (const ShelfItem& item : window)
                QCOMPARE(thumbs.image(item).size(), QSize(160, 160));
            most = std::max(most, thumbs.bytes());
            QVERIFY2(thumbs.bytes() <= bound, qPrintable(QString::number(thumbs.bytes())));
        }
        // What was kept is counted: the bound is not met by counting nothing.
        QVERIFY(most > bound - kLargestThumb);
    }

    void shownImagesStayWhateverElseComesAndGo()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        const QString photo = write(QStringLiteral("kept.png"), halves(200, 200));
        const QList<ShelfItem> kept = itemsOf(photo, 3);
        const QList<ShelfItem> others = itemsOf(photo, 60);
        int first = 0;
        int second = 0;
        thumbs.show(&first, idsOf(kept));
        for (const ShelfItem& item : kept)
            thumbs.image(item);
        // Another viewer scrolls through many, and more come that nobody shows.
        for (qsizetype i = 0; i + 4 <= others.size(); i += 4) {
            // The call replaces what this viewer showed before, so its previous four items lose
            // their hold, while the first viewer's set is untouched.
            thumbs.show(&second, idsOf(others.mid(i, 4)));
            for (const ShelfItem& item : others.mid(i, 4))
                thumbs.image(item);
        }
        for (const ShelfItem& item : itemsOf(photo, 40))
            thumbs.image(item);
        for (const ShelfItem& item : kept)
            QVERIFY(thumbs.peek(item).has_value());
        // The first item left the window long ago; the last is still in the second viewer's final
        // window. peek does not decode, so a miss stays a miss.
        QVERIFY(!thumbs.peek(others.first()).has_value());
        QVERIFY(thumbs.peek(others.last()).has_value());

        // Shown by both, an image stays while either shows it.
        thumbs.show(&second, {kept.first().id});
        // The first kept image survives because the second viewer now shows it too. The last one
        // had only this viewer and goes at once.
        thumbs.forget(&first);
        QVERIFY(thumbs.peek(kept.first()).has_value());
        QVERIFY(!thumbs.peek(kept.last()).has_value());
        thumbs.forget(&second);
        QVERIFY(!thumbs.peek(kept.first()).has_value());
        QVERIFY(!thumbs.isShown(kept.first().id));
    }

    void aReshownItemIsDecodedAgain()
    {
        FakeWorkspace workspace;
        Thumbs thumbs(workspace);
        const QString path = write(QStringLiteral("again.png"), halves(200, 200));
        const ShelfItem item = itemsOf(path, 1).first();
        const ShelfItem other = itemsOf(path, 1).first();
        int viewer = 0;
        thumbs.show(&viewer, {item.id});
        QCOMPARE(thumbs.image(item).size(), QSize(160, 160));
        thumbs.show(&viewer, {other.id});
        QVERIFY(!thumbs.peek(item).has_value());
        // Showing an item does not decode it: the old image was dropped and the new one has not
        // been asked for, so nothing is counted.
        QCOMPARE(thumbs.bytes(), qsizetype(0));

        // The file changed meanwhile: what shows now is decoded from it, not remembered.
        write(QStringLiteral("again.png"), halves(320, 160));
        thumbs.show(&viewer, {item.id});
        // The new picture is twice as wide as high and the old one was square, so a stale image
        // would come back as 160 by 160.
        QCOMPARE(thumbs.image(item).size(), QSize(160, 80));
    }
};

QTEST_MAIN(TestThumbs)
#include "tst_thumbs.moc"
