/*
 * Checks how MimeContents turns the data of a clipboard or a drag into local file URLs, links,
 * text, type names and images. Each test fills a QMimeData, or the raw subclass below where the
 * exact bytes matter, hands its address to a MimeContents and compares what the accessors return.
 * The file list and image tests are table driven: Qt Test calls the function ending in _data
 * first, then the test body once per row, and QFETCH reads the columns by name.
 */
#include "core/platform/mimecontents.h"
#include "pngbytes.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QSysInfo>
#include <QtTest>

namespace {

// Data as another program offers it: the bytes of each type exactly. QMimeData::setData() would
// parse a URI list into URLs and lose what is not UTF-8.
class RawMimeData final : public QMimeData
{
public:
    void put(const QString& type, const QByteArray& bytes) { m_bytes.insert(type, bytes); }
    QStringList formats() const override { return m_bytes.keys(); }
    bool hasFormat(const QString& type) const override { return m_bytes.contains(type); }

protected:
    // QMimeData's own getters fetch their bytes through this virtual, so overriding it together
    // with formats() and hasFormat() replaces the storage completely. A type that was never put
    // gives an invalid QVariant, which keeps "not offered" apart from "offered with no bytes".
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        return m_bytes.contains(type) ? QVariant(m_bytes.value(type)) : QVariant();
    }

private:
    // A second put() of the same type replaces the first bytes. The map is sorted, so formats()
    // lists the types by name and not in the order they were put.
    QMap<QString, QByteArray> m_bytes;
};

} // namespace

class TestMimeContents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileLists_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("files");
        // How many entries name a file whose name cannot be decoded. Such entries are missing from
        // `files`, so the two columns together account for them.
        QTest::addColumn<int>("unnamable");

        const QString cafe = QStringLiteral("/tmp/caf\u00e9.txt");
        QTest::newRow("uri-list keeps the order and skips comments")
            << "text/uri-list" << QByteArray("# from a file manager\r\nfile:///b/two\r\nfile:///a/one\r\n")
            << QStringList{QStringLiteral("/b/two"), QStringLiteral("/a/one")} << 0;
        QTest::newRow("garbage and other schemes are dropped")
            << "text/uri-list"
            << QByteArray("not a url\nhttps://example.com/x\nfile:///ok\n"
                          "file://otherhost/remote\nfile:relative\n\x01\x02\n")
            << QStringList{QStringLiteral("/ok")} << 0;
        QTest::newRow("percent escapes are decoded")
            << "text/uri-list" << QByteArray("file:///tmp/My%20File.txt\n")
            << QStringList{QStringLiteral("/tmp/My File.txt")} << 0;
        QTest::newRow("gnome copied files skip the operation line")
            << "x-special/gnome-copied-files" << QByteArray("copy\nfile:///x/1\nfile:///x/2")
            << QStringList{QStringLiteral("/x/1"), QStringLiteral("/x/2")} << 0;
        QTest::newRow("localhost is this machine")
            << "text/uri-list" << QByteArray("file://localhost/tmp/a\nFILE://LOCALHOST/tmp/b\n")
            << QStringList{QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")} << 0;
        // The host name is read at run time because it differs between machines, and toAce() gives
        // it the ASCII form that a URL's host takes.
        QTest::newRow("this machine's name is this machine")
            << "text/uri-list"
            << "file://" + QUrl::toAce(QSysInfo::machineHostName()) + "/tmp/c\n"
            << QStringList{QStringLiteral("/tmp/c")} << 0;
        // The two lines spell the same name differently and both must appear: entries are not
        // merged when they lead to the same path.
        QTest::newRow("a name in UTF-8, encoded or raw")
            << "text/uri-list" << QByteArray("file:///tmp/caf%C3%A9.txt\nfile:///tmp/caf\xc3\xa9.txt\n")
            << QStringList{cafe, cafe} << 0;
        // %23 and %3F stand for # and ?. Decoded before the URL is split, they would start a
        // fragment or a query and the path would end at /tmp/a.
        QTest::newRow("reserved characters in names stay")
            << "text/uri-list" << QByteArray("file:///tmp/a%23b%3Fc%25d%20e\n")
            << QStringList{QStringLiteral("/tmp/a#b?c%d e")} << 0;
        QTest::newRow("a doubled leading slash is the root, not a host")
            << "text/uri-list" << QByteArray("file:////tmp/x\n") << QStringList{QStringLiteral("/tmp/x")}
            << 0;
        // %00 decodes to a NUL, at which a C string ends, so a file call could see /tmp/a instead.
        // The entry is dropped without being counted as unnamable.
        QTest::newRow("a path holding NUL is refused")
            << "text/uri-list" << QByteArray("file:///tmp/a%00b\nfile:///tmp/ok\n")
            << QStringList{QStringLiteral("/tmp/ok")} << 0;
        // The three bad lines are E9 as an escape, E9 as a raw byte, and ED A0 80, which would
        // encode a surrogate and is not valid UTF-8. Each adds one to the count, and the good line
        // after them is still read.
        QTest::newRow("names that are not UTF-8 are counted, not read")
            << "text/uri-list"
            << QByteArray("file:///tmp/caf%E9.txt\nfile:///tmp/caf\xe9.txt\n"
                          "file:///tmp/x%ED%A0%80\nfile:///tmp/ok\n")
            << QStringList{QStringLiteral("/tmp/ok")} << 3;
        QTest::newRow("a list of such names only does not fall back to the gnome list")
            << "text/uri-list" << QByteArray("file:///tmp/caf%E9.txt\n") << QStringList{} << 1;
    }

    void fileLists()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, files);
        QFETCH(int, unnamable);
        RawMimeData data;
        data.put(type, bytes);
        // Every uri-list row also offers this second list. If the reader merged the two or fell
        // back to it, /never/read would turn up in the paths. The gnome row is left out because
        // put() would overwrite its own bytes.
        if (type == QLatin1String("text/uri-list"))
            data.put(QStringLiteral("x-special/gnome-copied-files"), "copy\nfile:///never/read");
        const MimeContents contents(&data);
        QStringList paths;
        for (const QUrl& url : contents.fileUrls()) {
            paths.append(url.toLocalFile());
            // The same file always gives the same URL, whatever host or escapes it came with.
            QCOMPARE(url, QUrl::fromLocalFile(url.toLocalFile()));
        }
        QCOMPARE(paths, files);
        QCOMPARE(contents.unnamableFileCount(), unnamable);
    }

    void linksFromUriListOrMozUrl()
    {
        // urls() is not limited to web addresses: the mailto link is expected too, in the order of
        // the list.
        QMimeData list;
        list.setData(QStringLiteral("text/uri-list"), "https://example.com/a\r\nmailto:x@y.z\r\n");
        QCOMPARE(MimeContents(&list).urls(), (QList<QUrl>{QUrl(QStringLiteral("https://example.com/a")),
                                                          QUrl(QStringLiteral("mailto:x@y.z"))}));

        QMimeData moz;
        const QString mozText = QStringLiteral("https://example.org/page?q=1\nThe title");
        // This format is UTF-16 text with the address on the first line and the title on the
        // second. size() counts 16-bit units, so the byte length is twice that; without the factor
        // half of the text would be cut off.
        moz.setData(QStringLiteral("text/x-moz-url"),
                    QByteArray(reinterpret_cast<const char*>(mozText.utf16()), mozText.size() * 2));
        QCOMPARE(MimeContents(&moz).urls(),
                 QList<QUrl>{QUrl(QStringLiteral("https://example.org/page?q=1"))});
    }

    void textIsAbsentOrPossiblyEmpty()
    {
        QMimeData none;
        QVERIFY(!MimeContents(&none).string().has_value());
        QMimeData empty;
        // This offers a text that happens to be empty, so string() must hold a value, while the
        // object above offers no text at all and gives nullopt.
        empty.setText(QString());
        QCOMPARE(MimeContents(&empty).string(), std::optional<QString>(QString()));
    }

    void protocolTargetsAreNotContent()
    {
        QMimeData data;
        // TARGETS and SAVE_TARGETS belong to the X11 selection protocol, and UTF8_STRING is X11's
        // name for text that text/plain already carries. All three must be missing from types(),
        // while the rest keep the order in which they were set.
        data.setData(QStringLiteral("TARGETS"), "x");
        data.setData(QStringLiteral("SAVE_TARGETS"), "x");
        data.setData(QStringLiteral("text/plain"), "hello");
        data.setData(QStringLiteral("UTF8_STRING"), "hello");
        // Password managers' hints are content, though they have no slash.
        data.setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        // Offered with no bytes at all, yet still listed: a type counts because it is offered, not
        // because it has data.
        data.setData(QStringLiteral("org.nspasteboard.ConcealedType"), "");
        QCOMPARE(MimeContents(&data).types(),
                 (QStringList{QStringLiteral("text/plain"), QStringLiteral("x-kde-passwordManagerHint"),
                              QStringLiteral("org.nspasteboard.ConcealedType")}));
    }

    void imagesFromAnyImageType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("decodable");
        QTest::newRow("png bytes") << "image/png" << true;
        // The label names no real format, so the picture can only be decoded by looking at the
        // bytes themselves.
        QTest::newRow("png bytes under another image type") << "image/x-whatever" << true;
        QTest::newRow("undecodable bytes give no image") << "image/png" << false;
    }

    void imagesFromAnyImageType()
    {
        QFETCH(QString, type);
        QFETCH(bool, decodable);
        QImage source(7, 5, QImage::Format_RGB32);
        source.fill(Qt::red);
        QMimeData data;
        // The broken data begins much like a PNG but holds no picture, so image() has to return a
        // null image. The sides of 7 and 5 differ, so swapped dimensions would be noticed.
        data.setData(type, decodable ? pngBytes(source) : QByteArray("\x89PNG broken"));
        const QImage image = MimeContents(&data).image();
        QCOMPARE(image.isNull(), !decodable);
        if (decodable)
            QCOMPARE(image.size(), QSize(7, 5));
    }
};

QTEST_MAIN(TestMimeContents)
#include "tst_mimecontents.moc"
