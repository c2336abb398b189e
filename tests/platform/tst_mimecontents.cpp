/*
 * Checks how clipboard or drag data is read: MimeContents wraps a QMimeData and yields file URLs,
 * links, text, type names and an image from it. The tests fill a QMimeData with raw bytes under a
 * given type, much as another program would offer them, and compare what comes out. Bad input is
 * expected to be dropped or to give an empty result.
 */
#include "platform/mimecontents.h"
#include "pngbytes.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

class TestMimeContents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileLists_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("files");

        QTest::newRow("uri-list keeps the order and skips comments")
            << "text/uri-list" << QByteArray("# from a file manager\r\nfile:///b/two\r\nfile:///a/one\r\n")
            << QStringList{QStringLiteral("/b/two"), QStringLiteral("/a/one")};
        // Only a file URL with an absolute path and no foreign host gets through: the web link,
        // the one on otherhost and the relative one are all left out of fileUrls().
        QTest::newRow("garbage and other schemes are dropped")
            << "text/uri-list"
            << QByteArray("not a url\nhttps://example.com/x\nfile:///ok\nfile://otherhost/remote\nfile:relative\n\x01\x02\n")
            << QStringList{QStringLiteral("/ok")};
        QTest::newRow("percent escapes are decoded")
            << "text/uri-list" << QByteArray("file:///tmp/My%20File.txt\n") << QStringList{QStringLiteral("/tmp/My File.txt")};
        // The first line of this format says copy or cut, and the URLs follow it.
        QTest::newRow("gnome copied files skip the operation line")
            << "x-special/gnome-copied-files" << QByteArray("copy\nfile:///x/1\nfile:///x/2")
            << QStringList{QStringLiteral("/x/1"), QStringLiteral("/x/2")};
    }

    void fileLists()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, files);
        QMimeData data;
        data.setData(type, bytes);
        QStringList paths;
        for (const QUrl& url : MimeContents(&data).fileUrls())
            paths.append(url.toLocalFile());
        QCOMPARE(paths, files);
    }

    // Unlike fileUrls(), urls() keeps web and mail links.
    void linksFromUriListOrMozUrl()
    {
        QMimeData list;
        list.setData(QStringLiteral("text/uri-list"), "https://example.com/a\r\nmailto:x@y.z\r\n");
        QCOMPARE(MimeContents(&list).urls(),
                 (QList<QUrl>{QUrl(QStringLiteral("https://example.com/a")), QUrl(QStringLiteral("mailto:x@y.z"))}));

        QMimeData moz;
        // This format is UTF-16 text with the URL on the first line and its title on the second;
        // only the URL may be returned.
        const QString mozText = QStringLiteral("https://example.org/page?q=1\nThe title");
        moz.setData(QStringLiteral("text/x-moz-url"),
                    QByteArray(reinterpret_cast<const char*>(mozText.utf16()), mozText.size() * 2));
        QCOMPARE(MimeContents(&moz).urls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/page?q=1"))});
    }

    // No text at all gives an empty optional, while text that is there but empty gives an optional
    // holding an empty string. Callers can tell the two apart.
    void textIsAbsentOrPossiblyEmpty()
    {
        QMimeData none;
        QVERIFY(!MimeContents(&none).string().has_value());
        QMimeData empty;
        empty.setText(QString());
        QCOMPARE(MimeContents(&empty).string(), std::optional<QString>(QString()));
    }

    void protocolTargetsAreNotContent()
    {
        QMimeData data;
        data.setData(QStringLiteral("TARGETS"), "x");
        data.setData(QStringLiteral("SAVE_TARGETS"), "x");
        data.setData(QStringLiteral("text/plain"), "hello");
        // Holds the same text as text/plain under an X11 target name, so it is left out of the
        // list.
        data.setData(QStringLiteral("UTF8_STRING"), "hello");
        // Password managers' hints are content, though they have no slash.
        data.setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        // The type counts by its presence alone, even with no bytes behind it.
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
        // Decoding has to go by the bytes, since no decoder is known by this type name.
        QTest::newRow("png bytes under another image type") << "image/x-whatever" << true;
        QTest::newRow("undecodable bytes give no image") << "image/png" << false;
    }

    void imagesFromAnyImageType()
    {
        QFETCH(QString, type);
        QFETCH(bool, decodable);
        // Width and height differ, so swapping them would show in the size check.
        QImage source(7, 5, QImage::Format_RGB32);
        source.fill(Qt::red);
        QMimeData data;
        data.setData(type, decodable ? pngBytes(source) : QByteArray("\x89PNG broken"));
        const QImage image = MimeContents(&data).image();
        QCOMPARE(image.isNull(), !decodable);
        if (decodable)
            QCOMPARE(image.size(), QSize(7, 5));
    }
};

QTEST_MAIN(TestMimeContents)
#include "tst_mimecontents.moc"
