/*
 * Checks how single images and batches are converted and reduced, by making pictures on disk,
 * running them through the code under test and reading the results back with libvips. The top
 * helpers build a tiny PNG with a huge claimed size by hand and count how many images are in
 * progress at once. The fixture draws two-coloured pictures, so a test can tell from the pixels
 * whether one was turned. The tests share one rig, which is reset before each data row, so files
 * and shelf items are set up anew each time; libvips must be started before the first picture is
 * drawn.
 */
#include "core/actions/imageprocessing.h"
#include "core/imaging/vips.h"
#include "countingjobcontrol.h"
#include "files.h"
#include "shelfactionsrig.h"
#include "shelfitems.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <vips/vips8>

#include <atomic>
#include <cmath>
#include <memory>

using Type = ImageProcessing::Type;
// QTest stores column values in a QVariant, so both optional types must be known to the meta-type
// system before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(std::optional<Type>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The CRC of a PNG chunk's type and data.
quint32 crc32(const QByteArray& bytes)
{
    // PNG wants the register to start as all ones and the result inverted, which the return does;
    // a CRC without either step would not match the chunk.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast keeps a byte above 0x7F from being sign-extended where char is signed: 0x89
        // would otherwise flip the upper 24 bits as well.
        crc ^= quint8(byte);
        // The bits go through lowest first. The subtraction turns the low bit into a mask, all
        // ones for 1 and zero for 0, so the polynomial is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers most significant byte first whatever the host's order: 13 becomes 00 00
// 00 0D. Shifting, unlike copying memory, gives that order on all machines.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The length counts the data alone, while the CRC covers type and data but not the length. The
// IHDR data below is 4 + 4 + 5 bytes, so its length field says 13.
QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A PNG whose header claims `side` × `side` pixels, as a decompression bomb does, in a few bytes.
QByteArray bombPng(quint32 side)
{
    // The length is given because the literal holds zero bytes; without it QByteArray would stop
    // at the first one and the header would come out too short.
    const QByteArray header = bigEndian(side) + bigEndian(side) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The chunks carry matching lengths and CRCs, so a reader can get as far as the claimed size
    // instead of stopping at a damaged header.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// Counts the images under way, as processImages() reports them: asked whether to go on as one
// starts, told as it ends.
class InFlightControl : public JobControl
{
public:
    // Counts an image as started, so it relies on being asked once per image, with one advance()
    // to follow. A second question for the same image would leave the running count too high.
    bool isCancelled() const override
    {
        // The value comes from the increment itself; reading the counter again could miss a peak
        // when another thread ends its image in between.
        const int now = ++m_running;
        int most = m_most;
        // Raises the peak without a lock. A failed exchange reloads `most` with the current peak,
        // so the loop ends once this thread has stored its value or another has stored one at
        // least as high.
        while (now > most && !m_most.compare_exchange_weak(most, now)) {
        }
        return false;
    }
    void setTotal(qint64) override {}
    // The amount is ignored: a call stands for one finished image, whatever it reports.
    void advance(qint64) override { --m_running; }

    int most() const { return m_most; }

private:
    // Atomic because images may be processed on several threads, and mutable because isCancelled()
    // is const yet has to count.
    mutable std::atomic<int> m_running = 0;
    mutable std::atomic<int> m_most = 0;
};

} // namespace

// The order of the helpers matters little, but m_rig does: paths, shelf and actions all come from
// it, and no test may count on what an earlier one left there.
class TestImageProcessing : public QObject
{
    Q_OBJECT

private:
    ShelfActionsRig m_rig;

    // A picture `width` × `height`, its left half red and its right half blue, so turns show; with an
    // orientation tag when one is given.
    QString picture(const QString& name, int width, int height, int orientation = 0)
    {
        // Drawing changes pixels in place, so copy_memory() first gives the lazily computed black
        // image a buffer of its own. The interpretation is set so that the three bands are taken
        // as sRGB colours.
        vips::VImage image =
            vips::VImage::black(width, height, vips::VImage::option()->set("bands", 3))
                .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                .copy_memory();
        image.draw_rect({255, 0, 0}, 0, 0, width / 2, height, vips::VImage::option()->set("fill", true));
        // The right half takes the rest of the width, so an odd width leaves no black column: at
        // 41 pixels the halves are 20 and 21.
        image.draw_rect({0, 0, 255}, width / 2, 0, width - width / 2, height,
                        vips::VImage::option()->set("fill", true));
        // Zero is no valid orientation and means that no tag is written.
        if (orientation)
            image.set(VIPS_META_ORIENTATION, orientation);
        const QString file = m_rig.source(name);
        // Only "jpg" gives a JPEG; any other suffix gives PNG data, so a new source format needs a
        // case here.
        const QString suffix = QFileInfo(file).suffix() == QLatin1String("jpg") ? QStringLiteral(".jpg")
                                                                                : QStringLiteral(".png");
        // Writing to a target keeps the name away from libvips' own parsing, which would take a
        // trailing "[…]" as save options. The suffix alone picks the encoder.
        image.write_to_target(suffix.toUtf8().constData(),
                              vips::VTarget::new_to_file(file.toUtf8().constData()));
        return file;
    }

    // The prefix matches the progress texts but neither "Created …" nor "Image processing failed",
    // so what comes back is the outcome.
    QString waitForResult() { return m_rig.statusAfter(QStringLiteral("Processing "), 20000); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(VIPS_INIT("tst_imageprocessing") == 0); }

    // QTest calls this before each data row too, not just once per test function.
    void init() { QVERIFY(m_rig.reset()); }

    void processImage_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<std::optional<Type>>("type");
        QTest::addColumn<std::optional<int>>("maxDimension");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("result");
        QTest::addColumn<QString>("loader");
        // An empty type keeps the source's format and an empty bound its size. Both are typed
        // variables because a row's values must match the column types exactly, which a bare
        // std::nullopt would not.
        const std::optional<Type> keep;
        const std::optional<int> full;

        // The longer side sets the scale: 4000 / 1024 is 3.90625, and 3000 / 3.90625 is 768. The
        // bound goes into the name, and a kept JPEG is still renamed from .jpg to .jpeg.
        QTest::newRow("4000 × 3000 resized to 1024")
            << "Beach.jpg" << QSize(4000, 3000) << 0 << keep << std::optional<int>(1024)
            << "Beach-1024px.jpeg" << QSize(1024, 768) << "jpegload_source";
        // The bound never enlarges, yet the name carries it all the same.
        QTest::newRow("800 × 600 kept at 1024")
            << "Small.png" << QSize(800, 600) << 0 << keep << std::optional<int>(1024) << "Small-1024px.png"
            << QSize(800, 600) << "pngload_source";
        QTest::newRow("converted at full size")
            << "Beach.jpg" << QSize(400, 300) << 0 << std::optional(Type::Png) << full << "Beach.png"
            << QSize(400, 300) << "pngload_source";
        QTest::newRow("a portrait photo comes out upright")
            << "Portrait.jpg" << QSize(300, 200) << 6 << std::optional(Type::Jpeg) << full << "Portrait.jpeg"
            << QSize(200, 300) << "jpegload_source";
        // The bound applies to the upright picture: 3000 × 2000 turned is 2000 × 3000, and 2000 ×
        // 512 / 3000 is 341.3, hence 341.
        QTest::newRow("upright when resized too")
            << "Portrait.jpg" << QSize(3000, 2000) << 6 << keep << std::optional<int>(512)
            << "Portrait-512px.jpeg" << QSize(341, 512) << "jpegload_source";
        QTest::newRow("to HEIC") << "Beach.png" << QSize(64, 48) << 0 << std::optional(Type::Heic) << full
                                 << "Beach.heic" << QSize(64, 48) << "heifload_source";
        // The leading dash, quotes, brackets and line break must all survive; only the suffix may
        // change.
        QTest::newRow("a name a shell or libvips would misread")
            << "-a \"b\" [1]\nc.png" << QSize(40, 30) << 0 << std::optional(Type::Jpeg) << full
            << "-a \"b\" [1]\nc.jpeg" << QSize(40, 30) << "jpegload_source";
    }
    void processImage()
    {
        QFETCH(QString, source);
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(std::optional<Type>, type);
        QFETCH(std::optional<int>, maxDimension);
        QFETCH(QString, name);
        QFETCH(QSize, result);
        QFETCH(QString, loader);
        const QString file = picture(source, size.width(), size.height(), orientation);
        const std::optional<QString> written =
            ImageProcessing::processImage(file, type, maxDimension, *m_rig.paths);
        QVERIFY(written);
        QCOMPARE(QFileInfo(*written).fileName(), name);
        // The slash matters: without it a neighbouring folder whose name merely begins the same
        // way would pass.
        QVERIFY(QFileInfo(*written).path().startsWith(m_rig.paths->generated() + u'/'));
        // Opened through a source so that brackets in the name are not read as options. This is
        // also why the expected loaders end in "_source".
        const vips::VImage image =
            vips::VImage::new_from_source(vips::VSource::new_from_file(written->toUtf8().constData()), "");
        // libvips picks the loader from the content, so this proves the real format and not just
        // the suffix.
        QCOMPARE(QString::fromUtf8(image.get_string("vips-loader")), loader);
        QCOMPARE(QSize(image.width(), image.height()), result);
        // Only the pixels: no orientation tag, no EXIF block (where a camera keeps the location).
        QVERIFY(!image.get_typeof(VIPS_META_ORIENTATION));
        QVERIFY(!image.get_typeof(VIPS_META_EXIF_NAME));
        if (orientation == 6) {
            // Turned a quarter clockwise: the left half, red, is now on top.
            const std::vector<double> top = image.getpoint(result.width() / 2, result.height() / 8);
            // For the 200 × 300 result the points are (100, 37) and (100, 262), well away from the
            // colour edge at half height. The thresholds leave room for JPEG losses.
            const std::vector<double> bottom = image.getpoint(result.width() / 2, result.height() * 7 / 8);
            QVERIFY2(top[0] > 200 && top[2] < 60, "the top is not red");
            QVERIFY2(bottom[2] > 200 && bottom[0] < 60, "the bottom is not blue");
        }
    }

    void unreadableFilesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("broken.png holds no image") << QByteArray("not an image at all");
        // Claims 30000 × 30000, or 900 million pixels, in a file of well under a hundred bytes.
        QTest::newRow("a decompression bomb") << bombPng(30000);
        QTest::newRow("an empty file") << QByteArray();
    }
    void unreadableFilesGiveNothing()
    {
        QFETCH(QByteArray, bytes);
        writeFile(m_rig.source(QStringLiteral("broken.png")), bytes);
        // Each input is tried twice, converted at full size and then reduced in its own format,
        // since both must give up cleanly without a result.
        QVERIFY(!ImageProcessing::processImage(m_rig.source(QStringLiteral("broken.png")), Type::Jpeg,
                                               std::nullopt, *m_rig.paths));
        QVERIFY(!ImageProcessing::processImage(m_rig.source(QStringLiteral("broken.png")), std::nullopt, 512,
                                               *m_rig.paths));
    }

    void aTruncatedJpegFails()
    {
        const QString file = picture(QStringLiteral("cut.jpg"), 400, 300);
        QFile cut(file);
        // Half the file still holds a complete header, so the size reads fine and the damage shows
        // only while pixels are decoded.
        QVERIFY(cut.resize(cut.size() / 2));
        QVERIFY(!ImageProcessing::processImage(file, Type::Png, std::nullopt, *m_rig.paths));
        // Decoded at a fraction of its size, libvips 8.14 reports the cut only as a warning: the
        // reduction may come out with a grey foot, but never more than the bound.
        const std::optional<QString> reduced =
            ImageProcessing::processImage(file, std::nullopt, 100, *m_rig.paths);
        if (reduced)
            QCOMPARE(QImageReader(*reduced).size(), QSize(100, 75));
    }

    void thePixelLimitRefusesUnread()
    {
        const QString file = picture(QStringLiteral("twenty.png"), 20, 20);
        const QString target = m_rig.paths->tempDir() + QStringLiteral("/out.png");
        // 20 × 20 is 400 pixels, so 399 is one too few and 400 just enough: the limit itself is
        // allowed. A refusal must also leave no target behind.
        QVERIFY(!Vips::save(file, target, QStringLiteral("png"), 0, 399));
        QVERIFY(!QFile::exists(target));
        QVERIFY(Vips::save(file, target, QStringLiteral("png"), 0, 400));
    }

    void imagesAreSelectedByName()
    {
        writeFile(m_rig.source(QStringLiteral("notes.txt")), "x");
        // Neither b.jpg nor broken.png is written here, so the choice rests on the name. A text
        // and a link ending in .png are left out because they are not files, and the order of the
        // items is kept.
        const QList<ShelfItem> items{
            textItem(QStringLiteral("a.png")), fileItem(m_rig.source(QStringLiteral("notes.txt"))),
            fileItem(m_rig.source(QStringLiteral("b.jpg"))), linkItem(QStringLiteral("https://x.org/c.png")),
            fileItem(m_rig.source(QStringLiteral("broken.png")))};
        QCOMPARE(
            ImageProcessing::imageFiles(items),
            (QStringList{m_rig.source(QStringLiteral("b.jpg")), m_rig.source(QStringLiteral("broken.png"))}));
        // With a text and a .txt file there is nothing to process, so no status may appear, not
        // even a failure.
        m_rig.actions->processImages({items[0], items[1]}, Type::Png, std::nullopt, *m_rig.shelf);
        QVERIFY(!m_rig.shelf->status());
    }

    void processImagesReportsAndStops_data()
    {
        QTest::addColumn<qint64>("cancelAfter");
        QTest::addColumn<qsizetype>("made");
        QTest::newRow("runs to the end") << qint64(-1) << qsizetype(3);
        QTest::newRow("cancelled before the first") << qint64(0) << qsizetype(0);
    }
    void processImagesReportsAndStops()
    {
        QFETCH(qint64, cancelAfter);
        QFETCH(qsizetype, made);
        const QStringList files{picture(QStringLiteral("One.jpg"), 40, 30),
                                picture(QStringLiteral("Two.png"), 30, 40),
                                picture(QStringLiteral("Three.png"), 20, 20)};
        CountingJobControl control(cancelAfter);
        const QStringList written =
            ImageProcessing::processImages(files, Type::Png, std::nullopt, *m_rig.paths, &control);
        QCOMPARE(written.size(), made);
        // The total is 3 even when cancelled before the first image, so it has to be set before
        // the first question whether to go on.
        QCOMPARE(control.total(), qint64(files.size()));
        QCOMPARE(control.done(), qint64(made));
    }

    void pixelsHeldAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("maxDimension");
        QTest::addColumn<qint64>("held");
        // Halving twice gives 1500 × 1000, still above the bound of 1024; shrinking by 8 would
        // give 750 and fall below it.
        QTest::newRow("a JPEG reduced, shrunk by 4 while decoding")
            << "a.jpg" << QSize(6000, 4000) << 0 << 1024 << qint64(1500 * 1000);
        // Half of 2000 is 1000, already less than 1500, so no shrinking while decoding is possible
        // and all 2 million pixels count.
        QTest::newRow("a JPEG reduced a little, decoded whole")
            << "a.jpg" << QSize(2000, 1000) << 0 << 1500 << qint64(2000 * 1000);
        // A bound of 0 means no reduction. Streaming counts the width times 64, here 384,000
        // pixels instead of 24 million.
        QTest::newRow("a JPEG converted streams")
            << "a.jpg" << QSize(6000, 4000) << 0 << 0 << qint64(6000 * 64);
        // A quarter turn makes columns into rows, so the picture cannot be passed through from top
        // to bottom.
        QTest::newRow("a turned JPEG converted is held whole")
            << "a.jpg" << QSize(6000, 4000) << 6 << 0 << qint64(6000 * 4000);
        QTest::newRow("a PNG reduced streams")
            << "a.png" << QSize(3000, 2000) << 0 << 512 << qint64(3000 * 64);
    }
    void pixelsHeldAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(int, maxDimension);
        QFETCH(qint64, held);
        QCOMPARE(Vips::pixelsHeld(picture(name, size.width(), size.height(), orientation), maxDimension),
                 held);
        // A file that cannot be read as an image gives -1, which callers must not add up as a
        // pixel count.
        writeFile(m_rig.source(QStringLiteral("junk.png")), "not an image");
        QCOMPARE(Vips::pixelsHeld(m_rig.source(QStringLiteral("junk.png")), maxDimension), qint64(-1));
    }

    void largeImagesAreConvertedWithinThePixelBudget()
    {
        // Turned, so converting holds each whole: two would pass the budget.
        const int side = int(std::sqrt(double(ImageProcessing::kPixelsInFlight) / 2)) + 16;
        const QString first = picture(QStringLiteral("big.jpg"), side, side, 6);
        QStringList sources{first};
        for (const QString& name : {QStringLiteral("big2.jpg"), QStringLiteral("big3.jpg")}) {
            QVERIFY(QFile::copy(first, m_rig.source(name)));
            sources.append(m_rig.source(name));
        }
        InFlightControl control;
        QCOMPARE(
            ImageProcessing::processImages(sources, Type::Jpeg, std::nullopt, *m_rig.paths, &control).size(),
            3);
        // A peak of 1 shows that no image started before the one ahead of it had ended, while the
        // size above shows that all three were still made.
        QCOMPARE(control.most(), 1);
    }

    void theShelfGetsTheResultsInOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("two images and a text")
            << QStringList{QStringLiteral("One.jpg"), QStringLiteral("Two.png")} << "Processing 2 images…"
            << "Created 2 images" << QStringList{QStringLiteral("One.png"), QStringLiteral("Two.png")};
        // Both results are called One.png, so only separate folders keep the second from replacing
        // the first.
        QTest::newRow("the same file twice, in folders of their own")
            << QStringList{QStringLiteral("One.jpg"), QStringLiteral("One.jpg")} << "Processing 2 images…"
            << "Created 2 images" << QStringList{QStringLiteral("One.png"), QStringLiteral("One.png")};
        QTest::newRow("only the successes count")
            << QStringList{QStringLiteral("broken.png"), QStringLiteral("Two.png")} << "Processing 2 images…"
            << "Created 1 image" << QStringList{QStringLiteral("Two.png")};
        QTest::newRow("only broken.png") << QStringList{QStringLiteral("broken.png")} << "Processing 1 image…"
                                         << "Image processing failed" << QStringList();
    }
    void theShelfGetsTheResultsInOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, added);
        writeFile(m_rig.source(QStringLiteral("broken.png")), "junk");
        picture(QStringLiteral("One.jpg"), 40, 30);
        picture(QStringLiteral("Two.png"), 30, 40);
        QList<ShelfItem> items{textItem(QStringLiteral("kept"))};
        for (const QString& file : files)
            items.append(fileItem(m_rig.source(file)));
        m_rig.shelf->add(items);
        // Taken after the sources are added, so that mid(before) below yields the results alone.
        const qsizetype before = m_rig.shelf->items().size();
        m_rig.actions->processImages(items, Type::Png, std::nullopt, *m_rig.shelf);
        // Read before any waiting: the progress text must be set by the time processImages()
        // returns, as the outcome replaces it later.
        QCOMPARE(*m_rig.shelf->status(), first);
        QCOMPARE(waitForResult(), last);
        QStringList names;
        QSet<QString> folders;
        for (const ShelfItem& item : m_rig.shelf->items().mid(before)) {
            names.append(item.content.url.fileName());
            folders.insert(QFileInfo(item.content.url.toLocalFile()).path());
        }
        QCOMPARE(names, added);
        // The set drops duplicates, so equal sizes mean that no two results share a folder.
        QCOMPARE(folders.size(), added.size());
        QCOMPARE(m_rig.shelf->items().first().content.text, QStringLiteral("kept"));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestImageProcessing)
#include "tst_imageprocessing.moc"
