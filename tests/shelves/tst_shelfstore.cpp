/*
 * Checks that ShelfStore writes shelves to a JSON file and restores them, and that Bookmark finds
 * a file again after a rename. Each test gets a fresh folder and a Fixture with its own store and
 * log. The usual path is to save, change something on disk, load, and compare a one-line-per-shelf
 * description with the expected text. Other tests write the file by hand to see what load()
 * accepts, or make save() fail and compare the folder before and after.
 */
#include "app/apppaths.h"
#include "fakes.h"
#include "shelfitems.h"
#include "shelves/bookmark.h"
#include "shelves/shelfstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <limits>

namespace {

// A failed save must log this followed by a reason. The reason comes from the system or the JSON
// step and is not compared.
const QString kLogPrefix = QStringLiteral("Lumbrel: could not save shelves: ");

// JSON written with single quotes for legibility.
QByteArray json(const char* text)
{
    // Replaces each single quote, so the test texts cannot contain an apostrophe.
    return QByteArray(text).replace('\'', '"');
}

// Makes the parent folders as well, which QFile does not do, and reports a failed open or a short
// write as false.
bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A missing file and an empty one both read as empty, so callers compare with contents that are
// not empty.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mask drops the file type and keeps the permission bits. The result is -1 when stat() fails,
// which no expected mode equals.
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Restored shelves, one line each: "(x,y) text:… link:… file:/path".
QString describe(const QList<SavedShelfState>& shelves)
{
    // A list without shelves gives an empty string, which is what the tests expect for a file that
    // restores nothing.
    QStringList lines;
    for (const SavedShelfState& shelf : shelves) {
        QString line = QStringLiteral("(%1,%2)").arg(shelf.origin.x()).arg(shelf.origin.y());
        for (const ShelfItem& item : shelf.items)
            line += u' ' + describe(item);
        lines.append(line);
    }
    return lines.join(u'\n');
}

// Every entry under `root` with the bytes of each file: equal snapshots mean nothing was touched.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden entries are included, so a temporary file left by a failed save shows up as a
    // difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        entries.append(it.fileInfo().isDir() ? name + QStringLiteral("/")
                                             : name + QStringLiteral(" = ") + QString::fromUtf8(read(path).toHex()));
    }
    // The iterator promises no order, so two listings of the same tree are comparable only once
    // sorted. Folders end in a slash and files carry their bytes in hex. Modes and times are not
    // recorded.
    entries.sort();
    return entries;
}

// A store on its own support folder, with the log it writes to.
struct Fixture
{
    explicit Fixture(const QString& support) : paths(support) {}

    RecordingLog log;
    AppPaths paths;
    ShelfStore store{paths, log};
};

// What happens to the saved file between save() and load().
enum class Change { None, Rename, Delete, MoveToHomeTrash, MoveAwayAndRecreate, ReplaceWithFolder };
// The reasons for which save() is made to fail.
enum class Failure { SupportUnderAFile, FolderInPlace, FileSizeLimit, SmallSaveOverFileSizeLimit, NonFiniteOrigin };

} // namespace

// The macro has to stand at global scope, after the unnamed namespace is closed. It lets the data
// tables carry the enums.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Failure)

class TestShelfStore : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run because XDG_DATA_HOME points at it, while m_root is replaced for
    // each test and data row.
    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<Fixture> m_fixture;

    // The desktop's trash specification puts the home trash in this folder under XDG_DATA_HOME.
    QString homeTrash() const { return m_data.filePath(QStringLiteral("Trash")); }
    QString under(const QString& relative) const { return m_root->filePath(relative); }
    ShelfStore& store() { return m_fixture->store; }
    const QStringList& logLines() const { return m_fixture->log.lines; }
    QString shelvesFile() const { return m_fixture->paths.shelvesFile(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // The home trash lives in the data folder; point it at a folder of our own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        // Makes sure that Qt follows the variable set above. Otherwise the trash rows would look
        // at the user's real data folder.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), m_data.path());
    }

    // QtTest calls this before each data row, but after the row's _data() function has run. Paths
    // under m_root are therefore not known while a table is being built.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_fixture = std::make_unique<Fixture>(under(QStringLiteral("support")));
        // The trash folder is shared by the whole run, so what one row put there must not be seen
        // by the next.
        QDir(homeTrash()).removeRecursively();
    }

    void roundTripKeepsKindsOrderAndPositions()
    {
        const QString file = under(QStringLiteral("files/report.pdf"));
        QVERIFY(write(file, "pdf"));
        const QList<SavedShelfState> saved{
            {{fileItem(file), textItem(QStringLiteral("a note")), linkItem(QStringLiteral("https://example.com/a?b=c"))},
             QPointF(100.5, -20)},
            {{}, QPointF(1, 1)},
            {{linkItem(QStringLiteral("https://example.org/")),
              textItem(QStringLiteral("\"quoted\" back\\slash/ line\nbreak\ttab\r\b\f\x01\x1f del\x7f \u00fcber \u4e2d \U0001F642"))},
             QPointF(700, 120)},
        };
        store().save(saved);
        QVERIFY(logLines().isEmpty());

        const QByteArray bytes = read(shelvesFile());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Pins the exact bytes: the file is Qt's compact form, without spaces and with the keys of
        // each object in sorted order.
        QCOMPARE(bytes, document.toJson(QJsonDocument::Compact));

        const QJsonArray shelves = document.array();
        QCOMPARE(shelves.size(), 2);
        const QJsonObject first = shelves.at(0).toObject();
        QCOMPARE(first.keys(), (QStringList{QStringLiteral("items"), QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(first.value(QLatin1String("x")).toDouble(), 100.5);
        QCOMPARE(first.value(QLatin1String("y")).toDouble(), -20.0);
        const QJsonArray items = first.value(QLatin1String("items")).toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).toObject().keys(), (QStringList{QStringLiteral("bookmark"), QStringLiteral("path")}));
        QCOMPARE(items.at(0).toObject().value(QLatin1String("path")).toString(), file);
        // Strict decoding, so stray characters count as an error instead of being skipped. The
        // decoded bytes are only required to be there, as they depend on the file system.
        const auto bookmark = QByteArray::fromBase64Encoding(
            items.at(0).toObject().value(QLatin1String("bookmark")).toString().toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(bookmark && !bookmark.decoded.isEmpty());
        QCOMPARE(items.at(1).toObject(), (QJsonObject{{QStringLiteral("text"), QStringLiteral("a note")}}));
        QCOMPARE(items.at(2).toObject(), (QJsonObject{{QStringLiteral("link"), QStringLiteral("https://example.com/a?b=c")}}));

        const QList<SavedShelfState> loaded = store().load();
        QCOMPARE(loaded.size(), 2);
        const QList<SavedShelfState> kept{saved.at(0), saved.at(2)};
        QSet<QUuid> ids;
        for (qsizetype s = 0; s < kept.size(); ++s) {
            QCOMPARE(loaded.at(s).origin, kept.at(s).origin);
            QCOMPARE(loaded.at(s).items.size(), kept.at(s).items.size());
            for (qsizetype i = 0; i < kept.at(s).items.size(); ++i) {
                QCOMPARE(loaded.at(s).items.at(i).content, kept.at(s).items.at(i).content);
                // Ids are not stored, so loading gives each item a new one. The three and two
                // items of the kept shelves must make five different ids.
                QVERIFY(loaded.at(s).items.at(i).id != kept.at(s).items.at(i).id);
                ids.insert(loaded.at(s).items.at(i).id);
            }
        }
        QCOMPARE(ids.size(), 5);
        QVERIFY(logLines().isEmpty());
    }

    void followsFilesBetweenRuns_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("expected");

        // A trash on another volume carries the user's id in its name, so the path is built for
        // whoever runs the test.
        const QString volumeTrash = QStringLiteral("volume/.Trash-%1/files").arg(::getuid());
        QTest::newRow("an untouched file comes back") << "files" << Change::None << "a.txt";
        QTest::newRow("a file renamed in its folder comes back under the new name")
            << "files" << Change::Rename << "b.txt";
        QTest::newRow("a deleted file is dropped, and its shelf with it") << "files" << Change::Delete << "";
        QTest::newRow("a file moved to the trash is dropped, and its shelf with it")
            << "files" << Change::MoveToHomeTrash << "";
        QTest::newRow("a file moved away is replaced by what is now at its path")
            << "files" << Change::MoveAwayAndRecreate << "a.txt";
        QTest::newRow("a folder now at its path counts as the file") << "files" << Change::ReplaceWithFolder << "a.txt";
        QTest::newRow("a rename inside the home trash is not followed") << "<trash>/files" << Change::Rename << "";
        QTest::newRow("a rename inside a volume's own trash is not followed") << volumeTrash << Change::Rename << "";
        QTest::newRow("a rename inside a volume's shared trash is not followed")
            << "volume/.Trash/0/files" << Change::Rename << "";
        // Being in the trash rules out following a rename, not the path itself: the file still
        // stands where it was saved, so it comes back.
        QTest::newRow("a file saved from the trash and still there comes back by its path")
            << "<trash>/files" << Change::None << "a.txt";
    }

    void followsFilesBetweenRuns()
    {
        QFETCH(QString, folder);
        QFETCH(Change, change);
        QFETCH(QString, expected);

        // Rows that start with the marker lie under the home trash, and mid(7) cuts off its seven
        // characters. The others lie under the folder of this test.
        const QString dir = folder.startsWith(QLatin1String("<trash>"))
                                ? homeTrash() + folder.mid(7)
                                : under(folder);
        const QString original = dir + QStringLiteral("/a.txt");
        QVERIFY(write(original, "contents"));
        // The second shelf does not depend on the file. It must come back in each row, which shows
        // that dropping the first shelf does not lose the rest.
        store().save({{{fileItem(original)}, QPointF(10, 20)}, {{textItem(QStringLiteral("other"))}, QPointF(30, 40)}});

        switch (change) {
        case Change::None:
            break;
        case Change::Rename:
            QVERIFY(QFile::rename(original, dir + QStringLiteral("/b.txt")));
            break;
        case Change::Delete:
            QVERIFY(QFile::remove(original));
            break;
        case Change::MoveToHomeTrash:
            QVERIFY(QDir().mkpath(homeTrash() + QStringLiteral("/files")));
            QVERIFY(QFile::rename(original, homeTrash() + QStringLiteral("/files/a.txt")));
            break;
        // The moved file still exists in another folder, but the bookmark searches only the folder
        // it was made in. The new file at the old path is a different one, so it is the saved path
        // that brings it back.
        case Change::MoveAwayAndRecreate:
            QVERIFY(QDir().mkpath(under(QStringLiteral("elsewhere"))));
            QVERIFY(QFile::rename(original, under(QStringLiteral("elsewhere/a.txt"))));
            QVERIFY(write(original, "new"));
            break;
        case Change::ReplaceWithFolder:
            QVERIFY(QFile::remove(original));
            QVERIFY(QDir().mkpath(original));
            break;
        }

        const QString other = QStringLiteral("(30,40) text:other");
        // An empty expectation means that the file was the shelf's only item, so the shelf goes
        // with it and just the other one is left.
        const QString want = expected.isEmpty()
                                 ? other
                                 : QStringLiteral("(10,20) file:") + dir + u'/' + expected + u'\n' + other;
        QCOMPARE(describe(store().load()), want);
    }

    void readsRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        // %FILE% becomes an existing file in this and the next rows, so the path would load if it
        // were chosen. Together they fix the order: text, then link, then path.
        QTest::newRow("text wins over path")
            << json("[{'x':1,'y':2,'items':[{'text':'note','path':'%FILE%'}]}]") << "(1,2) text:note";
        QTest::newRow("text wins over link")
            << json("[{'x':1,'y':2,'items':[{'link':'https://example.com/','text':'note'}]}]")
            << "(1,2) text:note";
        QTest::newRow("link wins over path")
            << json("[{'x':1,'y':2,'items':[{'path':'%FILE%','link':'https://example.com/'}]}]")
            << "(1,2) link:https://example.com/";
        QTest::newRow("an item record without keys is dropped alone")
            << json("[{'x':1,'y':2,'items':[{'text':'a'},{},{'link':'https://example.com/'}]}]")
            << "(1,2) text:a link:https://example.com/";
        QTest::newRow("null is read as absent")
            << json("[{'x':1,'y':2,'items':[{'text':null,'link':null,'bookmark':null,'path':'%FILE%'}]}]")
            << "(1,2) file:%FILE%";
        // This is valid Base64 that is not a usable bookmark, so the path is used. Text that is
        // not Base64 at all makes the whole file count as damaged instead.
        QTest::newRow("a bookmark of another format falls back to the path")
            << json("[{'x':1,'y':2,'items':[{'bookmark':'Ym9vazAAAAAAAAAAAAAAAA==','path':'%FILE%'}]}]")
            << "(1,2) file:%FILE%";
        QTest::newRow("a missing file is dropped, and its shelf with it")
            << json("[{'x':1,'y':2,'items':[{'path':'%GONE%'}]},{'x':3,'y':4,'items':[{'text':'b'}]}]")
            << "(3,4) text:b";
        // The current folder exists wherever the test runs, so being relative is the only reason
        // to drop it.
        QTest::newRow("a relative path is not looked up")
            << json("[{'x':1,'y':2,'items':[{'path':'.'}]}]") << "";
        QTest::newRow("a shelf record without items is dropped")
            << json("[{'x':1,'y':2,'items':[]},{'x':3,'y':4,'items':[{'text':'b'}]}]") << "(3,4) text:b";
        QTest::newRow("unknown keys are ignored")
            << json("[{'x':1,'y':2,'colour':'red','items':[{'text':'a','pinned':true}]}]") << "(1,2) text:a";
        // Written with real double quotes, as it has escapes of its own. 2e2 must be read as 200.
        QTest::newRow("any standard JSON: spacing, key order, escaped slashes, integers")
            << QByteArray("[ {\"items\" : [ {\"link\" : \"https:\\/\\/example.com\\/\"} ],\n \"y\" : 2e2, \"x\" : -7 } ]")
            << "(-7,200) link:https://example.com/";
        QTest::newRow("an empty array restores nothing") << QByteArray("[]") << "";
    }

    void readsRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);

        const QString file = under(QStringLiteral("files/present.txt"));
        QVERIFY(write(file, "here"));
        const QString gone = under(QStringLiteral("files/gone.txt"));
        // The placeholders are filled in here because init() makes a new folder for each row,
        // after the table was built. The JSON takes the encoded bytes of the path and the expected
        // text takes the string.
        json.replace("%FILE%", QFile::encodeName(file)).replace("%GONE%", QFile::encodeName(gone));
        expected.replace(QStringLiteral("%FILE%"), file);

        QVERIFY(write(shelvesFile(), json));
        QCOMPARE(describe(store().load()), expected);
        // Dropping a record is normal and must not write to the log.
        QVERIFY(logLines().isEmpty());
    }

    void damagedFileRestoresNothingAndIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("contents");

        const QByteArray valid = json("[{'x':1,'y':2,'items':[{'text':'a'}]},{'x':3,'y':4,'items':[{'text':'b'}]}]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("shelves, please");
        QTest::newRow("binary zeros") << QByteArray(64, '\0');
        // Cuts off the closing brackets of the second shelf. The first shelf is still complete,
        // yet it must not be restored, because a damaged file is refused as a whole.
        QTest::newRow("truncated") << valid.left(valid.size() - 3);
        QTest::newRow("an object instead of an array") << json("{'x':1,'y':2,'items':[{'text':'a'}]}");
        QTest::newRow("a shelf record that is not an object") << json("[[1,2]]");
        // The first shelf is sound and would load alone. One record of the wrong shape is enough
        // to refuse both, unlike an item without known keys, which is dropped by itself.
        QTest::newRow("one shelf record lacks y")
            << json("[{'x':1,'y':2,'items':[{'text':'a'}]},{'x':3,'items':[{'text':'b'}]}]");
        QTest::newRow("a shelf record lacks x") << json("[{'y':2,'items':[{'text':'a'}]}]");
        QTest::newRow("a shelf record lacks items") << json("[{'x':1,'y':2}]");
        QTest::newRow("y is null") << json("[{'x':1,'y':null,'items':[{'text':'a'}]}]");
        QTest::newRow("x is a string") << json("[{'x':'1','y':2,'items':[{'text':'a'}]}]");
        QTest::newRow("items is an object") << json("[{'x':1,'y':2,'items':{'text':'a'}}]");
        QTest::newRow("an item record that is not an object") << json("[{'x':1,'y':2,'items':['a']}]");
        QTest::newRow("text is a number") << json("[{'x':1,'y':2,'items':[{'text':1}]}]");
        QTest::newRow("path is an array") << json("[{'x':1,'y':2,'items':[{'text':'a'},{'path':['/']}]}]");
        // The path exists, so falling back to it would restore a shelf. The row shows that this
        // error does not lead to the fallback.
        QTest::newRow("bookmark is not Base64")
            << json("[{'x':1,'y':2,'items':[{'bookmark':'not base64!','path':'/'}]}]");
        // Empty is an error here, while null counts as absent.
        QTest::newRow("link is empty") << json("[{'x':1,'y':2,'items':[{'link':''}]}]");
    }

    void damagedFileRestoresNothingAndIsReplaced()
    {
        QFETCH(QByteArray, contents);

        QVERIFY(write(shelvesFile(), contents));
        QCOMPARE(describe(store().load()), QString());

        // A refused file must not block the next save, and neither the refusal nor the replacement
        // writes to the log.
        store().save({{{textItem(QStringLiteral("fresh"))}, QPointF(5, 6)}});
        QCOMPARE(describe(store().load()), QStringLiteral("(5,6) text:fresh"));
        QVERIFY(logLines().isEmpty());
    }

    void hugeFileRestoresNothingAndIsReplaced()
    {
        // Valid JSON, so only the size can be the reason it is refused.
        const QByteArray head = json("[{'x':1,'y':2,'items':[{'text':'a'}]}");
        // Needs the support folder to be there already, since QFile creates no parent folders.
        QFile file(shelvesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(head) == head.size());
        const QByteArray spaces(1024 * 1024, ' ');
        // Adds 64 MiB of spaces before the closing bracket. JSON allows them there, so the parser
        // would have no objection.
        for (int i = 0; i < 64; ++i)
            QVERIFY(file.write(spaces) == spaces.size());
        QVERIFY(file.write("]") == 1);
        file.close();

        QCOMPARE(describe(store().load()), QString());
        store().save({{{textItem(QStringLiteral("fresh"))}, QPointF(5, 6)}});
        QVERIFY(QFileInfo(shelvesFile()).size() < 1024);
        QCOMPARE(describe(store().load()), QStringLiteral("(5,6) text:fresh"));
    }

    void whatIsNotARegularFileRestoresNothing_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a folder") << false;
        QTest::newRow("a named pipe nobody writes to") << true;
    }

    void whatIsNotARegularFileRestoresNothing()
    {
        QFETCH(bool, fifo);
        const QString path = shelvesFile();
        // Opening a pipe for reading normally waits for a writer, so a store that opened it that
        // way would hang here instead of failing.
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(path));
        QCOMPARE(describe(store().load()), QString());
    }

    void permissionsAreOwnerOnlyAfterEverySave()
    {
        const QString path = shelvesFile();
        // Even a process that lets everyone read its files writes this one owner-only.
        const mode_t savedMask = ::umask(0);
        store().save({{{textItem(QStringLiteral("a"))}, QPointF()}});
        // With the mask at 0 a plain new file would get 0666, so 0600 has to come from the store.
        QCOMPARE(modeOf(path), 0600);

        // Qt keeps permissions in hex digits for owner, user, group and others, where 4 is read
        // and 2 is write. 0x6666 is therefore mode 0666, and 0x6644 below is 0644.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
        QCOMPARE(modeOf(path), 0666);
        store().save({{{textItem(QStringLiteral("b"))}, QPointF()}});
        QCOMPARE(modeOf(path), 0600);

        // Now the file is one the store did not create, and the list to save is empty. Both must
        // still end in mode 0600.
        QVERIFY(QFile::remove(path));
        QVERIFY(write(path, "[]"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6644)));
        store().save({});
        QCOMPARE(modeOf(path), 0600);
        ::umask(savedMask);
        QVERIFY(logLines().isEmpty());
    }

    void emptyListWritesAnEmptyArray_data()
    {
        QTest::addColumn<int>("emptyShelves");
        QTest::newRow("no shelves") << 0;
        QTest::newRow("only empty shelves") << 2;
    }

    void emptyListWritesAnEmptyArray()
    {
        QFETCH(int, emptyShelves);
        const QList<SavedShelfState> shelves(emptyShelves, SavedShelfState{{}, QPointF(1, 2)});
        // Puts real contents in place first, so the empty array has to replace them.
        store().save({{{textItem(QStringLiteral("before"))}, QPointF()}});
        store().save(shelves);
        // The file stays and holds an empty array. Shelves without items leave no record, so two
        // of them give the same bytes as none.
        QCOMPARE(read(shelvesFile()), QByteArray("[]"));
        QCOMPARE(modeOf(shelvesFile()), 0600);
        QCOMPARE(store().load().size(), 0);
        QVERIFY(logLines().isEmpty());
    }

    void failedSaveLogsOneLineAndKeepsWhatWasThere_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("the support folder cannot be created under a file") << Failure::SupportUnderAFile;
        QTest::newRow("a folder stands where the file goes") << Failure::FolderInPlace;
        QTest::newRow("the write runs out of room half way") << Failure::FileSizeLimit;
        QTest::newRow("a save of a few bytes finds no room at all") << Failure::SmallSaveOverFileSizeLimit;
        QTest::newRow("a position JSON cannot hold") << Failure::NonFiniteOrigin;
    }

    void failedSaveLogsOneLineAndKeepsWhatWasThere()
    {
        QFETCH(Failure, failure);

        const QList<SavedShelfState> previous{{{textItem(QStringLiteral("previous"))}, QPointF(1, 2)}};
        const bool sizeLimit = failure == Failure::FileSizeLimit || failure == Failure::SmallSaveOverFileSizeLimit;
        // A small save stays in a write buffer until the file is closed, where a full disk shows last.
        const qsizetype textSize = failure == Failure::SmallSaveOverFileSizeLimit ? 4 : 64 * 1024;
        QList<SavedShelfState> next{{{textItem(QString(textSize, u'x'))}, QPointF(3, 4)}};
        switch (failure) {
        case Failure::SupportUnderAFile:
            QVERIFY(write(under(QStringLiteral("blocker")), "not a folder"));
            // The new fixture also brings an empty log, so the count of one line below belongs to
            // this save alone. No folder can be made under a regular file.
            m_fixture = std::make_unique<Fixture>(under(QStringLiteral("blocker/support")));
            break;
        case Failure::FolderInPlace:
            // Writing a file inside makes the path of the shelves file a folder that is not empty,
            // which a file cannot replace.
            QVERIFY(write(shelvesFile() + QStringLiteral("/inside"), "kept"));
            break;
        case Failure::FileSizeLimit:
        case Failure::SmallSaveOverFileSizeLimit:
        case Failure::NonFiniteOrigin:
            store().save(previous);
            break;
        }
        // The shelf before this one is sound. A position that is not a number must fail the whole
        // save, not just leave out its own shelf.
        if (failure == Failure::NonFiniteOrigin)
            next.append({{textItem(QStringLiteral("lost"))}, QPointF(std::numeric_limits<double>::quiet_NaN(), 0)});
        // Taken after the setup and before the failing save, so a difference can only come from
        // that save.
        const QStringList before = snapshot(m_root->path());

        if (sizeLimit) {
            // A file-size limit binds root too; without the signal ignored it would end the test.
            rlimit old{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
            // Copies the old limits and lowers just the soft one. The hard limit stays, which is
            // what allows the process to raise the soft one again.
            rlimit small = old;
            small.rlim_cur = failure == Failure::FileSizeLimit ? 4096 : 8;
            // Must come before the limit takes effect. With the signal ignored, a write past the
            // limit returns an error, as a full disk would, and the store can report it.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            store().save(next);
            ::setrlimit(RLIMIT_FSIZE, &old);
            // Both settings belong to the whole process, so they are put back before the checks
            // and before other tests write files.
            std::signal(SIGXFSZ, oldHandler);
        } else {
            store().save(next);
        }

        QCOMPARE(logLines().size(), 1);
        QVERIFY2(logLines().first().startsWith(kLogPrefix), qPrintable(logLines().first()));
        // A line with the prefix alone would not say what went wrong.
        QVERIFY2(logLines().first().size() > kLogPrefix.size(), qPrintable(logLines().first()));
        // Neither the old file nor its surroundings may change, which also rules out a temporary
        // file left behind.
        QCOMPARE(snapshot(m_root->path()), before);
        // Only these cases had a readable file from an earlier save. In the other two there is
        // nothing to load.
        if (sizeLimit || failure == Failure::NonFiniteOrigin)
            QCOMPARE(describe(store().load()), QStringLiteral("(1,2) text:previous"));
    }

    void bookmarkFollowsARenameInItsFolder()
    {
        const QString a = under(QStringLiteral("files/a.txt"));
        QVERIFY(write(a, "a"));
        // A second file in the folder, so that the search has to pick the right one. After the
        // removal below it is still there and must not be taken for the lost file.
        QVERIFY(write(under(QStringLiteral("files/other.txt")), "other"));
        const std::optional<QByteArray> data = Bookmark::create(a);
        QVERIFY(data);
        QCOMPARE(Bookmark::resolve(*data), std::optional<QString>(a));
        QVERIFY(QFile::rename(a, under(QStringLiteral("files/b.txt"))));
        QCOMPARE(Bookmark::resolve(*data), std::optional<QString>(under(QStringLiteral("files/b.txt"))));
        QVERIFY(QFile::remove(under(QStringLiteral("files/b.txt"))));
        QCOMPARE(Bookmark::resolve(*data), std::nullopt);
    }

    // createAll() must give the same bytes as create() called for each path, with one result per
    // path in the same order and an empty one where create() gives none.
    void bookmarksMadeTogetherMatchBookmarksMadeAlone()
    {
        const QString folder = under(QStringLiteral("many"));
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            paths.append(folder + QStringLiteral("/file %1.txt").arg(i));
            QVERIFY(write(paths.last(), "x"));
        }
        QVERIFY(QFile::link(paths.first(), folder + QStringLiteral("/link")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        QVERIFY(write(under(QStringLiteral("elsewhere/alone.txt")), "x"));
        // These follow the 12 files, at index 12 and up: a duplicate, a symbolic link, a folder, a
        // missing file, two spellings of the folder itself, a file in another folder, a relative
        // path, an empty one and the root.
        paths << paths.at(3) << folder + QStringLiteral("/link") << folder + QStringLiteral("/sub")
              << folder + QStringLiteral("/missing") << folder + QStringLiteral("/.") << folder + QStringLiteral("/")
              << under(QStringLiteral("elsewhere/alone.txt")) << QStringLiteral("many/file 1.txt") << QString()
              << QStringLiteral("/");

        const QList<std::optional<QByteArray>> together = Bookmark::createAll(paths);
        QCOMPARE(together.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i)
            QVERIFY2(together.at(i) == Bookmark::create(paths.at(i)), qPrintable(paths.at(i)));
        QVERIFY(together.at(13));
        // Index 13 is the symbolic link. The bookmark stands for the link itself, not for the file
        // it points to.
        QCOMPARE(Bookmark::resolve(*together.at(13)), std::optional<QString>(folder + QStringLiteral("/link")));
    }

    void bookmarkOfNothingIsNotCreated_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("files/a.txt");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/for/sure/a.txt");
    }

    void bookmarkOfNothingIsNotCreated()
    {
        QFETCH(QString, path);
        QCOMPARE(Bookmark::create(path), std::nullopt);
    }

    void damagedBookmarkNeverResolves_data()
    {
        QTest::addColumn<QByteArray>("data");

        // Placed in the data folder because init() replaces m_root before each row, which would
        // remove the file. Without it the damaged bookmarks would fail for lack of a target and
        // not for their damage.
        const QString file = QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/bookmarked.txt");
        QVERIFY(write(file, "x"));
        const QByteArray real = Bookmark::create(file).value_or(QByteArray());
        QVERIFY(!real.isEmpty());
        // The path is the last part of a bookmark, so cutting its encoded length off the end
        // leaves what comes before it.
        const QByteArray header = real.left(real.size() - QFile::encodeName(file).size());

        QByteArray otherInode = real;
        // Changes the last byte before the path. The path still names an existing file, so
        // resolving must compare the inode and not trust the path.
        otherInode[header.size() - 1] = char(otherInode[header.size() - 1] ^ 0x5a);
        QByteArray noise;
        // A fixed sequence, so a failure can be repeated: 7, 138, 13 and so on. As 131 is odd, it
        // goes through all 256 byte values before it repeats.
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 131 + 7) % 256));

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("L");
        QTest::newRow("a header without a path") << header;
        QTest::newRow("noise") << noise;
        QTest::newRow("a relative path") << header + "bookmarked.txt";
        // The part before the NUL is the path of a real file. Code that stopped reading at the NUL
        // would find it.
        QTest::newRow("a path with a NUL in it") << header + QFile::encodeName(file) + QByteArray(1, '\0') + "x";
        QTest::newRow("an inode nothing in the folder has") << otherInode;
        // The parent named here is a regular file, so there is no folder to search.
        QTest::newRow("a folder that is a file") << header + QFile::encodeName(file) + "/inner";
    }

    void damagedBookmarkNeverResolves()
    {
        QFETCH(QByteArray, data);
        QCOMPARE(Bookmark::resolve(data), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestShelfStore)
#include "tst_shelfstore.moc"
