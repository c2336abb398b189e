/*
 * Runs shell commands through the rig's actions object and checks the status text and the files
 * that reach the shelf. A typical test writes source files, wraps them in shelf items, calls
 * run(), waits for the closing status and then looks at the shelf. The rig is reset before each
 * test, so shelf positions can be counted from zero. Two tests change the environment of the test
 * process itself, since the commands inherit it, and put it back once the command has ended.
 */
#include "core/actions/customactionrun.h"
#include "core/actions/customactionstore.h"
#include "files.h"
#include "shelfactionsrig.h"
#include "shelfitems.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Each call makes a new id, so two actions with the same name and command are still different
// actions.
CustomAction action(const QString& command, const QString& name = QStringLiteral("Name"))
{
    return {QUuid::createUuid(), name, command};
}

} // namespace

class TestCustomActionRun : public QObject
{
    Q_OBJECT

private:
    ShelfActionsRig m_rig;

    // The message that follows "Running “…”…", once the command has ended.
    QString waitForResult() { return m_rig.statusAfter(QStringLiteral("Running “"), 10000); }

    // The names of the files the run put on the shelf after the first `before` items.
    QStringList addedNames(qsizetype before) const
    {
        // Names keep the order of the shelf, so comparing with a list also checks the order in
        // which results were added.
        QStringList names;
        for (const ShelfItem& item : m_rig.shelf->items().mid(before))
            names.append(item.content.url.fileName());
        return names;
    }

private Q_SLOTS:
    // When the reset fails, QtTest skips the test function, so no test runs on a half-built rig.
    void init() { QVERIFY(m_rig.reset()); }

    void commandsAndWhatTheyLeave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("added");

        // The quoted "$@" keeps "b c.txt" one argument; unquoted, cp would look for "b" and
        // "c.txt".
        QTest::newRow("copies of both files")
            << QStringLiteral("cp \"$@\" \"$LUMBRIN_OUT\"") << QStringLiteral("“Name” finished (2 new)")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("b c.txt")};
        // Only the top level of the output folder counts: "sub" is one item however much it holds,
        // and sub/x is not listed. The hidden file counts too, which makes 2 new.
        QTest::newRow("a subfolder is one item")
            << QStringLiteral(
                   "mkdir \"$LUMBRIN_OUT/sub\" && touch \"$LUMBRIN_OUT/sub/x\" \"$LUMBRIN_OUT/.hidden\"")
            << QStringLiteral("“Name” finished (2 new)")
            << QStringList{QStringLiteral(".hidden"), QStringLiteral("sub")};
        // No path to the output folder is given, so this passes only if the command starts with
        // that folder as its working directory.
        QTest::newRow("a relative path lands in the output folder")
            << QStringLiteral("echo hi > out.txt") << QStringLiteral("“Name” finished (1 new)")
            << QStringList{QStringLiteral("out.txt")};
        QTest::newRow("exit 3") << QStringLiteral("exit 3") << QStringLiteral("“Name” failed (exit 3)")
                                << QStringList();
        // The exit status decides the message, not whether files are collected: "part" is added
        // although the text says failed and names no count.
        QTest::newRow("a file written before exit 2 is still added")
            << QStringLiteral("touch \"$LUMBRIN_OUT/part\"; exit 2")
            << QStringLiteral("“Name” failed (exit 2)") << QStringList{QStringLiteral("part")};
        // With nothing to add, the message drops the bracketed count instead of saying "0 new".
        QTest::newRow("an empty command") << QString() << QStringLiteral("“Name” finished") << QStringList();
        // The second default starts with "#", so the shell has nothing to execute and ends with
        // status 0.
        QTest::newRow("the curl example is only a comment")
            << CustomActionStore::defaults()[1].command << QStringLiteral("“Name” finished") << QStringList();
    }
    void commandsAndWhatTheyLeave()
    {
        QFETCH(QString, command);
        QFETCH(QString, result);
        QFETCH(QStringList, added);
        writeFile(m_rig.source(QStringLiteral("a.txt")), "a");
        writeFile(m_rig.source(QStringLiteral("b c.txt")), "b");
        const QList<ShelfItem> items{fileItem(m_rig.source(QStringLiteral("a.txt"))),
                                     fileItem(m_rig.source(QStringLiteral("b c.txt")))};
        // The two sources take positions 0 and 1, so whatever the run adds starts at 2, the offset
        // given to addedNames below.
        m_rig.shelf->add(items);
        m_rig.actions->run(action(command), items, *m_rig.shelf);
        // Checked before the event loop gets a turn, so run() itself has to set this text before
        // it returns.
        QCOMPARE(*m_rig.shelf->status(), QStringLiteral("Running “Name”…"));
        QCOMPARE(waitForResult(), result);
        QCOMPARE(addedNames(2), added);
    }

    void pathsArriveAsArgumentsOfTheirOwn()
    {
        // Names a shell would split, expand or take for options, were they pasted into the command.
        const QStringList names{QStringLiteral("two words.txt"),
                                QStringLiteral("it's \"quoted\" $HOME `x`.txt"), QStringLiteral("-n"),
                                QStringLiteral("line\nbreak.txt")};
        QList<ShelfItem> items;
        // The expected bytes are built in the order the command prints them: first $0, which has
        // to be "lumbrin", then the two folders, then the arguments.
        QByteArray expected = "lumbrin";
        for (const QString& name : names) {
            writeFile(m_rig.source(name), "x");
            items.append(fileItem(m_rig.source(name)));
        }
        // The fifth item after four files, hence "$5" in the command. It holds text and no file,
        // yet the command can read it with cat like one.
        items.append(textItem(QStringLiteral("some text")));
        // An inherited LUMBRIN_OUT is replaced, never passed on.
        qputenv("LUMBRIN_OUT", "/elsewhere");
        // Entries end in a NUL byte because one of the names contains a line break, so lines could
        // not tell them apart. printf repeats its format for each argument, so a name that was
        // split would show up as extra entries.
        m_rig.actions->run(
            action(QStringLiteral("printf '%s\\0' \"$0\" \"$PWD\" \"$LUMBRIN_OUT\" \"$@\" > args; "
                                  "cat \"$5\" > text")),
            items, *m_rig.shelf);
        QCOMPARE(waitForResult(), QStringLiteral("“Name” finished (2 new)"));
        qunsetenv("LUMBRIN_OUT");
        // The sources were never put on the shelf, so its first item is a result and its parent is
        // the output folder.
        const QString out = QFileInfo(m_rig.shelf->items().first().content.url.toLocalFile()).path();
        // The folder is expected twice: once for $PWD and once for $LUMBRIN_OUT, which must no
        // longer be "/elsewhere".
        expected += '\0' + out.toUtf8() + '\0' + out.toUtf8() + '\0';
        for (const QString& name : names)
            expected += m_rig.source(name).toUtf8() + '\0';
        // The folder of the text item's file is not known here, so the output is compared from the
        // front up to the fourth name, and then by its ending.
        const QByteArray args = readFile(out + QStringLiteral("/args"));
        QVERIFY2(args.startsWith(expected), args.constData());
        // The NUL is built as a QByteArray because one written at the end of a plain literal would
        // be lost when the literal is read as a C string.
        QVERIFY(args.endsWith("/Text.txt" + QByteArray(1, '\0')));
        QCOMPARE(readFile(out + QStringLiteral("/text")), QByteArray("some text"));
    }

    void noItemsRunNothing()
    {
        // An empty item list must return before a status is set; a run that had started would show
        // "Running".
        m_rig.actions->run(action(QStringLiteral("touch /never")), {}, *m_rig.shelf);
        QVERIFY(!m_rig.shelf->status());
    }

    void runsGoOnAtTheSameTime()
    {
        // The first waits for a line the second writes: run one after the other, they never end.
        const QString fifo = m_rig.root.filePath(QStringLiteral("fifo"));
        // Opening a FIFO for reading blocks until someone opens it for writing, which is what
        // makes the first command depend on the second.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        writeFile(m_rig.source(QStringLiteral("a")), "a");
        const QList<ShelfItem> items{fileItem(m_rig.source(QStringLiteral("a")))};
        m_rig.actions->run(
            action(QStringLiteral("read line < '") + fifo + QStringLiteral("' && echo \"$line\" > got"),
                   QStringLiteral("Reader")),
            items, *m_rig.shelf);
        m_rig.actions->run(action(QStringLiteral("echo go > '") + fifo + u'\'', QStringLiteral("Writer")),
                           items, *m_rig.shelf);
        // Both runs write to the one status, so the test waits for the shelf instead. Only the
        // reader leaves a file, and the sources were not added, so the shelf ends with exactly one
        // item.
        QVERIFY(QTest::qWaitFor([this] { return m_rig.shelf->items().size() == 1; }, 10000));
        // read drops the line break and echo puts one back, hence "go\n".
        QCOMPARE(readFile(m_rig.shelf->items().first().content.url.toLocalFile()), QByteArray("go\n"));
    }

    void aShellWithoutZshFallsBackToSh()
    {
        // The path lies in the rig's own folder and nothing is created there, so the fallback has
        // to be chosen.
        QCOMPARE(CustomActionRun::shell(m_rig.root.filePath(QStringLiteral("no-zsh"))),
                 QStringLiteral("/bin/sh"));
        QCOMPARE(CustomActionRun::shell(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
        // Called directly, without shelf or status. If $0 were not "lumbrin", the bracket test
        // would fail and the shell would end with 1, so 4 proves both the name and that the exit
        // status is handed through.
        const CustomActionRun::Outcome outcome =
            CustomActionRun::run(QStringLiteral("/bin/sh"), QStringLiteral("[ \"$0\" = lumbrin ] && exit 4"),
                                 {}, m_rig.paths->tempDir());
        QCOMPARE(outcome.status, 4);
        // A negative status is printed like any other number that is not zero.
        QCOMPARE(CustomActionRun::resultMessage(QStringLiteral("N"), {-1, {}}),
                 QStringLiteral("“N” failed (exit -1)"));
    }

    void theDefaultMakesJpegsOfAtMost1080()
    {
        // The leading dash could pass for an option, "%s" for a placeholder in an output pattern,
        // and the quotes and line break could end a word in the shell.
        const QString odd = QStringLiteral("-odd 50%s \"name\"\n'it'.png");
        // The pixels are left uninitialised; only the size and the format of the result are
        // checked.
        QVERIFY(QImage(1600, 800, QImage::Format_RGB32).save(m_rig.source(odd)));
        QVERIFY(QImage(300, 200, QImage::Format_RGB32).save(m_rig.source(QStringLiteral("small.png"))));
        // The items are handed to run() but not put on the shelf, so the results start at position
        // 0.
        m_rig.actions->run(CustomActionStore::defaults()[0],
                           {fileItem(m_rig.source(odd)), fileItem(m_rig.source(QStringLiteral("small.png")))},
                           *m_rig.shelf);
        QCOMPARE(waitForResult(), QStringLiteral("“Make 1080p-wide JPEGs” finished (2 new)"));
        QCOMPARE(addedNames(0),
                 (QStringList{QStringLiteral("-odd 50%s \"name\"\n'it'.jpg"), QStringLiteral("small.jpg")}));
        QImageReader first(m_rig.shelf->items()[0].content.url.toLocalFile());
        QCOMPARE(first.format(), QByteArray("jpeg"));
        // The width shrinks from 1600 to 1080 and the height follows: 800 × 1080 / 1600 = 540. The
        // 300 × 200 image is already narrower and must not be enlarged.
        QCOMPARE(first.size(), QSize(1080, 540));
        QCOMPARE(QImageReader(m_rig.shelf->items()[1].content.url.toLocalFile()).size(), QSize(300, 200));
    }

    void theDefaultRunsItsFilesSideBySide()
    {
        // A stand-in for vipsthumbnail that succeeds only once a second copy of it has started (or
        // there is one core), and notes each file it was given.
        const QString bin = m_rig.root.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString log = m_rig.root.filePath(QStringLiteral("given"));
        QVERIFY(QDir().mkpath(log));
        // Each copy of the script makes a folder named after its process id, drops its arguments
        // up to and including "--", and appends the rest to "files". It then counts the folders
        // whose names start with a digit, up to 200 times with 0.05 s between, and succeeds at
        // two. With one core it succeeds at once, as no second copy need be started.
        writeFile(bin + QStringLiteral("/vipsthumbnail"),
                  "#!/bin/sh\n"
                  "mkdir \"" +
                      QFile::encodeName(log) +
                      "/$$\"\n"
                      "for f in \"$@\"; do [ \"$f\" = -- ] && shift && break; shift; done\n"
                      "printf '%s\\n' \"$@\" >>\"" +
                      QFile::encodeName(log) +
                      "/files\"\n"
                      "[ \"$(nproc)\" -eq 1 ] && exit 0\n"
                      "for i in $(seq 200); do [ \"$(ls -d \"" +
                      QFile::encodeName(log) +
                      "\"/[0-9]* | wc -l)\" -ge 2 ] && exit 0; sleep 0.05; done\n"
                      "exit 1\n");
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/vipsthumbnail"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // The folder goes in front so that the script is found before a real vipsthumbnail; the
        // old entries stay because the script itself needs seq, ls, wc and nproc.
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        QList<ShelfItem> items;
        for (const QString& name :
             {QStringLiteral("a.png"), QStringLiteral("b c.png"), QStringLiteral("d.png")}) {
            writeFile(m_rig.source(name), "x");
            items.append(fileItem(m_rig.source(name)));
        }
        m_rig.actions->run(CustomActionStore::defaults()[0], items, *m_rig.shelf);
        // Kept in a variable so that PATH is restored before the comparison, which leaves the
        // function when it fails.
        const QString result = waitForResult();
        qputenv("PATH", path);
        // No count follows "finished" because the script writes nothing to the output folder.
        QCOMPARE(result, QStringLiteral("“Make 1080p-wide JPEGs” finished"));
        QFile files(log + QStringLiteral("/files"));
        QVERIFY(files.open(QIODevice::ReadOnly));
        QStringList given = QString::fromUtf8(files.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Copies running side by side append in no fixed order.
        given.sort();
        // The exact list shows that each file was handed over once, and that "b c.png" stayed
        // whole.
        QCOMPARE(given,
                 (QStringList{m_rig.source(QStringLiteral("a.png")), m_rig.source(QStringLiteral("b c.png")),
                              m_rig.source(QStringLiteral("d.png"))}));
    }
};

QTEST_GUILESS_MAIN(TestCustomActionRun)
#include "tst_customactionrun.moc"
