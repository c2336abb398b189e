/*
 * Drives each shelf action on fakes for the workspace, clipboard and dialogs, and checks the
 * shelf, its status, the files written and the programs run. init() creates these objects anew for
 * each test, and build() makes the ShelfActions last, since it takes references to the rest. File
 * work and programs run in the background, so a test starts an action and then spins the event
 * loop with qWaitFor until a status, an item or a recorded call appears. Programs normally go to a
 * recording runner; one test uses the real runner with scripts put first on the PATH.
 */
#include "actions/shelfactions.h"
#include "app/apppaths.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "files.h"
#include "markingtranslator.h"
#include "recordingdialogs.h"
#include "shelfitems.h"
#include "shelves/shelf.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Hidden shows dot files and System shows broken links, so a stray leftover of either kind turns
// up in the list. Sorting respects case, which puts “Text.txt” before “a.txt”.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                  QDir::Name);
}

// `unzip` with `arguments` and the archive; its output lines.
QStringList unzip(const QStringList& arguments, const QString& archive)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments + QStringList{archive});
    process.waitForFinished();
    // A failure comes back as a single line with the error output, so the caller's comparison
    // shows the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {QStringLiteral("<unzip failed: ") + QString::fromUtf8(process.readAllStandardError()) + u'>'};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestShelfActions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_source;
    QString m_inbox;
    std::unique_ptr<VirtualScheduler> m_scheduler;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<FakePasteboard> m_clipboard;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<Shelf> m_shelf;
    std::unique_ptr<ShelfActions> m_actions;
    // The clipboard change counts that the actions reported as their own copies.
    QList<qint64> m_ownCopies;
    // One entry for each call of the recording runner, the program first and its arguments after
    // it.
    QList<QStringList> m_runs;
    // What the recording runner prints when it is asked for devices. Empty means that none can be
    // reached.
    QString m_devices;
    // The thread of the latest recorded call, kept to show that programs do not run on the test's
    // thread.
    QThread* m_runThread = nullptr;

    QString in(const QString& folder, const QString& name) const { return folder + u'/' + name; }

    // The actions on the fakes, with the given runner (or one that records and answers with
    // m_devices) and the real thread pool.
    void build(ShelfActions::Runner run = {})
    {
        // An empty std::function counts as false, so a call without an argument gets the recording
        // runner.
        if (!run) {
            run = [this](const QString& program, const QStringList& arguments) {
                m_runThread = QThread::currentThread();
                m_runs.append(QStringList{program} + arguments);
                // Just the request for the device list gets an output; other calls succeed with 0
                // and print nothing.
                const bool listing = arguments.contains(QStringLiteral("--list-available"));
                return ProcessResult{0, listing ? m_devices : QString()};
            };
        }
        // Replaces the actions that init() made, which is how a test puts in a runner of its own.
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Surroundings{*m_paths,
                                       *m_workspace,
                                       *m_clipboard,
                                       *m_dialogs,
                                       [this](qint64 count) { m_ownCopies.append(count); },
                                       std::move(run),
                                       {}});
    }

    // Waits for the background work to report, which it always does with a status.
    QString waitForStatus()
    {
        // Any status ends this wait. move() and zip() set “Moving…” or “Zipping…” straight away,
        // so their tests wait for that text to change instead.
        if (!QTest::qWaitFor([this] { return m_shelf->status().has_value(); }, 10000))
            return QStringLiteral("<no status>");
        return *m_shelf->status();
    }

    QStringList shelfLines() const
    {
        QStringList lines;
        for (const ShelfItem& item : m_shelf->items())
            lines.append(describe(item, m_root.path()));
        return lines;
    }

private Q_SLOTS:
    void init()
    {
        m_source = m_root.filePath(QStringLiteral("source"));
        m_inbox = m_root.filePath(QStringLiteral("Inbox"));
        QDir(m_source).removeRecursively();
        QDir(m_inbox).removeRecursively();
        // The files the actions generate live here; older ones could otherwise affect the names of
        // new ones.
        QDir(m_root.filePath(QStringLiteral("support"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_source));
        QVERIFY(QDir().mkpath(m_inbox));
        m_scheduler = std::make_unique<VirtualScheduler>();
        m_paths = std::make_unique<AppPaths>(m_root.filePath(QStringLiteral("support")));
        m_workspace = std::make_unique<FakeWorkspace>();
        m_clipboard = std::make_unique<FakePasteboard>(*m_scheduler);
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_shelf = std::make_unique<Shelf>(*m_scheduler, *m_paths);
        m_ownCopies.clear();
        m_runs.clear();
        m_devices.clear();
        m_runThread = nullptr;
        // This has to come last, as the actions take references to the objects made above.
        build();
    }

    void copyCountsItemsAndKeepsTheShelf()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        // Three of the four can be copied: a.txt, the text as Text.txt, and here.txt, which
        // already lies in Inbox and so is doubled as “here 2.txt”. The missing file is not
        // counted.
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     textItem(QStringLiteral("hello")),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt"))),
                                     fileItem(in(m_source, QStringLiteral("gone.txt")))};
        m_shelf->setItems(items);
        m_actions->copy(items, QUrl::fromLocalFile(m_inbox), *m_shelf);
        QCOMPARE(waitForStatus(), QStringLiteral("Copied 3 items to Inbox"));
        QCOMPARE(entriesOf(m_inbox), (QStringList{QStringLiteral("Text.txt"), QStringLiteral("a.txt"),
                                                  QStringLiteral("here 2.txt"), QStringLiteral("here.txt")}));
        QCOMPARE(readFile(in(m_inbox, QStringLiteral("Text.txt"))), QByteArray("hello"));
        // Unlike a move, a copy takes nothing off the shelf.
        QCOMPARE(m_shelf->items(), items);
    }

    void copyOfOneAndOfNone_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << true << QStringLiteral("Copied 1 item to Inbox");
        // Nothing copied is still reported, and with the plural.
        QTest::newRow("none, still said") << false << QStringLiteral("Copied 0 items to Inbox");
    }

    void copyOfOneAndOfNone()
    {
        QFETCH(bool, present);
        QFETCH(QString, expected);
        // In the other row the file is never written, so the item points to nothing.
        if (present)
            writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        m_actions->copy({fileItem(in(m_source, QStringLiteral("a.txt")))}, QUrl::fromLocalFile(m_inbox),
                        *m_shelf);
        QCOMPARE(waitForStatus(), expected);
    }

    void moveTakesTheMovedItemsOff()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        // Takes the name that the text would get, so the note has to be written as “Text 2.txt”.
        writeFile(in(m_inbox, QStringLiteral("Text.txt")), "taken");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     textItem(QStringLiteral("note")),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt"))),
                                     fileItem(in(m_source, QStringLiteral("gone.txt")))};
        m_shelf->setItems(items);
        m_actions->move(items, QUrl::fromLocalFile(m_inbox), *m_shelf);
        // Set before move() returns, as no events have been handled yet.
        QCOMPARE(*m_shelf->status(), QStringLiteral("Moving…"));
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Moving…"); }, 10000));
        // The 2 are a.txt and the note, here.txt is already there, and gone.txt is the one that
        // failed.
        QCOMPARE(*m_shelf->status(), QStringLiteral("Moved 2 to Inbox. 1 already there. Couldn’t move 1"));
        // What was not moved stays on the shelf, in its old order.
        QCOMPARE(m_shelf->items(), (QList<ShelfItem>{items[2], items[3]}));
        QCOMPARE(readFile(in(m_inbox, QStringLiteral("Text 2.txt"))), QByteArray("note"));
        QVERIFY(!QFileInfo::exists(in(m_source, QStringLiteral("a.txt"))));
    }

    void nothingToMoveOrZipSaysNothing()
    {
        m_actions->move({}, QUrl::fromLocalFile(m_inbox), *m_shelf);
        m_actions->zip({}, *m_shelf);
        m_actions->copyToClipboard({}, *m_shelf);
        // Empty lists return before a status is set, so not even “Moving…” or “Zipping…” appears.
        QVERIFY(!m_shelf->status());
        // The clipboard's former content is left alone too, rather than being replaced with
        // nothing.
        QCOMPARE(m_clipboard->changeCount(), 0);
    }

    void chosenFolders_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("copy here") << false << true << QStringLiteral("Copy to Folder")
                                   << QStringLiteral("Copy Here");
        QTest::newRow("move here") << true << true << QStringLiteral("Move to Folder")
                                   << QStringLiteral("Move Here");
        // The dialog is still expected to open with its title and button; just what follows
        // differs.
        QTest::newRow("cancelled") << true << false << QStringLiteral("Move to Folder")
                                   << QStringLiteral("Move Here");
    }

    void chosenFolders()
    {
        QFETCH(bool, move);
        QFETCH(bool, confirmed);
        QFETCH(QString, title);
        QFETCH(QString, confirm);
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt")))};
        m_shelf->setItems(items);
        // Left unset, the fake dialog answers as if the user had cancelled.
        if (confirmed)
            m_dialogs->folder = m_inbox;
        if (move)
            m_actions->moveToChosenFolder(items, *m_shelf);
        else
            m_actions->copyToChosenFolder(items, *m_shelf);
        QCOMPARE(m_dialogs->folderTitles, QStringList{title});
        QCOMPARE(m_dialogs->folderConfirms, QStringList{confirm});
        // Cancelling must leave no trace: no status, and no file in the folder.
        if (!confirmed) {
            QVERIFY(!m_shelf->status());
            QCOMPARE(entriesOf(m_inbox), QStringList());
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return QFileInfo::exists(in(m_inbox, QStringLiteral("a.txt"))); },
                                10000));
        // A copy leaves the source file where it is, and a move takes it away.
        QCOMPARE(QFileInfo::exists(in(m_source, QStringLiteral("a.txt"))), !move);
    }

    void rename_data()
    {
        // An absent answer stands for cancelling. An empty name means that the shelf must stay as
        // it was, and refusal is then the status to expect.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // Spaces and line breaks around the name are cut off, while the rest is kept as typed.
        QTest::newRow("trimmed") << std::optional<QString>(QStringLiteral("  Final.pdf \n"))
                                 << QStringLiteral("Final.pdf") << QString();
        QTest::newRow("a slash") << std::optional<QString>(QStringLiteral("a/b.pdf")) << QString()
                                 << QStringLiteral("Not renamed: a name can’t contain “/”");
        // Once trimmed nothing is left, and this is refused with a message.
        QTest::newRow("only spaces") << std::optional<QString>(QStringLiteral("   ")) << QString()
                                     << QStringLiteral("Not renamed: the name is empty");
        // These two names always stand for the folder itself and its parent, so no file can have
        // them.
        QTest::newRow("dot") << std::optional<QString>(QStringLiteral(".")) << QString()
                             << QStringLiteral("Not renamed: “.” is not a file name");
        QTest::newRow("dot dot") << std::optional<QString>(QStringLiteral("..")) << QString()
                                 << QStringLiteral("Not renamed: “..” is not a file name");
        // System calls take a path as a string ended by a NUL, so such a name would be cut to “a”.
        QTest::newRow("a NUL") << std::optional<QString>(QStringLiteral("a") + QChar(u'\0') +
                                                         QStringLiteral("b"))
                               << QString()
                               << QStringLiteral("Not renamed: a name can’t contain a null character");
        // Cancelling is not a mistake, so no message is expected here, unlike for an empty name.
        QTest::newRow("cancelled") << std::optional<QString>() << QString() << QString();
    }

    void rename()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        writeFile(in(m_source, QStringLiteral("draft.pdf")), "pdf");
        // The text in front puts the file at place 1, where its renamed copy has to appear as
        // well.
        const QList<ShelfItem> items{textItem(QStringLiteral("before")),
                                     fileItem(in(m_source, QStringLiteral("draft.pdf")))};
        m_shelf->setItems(items);
        m_dialogs->answer = answer;
        m_actions->rename(items[1], *m_shelf);
        QCOMPARE(m_dialogs->questions.size(), 1);
        const Dialogs::TextQuestion& question = m_dialogs->questions.first();
        QCOMPARE(question.message, QStringLiteral("Rename"));
        QCOMPARE(question.informative,
                 QStringLiteral(
                     "A renamed copy replaces this item on the shelf. The original file is untouched."));
        // The question starts out with the present name, ready to be edited.
        QCOMPARE(question.text, QStringLiteral("draft.pdf"));
        QCOMPARE(question.accept, QStringLiteral("Rename"));
        if (name.isEmpty()) {
            // Gives anything that was queued a chance to arrive before the shelf is found
            // unchanged.
            QCoreApplication::processEvents();
            QCOMPARE(m_shelf->items(), items);
            // An absent status reads as an empty text here, which is what the cancelled row
            // expects.
            QCOMPARE(m_shelf->status().value_or(QString()), refusal);
            return;
        }
        // A successful rename sets no status, so the change of the list itself is what shows that
        // it is done.
        QVERIFY(QTest::qWaitFor([&] { return m_shelf->items() != items; }, 10000));
        const ShelfItem renamed = m_shelf->items().at(1);
        QCOMPARE(renamed.content.url.fileName(), name);
        // The copy is a new item with an id of its own, not the old one pointed elsewhere.
        QVERIFY(renamed.id != items[1].id);
        // The copy is made in the folder for generated files, so nothing is added beside the
        // original.
        QVERIFY(renamed.content.url.toLocalFile().startsWith(m_paths->generated() + u'/'));
        QCOMPARE(readFile(renamed.content.url.toLocalFile()), QByteArray("pdf"));
        QCOMPARE(readFile(in(m_source, QStringLiteral("draft.pdf"))), QByteArray("pdf"));
        QVERIFY(!m_shelf->status());
    }

    void renameOfAVanishedFileSaysWhy()
    {
        const ShelfItem gone = fileItem(in(m_source, QStringLiteral("gone.pdf")));
        m_shelf->setItems({gone});
        m_dialogs->answer = QStringLiteral("new.pdf");
        m_actions->rename(gone, *m_shelf);
        // Just the beginning is fixed. What follows is the reason, which this test does not pin
        // down.
        QVERIFY2(waitForStatus().startsWith(QStringLiteral("Rename failed: ")),
                 qPrintable(*m_shelf->status()));
        // The item keeps its place even though its file has gone.
        QCOMPARE(m_shelf->items(), QList<ShelfItem>{gone});
    }

    void renameToANameTooLongSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("300 letters") << QString(300, u'a') << true;
        // The limit counts bytes, not letters: “ä” takes two in UTF-8, so 128 of them make 256,
        // one more than 255.
        QTest::newRow("128 two-byte letters: 256 bytes") << QString(128, u'\u00e4') << true;
        // The border case: exactly 255 bytes must still be accepted.
        QTest::newRow("255 letters, the most there is room for") << QString(255, u'a') << false;
    }

    void renameToANameTooLongSaysSo()
    {
        QFETCH(QString, name);
        QFETCH(bool, tooLong);
        writeFile(in(m_source, QStringLiteral("draft.pdf")), "pdf");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("draft.pdf")))};
        m_shelf->setItems(items);
        m_dialogs->answer = name;
        m_actions->rename(items[0], *m_shelf);
        if (tooLong) {
            // Checked without waiting, so the refusal has to come from rename() itself and not
            // from background work.
            QVERIFY(m_shelf->status());
            QCOMPARE(*m_shelf->status(),
                     QStringLiteral("Rename failed: the name is too long (at most 255 bytes)"));
            QCOMPARE(m_shelf->items(), items);
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return m_shelf->items() != items; }, 10000));
        QCOMPARE(m_shelf->items().first().content.url.fileName(), name);
    }

    void renameAsksNothingForTextsAndLinks()
    {
        // Neither a text nor a link has a file behind it, so the dialog must not even open.
        m_actions->rename(textItem(QStringLiteral("t")), *m_shelf);
        m_actions->rename(linkItem(QStringLiteral("https://e.org/")), *m_shelf);
        QCOMPARE(m_dialogs->questions.size(), 0);
    }

    void clipboardOffersFilesToFileManagers()
    {
        // These files need not exist, since the clipboard is given just their paths.
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a b.pdf")),
                                     textItem(QStringLiteral("two\nlines")),
                                     linkItem(QStringLiteral("https://e.org/x"))};
        m_actions->copyToClipboard(items, *m_shelf);
        const QMimeData& data = m_clipboard->current();
        // The text has no URL and is left out here; it does appear in the plain text below.
        QCOMPARE(data.urls(), (QList<QUrl>{items[0].content.url, items[2].content.url}));
        // This format is a line with the operation and then file URLs, here with the space as %20.
        // The web link is not a file, so it is left out.
        QCOMPARE(data.data(QStringLiteral("x-special/gnome-copied-files")),
                 QByteArray("copy\nfile:///d/a%20b.pdf"));
        // Each item starts on a new line, files with their plain path. The text keeps its own line
        // break.
        QCOMPARE(data.text(), QStringLiteral("/d/a b.pdf\ntwo\nlines\nhttps://e.org/x"));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Copied 3 items"));
        // The history is told the count of this copy, so that it leaves it out.
        QCOMPARE(m_ownCopies, QList<qint64>{m_clipboard->changeCount()});
        m_actions->copyToClipboard({items[1]}, *m_shelf);
        QCOMPARE(*m_shelf->status(), QStringLiteral("Copied 1 item"));
        // With no file or link among the items, neither format may be offered, not even empty.
        QVERIFY(!m_clipboard->current().hasFormat(QStringLiteral("x-special/gnome-copied-files")));
        QVERIFY(!m_clipboard->current().hasUrls());
    }

    void zipNamesAndEntries_data()
    {
        // files are written below the source folder and turned into items, withText adds a text
        // item, and the last two columns give the archive's name and its content in order.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QStringList>("entries");
        // A single item lends its name to the archive, with .zip in place of its extension.
        QTest::newRow("one photo") << QStringList{QStringLiteral("Photo.jpg")} << false
                                   << QStringLiteral("Photo.zip") << QStringList{QStringLiteral("Photo.jpg")};
        QTest::newRow("one text") << QStringList() << true << QStringLiteral("Text.zip")
                                  << QStringList{QStringLiteral("Text.txt")};
        // Several items give “Archive.zip”. Both files would be “a.txt” at the top of it, so the
        // second becomes “a 2.txt”.
        QTest::newRow("two of one name")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("other/a.txt")} << false
            << QStringLiteral("Archive.zip")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("a 2.txt")};
        // Both paths lie in “Café”, which goes on the shelf as one folder. A folder's own entry
        // comes before its content, and the link, made in the test itself, is an entry like the
        // others.
        QTest::newRow("a folder with a link and a name in UTF-8")
            << QStringList{QStringLiteral("Café/ünï.txt"), QStringLiteral("Café/sub/x.png")} << true
            << QStringLiteral("Archive.zip")
            << QStringList{QStringLiteral("Café/"),        QStringLiteral("Café/link"),
                           QStringLiteral("Café/sub/"),    QStringLiteral("Café/sub/x.png"),
                           QStringLiteral("Café/ünï.txt"), QStringLiteral("Text.txt")};
        // The “<” marks a file that is not written. There are still two items, so the name is
        // “Archive.zip” although it holds one entry.
        QTest::newRow("a vanished item is left out")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("<gone>.txt")} << false
            << QStringLiteral("Archive.zip") << QStringList{QStringLiteral("a.txt")};
    }

    void zipNamesAndEntries()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, withText);
        QFETCH(QString, archive);
        QFETCH(QStringList, entries);
        QList<ShelfItem> items;
        QSet<QString> tops;
        for (const QString& file : files) {
            // Two thousand equal bytes shrink a lot, so the .txt files are bound to gain from
            // deflating.
            if (!file.startsWith(u'<'))
                writeFile(in(m_source, file), QByteArray(2000, 'x'));
            // Reduces a path to what goes on the shelf: “Café/sub/x.png” becomes “Café”, while
            // “other/a.txt” stays whole so that the file is added and not its folder.
            const QString top = file.startsWith(QLatin1String("other/")) ? file : file.section(u'/', 0, 0);
            // Without this check the two files in “Café” would put that folder on the shelf twice.
            if (!tops.contains(top))
                items.append(fileItem(in(m_source, top)));
            tops.insert(top);
        }
        // Holds just for the row with “Café”, since init() has removed the folders of earlier
        // rows.
        if (QFileInfo(in(m_source, QStringLiteral("Café"))).isDir())
            QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), in(m_source, QStringLiteral("Café/link"))));
        if (withText)
            items.append(textItem(QStringLiteral("hello")));
        m_actions->zip(items, *m_shelf);
        QCOMPARE(*m_shelf->status(), QStringLiteral("Zipping…"));
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Zipping…"); }, 10000));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Created ") + archive);
        QCOMPARE(m_shelf->items().size(), 1);
        const QString path = m_shelf->items().first().content.url.toLocalFile();
        QCOMPARE(QFileInfo(path).fileName(), archive);
        // The archive is alone in its folder, so no half-written or temporary file was left beside
        // it.
        QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{archive});
        // -Z1 prints the names alone, one on each line, in the order of the archive.
        QStringList listed = unzip({QStringLiteral("-Z1")}, path);
        QCOMPARE(listed, entries);
        QVERIFY(
            unzip({QStringLiteral("-tq")}, path).join(u'\n').contains(QLatin1String("No errors detected")));
        // Already-compressed files are stored, the rest deflated where that gains (a few bytes of
        // text do not shrink); links stay links.
        for (const QString& line : unzip({QStringLiteral("-Zs")}, path)) {
            // The columns of this listing are padded with spaces, so empty parts are skipped. The
            // fourth, number 3 from zero, is the size before compression.
            const qint64 size = line.section(u' ', 3, 3, QString::SectionSkipEmpty).toLongLong();
            if (line.endsWith(QLatin1String(".png")) || line.endsWith(QLatin1String(".jpg")))
                QVERIFY2(line.contains(QLatin1String(" stor ")), qPrintable(line));
            else if (line.endsWith(QLatin1String(".txt")) && size > 100)
                QVERIFY2(line.contains(QLatin1String(" def")), qPrintable(line));
            else if (line.endsWith(QLatin1String("/link")))
                QVERIFY2(line.startsWith(u'l'), qPrintable(line));
        }
    }

    void zipThatCannotBeWrittenFails()
    {
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        // The folder for generated files cannot be made below a plain file.
        writeFile(m_root.filePath(QStringLiteral("blocker")), "x");
        // A plain file cannot contain a folder, so every attempt to write below this path fails,
        // even for the superuser.
        const AppPaths blocked(m_root.filePath(QStringLiteral("blocker/support")));
        // Takes the place of the actions that init() built on the usable paths.
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Surroundings{blocked, *m_workspace, *m_clipboard, *m_dialogs, {}, {}, {}});
        m_actions->zip({fileItem(in(m_source, QStringLiteral("a.txt")))}, *m_shelf);
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->status() != QStringLiteral("Zipping…"); }, 10000));
        QCOMPARE(*m_shelf->status(), QStringLiteral("Zip failed"));
        // A failed archive must not appear as an item.
        QVERIFY(m_shelf->items().isEmpty());
    }

    void sendGoesToTheFirstReachableDevice()
    {
        // The id is what stands before the first space, so “Pixel 7” keeps its own. The second
        // device must not be used.
        m_devices = QStringLiteral("abc123 Pixel 7\ndef456 Tablet\n");
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a.pdf")),
                                     linkItem(QStringLiteral("https://e.org/")),
                                     textItem(QStringLiteral("hi"))};
        m_actions->send(items, *m_shelf);
        // Three calls: the list of devices, one for the file and the link together, and one for
        // the text.
        QVERIFY(QTest::qWaitFor([this] { return m_runs.size() == 3; }, 10000));
        const QString program = QStringLiteral("kdeconnect-cli");
        // Files and links share a call with a --share for each, files as plain paths. A text needs
        // --share-text and a call of its own, so it comes last although nothing failed.
        QCOMPARE(m_runs, (QList<QStringList>{
                             {program, QStringLiteral("--list-available"), QStringLiteral("--id-name-only")},
                             {program, QStringLiteral("--device"), QStringLiteral("abc123"),
                              QStringLiteral("--share"), QStringLiteral("/d/a.pdf"),
                              QStringLiteral("--share"), QStringLiteral("https://e.org/")},
                             {program, QStringLiteral("--device"), QStringLiteral("abc123"),
                              QStringLiteral("--share-text"), QStringLiteral("hi")}}));
        QVERIFY(m_runThread != QThread::currentThread());
        // Lets a late status arrive; sending that works is expected to say nothing.
        QCoreApplication::processEvents();
        QVERIFY(!m_shelf->status());
    }

    // The guillemets in the expected texts come from the MarkingTranslator and surround each
    // translated piece. A piece without them would have reached the status untranslated.
    void statusMessagesAreTranslated_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("expected");
        QTest::newRow("copied to the clipboard") << "clipboard"
                                                 << "«Copied 2 items»";
        QTest::newRow("copied into a folder") << "copy"
                                              << "«Copied 1 item to Inbox»";
        // Three pieces are translated apart from each other, the separator “. ” among them.
        QTest::newRow("moved in part") << "move"
                                       << "«Moved 1 to Inbox»«. »«1 already there»";
        QTest::newRow("not sent") << "send"
                                  << "«Sending is unavailable for these items»";
    }

    void statusMessagesAreTranslated()
    {
        QFETCH(QString, work);
        QFETCH(QString, expected);
        // With one file to move and one already in Inbox, the move has to join two sentences.
        writeFile(in(m_source, QStringLiteral("a.txt")), "a");
        writeFile(in(m_inbox, QStringLiteral("here.txt")), "here");
        const QList<ShelfItem> items{fileItem(in(m_source, QStringLiteral("a.txt"))),
                                     fileItem(in(m_inbox, QStringLiteral("here.txt")))};
        m_shelf->setItems(items);
        const QUrl inbox = QUrl::fromLocalFile(m_inbox);
        const MarkingTranslator translator;
        if (work == QLatin1String("clipboard"))
            m_actions->copyToClipboard(items, *m_shelf);
        else if (work == QLatin1String("copy"))
            m_actions->copy({items[0]}, inbox, *m_shelf);
        else if (work == QLatin1String("move"))
            m_actions->move(items, inbox, *m_shelf);
        else
            m_actions->send(items, *m_shelf);
        // A message of work under way ends in an ellipsis; the one it ends with does not.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_shelf->status() && !m_shelf->status()->endsWith(QStringLiteral("…»")); },
            10000));
        // m_devices is empty in this test, which is what makes the “send” row end in the
        // unavailable message.
        QCOMPARE(*m_shelf->status(), expected);
    }

    void theUnavailableMessage()
    {
        m_actions->send({fileItem(QStringLiteral("/d/a.pdf"))}, *m_shelf);
        // The device list is empty, so there is nobody to send to.
        QCOMPARE(waitForStatus(), QStringLiteral("Sending is unavailable for these items"));
        m_actions->send({}, *m_shelf);
        // The one call is the first send asking for devices; sending an empty list asks nothing.
        QCOMPARE(m_runs.size(), 1);
    }

    void sharesThroughTheProgramsOnThePath()
    {
        // Stand-ins for xdg-email and kdeconnect-cli that write down how they were called.
        QTemporaryDir bin;
        const QString log = bin.filePath(QStringLiteral("calls"));
        // Each call appends one line: the script's own name and then its arguments, split by “|”.
        // The braces put the whole line under one redirection. When asked for devices, the script
        // also prints one, so that it can be found.
        const QByteArray script =
            "#!/bin/sh\n{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; "
            "echo; } >> '" +
            log.toUtf8() +
            "'\n"
            "case \"$*\" in *--list-available*) echo 'dev1 My Phone';; esac\n";
        for (const QString& name : {QStringLiteral("xdg-email"), QStringLiteral("kdeconnect-cli")}) {
            writeFile(bin.filePath(name), script);
            // Without the execute permission the scripts could not be started as programs.
            QVERIFY(QFile::setPermissions(bin.filePath(name),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray path = qgetenv("PATH");
        // Put in front of the old path, so these scripts are found before any installed program,
        // while printf, basename and the shell still work.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        // From here on programs are really started instead of being recorded.
        build(&ShelfActions::runProcessFor);
        QList<ShelfActions::Sender> found;
        bool answered = false;
        m_actions->findSenders(this, [&](const QList<ShelfActions::Sender>& senders) {
            found = senders;
            answered = true;
        });
        // The answer comes through the callback, which writes to locals of this test, so the test
        // must not go on before it has arrived.
        QVERIFY(QTest::qWaitFor([&] { return answered; }, 10000));
        // Email comes first and has no device id; the id and the name of the phone are split at
        // the first space.
        QCOMPARE(found, (QList<ShelfActions::Sender>{
                            {ShelfActions::Sender::Kind::Email, QString(), QStringLiteral("Email")},
                            {ShelfActions::Sender::Kind::Device, QStringLiteral("dev1"),
                             QStringLiteral("My Phone")}}));
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a b.pdf")), textItem(QStringLiteral("hi")),
                                     fileItem(QStringLiteral("/d/c.png"))};
        // Sharing by email makes the text the body and each file an attachment, whatever their
        // order on the shelf.
        m_actions->share(items, found[0], *m_shelf);
        // Two lines by now: the device list for findSenders and the email. Waiting here also keeps
        // the lines of the next calls behind them.
        QVERIFY(QTest::qWaitFor([&] { return readFile(log).count('\n') == 2; }, 10000));
        m_actions->send(items, *m_shelf);
        // send() adds three more: it asks for the devices again, then shares the two files
        // together and the text alone.
        QVERIFY(QTest::qWaitFor([&] { return readFile(log).count('\n') == 5; }, 10000));
        // Put back before the comparison, so that a failing one does not leave later tests with
        // this path.
        qputenv("PATH", path);
        QCOMPARE(
            QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("kdeconnect-cli|--list-available|--id-name-only"),
                         QStringLiteral("xdg-email|--body|hi|--attach|/d/a b.pdf|--attach|/d/c.png"),
                         QStringLiteral("kdeconnect-cli|--list-available|--id-name-only"),
                         QStringLiteral("kdeconnect-cli|--device|dev1|--share|/d/a b.pdf|--share|/d/c.png"),
                         QStringLiteral("kdeconnect-cli|--device|dev1|--share-text|hi")}));
        QVERIFY(!m_shelf->status());
    }

    void openAndReveal()
    {
        const QList<ShelfItem> items{fileItem(QStringLiteral("/d/a.pdf")), textItem(QStringLiteral("t")),
                                     linkItem(QStringLiteral("https://e.org/")),
                                     fileItem(QStringLiteral("/d/b"))};
        // Files and links are opened in the order of the list, and the text is passed over.
        m_actions->open(items);
        QCOMPARE(m_workspace->opened,
                 (QList<QUrl>{items[0].content.url, items[2].content.url, items[3].content.url}));
        m_actions->reveal(items);
        // A web link has no place in a folder, so just the two files are revealed.
        QCOMPARE(m_workspace->revealed, (QList<QUrl>{items[0].content.url, items[3].content.url}));
        m_actions->reveal({items[1], items[2]});
        // With no file among the items nothing is added, and the 2 from before remain.
        QCOMPARE(m_workspace->revealed.size(), 2);
    }
};

// This main makes a QCoreApplication, so the tests need no display but still have the event loop
// that qWaitFor spins.
QTEST_GUILESS_MAIN(TestShelfActions)
#include "tst_shelfactions.moc"
