/*
 * Pastes from a fake clipboard into a shelf under a scheduler whose time the tests move by hand,
 * so slow, hung and late answers are played through without real waiting. A test puts content on
 * the clipboard, calls ShelfPaste::start and then runs or advances the scheduler, which delivers
 * the answers. The shelf is checked as one text line per item, and the clipboard's list of
 * requests shows which types were read and in what order. Clipboard and shelf share one scheduler,
 * and init rebuilds them all before each test and each data row.
 */
#include "core/base/apppaths.h"
#include "core/platform/mimecontents.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfpaste.h"
#include "fakepasteboard.h"
#include "shelfitems.h"
#include "virtualscheduler.h"

#include <QBuffer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Pairs types and bytes by index, so bytes needs at least as many entries as types. The order of
// types is the order in which they are offered.
std::unique_ptr<QMimeData> mimeData(const QStringList& types, const QList<QByteArray>& bytes)
{
    auto data = std::make_unique<QMimeData>();
    for (qsizetype i = 0; i < types.size(); ++i)
        data->setData(types.at(i), bytes.at(i));
    return data;
}

// Encodes a real picture in memory, so that a row can offer bytes an image reader accepts under
// the type they belong to.
QByteArray redSquare(const char* format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestShelfPaste : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<VirtualScheduler> m_scheduler;
    std::unique_ptr<FakePasteboard> m_clipboard;
    // The closing test resets this to stand for a closed shelf; init makes a new one before the
    // next test or row.
    std::unique_ptr<Shelf> m_shelf;

    // The items, a file Lumbrel made written by its name only: its folder is fresh at each paste.
    QStringList items(const Shelf& shelf) const
    {
        QStringList result;
        for (const QString& line : describe(shelf)) {
            const QString made = QStringLiteral("file:") + m_paths->generated();
            result.append(line.startsWith(made) ? QStringLiteral("made:") + QFileInfo(line).fileName()
                                                : line);
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        // Paths and scheduler come first because the clipboard and the shelf are built from them.
        m_paths = std::make_unique<AppPaths>(m_root.filePath(QStringLiteral("support")));
        m_scheduler = std::make_unique<VirtualScheduler>();
        m_clipboard = std::make_unique<FakePasteboard>(*m_scheduler);
        m_shelf = std::make_unique<Shelf>(*m_scheduler, *m_paths);
    }

    void takesWhatAPasteTakes_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QList<QByteArray>>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("requests");
        const QByteArray png = redSquare("PNG");
        const QByteArray bmp = redSquare("BMP");
        // The requests column starts with the reading of the type list and then names each type
        // whose bytes were fetched. Here the URI list settles the paste, so neither text nor image
        // appears in it. The path keeps its "/./" as given.
        QTest::newRow("files before text and image, the text and image never read")
            << QStringList{u"text/uri-list"_s, u"text/plain;charset=utf-8"_s, u"image/png"_s}
            << QList<QByteArray>{"file:///a/./b\n", "the text", png} << QStringList{u"file:/a/./b"_s}
            << QStringList{u"types"_s, u"text/uri-list"_s};
        // The web address names no file, so the GNOME list is read next; its first line, "copy",
        // is the operation and not a path.
        QTest::newRow("the GNOME list when the URI list names no file")
            << QStringList{u"text/uri-list"_s, u"x-special/gnome-copied-files"_s}
            << QList<QByteArray>{"https://example.com\n", "copy\nfile:///c\n"} << QStringList{u"file:/c"_s}
            << QStringList{u"types"_s, u"text/uri-list"_s, u"x-special/gnome-copied-files"_s};
        // The text has a space before the address and a line break after it. Both are trimmed
        // before it counts as a lone address.
        QTest::newRow("a list of web links gives way to the text, a lone address becoming a link")
            << QStringList{u"text/uri-list"_s, u"text/plain;charset=utf-8"_s}
            << QList<QByteArray>{"https://example.com\n", " https://example.com\n"}
            << QStringList{u"link:https://example.com"_s}
            << QStringList{u"types"_s, u"text/uri-list"_s, u"text/plain;charset=utf-8"_s};
        QTest::newRow("an empty text is taken, before an image")
            << QStringList{u"text/plain"_s, u"image/png"_s} << QList<QByteArray>{"", png}
            << QStringList{u"text:"_s} << QStringList{u"types"_s, u"text/plain"_s};
        // PNG is tried before BMP although BMP is offered first. Its bytes do not decode, so the
        // BMP is read next and ends up as a made PNG file.
        QTest::newRow("an image without text, the undecodable type tried first left for the next")
            << QStringList{u"image/bmp"_s, u"image/png"_s} << QList<QByteArray>{bmp, "not a picture"}
            << QStringList{u"made:Clipboard Image.png"_s}
            << QStringList{u"types"_s, u"image/png"_s, u"image/bmp"_s};
        // The byte E9 on its own is not valid UTF-8. The refusal ends the paste, rather than
        // letting it fall through to the text.
        QTest::newRow("a file whose name is not UTF-8 is refused, the text not read")
            << QStringList{u"text/uri-list"_s, u"text/plain"_s}
            << QList<QByteArray>{"file:///tmp/caf%E9\n", "x"} << QStringList{}
            << QStringList{u"types"_s, u"text/uri-list"_s};
        QTest::newRow("nothing a shelf takes")
            << QStringList{u"application/x-other"_s} << QList<QByteArray>{"x"} << QStringList{}
            << QStringList{u"types"_s};
    }

    void takesWhatAPasteTakes()
    {
        QFETCH(QStringList, types);
        QFETCH(QList<QByteArray>, bytes);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, requests);
        m_clipboard->put(mimeData(types, bytes));
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->runPending();
        QCOMPARE(items(*m_shelf), expected);
        QCOMPARE(m_clipboard->requests(), requests);

        // The same as the shelf's rules give when all of it is at hand.
        Shelf atHand(*m_scheduler, *m_paths);
        // The clipboard took over the first data object, so an equal one is built here. It has to
        // stay alive while MimeContents reads through the bare pointer.
        const std::unique_ptr<QMimeData> data = mimeData(types, bytes);
        atHand.addFromPasteboard(MimeContents(data.get()));
        QCOMPARE(items(atHand), expected);
        // Comparing the status as well makes a refused row give the same message, or none, on both
        // ways in.
        QCOMPARE(m_shelf->status(), atHand.status());
    }

    void aSlowOwnerAddsWhenItAnswers()
    {
        m_clipboard->putText(QStringLiteral("slow"));
        // The delay applies to each answer: the types arrive at 1.5 s and the text at 3.0 s. At
        // 2.9 s the paste is therefore still waiting for the text.
        m_clipboard->answerAfter(1.5);
        ShelfPaste::start(*m_clipboard, *m_shelf);
        QVERIFY(ShelfPaste::underWay(*m_shelf));
        m_scheduler->advance(2.9);
        // The shelf takes other things meanwhile; the paste comes after them.
        m_shelf->addText(QStringLiteral("meanwhile"));
        QCOMPARE(items(*m_shelf), QStringList{u"text:meanwhile"_s});
        m_scheduler->advance(0.1);
        QCOMPARE(items(*m_shelf), (QStringList{u"text:meanwhile"_s, u"text:slow"_s}));
        QVERIFY(!ShelfPaste::underWay(*m_shelf));
    }

    void aSecondPasteWhileOneIsUnderWayIsIgnored()
    {
        m_clipboard->putText(QStringLiteral("once"));
        m_clipboard->answerAfter(1);
        ShelfPaste::start(*m_clipboard, *m_shelf);
        // Had this call started a paste of its own, there would be two items and two readings of
        // the types.
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->advance(2);
        QCOMPARE(items(*m_shelf), QStringList{u"text:once"_s});
        QCOMPARE(m_clipboard->requests().count(QStringLiteral("types")), 1);

        // Once it is in, the next paste starts at once.
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->advance(2);
        QCOMPARE(items(*m_shelf), (QStringList{u"text:once"_s, u"text:once"_s}));
    }

    void anOwnerThatNeverAnswersAddsNothingAndIsNotWaitedForAgain()
    {
        m_clipboard->putText(QStringLiteral("hung"));
        m_clipboard->answerAfter(60);
        ShelfPaste::start(*m_clipboard, *m_shelf);
        // The owner would need 60 s, so the paste gives up once the wait has passed, leaving no
        // item, no message and no paste under way.
        m_scheduler->advance(FakePasteboard::kWait);
        QVERIFY(m_shelf->items().isEmpty());
        QVERIFY(!m_shelf->status());
        QVERIFY(!ShelfPaste::underWay(*m_shelf));

        // No time is advanced here: the paste from the same hung owner must end at once instead of
        // waiting a second time.
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->runPending();
        QVERIFY(!ShelfPaste::underWay(*m_shelf));
        QVERIFY(m_shelf->items().isEmpty());

        // New content means a new owner, which is asked again and answers without the earlier
        // delay.
        m_clipboard->putText(QStringLiteral("the next owner"));
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->runPending();
        QCOMPARE(items(*m_shelf), QStringList{u"text:the next owner"_s});
    }

    void aShelfClosedBeforeTheAnswerReceivesNothing_data()
    {
        QTest::addColumn<double>("closedAfter");
        // With one second per answer, 0.5 s falls before the types arrive and 1.5 s falls between
        // the types and the text.
        QTest::newRow("while the types are read") << 0.5;
        QTest::newRow("while the text is read") << 1.5;
    }

    void aShelfClosedBeforeTheAnswerReceivesNothing()
    {
        QFETCH(double, closedAfter);
        m_clipboard->putText(QStringLiteral("too late"));
        m_clipboard->answerAfter(1);
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->advance(closedAfter);
        m_shelf.reset();
        m_scheduler->advance(5);
        // The late answers must neither reach for the destroyed shelf nor leave work behind in the
        // scheduler.
        QCOMPARE(m_scheduler->pendingCount(), 0);
    }

    void contentBeyondTheLimitIsNotAddedAndTheShelfSaysSo()
    {
        // One byte over the limit. The letters are ASCII, so bytes and characters count the same,
        // which the size check at the end relies on.
        const QByteArray huge(ShelfPaste::kTextLimit + 1, 'x');
        m_clipboard->put(mimeData({QStringLiteral("text/plain")}, {huge}));
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->runPending();
        QVERIFY(m_shelf->items().isEmpty());
        QCOMPARE(m_shelf->status(),
                 std::optional<QString>(QStringLiteral("Couldn’t add that: it is larger than 64 MB")));

        // Just within it, the whole text is added.
        m_clipboard->put(mimeData({QStringLiteral("text/plain")}, {huge.left(ShelfPaste::kTextLimit)}));
        ShelfPaste::start(*m_clipboard, *m_shelf);
        m_scheduler->runPending();
        QCOMPARE(m_shelf->items().size(), 1);
        QCOMPARE(m_shelf->items().first().content.text.size(), ShelfPaste::kTextLimit);
    }
};

QTEST_GUILESS_MAIN(TestShelfPaste)
#include "tst_shelfpaste.moc"
