/*
 * Exercises the shelf store and its bookmarks on real files in temporary folders. A typical test
 * saves shelves or writes the JSON file by hand, changes something on disk, loads again and
 * compares the result as text, together with the lines logged. init gives each test and data row a
 * new root folder and a new Fixture, which ties store, paths and log together; some tests replace
 * that Fixture to set a small size limit or an impossible folder. The home trash is shared by the
 * whole run, so init empties it.
 */
#include "core/base/apppaths.h"
#include "core/shelves/bookmark.h"
#include "core/shelves/shelfstore.h"
#include "fakes.h"
#include "shelfitems.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <limits>

namespace {

// Failed saves are recognised by this start of the log line; damage found while loading is logged
// with other words.
const QString kLogPrefix = QStringLiteral("Lumbrel: could not save shelves: ");

// JSON written with single quotes for legibility.
QByteArray json(const char* text)
{
    return QByteArray(text).replace('\'', '"');
}

// Creates the parent folders too, so a test can put down the shelves file before the store has
// ever made its support folder. An existing file is truncated. Callers check the result, since a
// test on a file that was not written would prove nothing.
bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so
// tests that care about the difference check for the file in another way.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits with the set-id and sticky bits, to be compared with octal values such as 0600.
// A link is followed to its target, and -1 means that nothing could be examined there.
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Restored shelves, one line each: "(x,y) text:… link:… file:/path", then "damaged" when the file was.
QString describe(const LoadedShelves& loaded)
{
    // No shelves and no damage give an empty string, which is how tests state that nothing was
    // restored. Damage with nothing rescued gives "damaged" alone.
    QStringList lines;
    for (const SavedShelfState& shelf : loaded.shelves) {
        QString line = QStringLiteral("(%1,%2)").arg(shelf.origin.x()).arg(shelf.origin.y());
        for (const ShelfItem& item : shelf.items)
            line += u' ' + describe(item);
        lines.append(line);
    }
    if (loaded.damaged)
        lines.append(QStringLiteral("damaged"));
    return lines.join(u'\n');
}

// Every entry under `root` with the bytes of each file: equal snapshots mean nothing was touched.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden and system entries are listed too, so a temporary file left behind by a failed save
    // would show up as a difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        // Folders are marked by a slash, and contents are written in hex so that bytes of any kind
        // compare as text.
        entries.append(it.fileInfo().isDir()
                           ? name + QStringLiteral("/")
                           : name + QStringLiteral(" = ") + QString::fromUtf8(read(path).toHex()));
    }
    // The iterator promises no order, so two snapshots of the same tree are comparable only once
    // sorted.
    entries.sort();
    return entries;
}

// A file-size cap small enough to reach in a test.
constexpr qsizetype kSmallLimit = 1024;

// A store on its own support folder, with the log it writes to.
struct Fixture
{
    // The limit is a parameter so that tests of size can work with 1024 bytes instead of the
    // store's real maximum.
    explicit Fixture(const QString& support, qint64 maxFileSize = ShelfStore::kMaxFileSize)
        : paths(support), store(paths, log, maxFileSize)
    {
    }

    // The order of these members matters: they are built as declared, and the store is constructed
    // from the paths and the log, so both must stand before it.
    RecordingLog log;
    AppPaths paths;
    ShelfStore store;
};

// Root reads a file of mode 000 all the same; without these two capabilities it is refused as any
// other user is. Does nothing for a user who lacks them anyway.
class WithoutReadOverride final
{
public:
    // Clears the two capabilities from the effective set only. They stay in the permitted set, and
    // that is what allows the destructor to raise them again. If the current set cannot be read,
    // nothing is changed.
    WithoutReadOverride()
    {
        if (::syscall(SYS_capget, &m_header, m_saved.data()) != 0)
            return;
        std::array<__user_cap_data_struct, 2> reduced = m_saved;
        // Capabilities are numbered from zero across two 32-bit words, and both of these have
        // numbers below 32, so only the first word needs changing.
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_changed = ::syscall(SYS_capset, &m_header, reduced.data()) == 0;
    }
    ~WithoutReadOverride()
    {
        // Puts the saved set back only if the constructor really changed it; otherwise m_saved may
        // hold nothing but zeros.
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_saved.data());
    }
    // A copy would restore the saved set when it is destroyed, while the original still counts on
    // the reduced one.
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    // Process id 0 means the calling thread. Version 3 of the interface passes two data
    // structures, hence the arrays of two.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> m_saved{};
    bool m_changed = false;
};

// What happens to a saved file before the shelves are loaded again.
enum class Change
{
    None,
    Rename,
    Delete,
    MoveToHomeTrash,
    MoveAwayAndRecreate,
    ReplaceWithFolder
};
// What stands at the path of the shelves file when it is loaded. Contents and Oversized are both
// written as plain files; the remaining kinds need an entry of another type or mode.
enum class Damage
{
    Contents,
    Unreadable,
    Fifo,
    Folder,
    DanglingLink,
    Oversized
};
// What makes a save fail. Some cases are set up on disk, the two size cases lower a limit of the
// process, and the last lies in the shelves themselves.
enum class Failure
{
    SupportUnderAFile,
    FolderInPlace,
    FileSizeLimit,
    SmallSaveOverFileSizeLimit,
    NonFiniteOrigin
};

} // namespace

// These let the enums serve as column types of test data. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Failure)

class TestShelfStore : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, because XDG_DATA_HOME points at it for the whole run. What
    // a test needs fresh belongs under m_root instead.
    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<Fixture> m_fixture;

    // The desktop trash keeps its files in a folder named Trash in the user's data folder, which
    // initTestCase redirects to m_data.
    QString homeTrash() const { return m_data.filePath(QStringLiteral("Trash")); }
    QString under(const QString& relative) const { return m_root->filePath(relative); }
    // Always goes through the current fixture, so it must be called again after a test has
    // replaced m_fixture. The log lines start afresh with a new fixture as well.
    ShelfStore& store() { return m_fixture->store; }
    const QStringList& logLines() const { return m_fixture->log.lines; }
    QString shelvesFile() const { return m_fixture->paths.shelvesFile(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // The home trash lives in the data folder; point it at a folder of our own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        // Checks that Qt has picked up the variable; otherwise the trash tests would work on the
        // real trash of the user.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), m_data.path());
    }

    void init()
    {
        // Replacing the old object removes the previous root folder with all that was in it.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_fixture = std::make_unique<Fixture>(under(QStringLiteral("support")));
        QDir(homeTrash()).removeRecursively();
    }

    // Saves three shelves, the middle one empty, and looks at the result twice: first as raw JSON,
    // for its exact shape, then through load. The empty shelf is not written, so two shelves and
    // five items come back. The long text carries quotes, slashes, control characters and a
    // character outside the 16-bit range to try the escaping.
    void roundTripKeepsKindsOrderAndPositions()
    {
        const QString file = under(QStringLiteral("files/report.pdf"));
        QVERIFY(write(file, "pdf"));
        const QList<SavedShelfState> saved{
            {{fileItem(file), textItem(QStringLiteral("a note")),
              linkItem(QStringLiteral("https://example.com/a?b=c"))},
             QPointF(100.5, -20)},
            {{}, QPointF(1, 1)},
            {{linkItem(QStringLiteral("https://example.org/")),
              textItem(QStringLiteral("\"quoted\" back\\slash/ line\nbreak\ttab\r\b\f\x01\x1f del\x7f "
                                      "\u00fcber \u4e2d \U0001F642"))},
             QPointF(700, 120)},
        };
        store().save(saved);
        QVERIFY(logLines().isEmpty());

        const QByteArray bytes = read(shelvesFile());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Parsing and writing again with Qt gives the same bytes, so the file is compact JSON with
        // its keys in Qt's order.
        QCOMPARE(bytes, document.toJson(QJsonDocument::Compact));

        const QJsonArray shelves = document.array();
        QCOMPARE(shelves.size(), 2);
        const QJsonObject first = shelves.at(0).toObject();
        // QJsonObject lists keys sorted, so this check shows which keys exist and says nothing
        // about their order in the file; the byte comparison above covers that.
        QCOMPARE(first.keys(),
                 (QStringList{QStringLiteral("items"), QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(first.value(QLatin1String("x")).toDouble(), 100.5);
        QCOMPARE(first.value(QLatin1String("y")).toDouble(), -20.0);
        const QJsonArray items = first.value(QLatin1String("items")).toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).toObject().keys(),
                 (QStringList{QStringLiteral("bookmark"), QStringLiteral("path")}));
        QCOMPARE(items.at(0).toObject().value(QLatin1String("path")).toString(), file);
        // Without the abort option, characters that are not Base64 would be skipped and a spoiled
        // bookmark could still appear to decode.
        const auto bookmark = QByteArray::fromBase64Encoding(
            items.at(0).toObject().value(QLatin1String("bookmark")).toString().toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(bookmark && !bookmark.decoded.isEmpty());
        QCOMPARE(items.at(1).toObject(), (QJsonObject{{QStringLiteral("text"), QStringLiteral("a note")}}));
        QCOMPARE(items.at(2).toObject(),
                 (QJsonObject{{QStringLiteral("link"), QStringLiteral("https://example.com/a?b=c")}}));

        const LoadedShelves restored = store().load();
        QVERIFY(!restored.damaged);
        const QList<SavedShelfState>& loaded = restored.shelves;
        QCOMPARE(loaded.size(), 2);
        // The expected list leaves out the empty shelf, so index 1 of what was loaded is compared
        // with index 2 of what was saved.
        const QList<SavedShelfState> kept{saved.at(0), saved.at(2)};
        QSet<QUuid> ids;
        for (qsizetype s = 0; s < kept.size(); ++s) {
            QCOMPARE(loaded.at(s).origin, kept.at(s).origin);
            QCOMPARE(loaded.at(s).items.size(), kept.at(s).items.size());
            for (qsizetype i = 0; i < kept.at(s).items.size(); ++i) {
                QCOMPARE(loaded.at(s).items.at(i).content, kept.at(s).items.at(i).content);
                // Ids are not stored. Each item gets a new one at load, and the set below must
                // hold 3 + 2 = 5 different ones.
                QVERIFY(loaded.at(s).items.at(i).id != kept.at(s).items.at(i).id);
                ids.insert(loaded.at(s).items.at(i).id);
            }
        }
        QCOMPARE(ids.size(), 5);
        QVERIFY(logLines().isEmpty());
    }

    // Pins the file format byte by byte. Positions use the shortest digits that read back the
    // same: 0.1 + 0.2 becomes 0.30000000000000004, 1e21 becomes 1e+21 and -20 has no decimal
    // point. Links are percent-encoded, while text keeps its letters as UTF-8. The expected text
    // is split after the bytes of the u with dots, because the "be" that follows would otherwise
    // be read as more digits of the hex escape.
    void savesTheBytesEarlierVersionsWroteAndReads()
    {
        const QString file = under(QStringLiteral("files/a b.txt"));
        QVERIFY(write(file, "a"));
        // Made separately from the save, so the byte comparison also requires that an unchanged
        // file gives the same bookmark each time.
        const QByteArray bookmark = Bookmark::create(file).value_or(QByteArray()).toBase64();
        QVERIFY(!bookmark.isEmpty());
        const QString text = QStringLiteral("\"q\" \\ / \n\t\x01 \u00fcber");
        const QList<SavedShelfState> shelves{
            {{fileItem(file), textItem(text), linkItem(QStringLiteral("https://example.com/a b?c=\u00e9"))},
             QPointF(100.5, -20)},
            {{textItem(QStringLiteral("b"))}, QPointF(0.1 + 0.2, 1e21)},
        };
        // As the previous writer wrote them: compact, keys in order, escapes, shortest numbers.
        const QByteArray bytes = json("[{'items':[{'bookmark':'") + bookmark + json("','path':'") +
                                 QFile::encodeName(file) +
                                 json("'},{'text':'\\'q\\' \\\\ / \\n\\t\\u0001 \xc3\xbc") + json("ber'},") +
                                 json("{'link':'https://example.com/a%20b?c=%C3%A9'}],'x':100.5,'y':-20},") +
                                 json("{'items':[{'text':'b'}],'x':0.30000000000000004,'y':1e+21}]");
        store().save(shelves);
        QCOMPARE(read(shelvesFile()), bytes);

        // Loading starts from the expected literal, so the reading half of the test does not
        // depend on what save produced.
        QVERIFY(write(shelvesFile(), bytes));
        const LoadedShelves loaded = store().load();
        QVERIFY(!loaded.damaged);
        QCOMPARE(loaded.shelves.size(), 2);
        for (qsizetype s = 0; s < shelves.size(); ++s) {
            QCOMPARE(loaded.shelves.at(s).origin, shelves.at(s).origin);
            QCOMPARE(loaded.shelves.at(s).items.size(), shelves.at(s).items.size());
            for (qsizetype i = 0; i < shelves.at(s).items.size(); ++i)
                QCOMPARE(loaded.shelves.at(s).items.at(i).content, shelves.at(s).items.at(i).content);
        }
    }

    // The folder is relative to the root unless it begins with "<trash>", which stands for the
    // home trash. The last column is the file name expected in that folder, and an empty one means
    // that the item and its shelf are dropped.
    void followsFilesBetweenRuns_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("expected");

        // A volume keeps its trash in .Trash-<user id> or under a shared .Trash folder. The first
        // name is built with the id of the user running the test.
        const QString volumeTrash = QStringLiteral("volume/.Trash-%1/files").arg(::getuid());
        QTest::newRow("an untouched file comes back") << "files" << Change::None << "a.txt";
        QTest::newRow("a file renamed in its folder comes back under the new name")
            << "files" << Change::Rename << "b.txt";
        QTest::newRow("a deleted file is dropped, and its shelf with it") << "files" << Change::Delete << "";
        QTest::newRow("a file moved to the trash is dropped, and its shelf with it")
            << "files" << Change::MoveToHomeTrash << "";
        QTest::newRow("a file moved away is replaced by what is now at its path")
            << "files" << Change::MoveAwayAndRecreate << "a.txt";
        QTest::newRow("a folder now at its path counts as the file")
            << "files" << Change::ReplaceWithFolder << "a.txt";
        QTest::newRow("a rename inside the home trash is not followed")
            << "<trash>/files" << Change::Rename << "";
        QTest::newRow("a rename inside a volume's own trash is not followed")
            << volumeTrash << Change::Rename << "";
        QTest::newRow("a rename inside a volume's shared trash is not followed")
            << "volume/.Trash/0/files" << Change::Rename << "";
        // Being in the trash rules out following a rename, not the item itself: a file still at
        // its saved path is restored.
        QTest::newRow("a file saved from the trash and still there comes back by its path")
            << "<trash>/files" << Change::None << "a.txt";
    }

    void followsFilesBetweenRuns()
    {
        QFETCH(QString, folder);
        QFETCH(Change, change);
        QFETCH(QString, expected);

        // "<trash>" is seven characters long, so mid(7) leaves "/files" to be joined to the trash
        // folder.
        const QString dir =
            folder.startsWith(QLatin1String("<trash>")) ? homeTrash() + folder.mid(7) : under(folder);
        const QString original = dir + QStringLiteral("/a.txt");
        QVERIFY(write(original, "contents"));
        // The second shelf holds text alone and must survive in each row, which shows that a lost
        // file takes no more than its own shelf with it.
        store().save({{{fileItem(original)}, QPointF(10, 20)},
                      {{textItem(QStringLiteral("other"))}, QPointF(30, 40)}});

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
        case Change::MoveAwayAndRecreate:
            QVERIFY(QDir().mkpath(under(QStringLiteral("elsewhere"))));
            // The old file is moved and not deleted, so its inode stays in use and the new file
            // cannot be given the same one.
            QVERIFY(QFile::rename(original, under(QStringLiteral("elsewhere/a.txt"))));
            QVERIFY(write(original, "new"));
            break;
        case Change::ReplaceWithFolder:
            QVERIFY(QFile::remove(original));
            // The path now leads to a folder with the name of the file, which the row expects to
            // be restored like a file.
            QVERIFY(QDir().mkpath(original));
            break;
        }

        // For the renamed row this makes two lines: "(10,20) file:", the folder and "/b.txt", then
        // "(30,40) text:other".
        const QString other = QStringLiteral("(30,40) text:other");
        const QString want = expected.isEmpty()
                                 ? other
                                 : QStringLiteral("(10,20) file:") + dir + u'/' + expected + u'\n' + other;
        QCOMPARE(describe(store().load()), want);
    }

    // The first column is where the file goes between the saves: a path under the root, "<trash>",
    // or empty for a deletion. The second is the path the next save should record, and it is empty
    // where the file must not be followed.
    void followsFilesBetweenTwoSaves_data()
    {
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("renamed between two saves") << "files/renamed.txt"
                                                   << "files/renamed.txt";
        QTest::newRow("moved to another folder of the same file system between two saves")
            << "other/deeper/a.txt"
            << "other/deeper/a.txt";
        QTest::newRow("renamed with its folder between two saves") << "moved-files/a.txt"
                                                                   << "moved-files/a.txt";
        QTest::newRow("deleted between two saves: kept by its path and bookmark, then dropped at load") << ""
                                                                                                        << "";
        QTest::newRow("moved to the trash between two saves: not followed") << "<trash>"
                                                                            << "";
    }

    // One store saves the same shelves twice with a move in between. The second save looks for the
    // file, writes the new path into the record and reports the move through the callback. When
    // the file is gone or in the trash, the old path is written again and the decision is left to
    // load, which drops the item.
    void followsFilesBetweenTwoSaves()
    {
        QFETCH(QString, movedTo);
        QFETCH(QString, expected);
        const QString original = under(QStringLiteral("files/a.txt"));
        QVERIFY(write(original, "contents"));
        // A second file in the same folder, which must not be taken for the one that moved away.
        QVERIFY(write(under(QStringLiteral("files/neighbour.txt")), "n"));
        QList<FollowedFile> reported;
        // The callback adds to a local list by reference, so this store must not save again once
        // the test function has returned.
        store().setOnFollowed([&reported](const QList<FollowedFile>& files) { reported += files; });
        const ShelfItem item = fileItem(original);
        const QList<SavedShelfState> shelves{{{item, textItem(QStringLiteral("t"))}, QPointF(10, 20)}};
        store().save(shelves);

        const QString destination = movedTo == QLatin1String("<trash>")
                                        ? homeTrash() + QStringLiteral("/files/a.txt")
                                        : under(movedTo);
        if (movedTo.isEmpty()) {
            QVERIFY(QFile::remove(original));
        } else if (movedTo == QLatin1String("moved-files/a.txt")) {
            // Here the folder is renamed and not the file, so a search inside the old folder would
            // find nothing: that path no longer exists.
            QVERIFY(QDir().rename(under(QStringLiteral("files")), under(QStringLiteral("moved-files"))));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(destination).absolutePath()));
            QVERIFY(QFile::rename(original, destination));
        }
        // The second save still holds the item at its old path: the session has not seen the move.
        store().save(shelves);

        const QJsonArray records = QJsonDocument::fromJson(read(shelvesFile())).array();
        const QJsonObject record =
            records.at(0).toObject().value(QStringLiteral("items")).toArray().at(0).toObject();
        QCOMPARE(record.value(QStringLiteral("path")).toString(),
                 expected.isEmpty() ? original : under(expected));
        // Whatever happened, the last good bookmark is kept for the next start.
        QVERIFY(record.contains(QStringLiteral("bookmark")));
        if (expected.isEmpty()) {
            QVERIFY(reported.isEmpty());
        } else {
            // There were two saves but just one move, so a single report is due. Its id is that of
            // the session's item, which lets the receiver find the item to update.
            QCOMPARE(reported.size(), 1);
            QCOMPARE(reported.first().id, item.id);
            QCOMPARE(reported.first().from, original);
            QCOMPARE(reported.first().to, under(expected));
        }
        // The text item keeps the shelf alive in each row; without it, a dropped file would take
        // the shelf along.
        const QString want = expected.isEmpty() ? QStringLiteral("(10,20) text:t")
                                                : QStringLiteral("(10,20) file:") + under(expected) +
                                                      QStringLiteral(" text:t");
        QCOMPARE(describe(store().load()), want);
    }

    void aFileMovedFarAwayIsNotSearchedForWithoutEnd()
    {
        // Beyond the levels and the budget searched: kept by its path and bookmark, not found.
        const QString original = under(QStringLiteral("a/b/c/file.txt"));
        QVERIFY(write(original, "x"));
        const ShelfItem item = fileItem(original);
        store().save({{{item}, QPointF(1, 2)}});
        // The file ends up five folders below the one it was saved in: d, e, f, g and h.
        const QString far = under(QStringLiteral("a/b/c/d/e/f/g/h/file.txt"));
        QVERIFY(QDir().mkpath(QFileInfo(far).absolutePath()));
        QVERIFY(QFile::rename(original, far));
        QList<FollowedFile> reported;
        // Set after the first save, so whatever is reported can come only from the second one.
        store().setOnFollowed([&reported](const QList<FollowedFile>& files) { reported += files; });
        store().save({{{item}, QPointF(1, 2)}});
        QVERIFY(reported.isEmpty());
        // The bookmark is stored as Base64, so a plain match for the old path can come only from
        // the path entry.
        QVERIFY(read(shelvesFile()).contains(QFile::encodeName(original)));
    }

    // Addresses in which decoding and encoding once too often, or once too little, would change
    // the meaning. For example, %2F inside a path segment must not turn into a slash, and "?#"
    // must keep its empty query and fragment.
    void linksComeBackAsTheyWere_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a # inside the fragment") << QStringLiteral("https://example.org/a#b#c");
        QTest::newRow("an encoded # inside the fragment") << QStringLiteral("https://example.org/a?b#c%23d");
        QTest::newRow("spaces everywhere") << QStringLiteral("https://example.org/a b?q=1 2#x y");
        QTest::newRow("an international name and letters")
            << QStringLiteral("https://b\u00fccher.example/\u00e4?\u00f6=\u00fc#\u00fc");
        QTest::newRow("encoded delimiters") << QStringLiteral("https://example.org/a%2Fb?x=%26&y=%25");
        QTest::newRow("an empty query and fragment") << QStringLiteral("https://example.org/a?#");
        QTest::newRow("a lone percent in the fragment") << QStringLiteral("https://example.org/a#%");
        QTest::newRow("another scheme") << QStringLiteral("mailto:a@b.example?subject=x y#z#w");
    }

    void linksComeBackAsTheyWere()
    {
        QFETCH(QString, address);
        const QUrl url(address);
        QVERIFY(url.isValid());
        // The item is built from the QUrl itself, so the comparison is between the parsed address
        // going in and the one coming out.
        store().save({{{ShelfItem::make(ShelfItem::Content::link(url))}, QPointF(1, 2)}});
        LoadedShelves loaded = store().load();
        QCOMPARE(loaded.shelves.size(), 1);
        QCOMPARE(loaded.shelves.first().items.first().content.url, url);
        // And again, through a second save of what came back.
        store().save(loaded.shelves);
        QCOMPARE(store().load().shelves.first().items.first().content.url, url);
        QVERIFY(!loaded.damaged);
    }

    // Records in forms that a reader has to accept without complaint. %FILE% stands for a file
    // that exists and %GONE% for one that does not; the test fills in both. Where several kinds of
    // content share a record, text wins over link and link over path.
    void readsRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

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
        // The bookmark is valid Base64, so the record is not damaged. It just cannot be resolved,
        // and the path decides.
        QTest::newRow("a bookmark of another format falls back to the path")
            << json("[{'x':1,'y':2,'items':[{'bookmark':'Ym9vazAAAAAAAAAAAAAAAA==','path':'%FILE%'}]}]")
            << "(1,2) file:%FILE%";
        // A file that has gone is an ordinary event and not damage, so nothing is logged and the
        // file is not set aside.
        QTest::newRow("a missing file is dropped, and its shelf with it")
            << json("[{'x':1,'y':2,'items':[{'path':'%GONE%'}]},{'x':3,'y':4,'items':[{'text':'b'}]}]")
            << "(3,4) text:b";
        // "." exists in whatever folder the test runs from, so looking it up would restore an
        // item.
        QTest::newRow("a relative path is not looked up")
            << json("[{'x':1,'y':2,'items':[{'path':'.'}]}]") << "";
        QTest::newRow("a path of two slashes loads as the path it is saved as")
            << json("[{'x':1,'y':2,'items':[{'path':'//'}]}]") << "(1,2) file:/";
        QTest::newRow("a shelf record without items is dropped")
            << json("[{'x':1,'y':2,'items':[]},{'x':3,'y':4,'items':[{'text':'b'}]}]") << "(3,4) text:b";
        QTest::newRow("unknown keys are ignored")
            << json("[{'x':1,'y':2,'colour':'red','items':[{'text':'a','pinned':true}]}]") << "(1,2) text:a";
        QTest::newRow("any standard JSON: spacing, key order, escaped slashes, integers")
            << QByteArray("[ {\"items\" : [ {\"link\" : \"https:\\/\\/example.com\\/\"} ],\n \"y\" : 2e2, "
                          "\"x\" : -7 } ]")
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
        // The paths go in after the quotes have been converted, so they reach the JSON just as
        // they are.
        json.replace("%FILE%", QFile::encodeName(file)).replace("%GONE%", QFile::encodeName(gone));
        expected.replace(QStringLiteral("%FILE%"), file);

        QVERIFY(write(shelvesFile(), json));
        QCOMPARE(describe(store().load()), expected);
        // Holds for all rows: dropped items, empty shelves and unknown keys leave no line in the
        // log.
        QVERIFY(logLines().isEmpty());
    }

    void aMissingFileIsAFirstRun()
    {
        QCOMPARE(describe(store().load()), QString());
        QVERIFY(logLines().isEmpty());
        // Loading must not create anything either: the support folder is empty or still absent.
        QCOMPARE(QDir(m_fixture->paths.support())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList());
    }

    // Each row gives the kind of damage, the bytes to write, the shelves still expected and a
    // piece of the log line. Broken JSON, or a file that cannot be read at all, rescues nothing.
    // Damage inside a single record costs that record alone.
    void damagedFileIsSetAsideAndTheRestStillLoads_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("reason");

        const QByteArray good = json("{'x':1,'y':2,'items':[{'text':'a'}]}");
        // Puts a bad shelf record after a good one, so the good one must come through by itself.
        const auto beside = [&good](const char* bad) { return '[' + good + ',' + json(bad) + ']'; };
        // Puts bad item records between two good items, so loading has to carry on after the
        // damage and keep the order.
        const auto items = [](const char* records) {
            return json("[{'x':1,'y':2,'items':[{'text':'a'},") + json(records) + json(",{'text':'b'}]}]");
        };
        const QString a = QStringLiteral("(1,2) text:a");
        const QString ab = QStringLiteral("(1,2) text:a text:b");
        const QString one = QStringLiteral("1 record is damaged");
        const Damage in = Damage::Contents;

        QTest::newRow("empty") << in << QByteArray() << ""
                               << "at byte 0";
        QTest::newRow("not JSON") << in << QByteArray("shelves, please") << ""
                                  << "at byte";
        QTest::newRow("binary zeros") << in << QByteArray(64, '\0') << ""
                                      << "at byte";
        // Cuts off the last three characters, the closing brackets of items, shelf and array. The
        // first shelf is complete in the file, yet nothing is restored because the document as a
        // whole does not parse.
        QTest::newRow("truncated") << in << beside("{'x':3,'y':4,'items':[{'text':'b'}]}").chopped(3) << ""
                                   << "at byte";
        QTest::newRow("an object instead of an array") << in << good << ""
                                                       << "it is not a JSON array";
        QTest::newRow("a shelf record that is not an object") << in << beside("[1,2]") << a << one;
        QTest::newRow("a shelf record lacks y") << in << beside("{'x':3,'items':[{'text':'b'}]}") << a << one;
        QTest::newRow("a shelf record lacks x") << in << beside("{'y':2,'items':[{'text':'b'}]}") << a << one;
        QTest::newRow("a shelf record lacks items") << in << beside("{'x':3,'y':4}") << a << one;
        QTest::newRow("y is null") << in << beside("{'x':3,'y':null,'items':[{'text':'b'}]}") << a << one;
        QTest::newRow("x is a string") << in << beside("{'x':'3','y':4,'items':[{'text':'b'}]}") << a << one;
        QTest::newRow("items is an object") << in << beside("{'x':3,'y':4,'items':{'text':'b'}}") << a << one;
        QTest::newRow("an item record that is not an object") << in << items("'c'") << ab << one;
        QTest::newRow("text is a number") << in << items("{'text':1}") << ab << one;
        QTest::newRow("path is an array") << in << items("{'path':['/']}") << ab << one;
        // The path "/" exists, so the item would come back if the bad bookmark were merely
        // ignored. Text that is not Base64 counts as damage to the record, unlike a bookmark in an
        // unknown format.
        QTest::newRow("bookmark is not Base64")
            << in << items("{'bookmark':'not base64!','path':'/'}") << ab << one;
        QTest::newRow("link is empty") << in << items("{'link':''}") << ab << one;
        QTest::newRow("a link with a space in its host")
            << in << items("{'link':'https://exa mple.org/'}") << ab << one;
        QTest::newRow("a link without a scheme") << in << items("{'link':'example.org/a'}") << ab << one;
        QTest::newRow("two bad records, counted")
            << in << items("{'text':1},{'link':''}") << ab << "2 records are damaged";
        QTest::newRow("unreadable (mode 000)") << Damage::Unreadable << '[' + good + ']' << ""
                                               << "Permission denied";
        QTest::newRow("a named pipe, never opened") << Damage::Fifo << QByteArray() << ""
                                                    << "not a regular file";
        QTest::newRow("a folder") << Damage::Folder << QByteArray() << ""
                                  << "not a regular file";
        QTest::newRow("a link to nothing, set aside as the link")
            << Damage::DanglingLink << QByteArray() << ""
            << "it is a link to nothing";
        // The padding is blanks, which JSON allows, so size is the one reason to refuse this file:
        // 1024 blanks and the record exceed the limit of 1024.
        QTest::newRow("larger than the store reads")
            << Damage::Oversized << '[' + good + QByteArray(kSmallLimit, ' ') + ']' << ""
            << "it is larger than 1.0 kB";
    }

    void damagedFileIsSetAsideAndTheRestStillLoads()
    {
        QFETCH(Damage, damage);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QFETCH(QString, reason);

        // Replaces the fixture from init with one of the small limit on the same support folder.
        // The other rows stay well below 1024 bytes.
        m_fixture = std::make_unique<Fixture>(under(QStringLiteral("support")), kSmallLimit);
        const QString path = shelvesFile();
        const QByteArray name = QFile::encodeName(path);
        // The pipe and the link are made by calls that do not create parent folders.
        QVERIFY(QDir().mkpath(m_fixture->paths.support()));
        switch (damage) {
        case Damage::Contents:
        case Damage::Oversized:
            QVERIFY(write(path, contents));
            break;
        case Damage::Unreadable:
            QVERIFY(write(path, contents));
            QCOMPARE(::chmod(name.constData(), 0), 0);
            break;
        case Damage::Fifo:
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            break;
        case Damage::Folder:
            QVERIFY(write(path + QStringLiteral("/inside"), "kept"));
            break;
        case Damage::DanglingLink:
            QVERIFY(QFile::link(under(QStringLiteral("nothing here")), path));
            break;
        }

        LoadedShelves loaded;
        {
            // Lasts for the load alone. The block ends before the checks, so they run with the
            // process's usual rights again.
            const WithoutReadOverride asAnyUser;
            loaded = store().load();
        }
        QCOMPARE(describe(loaded),
                 expected.isEmpty() ? QStringLiteral("damaged") : expected + QStringLiteral("\ndamaged"));

        // Set aside under a new name, as what it was, and owner-only when it is a file.
        struct stat entry;
        // lstat looks at the entry itself. With stat, a link to nothing would seem to be gone even
        // while it still stood there.
        QCOMPARE(::lstat(name.constData(), &entry), -1);
        // The system flag is needed for pipes and broken links to be listed at all.
        const QStringList aside =
            QDir(m_fixture->paths.support())
                .entryList({QStringLiteral("shelves.json.damaged-*")}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^shelves\\.json\\.damaged-\\d{8}-\\d{6}$"))
                     .match(aside.first())
                     .hasMatch(),
                 qPrintable(aside.first()));
        const QString copy = m_fixture->paths.support() + u'/' + aside.first();
        QCOMPARE(::lstat(QFile::encodeName(copy).constData(), &entry), 0);
        switch (damage) {
        case Damage::Contents:
        case Damage::Oversized:
        case Damage::Unreadable:
            QVERIFY(S_ISREG(entry.st_mode));
            // Setting aside also changes the mode. The unreadable file goes from 000 to 0600, so
            // its contents can be read and compared here.
            QCOMPARE(int(entry.st_mode & 07777), 0600);
            QCOMPARE(read(copy), contents);
            break;
        case Damage::Fifo:
            QVERIFY(S_ISFIFO(entry.st_mode));
            break;
        case Damage::Folder:
            QCOMPARE(read(copy + QStringLiteral("/inside")), QByteArray("kept"));
            break;
        case Damage::DanglingLink:
            QCOMPARE(QFile::symLinkTarget(copy), under(QStringLiteral("nothing here")));
            break;
        }

        // One line covers the whole load, even where two records are bad. It has to name the file,
        // the reason and the place of the copy.
        QCOMPARE(logLines().size(), 1);
        const QString line = logLines().first();
        QVERIFY2(line.startsWith(QStringLiteral("Lumbrel: the saved shelves in \u201c") + path +
                                 QStringLiteral("\u201d")),
                 qPrintable(line));
        QVERIFY2(line.contains(reason), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("kept as \u201c") + copy + QStringLiteral("\u201d")),
                 qPrintable(line));

        // The next save writes a fresh file, which loads quietly; the copy stays as it is.
        store().save({{{textItem(QStringLiteral("fresh"))}, QPointF(5, 6)}});
        QCOMPARE(describe(store().load()), QStringLiteral("(5,6) text:fresh"));
        QCOMPARE(logLines().size(), 1);
        // exists() follows links and is false for the link to nothing, so the link itself is asked
        // about first.
        QVERIFY(QFileInfo(copy).isSymLink() || QFileInfo::exists(copy));
    }

    // The name of a copy is exact to the second, so two loads in a row would normally choose the
    // same one. The second copy has to take another name instead of replacing the first, and the
    // contents show that both are there.
    void aSecondDamageInTheSameSecondKeepsBothCopies()
    {
        QVERIFY(write(shelvesFile(), "first"));
        QVERIFY(store().load().damaged);
        QVERIFY(write(shelvesFile(), "second"));
        QVERIFY(store().load().damaged);
        QStringList aside =
            QDir(m_fixture->paths.support()).entryList({QStringLiteral("shelves.json.damaged-*")});
        QCOMPARE(aside.size(), 2);
        QStringList held;
        for (const QString& name : std::as_const(aside))
            held.append(QString::fromLatin1(read(m_fixture->paths.support() + u'/' + name)));
        held.sort();
        QCOMPARE(held, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(logLines().size(), 2);
    }

    // Seven old copies and the new one make eight, of which the newest five stay: the new one and
    // those of 4 to 7 January 2020. The link is not counted, which gives six entries in the
    // listing. By its name it is the oldest, so it would be the first to go if it were treated as
    // a copy.
    void onlyTheNewestDamagedCopiesAreKept()
    {
        const QString support = m_fixture->paths.support();
        for (int i = 1; i <= 7; ++i)
            QVERIFY(write(support + QStringLiteral("/shelves.json.damaged-2020010%1-000000").arg(i), "old"));
        // Not a copy of ours: a link named like one is left alone, and so is what it points at.
        QVERIFY(write(under(QStringLiteral("elsewhere/precious")), "keep"));
        QVERIFY(QFile::link(under(QStringLiteral("elsewhere/precious")),
                            support + QStringLiteral("/shelves.json.damaged-20190101-000000")));
        QVERIFY(write(shelvesFile(), "damaged"));
        QVERIFY(store().load().damaged);
        QStringList left =
            QDir(support).entryList({QStringLiteral("shelves.json.damaged-*")}, QDir::Files | QDir::System);
        QCOMPARE(left.size(), 6);
        QVERIFY(left.contains(QStringLiteral("shelves.json.damaged-20190101-000000")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!left.contains(QStringLiteral("shelves.json.damaged-2020010%1-000000").arg(i)));
        QCOMPARE(read(under(QStringLiteral("elsewhere/precious"))), QByteArray("keep"));
        // The first line reports the damage and the second the removal of the old copies.
        QCOMPARE(logLines().size(), 2);
        QVERIFY2(logLines().at(1).contains(QStringLiteral("shelves.json.damaged-20200101-000000")),
                 qPrintable(logLines().at(1)));
    }

    // A leftover is a regular file whose name ends in exactly six letters or digits after
    // "shelves.json.". AbC123 and x9Y8z7 match and go. A name with five characters, one with a
    // hyphen, a copy set aside, a link and a folder all stay.
    void leftoversOfACutSaveAreRemoved()
    {
        const QString support = m_fixture->paths.support();
        const QString in = support + QStringLiteral("/shelves.json.");
        QVERIFY(write(shelvesFile(), "[]"));
        QVERIFY(write(in + QStringLiteral("AbC123"), "cut short"));
        QVERIFY(write(in + QStringLiteral("x9Y8z7"), "cut short too"));
        QVERIFY(write(in + QStringLiteral("damaged-20200101-000000"), "set aside"));
        QVERIFY(write(in + QStringLiteral("abc12"), "five letters"));
        QVERIFY(write(in + QStringLiteral("ab-123"), "not a letter"));
        QVERIFY(write(under(QStringLiteral("elsewhere/precious")), "keep"));
        QVERIFY(QFile::link(under(QStringLiteral("elsewhere/precious")), in + QStringLiteral("Lnk123")));
        QVERIFY(QDir().mkpath(in + QStringLiteral("Dir123")));
        store().removeLeftovers();
        QStringList left = QDir(support).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        // Sorting is by character code, so the capitals of Dir123 and Lnk123 come before the small
        // letters.
        left.sort();
        QCOMPARE(left,
                 (QStringList{QStringLiteral("shelves.json"), QStringLiteral("shelves.json.Dir123"),
                              QStringLiteral("shelves.json.Lnk123"), QStringLiteral("shelves.json.ab-123"),
                              QStringLiteral("shelves.json.abc12"),
                              QStringLiteral("shelves.json.damaged-20200101-000000")}));
        QCOMPARE(read(under(QStringLiteral("elsewhere/precious"))), QByteArray("keep"));
        // Both removals share one line, and a second call that finds nothing adds none.
        QCOMPARE(logLines().size(), 1);
        QVERIFY(logLines().first().contains(QStringLiteral("shelves.json.AbC123")));
        store().removeLeftovers();
        QCOMPARE(logLines().size(), 1);
    }

    // Writer and reader must agree on the limit to the byte; otherwise a save could produce a file
    // that the next start sets aside as damaged.
    void theWriterNeverWritesWhatTheReaderRefuses()
    {
        m_fixture = std::make_unique<Fixture>(under(QStringLiteral("support")), kSmallLimit);
        const auto shelfOf = [](qsizetype textSize) {
            return QList<SavedShelfState>{{{textItem(QString(textSize, u'x'))}, QPointF(1, 2)}};
        };
        // An empty text gives the size of everything around it. Each x adds exactly one byte, so a
        // text of 1024 minus that overhead fills the file to exactly 1024 bytes.
        store().save(shelfOf(0));
        const qsizetype overhead = QFileInfo(shelvesFile()).size();

        // Exactly as large as the reader takes: written, and read back in full.
        store().save(shelfOf(kSmallLimit - overhead));
        QCOMPARE(QFileInfo(shelvesFile()).size(), kSmallLimit);
        const LoadedShelves atLimit = store().load();
        QVERIFY(!atLimit.damaged);
        QCOMPARE(atLimit.shelves.first().items.first().content.text.size(), kSmallLimit - overhead);
        QVERIFY(logLines().isEmpty());

        // A byte more: refused and logged, the file as it was.
        const QByteArray before = read(shelvesFile());
        // At 1025 bytes the save is refused. Both sizes in the message round to 1.0 kB, which is
        // why the same figure appears twice.
        store().save(shelfOf(kSmallLimit - overhead + 1));
        QCOMPARE(read(shelvesFile()), before);
        QCOMPARE(
            logLines(),
            QStringList{kLogPrefix +
                        QStringLiteral("the shelves take 1.0 kB, more than the 1.0 kB the file may hold")});
        QVERIFY(!store().load().damaged);
    }

    // Tries three starting points: no file yet, a file opened up to everyone, and a file put there
    // by someone other than the store. A save must end in mode 0600 each time, whatever the umask
    // or the mode of the file it replaces.
    void permissionsAreOwnerOnlyAfterEverySave()
    {
        const QString path = shelvesFile();
        // Even a process that lets everyone read its files writes this one owner-only.
        const mode_t savedMask = ::umask(0);
        store().save({{{textItem(QStringLiteral("a"))}, QPointF()}});
        QCOMPARE(modeOf(path), 0600);

        // Qt's flags use one hex digit each for owner, user, group and others, so 0x6666 is mode
        // 0666 and 0x6644 below is 0644.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
        QCOMPARE(modeOf(path), 0666);
        store().save({{{textItem(QStringLiteral("b"))}, QPointF()}});
        QCOMPARE(modeOf(path), 0600);

        QVERIFY(QFile::remove(path));
        QVERIFY(write(path, "[]"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6644)));
        store().save({});
        QCOMPARE(modeOf(path), 0600);
        ::umask(savedMask);
        QVERIFY(logLines().isEmpty());
    }

    // A list with nothing in it and a list of shelves with nothing in them must give the same
    // file.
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
        // Puts real content in the file first, so "[]" can only come from the second save
        // overwriting it.
        store().save({{{textItem(QStringLiteral("before"))}, QPointF()}});
        store().save(shelves);
        QCOMPARE(read(shelvesFile()), QByteArray("[]"));
        QCOMPARE(modeOf(shelvesFile()), 0600);
        QCOMPARE(describe(store().load()), QString());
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

    // Sets up one cause of failure, takes a snapshot of the whole root, saves and compares. The
    // save must log a single line with a reason, leave no temporary file behind and not touch what
    // was there before.
    void failedSaveLogsOneLineAndKeepsWhatWasThere()
    {
        QFETCH(Failure, failure);

        const QList<SavedShelfState> previous{{{textItem(QStringLiteral("previous"))}, QPointF(1, 2)}};
        // The two size cases need the process limit lowered around the save, and they share the
        // check at the end with the position that cannot be stored.
        const bool sizeLimit =
            failure == Failure::FileSizeLimit || failure == Failure::SmallSaveOverFileSizeLimit;
        // A small save stays in a write buffer until the file is closed, where a full disk shows last.
        const qsizetype textSize = failure == Failure::SmallSaveOverFileSizeLimit ? 4 : 64 * 1024;
        QList<SavedShelfState> next{{{textItem(QString(textSize, u'x'))}, QPointF(3, 4)}};
        switch (failure) {
        case Failure::SupportUnderAFile:
            QVERIFY(write(under(QStringLiteral("blocker")), "not a folder"));
            // The support folder would lie beneath a regular file, so it cannot be created. The
            // replaced fixture also brings an empty log.
            m_fixture = std::make_unique<Fixture>(under(QStringLiteral("blocker/support")));
            break;
        case Failure::FolderInPlace:
            // A folder with something in it cannot be replaced by a file, and the snapshot shows
            // that its contents stay.
            QVERIFY(write(shelvesFile() + QStringLiteral("/inside"), "kept"));
            break;
        case Failure::FileSizeLimit:
        case Failure::SmallSaveOverFileSizeLimit:
        case Failure::NonFiniteOrigin:
            store().save(previous);
            break;
        }
        // The first shelf of the list is fine; the second has no number for x. The save has to
        // fail as a whole, since writing just the good shelf would silently lose the other.
        if (failure == Failure::NonFiniteOrigin)
            next.append(
                {{textItem(QStringLiteral("lost"))}, QPointF(std::numeric_limits<double>::quiet_NaN(), 0)});
        // Taken after the setup, so the blocker, the folder or the previous save counts as the
        // state to preserve.
        const QStringList before = snapshot(m_root->path());

        if (sizeLimit) {
            // A file-size limit binds root too; without the signal ignored it would end the test.
            rlimit old{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
            rlimit small = old;
            // Only the soft limit is lowered, so it can be raised again afterwards. With 4096
            // bytes a text of 65536 stops part of the way; with 8 even the record around four
            // letters does not fit.
            small.rlim_cur = failure == Failure::FileSizeLimit ? 4096 : 8;
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            store().save(next);
            ::setrlimit(RLIMIT_FSIZE, &old);
            // Limit and handler are back in place before the checks begin, so those run under the
            // usual conditions.
            std::signal(SIGXFSZ, oldHandler);
        } else {
            store().save(next);
        }

        QCOMPARE(logLines().size(), 1);
        QVERIFY2(logLines().first().startsWith(kLogPrefix), qPrintable(logLines().first()));
        QVERIFY2(logLines().first().size() > kLogPrefix.size(), qPrintable(logLines().first()));
        QCOMPARE(snapshot(m_root->path()), before);
        // In the other two cases there was no earlier save to read back.
        if (sizeLimit || failure == Failure::NonFiniteOrigin)
            QCOMPARE(describe(store().load()), QStringLiteral("(1,2) text:previous"));
    }

    // A bookmark finds its file by identity within the folder, so the new name comes back after a
    // rename. Once the file is deleted the result is empty, and other.txt is not offered in its
    // place.
    void bookmarkFollowsARenameInItsFolder()
    {
        const QString a = under(QStringLiteral("files/a.txt"));
        QVERIFY(write(a, "a"));
        QVERIFY(write(under(QStringLiteral("files/other.txt")), "other"));
        const std::optional<QByteArray> data = Bookmark::create(a);
        QVERIFY(data);
        QCOMPARE(Bookmark::resolve(*data), std::optional<QString>(a));
        QVERIFY(QFile::rename(a, under(QStringLiteral("files/b.txt"))));
        QCOMPARE(Bookmark::resolve(*data), std::optional<QString>(under(QStringLiteral("files/b.txt"))));
        QVERIFY(QFile::remove(under(QStringLiteral("files/b.txt"))));
        QCOMPARE(Bookmark::resolve(*data), std::nullopt);
    }

    // Files 0 and 1 are renamed, 2 and 3 replaced, 4 deleted and 5 to 7 left alone. A replaced
    // file does not resolve although its path exists, because the bookmark means the old file.
    // Falling back to the path is the store's part and not the resolver's.
    void oneResolverFollowsEveryFileOfAFolder()
    {
        // Renamed, replaced by a new file of the same name, deleted, untouched: one reading of the
        // folder answers for all of them.
        const QString folder = under(QStringLiteral("many"));
        QList<QByteArray> bookmarks;
        for (int i = 0; i < 8; ++i) {
            const QString path = folder + QStringLiteral("/%1.txt").arg(i);
            QVERIFY(write(path, "x"));
            bookmarks.append(Bookmark::create(path).value_or(QByteArray()));
        }
        for (int i = 0; i < 2; ++i)
            QVERIFY(QFile::rename(folder + QStringLiteral("/%1.txt").arg(i),
                                  folder + QStringLiteral("/renamed %1.txt").arg(i)));
        // Every new file made before any old one goes, so none takes over an inode number just freed.
        for (int i = 2; i < 4; ++i)
            QVERIFY(write(folder + QStringLiteral("/new %1.tmp").arg(i), "y"));
        // QFile::rename refuses to overwrite an existing file, so the system call is used to put
        // the new file over the old one.
        for (int i = 2; i < 4; ++i)
            QVERIFY(::rename(QFile::encodeName(folder + QStringLiteral("/new %1.tmp").arg(i)).constData(),
                             QFile::encodeName(folder + QStringLiteral("/%1.txt").arg(i)).constData()) == 0);
        QVERIFY(QFile::remove(folder + QStringLiteral("/4.txt")));

        Bookmark::Resolver resolver;
        QStringList resolved;
        // The folder is cut from each result and "-" stands for no result, so the list can be
        // compared by position.
        for (const QByteArray& data : std::as_const(bookmarks))
            resolved.append(resolver.resolve(data).value_or(QStringLiteral("-")).remove(folder + u'/'));
        QCOMPARE(resolved,
                 (QStringList{QStringLiteral("renamed 0.txt"), QStringLiteral("renamed 1.txt"),
                              QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                              QStringLiteral("5.txt"), QStringLiteral("6.txt"), QStringLiteral("7.txt")}));
    }

    // Creating many bookmarks in one call must give, for each path, exactly what a single call
    // gives, including no bookmark where the single call gives none. The results stand at the same
    // index as their paths.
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
        // After the files at 0 to 11 come a duplicate at 12, the link at 13 and the folder at 14,
        // followed by a missing path, unusual spellings of the folder, a file elsewhere, a
        // relative path, an empty one and the root.
        paths << paths.at(3) << folder + QStringLiteral("/link") << folder + QStringLiteral("/sub")
              << folder + QStringLiteral("/missing") << folder + QStringLiteral("/.")
              << folder + QStringLiteral("/") << under(QStringLiteral("elsewhere/alone.txt"))
              << QStringLiteral("many/file 1.txt") << QString() << QStringLiteral("/");

        const QList<std::optional<QByteArray>> together = Bookmark::createAll(paths);
        QCOMPARE(together.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i)
            QVERIFY2(together.at(i) == Bookmark::create(paths.at(i)), qPrintable(paths.at(i)));
        // Index 13 is the link. Its bookmark leads back to the link and not to the file it points
        // at.
        QVERIFY(together.at(13));
        QCOMPARE(Bookmark::resolve(*together.at(13)),
                 std::optional<QString>(folder + QStringLiteral("/link")));
    }

    // A bookmark needs an absolute path to something that exists; each row breaks one part of
    // that.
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

        // The rows are built before init runs for them, and init replaces the root folder. The
        // file therefore lies in the data folder, where it stays for the rest of the run.
        const QString file = QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/bookmarked.txt");
        QVERIFY(write(file, "x"));
        const QByteArray real = Bookmark::create(file).value_or(QByteArray());
        QVERIFY(!real.isEmpty());
        // The encoded path forms the end of a bookmark, so cutting off its length leaves the
        // header. The rows below join that header to other paths.
        const QByteArray header = real.left(real.size() - QFile::encodeName(file).size());

        QByteArray otherInode = real;
        // Changes the last byte of the header. An exclusive-or with a value other than zero always
        // gives a different byte, whatever the inode was.
        otherInode[header.size() - 1] = char(otherInode[header.size() - 1] ^ 0x5a);
        QByteArray noise;
        // The formula gives the same bytes on each run, starting with 7, 138 and 13, so a failure
        // can be repeated.
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 131 + 7) % 256));

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("L");
        QTest::newRow("a header without a path") << header;
        QTest::newRow("noise") << noise;
        QTest::newRow("a relative path") << header + "bookmarked.txt";
        // The length is given explicitly because a NUL in a plain string literal would end the
        // text there.
        QTest::newRow("a path with a NUL in it")
            << header + QFile::encodeName(file) + QByteArray(1, '\0') + "x";
        QTest::newRow("an inode nothing in the folder has") << otherInode;
        // The path continues below a regular file, so the folder that would have to be searched is
        // not a folder.
        QTest::newRow("a folder that is a file") << header + QFile::encodeName(file) + "/inner";
    }

    void damagedBookmarkNeverResolves()
    {
        QFETCH(QByteArray, data);
        QCOMPARE(Bookmark::resolve(data), std::nullopt);
    }
};

// Starts the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestShelfStore)
#include "tst_shelfstore.moc"
