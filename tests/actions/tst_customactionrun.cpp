/*
 * Runs shell commands through ShelfActions and checks the status message and the files that reach
 * the shelf, with the workspace, clipboard and dialogs replaced by fakes. init() empties the root
 * folder and rebuilds the shelf and the actions before each test. A test calls run(), which sets a
 * “Running” status, and waitForResult() then spins the event loop until another message takes its
 * place. One test calls CustomActionRun directly for the choice of shell, the exit status and the
 * message.
 */
#include "actions/customactionrun.h"
#include "actions/customactionstore.h"
#include "actions/shelfactions.h"
#include "app/apppaths.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "files.h"
#include "recordingdialogs.h"
#include "shelfitems.h"
#include "shelves/shelf.h"
#include "virtualscheduler.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The default name is the “Name” that the expected messages quote.
CustomAction action(const QString& command, const QString& name = QStringLiteral("Name"))
{
    return {QUuid::createUuid(), name, command};
}

} // namespace

// Members are destroyed in reverse order, so the actions and the shelf go before the paths,
// clipboard and scheduler they were given.
class TestCustomActionRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    VirtualScheduler m_scheduler;
    std::unique_ptr<AppPaths> m_paths;
    FakeWorkspace m_workspace;
    std::unique_ptr<FakePasteboard> m_clipboard;
    RecordingDialogs m_dialogs;
    std::unique_ptr<Shelf> m_shelf;
    std::unique_ptr<ShelfActions> m_actions;

    QString source(const QString& name) const { return m_root.filePath(QStringLiteral("source/") + name); }

    // The message that follows "Running “…”…", once the command has ended.
    QString waitForResult()
    {
        // The status may be absent, so its presence is tested before it is read.
        const auto ended = [this] {
            return m_shelf->status() && !m_shelf->status()->startsWith(QStringLiteral("Running “"));
        };
        // On a timeout the marker makes the caller's comparison fail with a readable text, rather
        // than reading a status that may not be there.
        if (!QTest::qWaitFor(ended, 10000))
            return QStringLiteral("<no result>");
        return *m_shelf->status();
    }

    // The names of the files the run put on the shelf after the first `before` items.
    QStringList addedNames(qsizetype before) const
    {
        QStringList names;
        // With two sources put on the shelf first, addedNames(2) starts at the third item and
        // lists the outputs alone.
        for (const ShelfItem& item : m_shelf->items().mid(before))
            names.append(item.content.url.fileName());
        return names;
    }

private Q_SLOTS:
    void init()
    {
        // This removes the root folder as well; mkpath below makes it again together with source.
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("source"))));
        m_paths = std::make_unique<AppPaths>(m_root.filePath(QStringLiteral("support")));
        m_clipboard = std::make_unique<FakePasteboard>(m_scheduler);
        m_shelf = std::make_unique<Shelf>(m_scheduler, *m_paths);
        m_actions = std::make_unique<ShelfActions>(
            ShelfActions::Surroundings{*m_paths, m_workspace, *m_clipboard, m_dialogs, {}, {}, {}});
    }

    // Qt Test runs commandsAndWhatTheyLeave once for each row made here, calling init() before
    // each.
    void commandsAndWhatTheyLeave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("added");

        // The quoted "$@" keeps “b c.txt” one argument, so cp gets two sources and two files come
        // back.
        QTest::newRow("copies of both files")
            << QStringLiteral("cp \"$@\" \"$LUMBRIN_OUT\"") << QStringLiteral("“Name” finished (2 new)")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("b c.txt")};
        // Just the top level of the output folder counts: sub is one item whatever it holds, and
        // the hidden file is one too, which makes 2.
        QTest::newRow("a subfolder is one item")
            << QStringLiteral(
                   "mkdir \"$LUMBRIN_OUT/sub\" && touch \"$LUMBRIN_OUT/sub/x\" \"$LUMBRIN_OUT/.hidden\"")
            << QStringLiteral("“Name” finished (2 new)")
            << QStringList{QStringLiteral(".hidden"), QStringLiteral("sub")};
        // The command starts in the output folder, so a path without a folder lands there.
        QTest::newRow("a relative path lands in the output folder")
            << QStringLiteral("echo hi > out.txt") << QStringLiteral("“Name” finished (1 new)")
            << QStringList{QStringLiteral("out.txt")};
        QTest::newRow("exit 3") << QStringLiteral("exit 3") << QStringLiteral("“Name” failed (exit 3)")
                                << QStringList();
        // A failing status changes the message but does not stop the files from being collected.
        QTest::newRow("a file written before exit 2 is still added")
            << QStringLiteral("touch \"$LUMBRIN_OUT/part\"; exit 2")
            << QStringLiteral("“Name” failed (exit 2)") << QStringList{QStringLiteral("part")};
        // With nothing new, the message drops the count in brackets.
        QTest::newRow("an empty command") << QString() << QStringLiteral("“Name” finished") << QStringList();
        // A script of comments alone exits with 0, so it counts as finished and leaves nothing.
        QTest::newRow("the curl example is only a comment")
            << CustomActionStore::defaults()[1].command << QStringLiteral("“Name” finished") << QStringList();
    }
    void commandsAndWhatTheyLeave()
    {
        QFETCH(QString, command);
        QFETCH(QString, result);
        QFETCH(QStringList, added);
        writeFile(source(QStringLiteral("a.txt")), "a");
        writeFile(source(QStringLiteral("b c.txt")), "b");
        const QList<ShelfItem> items{fileItem(source(QStringLiteral("a.txt"))),
                                     fileItem(source(QStringLiteral("b c.txt")))};
        // The sources take places 0 and 1, which is why the outputs are read from place 2 on.
        m_shelf->add(items);
        m_actions->run(action(command), items, *m_shelf);
        // No events have been handled since run(), so this also shows that the status is set
        // before run() returns.
        QCOMPARE(*m_shelf->status(), QStringLiteral("Running “Name”…"));
        QCOMPARE(waitForResult(), result);
        QCOMPARE(addedNames(2), added);
    }

    // The command writes $0, its folder, the output folder and its arguments to args, each ended
    // by a NUL. A NUL cannot occur in a path, so even the name with a line break can be told apart
    // from its neighbours.
    void pathsArriveAsArgumentsOfTheirOwn()
    {
        // Names a shell would split, expand or take for options, were they pasted into the command.
        const QStringList names{QStringLiteral("two words.txt"),
                                QStringLiteral("it's \"quoted\" $HOME `x`.txt"), QStringLiteral("-n"),
                                QStringLiteral("line\nbreak.txt")};
        QList<ShelfItem> items;
        // The command sees this word as $0, ahead of the real arguments.
        QByteArray expected = "lumbrin";
        for (const QString& name : names) {
            writeFile(source(name), "x");
            items.append(fileItem(source(name)));
        }
        // The text comes after the four files, so it is the fifth argument, the $5 that the
        // command reads. It arrives as the path of a file holding the text.
        items.append(textItem(QStringLiteral("some text")));
        // An inherited LUMBRIN_OUT is replaced, never passed on.
        qputenv("LUMBRIN_OUT", "/elsewhere");
        m_actions->run(action(QStringLiteral("printf '%s\\0' \"$0\" \"$PWD\" \"$LUMBRIN_OUT\" \"$@\" > args; "
                                             "cat \"$5\" > text")),
                       items, *m_shelf);
        QCOMPARE(waitForResult(), QStringLiteral("“Name” finished (2 new)"));
        qunsetenv("LUMBRIN_OUT");
        // The sources were never put on this shelf, so its first item is an output and the folder
        // around it is the output folder.
        const QString out = QFileInfo(m_shelf->items().first().content.url.toLocalFile()).path();
        // The folder is expected twice, once as $PWD and once as $LUMBRIN_OUT.
        expected += '\0' + out.toUtf8() + '\0' + out.toUtf8() + '\0';
        for (const QString& name : names)
            expected += source(name).toUtf8() + '\0';
        const QByteArray args = readFile(out + QStringLiteral("/args"));
        QVERIFY2(args.startsWith(expected), args.constData());
        // The folder of the text's file is not known here, so just the end is compared. The NUL is
        // built with a length because a literal would be cut off at it.
        QVERIFY(args.endsWith("/Text.txt" + QByteArray(1, '\0')));
        QCOMPARE(readFile(out + QStringLiteral("/text")), QByteArray("some text"));
    }

    void noItemsRunNothing()
    {
        // An empty list ends the run before it sets even the “Running” status.
        m_actions->run(action(QStringLiteral("touch /never")), {}, *m_shelf);
        QVERIFY(!m_shelf->status());
    }

    void runsGoOnAtTheSameTime()
    {
        // The first waits for a line the second writes: run one after the other, they never end.
        const QString fifo = m_root.filePath(QStringLiteral("fifo"));
        // Opening a FIFO for reading blocks until someone opens it for writing, which holds the
        // first command up until the second one runs.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        writeFile(source(QStringLiteral("a")), "a");
        const QList<ShelfItem> items{fileItem(source(QStringLiteral("a")))};
        m_actions->run(
            action(QStringLiteral("read line < '") + fifo + QStringLiteral("' && echo \"$line\" > got"),
                   QStringLiteral("Reader")),
            items, *m_shelf);
        m_actions->run(action(QStringLiteral("echo go > '") + fifo + u'\'', QStringLiteral("Writer")), items,
                       *m_shelf);
        // Both runs report through the same status, so the test waits for the item instead. The
        // writer leaves no file; the one item is the reader's “got”.
        QVERIFY(QTest::qWaitFor([this] { return m_shelf->items().size() == 1; }, 10000));
        QCOMPARE(readFile(m_shelf->items().first().content.url.toLocalFile()), QByteArray("go\n"));
    }

    void aShellWithoutZshFallsBackToSh()
    {
        // A path that does not exist gives /bin/sh, while one that exists is returned as it is.
        QCOMPARE(CustomActionRun::shell(m_root.filePath(QStringLiteral("no-zsh"))),
                 QStringLiteral("/bin/sh"));
        QCOMPARE(CustomActionRun::shell(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
        // Status 4 proves two things at once: a different $0 would make the bracket test fail and
        // the script end with 1.
        const CustomActionRun::Outcome outcome =
            CustomActionRun::run(QStringLiteral("/bin/sh"), QStringLiteral("[ \"$0\" = lumbrin ] && exit 4"),
                                 {}, m_paths->tempDir());
        QCOMPARE(outcome.status, 4);
        QCOMPARE(CustomActionRun::resultMessage(QStringLiteral("N"), {-1, {}}),
                 QStringLiteral("“N” failed (exit -1)"));
    }

    void theDefaultMakesJpegsOfAtMost1080()
    {
        // The name could pass for an option, holds a space and quotes, and has a “%s” that a
        // printf format would replace.
        const QString odd = QStringLiteral("-odd 50%s \"name\".png");
        QVERIFY(QImage(1600, 800, QImage::Format_RGB32).save(source(odd)));
        QVERIFY(QImage(300, 200, QImage::Format_RGB32).save(source(QStringLiteral("small.png"))));
        m_actions->run(CustomActionStore::defaults()[0],
                       {fileItem(source(odd)), fileItem(source(QStringLiteral("small.png")))}, *m_shelf);
        QCOMPARE(waitForResult(), QStringLiteral("“Make 1080p-wide JPEGs” finished (2 new)"));
        // The pictures themselves were not put on the shelf, so counting starts at 0.
        QCOMPARE(addedNames(0),
                 (QStringList{QStringLiteral("-odd 50%s \"name\".jpg"), QStringLiteral("small.jpg")}));
        QImageReader first(m_shelf->items()[0].content.url.toLocalFile());
        QCOMPARE(first.format(), QByteArray("jpeg"));
        // 1600 × 800 brought to a width of 1080 gives a height of 800 × 1080 / 1600 = 540. The
        // picture of 300 × 200 is already narrower and is not enlarged.
        QCOMPARE(first.size(), QSize(1080, 540));
        QCOMPARE(QImageReader(m_shelf->items()[1].content.url.toLocalFile()).size(), QSize(300, 200));
    }
};

QTEST_GUILESS_MAIN(TestCustomActionRun)
#include "tst_customactionrun.moc"
