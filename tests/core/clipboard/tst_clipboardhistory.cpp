/*
 * Drives ClipboardHistory with a fake clipboard, a virtual scheduler and a clock that stands
 * still. Copies are written as short strings: describe() turns one into MIME data, Rig::copy()
 * puts it on the clipboard and lets time pass, and summary() turns the resulting entries back into
 * strings to compare. The history must be started before a copy is made, since what it finds at
 * the start counts as seen. Tests about slow owners, settling and limits put texts on the
 * clipboard themselves and move time in exact steps.
 */
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "filemode.h"
#include "pngbytes.h"
#include "servicesfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Image files are named after this time, so the first is "Clip 1700000000.png". As the clock never
// moves, a second image meets the same name and must find another.
constexpr qint64 kNow = 1700000000;
const QString kHint = QStringLiteral("x-kde-passwordManagerHint");

// Mime data that notes every type whose bytes are asked for, as a program on the other end of
// the X connection would see the requests.
class WatchedMimeData final : public QMimeData
{
public:
    // The list is borrowed: it must stay alive for as long as the data can be asked for bytes.
    explicit WatchedMimeData(QStringList* asked) : m_asked(asked) {}

protected:
    // Reading the bytes of a type passes through here, but listing the offered formats does not,
    // so a look at the types alone leaves no trace in the list.
    QVariant retrieveData(const QString& type, QMetaType metaType) const override
    {
        m_asked->append(type);
        return QMimeData::retrieveData(type, metaType);
    }

private:
    QStringList* m_asked;
};

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

QImage picture(Qt::GlobalColor color)
{
    // A format without alpha, so the pixels survive being written as PNG and read back. The size
    // is the one the image title in titles_data() expects.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Fills `data` from a copy written as "kind:value" parts joined by " + ":
//   text:…  files:/a,/b  gnome:/a  url:https://…  png  image  hint:value  type:name
void describe(QMimeData& data, const QString& copy)
{
    // Collected over all parts and set once at the end, because setUrls() replaces what was set
    // before.
    QList<QUrl> urls;
    for (const QString& part : copy.split(QStringLiteral(" + "))) {
        const QString kind = part.section(u':', 0, 0);
        const QString value = part.section(u':', 1);
        if (kind == QLatin1String("text")) {
            data.setText(value);
        } else if (kind == QLatin1String("files")) {
            for (const QString& path : value.split(u','))
                urls.append(QUrl::fromLocalFile(path));
        } else if (kind == QLatin1String("url")) {
            urls.append(QUrl(value));
        } else if (kind == QLatin1String("gnome")) {
            data.setData(QStringLiteral("x-special/gnome-copied-files"),
                         "copy\n" + QUrl::fromLocalFile(value).toEncoded());
        } else if (kind == QLatin1String("png")) {
            // Encoded bytes under a MIME type, whereas "image" below hands over a ready QImage
            // under Qt's own type. The two colours tell them apart.
            data.setData(QStringLiteral("image/png"), pngBytes(picture(Qt::red)));
        } else if (kind == QLatin1String("image")) {
            data.setImageData(picture(Qt::blue));
        } else if (kind == QLatin1String("hint")) {
            // An empty value still adds the type, which the case "hint:" relies on.
            data.setData(kHint, value.toUtf8());
        } else if (kind == QLatin1String("type")) {
            data.setData(value, QByteArray());
        }
    }
    // Setting an empty list would still offer the address list type, and each copy would then look
    // as if it might hold files.
    if (!urls.isEmpty())
        data.setUrls(urls);
}

// An entry as "kind:title", the way the tables below expect them; an image by its cached file's name.
QString summary(const ClipEntry& entry)
{
    // Indexed by the numeric value of the kind, so the order here must follow the enumeration.
    static const char* kinds[] = {"text", "image", "files"};
    // An image's title is its size, which is the same for every picture here. The file name tells
    // two of them apart.
    const QString name = entry.content.kind == ClipEntry::Content::Kind::Image
                             ? entry.content.urls.first().fileName()
                             : entry.title();
    return QString::fromLatin1(kinds[int(entry.content.kind)]) + u':' + name;
}

// A history on fakes, with the clock at kNow.
struct Rig : ServicesFixture
{
    /// Another program copies `copy`; then the time of one poll passes.
    void copy(const QString& copy)
    {
        auto data = std::make_unique<QMimeData>();
        describe(*data, copy);
        clipboard.put(std::move(data));
        // Long enough for a copy to settle and be read from an owner that answers at once, so its
        // entry exists when this returns.
        scheduler.advance(0.6);
    }
    QStringList summaries() const
    {
        QStringList result;
        for (const ClipEntry& entry : history.entries())
            result.append(summary(entry));
        return result;
    }
    QString imagePath(const QString& name) const { return paths.clipboardImages() + u'/' + name; }

    // The services belong to the base class, which is built before this member and destroyed after
    // it, so they outlive the history.
    ClipboardHistory history{services, [] { return QDateTime::fromSecsSinceEpoch(kNow, Qt::UTC); }};
};

} // namespace

class TestClipboardHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsWhatIsCopied_data()
    {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("entries");
        const QString image = QStringLiteral("image:Clip %1.png").arg(kNow);
        QTest::newRow("a text copied twice in a row is one entry")
            << strings({"text:a", "text:a"}) << strings({"text:a"});
        // Only a repeat of the newest text is merged; an equal text further down the list does not
        // count.
        QTest::newRow("a, b, a are three entries, newest first")
            << strings({"text:a", "text:b", "text:a"}) << strings({"text:a", "text:b", "text:a"});
        // Merging is for text alone. Files copied again, like the image copied again further down,
        // give a second entry.
        QTest::newRow("the same files twice are two entries")
            << strings({"files:/tmp/x/one.txt", "files:/tmp/x/one.txt"})
            << strings({"files:one.txt", "files:one.txt"});
        QTest::newRow("files win over their names as text")
            << strings({"files:/tmp/x/one.txt,/tmp/x/two.txt + text:/tmp/x/one.txt"})
            << strings({"files:2 files"});
        QTest::newRow("GNOME's list of copied files is files")
            << strings({"gnome:/tmp/x/photo.jpg + text:photo.jpg"}) << strings({"files:photo.jpg"});
        QTest::newRow("web addresses are no files: their text is taken")
            << strings({"url:https://example.org/ + text:https://example.org/"})
            << strings({"text:https://example.org/"});
        QTest::newRow("text wins over an image")
            << strings({"text:caption + png"}) << strings({"text:caption"});
        QTest::newRow("an empty text falls through to the image")
            << strings({"text: + png"}) << QStringList{image};
        QTest::newRow("an empty text alone is nothing") << strings({"text:"}) << QStringList{};
        // The first image takes the plain name and the second gets " 2" added. The second is
        // listed first because it is newer.
        QTest::newRow("the same image twice is two entries with two files")
            << strings({"image", "image"})
            << QStringList{QStringLiteral("image:Clip %1 2.png").arg(kNow), image};
        // The empty hint shows that the presence of the type decides, not its content. The last
        // copy shows that recording goes on after a refusal.
        QTest::newRow("KDE's password hint is never recorded, whatever its value")
            << strings({"text:hunter2 + hint:secret", "text:hunter3 + hint:", "text:after"})
            << strings({"text:after"});
        QTest::newRow("the macOS concealed type is never recorded")
            << strings({"text:hunter2 + type:org.nspasteboard.ConcealedType"}) << QStringList{};
        QTest::newRow("nor under its MIME name")
            << strings({"text:hunter2 + type:application/x-nspasteboard-concealed-type"}) << QStringList{};
        QTest::newRow("content of no known kind is nothing") << strings({"type:text/html"}) << QStringList{};
    }

    void recordsWhatIsCopied()
    {
        QFETCH(QStringList, copies);
        QFETCH(QStringList, entries);
        // Under this mask a new file would normally end up as 0644. The 0600 checked below
        // therefore has to come from the history, not from a strict mask on the machine that runs
        // the test.
        const ScopedUmask umask(022);
        Rig rig;
        rig.history.start();
        for (const QString& copy : copies)
            rig.copy(copy);
        // Polls that see no change add nothing.
        rig.scheduler.advance(3);
        QCOMPARE(rig.summaries(), entries);
        QStringList images;
        for (const QString& entry : entries) {
            // The prefix "image:" is six characters long; what follows is the file name.
            if (entry.startsWith(QLatin1String("image:")))
                images.append(entry.mid(6));
        }
        // Entries run newest first while the folder listing is sorted by name, so the expected
        // names are sorted too.
        images.sort();
        // An exact comparison: a leftover temporary file would fail it, as would any image stored
        // for a copy that must not be recorded.
        QCOMPARE(QDir(rig.paths.clipboardImages()).entryList(QDir::Files), images);
        for (const QString& name : images) {
            QVERIFY(!QImage(rig.imagePath(name)).isNull());
            QCOMPARE(modeOf(rig.imagePath(name)), 0600);
        }
    }

    void readsOnlyTheTypeItTakes_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("readable");
        QTest::newRow("files: only the list of files") << "files:/tmp/x/a.txt + text:a.txt + png"
                                                       << "text/uri-list";
        QTest::newRow("text: only the text") << "text:hello + png + type:text/html"
                                             << "text/plain";
        QTest::newRow("a password manager's copy: nothing at all") << "text:hunter2 + hint:secret"
                                                                   << "";
    }

    void readsOnlyTheTypeItTakes()
    {
        QFETCH(QString, copy);
        QFETCH(QString, readable);
        Rig rig;
        rig.history.start();
        QStringList asked;
        auto data = std::make_unique<WatchedMimeData>(&asked);
        describe(*data, copy);
        rig.clipboard.put(std::move(data));
        rig.scheduler.advance(0.6);
        // A prefix is compared because a type may carry a suffix such as a charset. An empty
        // prefix would match every type, so the second condition makes any request at all fail in
        // the password manager's case.
        for (const QString& type : std::as_const(asked))
            QVERIFY2(type.startsWith(readable) && !readable.isEmpty(), qPrintable(type));
        // The loop above also passes when nothing was asked, so this proves that the readable
        // copies were in fact read.
        QCOMPARE(rig.history.entries().size(), readable.isEmpty() ? 0 : 1);
    }

    void readsWithoutWaitingOnTheOwner()
    {
        Rig rig;
        rig.history.start();
        rig.clipboard.putText(QStringLiteral("slow"));
        rig.clipboard.answerAfter(1.5);
        rig.scheduler.advance(0.6);
        // The types are asked for at some moment within these 0.6 s, and their answer comes 1.5 s
        // after that.
        QCOMPARE(rig.clipboard.requests(), strings({"types"}));
        // Polls during the read ask nothing more; the answer to the types asks for the text.
        rig.scheduler.advance(1.5);
        // 2.1 s have passed, so the types have arrived. The text, asked for at that point, needs
        // another 1.5 s and cannot be there before 3.0 s.
        QCOMPARE(rig.clipboard.requests(), strings({"types", "text/plain"}));
        QVERIFY(rig.history.entries().isEmpty());
        rig.scheduler.advance(1.5);
        QCOMPARE(rig.summaries(), strings({"text:slow"}));
        QCOMPARE(rig.clipboard.requests(), strings({"types", "text/plain"}));
    }

    void anOwnerThatNeverAnswersIsNotAskedAgainUntilTheOwnerChanges()
    {
        Rig rig;
        rig.history.start();
        rig.copy(QStringLiteral("text:before"));
        rig.clipboard.putText(QStringLiteral("hung"));
        // Set after the text is put, since the delay belongs to the current copy: the later copy
        // "after" is answered at once again.
        rig.clipboard.answerAfter(1e9);
        rig.scheduler.advance(30);
        QCOMPARE(rig.summaries(), strings({"text:before"}));
        // The first two requests belong to "before". The single "types" at the end is all that the
        // hung owner was asked in 30 seconds.
        QCOMPARE(rig.clipboard.requests(), strings({"types", "text/plain", "types"}));

        rig.copy(QStringLiteral("text:after"));
        QCOMPARE(rig.summaries(), strings({"text:after", "text:before"}));
    }

    void whatEndsARead_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("a new copy: the read ends, the new copy is recorded")
            << "copy" << strings({"text:new"});
        QTest::newRow("clearing: the read brings nothing") << "clear" << QStringList{};
        QTest::newRow("stopping: the read brings nothing") << "stop" << QStringList{};
    }

    void whatEndsARead()
    {
        QFETCH(QString, during);
        QFETCH(QStringList, entries);
        Rig rig;
        rig.history.start();
        rig.clipboard.putText(QStringLiteral("slow"));
        rig.clipboard.answerAfter(1);
        rig.scheduler.advance(0.6);
        if (during == QLatin1String("copy"))
            rig.clipboard.putText(QStringLiteral("new"));
        else if (during == QLatin1String("clear"))
            rig.history.clear();
        else
            rig.history.stop();
        // The answers to the types and to the text would take two seconds together, so a read that
        // was not really ended would have delivered "slow" by now.
        rig.scheduler.advance(5);
        QCOMPARE(rig.summaries(), entries);
    }

    void aTextLargerThanTheLimitIsNotRecorded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("logged");
        const qint64 limit = ClipboardHistory::kTextLimit;
        QTest::newRow("the limit itself is recorded") << limit << 1 << 1 << 0;
        // The texts are plain ASCII, so their length in characters is also their size in bytes.
        QTest::newRow("one byte more is not, and the log says so once") << limit + 1 << 2 << 0 << 1;
    }

    void aTextLargerThanTheLimitIsNotRecorded()
    {
        QFETCH(qint64, size);
        QFETCH(int, copies);
        QFETCH(int, entries);
        QFETCH(int, logged);
        Rig rig;
        rig.history.start();
        // No time passes between these, so only the last text is there to be read. With two copies
        // that is the text of "b"; the loop below then puts it once more as a new copy. Two
        // oversized copies are thus met, but only one line may be logged.
        for (int i = 0; i < copies; ++i)
            rig.clipboard.putText(QString(size, QLatin1Char('a' + i)));
        rig.scheduler.advance(0.6);
        for (int i = 1; i < copies; ++i) {
            rig.clipboard.putText(QString(size, QLatin1Char('a' + i)));
            rig.scheduler.advance(0.6);
        }
        // The limit goes out with the request, so the clipboard side knows it before it hands over
        // any text.
        QCOMPARE(rig.clipboard.lastLimit(), ClipboardHistory::kTextLimit);
        QCOMPARE(rig.history.entries().size(), entries);
        QCOMPARE(rig.log.lines.size(), logged);
    }

    void readsACopyOnceItHasSettledAndWaitsForNothingAtRest()
    {
        Rig rig;
        rig.history.start();
        // A second start must change nothing; in particular it must not leave a timer behind.
        rig.history.start();
        // With nothing scheduled, time alone can never wake the history: the change of the
        // clipboard itself has to start the wait.
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        rig.clipboard.putText(QStringLiteral("a"));
        rig.scheduler.advance(ClipboardHistory::kSettleSeconds * 0.9);
        QVERIFY(rig.clipboard.requests().isEmpty());
        // 0.9 and 0.2 make 1.1 settling times, so the read must start between just before and just
        // after the full time.
        rig.scheduler.advance(ClipboardHistory::kSettleSeconds * 0.2);
        QCOMPARE(rig.summaries(), strings({"text:a"}));
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void recordsEveryCopyThatHoldsThePasteboard_data()
    {
        QTest::addColumn<QList<double>>("held");
        QTest::addColumn<double>("answerAfter");
        QTest::addColumn<QStringList>("entries");
        // The copies are "1", "2", … in order, each held for its time in seconds.
        QTest::newRow("copies held 60 and 70 ms each are all recorded, in order")
            << QList<double>{0.06, 0.07, 0.06, 0.065, 0.07} << 0.005
            << strings({"text:5", "text:4", "text:3", "text:2", "text:1"});
        // "1" and "3" are held for 10 and 5 ms, too short to settle; "2" and "4" stay for 60 ms
        // and are read.
        QTest::newRow("a copy replaced before it settled is not read")
            << QList<double>{0.01, 0.06, 0.005, 0.06} << 0.0 << strings({"text:4", "text:2"});
        QTest::newRow("a slow owner that answers while it holds the pasteboard is recorded")
            << QList<double>{0.2, 0.3} << 0.05 << strings({"text:2", "text:1"});
        // Two answers of 50 ms need 100 ms, but "1" is replaced after 60. In the case above the
        // same answers fit into 200 ms.
        QTest::newRow("a copy gone before its slow owner answered is not recorded")
            << QList<double>{0.06, 0.3} << 0.05 << strings({"text:2"});
    }

    void recordsEveryCopyThatHoldsThePasteboard()
    {
        QFETCH(QList<double>, held);
        QFETCH(double, answerAfter);
        QFETCH(QStringList, entries);
        Rig rig;
        rig.history.start();
        for (qsizetype i = 0; i < held.size(); ++i) {
            rig.clipboard.putText(QString::number(i + 1));
            rig.clipboard.answerAfter(answerAfter);
            rig.scheduler.advance(held[i]);
        }
        rig.scheduler.advance(1);
        QCOMPARE(rig.summaries(), entries);
    }

    void twoHundredCopiesSixtyToSeventyMillisecondsApartAreAllRecorded()
    {
        Rig rig;
        // Makes room for every copy, so that a missing entry means a lost copy and not a trimmed
        // one.
        rig.settings.setValue(Prefs::Key::clipboardLimit, 200);
        rig.history.start();
        QStringList expected;
        for (int i = 0; i < 200; ++i) {
            // The number in front keeps the titles different, as a title shows only the first 80
            // characters of the text.
            const QString text = QString::number(i) + QString(1024, QLatin1Char('x'));
            rig.clipboard.putText(text);
            rig.clipboard.answerAfter(0.004);
            // The remainders 0, 1 and 2 give steps of 60, 65 and 70 ms.
            rig.scheduler.advance(0.06 + 0.01 * (i % 3) / 2);
            expected.prepend(QStringLiteral("text:") + text.left(80));
        }
        rig.scheduler.advance(1);
        QCOMPARE(rig.summaries(), expected);
    }

    void whatIsThereWhenPollingStartsIsNeverRecorded()
    {
        Rig rig;
        rig.clipboard.putText(QStringLiteral("before the start"));
        // Starting takes what is on the clipboard as already seen, so only later changes are read.
        rig.history.start();
        rig.scheduler.advance(2);
        QVERIFY(rig.history.entries().isEmpty());

        rig.history.stop();
        QVERIFY(!rig.history.recording());
        rig.clipboard.putText(QStringLiteral("while stopped"));
        rig.scheduler.advance(2);
        // A restart must take note of the clipboard afresh. Going on from the change last seen
        // before the stop would record "while stopped".
        rig.history.start();
        rig.scheduler.advance(2);
        QVERIFY(rig.history.entries().isEmpty());

        rig.copy(QStringLiteral("text:after the restart"));
        QCOMPARE(rig.summaries(), strings({"text:after the restart"}));
    }

    void aCopyMadeWhileRecordingIsOffIsNeverPickedUp()
    {
        Rig rig;
        rig.history.start();
        // The history stays started here and only the setting is off. The change must still be
        // marked as seen, or turning the setting on would bring it in late.
        rig.settings.setValue(Prefs::Key::clipboardEnabled, false);
        rig.copy(QStringLiteral("text:while off"));
        rig.settings.setValue(Prefs::Key::clipboardEnabled, true);
        rig.scheduler.advance(2);
        QVERIFY(rig.history.entries().isEmpty());
        rig.copy(QStringLiteral("text:when on"));
        QCOMPARE(rig.summaries(), strings({"text:when on"}));
    }

    void keepsToTheLimitDeletingTrimmedImages_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("kept");
        QTest::newRow("30 keeps 30") << QVariant(30) << 30;
        QTest::newRow("6 keeps 6") << QVariant(6) << 6;
        // Values under 5 are raised to 5, while the 6 above is kept as it is.
        QTest::newRow("3 keeps 5") << QVariant(3) << 5;
        QTest::newRow("0 keeps 5") << QVariant(0) << 5;
        QTest::newRow("no setting at all keeps 5") << QVariant() << 5;
    }

    void keepsToTheLimitDeletingTrimmedImages()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, kept);
        Rig rig;
        // An invalid value stands for no setting: an empty default is registered, so that reading
        // the key gives nothing usable.
        if (setting.isValid())
            rig.settings.setValue(Prefs::Key::clipboardLimit, setting);
        else
            rig.settings.registerDefaults({{Prefs::Key::clipboardLimit, QVariant()}});
        rig.history.start();
        // Copied first and so the oldest entry, the one that has to go first. For a limit of 5 the
        // loop adds "copy 1" to "copy 4", which fills the list without trimming.
        rig.copy(QStringLiteral("png"));
        const QString image = rig.imagePath(QStringLiteral("Clip %1.png").arg(kNow));
        for (int i = 1; i < kept; ++i)
            rig.copy(QStringLiteral("text:copy %1").arg(i));
        QCOMPARE(rig.history.entries().size(), kept);
        QVERIFY(QFileInfo::exists(image));

        // Created after the list is full, so it counts the last copy alone. Adding an entry and
        // trimming another must be announced together, by one signal.
        QSignalSpy changes(&rig.history, &ClipboardHistory::entriesChanged);
        rig.copy(QStringLiteral("text:one too many"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(rig.history.entries().size(), kept);
        QCOMPARE(summary(rig.history.entries().first()), QStringLiteral("text:one too many"));
        QCOMPARE(summary(rig.history.entries().last()), QStringLiteral("text:copy 1"));
        // The file must go with its entry, or images nobody can reach would pile up in the folder.
        QVERIFY(!QFileInfo::exists(image));
    }

    void aLowerLimitTakesEffectAtTheNextCopy()
    {
        Rig rig;
        rig.history.start();
        for (int i = 0; i < 10; ++i)
            rig.copy(QStringLiteral("text:copy %1").arg(i));
        rig.settings.setValue(Prefs::Key::clipboardLimit, 6);
        rig.scheduler.advance(2);
        // Changing the setting removes nothing by itself. The next copy makes eleven entries and
        // cuts them down to six at once.
        QCOMPARE(rig.history.entries().size(), 10);
        rig.copy(QStringLiteral("text:next"));
        QCOMPARE(rig.history.entries().size(), 6);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("title");
        QString lines;
        for (int i = 0; i < 20; ++i)
            lines += QStringLiteral("line %1\n").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("a long text: its first 80 characters, line feeds as spaces")
            << (QStringLiteral("text:") + lines) << lines.left(80).replace(u'\n', u' ');
        // An e with a combining accent: two code points, one character as the user sees it.
        const QString accents = QString(81, u'x').replace(u'x', QStringLiteral("e\u0301"));
        // The text is 81 characters of two code units each. The expected 160 units are 80 whole
        // characters; counting units would stop after 40.
        QTest::newRow("characters are what the user sees, not code points")
            << (QStringLiteral("text:") + accents) << accents.left(160);
        QTest::newRow("one file: its name") << "files:/tmp/x/Report 2024.pdf"
                                            << "Report 2024.pdf";
        // The part after the last slash is empty here, so the name has to come from the part
        // before it.
        QTest::newRow("one folder whose address ends in a slash: its name") << "files:/tmp/x/Projects/"
                                                                            << "Projects";
        const QString grin = QStringLiteral("\U0001F600");
        // Each emoji takes two UTF-16 units but counts as one character, so 80 of the 90 remain.
        QTest::newRow("emoji count one each")
            << (QStringLiteral("text:") + grin.repeated(90)) << grin.repeated(80);
        QTest::newRow("two files: their count") << "files:/tmp/x/a,/tmp/x/b"
                                                << "2 files";
        QTest::newRow("an image: its size, not its cached file's name")
            << "png" << QStringLiteral("Image 8×6");
    }

    void titles()
    {
        QFETCH(QString, copy);
        QFETCH(QString, title);
        Rig rig;
        rig.history.start();
        rig.copy(copy);
        QCOMPARE(rig.history.entries().size(), 1);
        QCOMPARE(rig.history.entries().first().title(), title);
    }

    void copyingBackIsNotRecordedAgain_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("type");
        QTest::newRow("a text") << "text:older"
                                << "text/plain";
        QTest::newRow("files") << "files:/tmp/x/a.txt,/tmp/x/b.txt"
                               << "text/uri-list";
        // The picture came in as image/png bytes but goes back as an image object, under Qt's own
        // type.
        QTest::newRow("an image") << "png"
                                  << "application/x-qt-image";
    }

    void copyingBackIsNotRecordedAgain()
    {
        QFETCH(QString, copy);
        QFETCH(QString, type);
        Rig rig;
        rig.history.start();
        rig.copy(copy);
        rig.copy(QStringLiteral("text:newer"));
        const QStringList before = rig.summaries();
        // A copy of the entry, not a reference, so it stays valid whatever happens to the list.
        const ClipEntry older = rig.history.entries().last();

        rig.history.copyBack(older);
        QVERIFY(rig.clipboard.current().formats().contains(type));
        // The history has to note the change it makes itself. Otherwise it would take its own
        // write for a new copy and put the older entry on top again.
        QCOMPARE(rig.history.lastChangeCount(), rig.clipboard.changeCount());
        rig.scheduler.advance(2);
        QCOMPARE(rig.summaries(), before);

        // Reads the clipboard as another program would, to see that the content and not just the
        // type came back.
        std::unique_ptr<PasteboardContents> contents = rig.clipboard.contents();
        if (older.content.kind == ClipEntry::Content::Kind::Text)
            QCOMPARE(contents->string(), std::optional<QString>(older.content.text));
        else if (older.content.kind == ClipEntry::Content::Kind::Files)
            QCOMPARE(contents->fileUrls(), older.content.urls);
        else
            QCOMPARE(contents->image().convertToFormat(QImage::Format_RGB32), picture(Qt::red));

        // Copies by other programs are recorded as before.
        rig.copy(QStringLiteral("text:newest"));
        QCOMPARE(rig.history.entries().size(), before.size() + 1);
    }

    void copyingBackAnImageWhoseFileIsGoneLeavesThePasteboardEmpty()
    {
        Rig rig;
        rig.history.start();
        rig.copy(QStringLiteral("png"));
        const ClipEntry entry = rig.history.entries().first();
        // Removes the file behind the history's back; the entry still points to it.
        QVERIFY(QFile::remove(entry.content.urls.first().toLocalFile()));
        rig.history.copyBack(entry);
        // The clipboard is emptied rather than left with the earlier content, so a paste gives
        // nothing instead of something the user did not pick.
        QVERIFY(rig.clipboard.current().formats().isEmpty());
        rig.scheduler.advance(2);
        // The entry stays in the list, and the emptied clipboard adds none.
        QCOMPARE(rig.history.entries().size(), 1);
    }

    void clearingDeletesOnlyItsImages()
    {
        Rig rig;
        rig.history.start();
        // A file in the same folder that no entry refers to. Clearing must go by its entries and
        // not empty the folder.
        QFile other(rig.imagePath(QStringLiteral("not ours.png")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        rig.copy(QStringLiteral("png"));
        rig.copy(QStringLiteral("text:a"));
        rig.copy(QStringLiteral("image"));
        QSignalSpy changes(&rig.history, &ClipboardHistory::entriesChanged);

        rig.history.clear();
        QCOMPARE(changes.count(), 1);
        QVERIFY(rig.history.entries().isEmpty());
        QCOMPARE(QDir(rig.paths.clipboardImages()).entryList(QDir::Files), strings({"not ours.png"}));
        // What is on the pasteboard now was seen already.
        rig.scheduler.advance(2);
        QVERIFY(rig.history.entries().isEmpty());
        // Clearing an empty list changes nothing, so no further signal may follow.
        rig.history.clear();
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestClipboardHistory)
#include "tst_clipboardhistory.moc"
