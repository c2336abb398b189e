/*
 * Tests how command-line words turn into an action, a request, a flag for standard input and an
 * error text. The two data-driven tests hand CommandLine::parse a made-up working folder, so the
 * expected paths don't depend on where the test is run. The remaining test checks workingFolder()
 * itself, so it has to move the whole process into a temporary folder and back again.
 */
#include "app/commandline.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Action = CommandLine::Action;
using Command = InstanceProtocol::Request::Command;

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("standardInput");
        // Holds a fragment of the expected message; an empty value means that no error at all may
        // be reported.
        QTest::addColumn<QString>("error");
        const QStringList none;
        QTest::newRow("nothing: the instance")
            << none << Action::RunInstance << Command::OpenMenu << none << none << false << QString();
        // A single-dash option meant for Qt must not count as an unknown command, whereas the
        // double-dash --quiet in the last row fails.
        QTest::newRow("Qt's own option: the instance")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << Action::RunInstance
            << Command::OpenMenu << none << none << false << QString();
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << Action::Help << Command::OpenMenu
                              << none << none << false << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << Action::Version
                                 << Command::OpenMenu << none << none << false << QString();
        QTest::newRow("toggle") << QStringList{QStringLiteral("toggle")} << Action::Send << Command::Toggle
                                << none << none << false << QString();
        QTest::newRow("menu, for a desktop shortcut")
            << QStringList{QStringLiteral("menu")} << Action::Send << Command::OpenMenu << none << none
            << false << QString();
        // The rows that fail expect OpenMenu and empty lists, so a rejected line hands on nothing
        // of what it asked for.
        QTest::newRow("hide with an argument")
            << QStringList{QStringLiteral("hide"), QStringLiteral("x")} << Action::Fail << Command::OpenMenu
            << none << none << false << QStringLiteral("hide takes no arguments");
        // Relative names are joined to the working folder and tidied: ../up/c from /home/u/work
        // becomes /home/u/up/c. The absolute path passes unchanged, and the space in the first
        // name doesn't split it.
        QTest::newRow("files, relative to the caller's folder, and absolute")
            << QStringList{QStringLiteral("add"), QStringLiteral("a b.txt"), QStringLiteral("../up/c"),
                           QStringLiteral("/abs/d")}
            << Action::Send << Command::Add
            << QStringList{QStringLiteral("/home/u/work/a b.txt"), QStringLiteral("/home/u/up/c"),
                           QStringLiteral("/abs/d")}
            << none << false << QString();
        // A lone - sets the flag and adds no file, and --link takes the word after it as its
        // address. After -- the same word --link is an ordinary name and is resolved against the
        // working folder like the others.
        QTest::newRow("standard input, a link and, after --, a file named like an option")
            << QStringList{QStringLiteral("add"),    QStringLiteral("-"),
                           QStringLiteral("--link"), QStringLiteral("https://example.org/a?b"),
                           QStringLiteral("--"),     QStringLiteral("--link")}
            << Action::Send << Command::Add << QStringList{QStringLiteral("/home/u/work/--link")}
            << QStringList{QStringLiteral("https://example.org/a?b")} << true << QString();
        QTest::newRow("add nothing") << QStringList{QStringLiteral("add")} << Action::Fail
                                     << Command::OpenMenu << none << none << false
                                     << QStringLiteral("nothing to add");
        // The flag is expected to be false although the first - was valid, because a failure
        // discards what was read before it.
        QTest::newRow("standard input twice")
            << QStringList{QStringLiteral("add"), QStringLiteral("-"), QStringLiteral("-")} << Action::Fail
            << Command::OpenMenu << none << none << false << QStringLiteral("standard input named twice");
        // Here --link is the last word, so there is nothing left for it to take.
        QTest::newRow("a link without an address")
            << QStringList{QStringLiteral("add"), QStringLiteral("--link")} << Action::Fail
            << Command::OpenMenu << none << none << false << QStringLiteral("needs an address");
        QTest::newRow("a link that is a path")
            << QStringList{QStringLiteral("add"), QStringLiteral("--link"), QStringLiteral("notes.txt")}
            << Action::Fail << Command::OpenMenu << none << none << false
            << QStringLiteral("not a web address");
        QTest::newRow("an unknown option of add")
            << QStringList{QStringLiteral("add"), QStringLiteral("--text")} << Action::Fail
            << Command::OpenMenu << none << none << false << QStringLiteral("unknown option --text");
        QTest::newRow("an unknown command")
            << QStringList{QStringLiteral("remove")} << Action::Fail << Command::OpenMenu << none << none
            << false << QStringLiteral("unknown command remove");
        QTest::newRow("an unknown long option")
            << QStringList{QStringLiteral("--quiet")} << Action::Fail << Command::OpenMenu << none << none
            << false << QStringLiteral("unknown option --quiet");
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(Command, command);
        QFETCH(QStringList, files);
        QFETCH(QStringList, links);
        QFETCH(bool, standardInput);
        QFETCH(QString, error);
        const CommandLine line = CommandLine::parse(arguments, QStringLiteral("/home/u/work"));
        QCOMPARE(line.action(), action);
        QCOMPARE(line.request().command, command);
        QCOMPARE(line.request().files, files);
        QCOMPARE(line.request().links, links);
        QCOMPARE(line.readsStandardInput(), standardInput);
        // Every string contains the empty string, so a bare contains() would accept an unexpected
        // error in the rows that expect none. Those rows are therefore checked for an empty
        // message instead.
        QVERIFY2(error.isEmpty() ? line.error().isEmpty() : line.error().contains(error),
                 qPrintable(line.error()));
        // Holds for all rows: an error has to fit on one line, even when it quotes the user's own
        // words.
        QVERIFY(!line.error().contains(QLatin1Char('\n')));
    }

    void aWorkingFolderRemovedMeanwhileTakesAbsolutePathsOnly()
    {
        // The current folder belongs to the whole process and outlasts this function, so it is
        // remembered for later.
        const QString before = QDir::currentPath();
        {
            // The folder is deleted when this object goes out of scope at the end of the block,
            // while the process is still inside it.
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
            // The temporary path may itself run through a symbolic link, so it is resolved before
            // the comparison.
            QCOMPARE(CommandLine::workingFolder(), QFileInfo(gone.path()).canonicalFilePath());
        }
        // An empty result tells parse that there is no folder to resolve relative names against.
        QCOMPARE(CommandLine::workingFolder(), QString());
        const CommandLine relative =
            CommandLine::parse({QStringLiteral("add"), QStringLiteral("etc")}, CommandLine::workingFolder());
        const CommandLine absolute =
            CommandLine::parse({QStringLiteral("add"), QStringLiteral("/etc")}, CommandLine::workingFolder());
        // Put back before the checks below, since a failing check returns at once and would skip
        // this step.
        QVERIFY(QDir::setCurrent(before));
        // With no working folder, etc must fail instead of being resolved against some other
        // place, while /etc needs no folder and still goes through.
        QCOMPARE(relative.action(), CommandLine::Action::Fail);
        QVERIFY2(relative.error().contains(QStringLiteral("working folder is gone")),
                 qPrintable(relative.error()));
        QCOMPARE(absolute.action(), CommandLine::Action::Send);
        QCOMPARE(absolute.request().files, QStringList{QStringLiteral("/etc")});
    }

    void addGoesToTheLastShelfWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toLast");
        QTest::newRow("a new shelf") << QStringList{QStringLiteral("add"), QStringLiteral("a")} << false;
        QTest::newRow("--last") << QStringList{QStringLiteral("add"), QStringLiteral("--last"),
                                               QStringLiteral("a")}
                                << true;
        // The option counts wherever it stands before a --, so it need not come ahead of the
        // files.
        QTest::newRow("--last after the files")
            << QStringList{QStringLiteral("add"), QStringLiteral("a"), QStringLiteral("--last")} << true;
        QTest::newRow("after --, a file named --last")
            << QStringList{QStringLiteral("add"), QStringLiteral("--"), QStringLiteral("--last")} << false;
    }
    void addGoesToTheLastShelfWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toLast);
        const CommandLine line = CommandLine::parse(arguments, QStringLiteral("/w"));
        // Checked first so that a toLast of false comes from an accepted line and not from a
        // failed parse.
        QCOMPARE(line.action(), Action::Send);
        QCOMPARE(line.request().toLast, toLast);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
