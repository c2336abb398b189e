/*
 * Runs real child processes, mostly short /bin/sh scripts, through runProcess() and checks the
 * exit status and the collected output. One table covers what a started shell can do; separate
 * tests cover a program that cannot be started, the environment and the working folder. The tests
 * need /bin/sh and /bin/pwd on the machine.
 */
#include "core/base/runprocess.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRunProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void results_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");

        // "two" goes to the error stream yet is expected in the middle, which holds only if both
        // streams end up in one pipe.
        QTest::newRow("both streams interleave in the order written")
            << QStringList{QStringLiteral("-c"), QStringLiteral("echo one; echo two >&2; echo three")} << 0
            << QStringLiteral("one\ntwo\nthree\n");
        QTest::newRow("a failing child gives its own status and output")
            << QStringList{QStringLiteral("-c"), QStringLiteral("echo broken >&2; exit 3")} << 3
            << QStringLiteral("broken\n");
        // The "sh" after the script becomes $0, so "$@" holds the last three arguments and printf
        // repeats its format for each. Another shell in between would split "a b" and expand $HOME
        // and *.
        QTest::newRow("arguments pass unchanged, no shell in between")
            << QStringList{QStringLiteral("-c"),    QStringLiteral("printf '%s|' \"$@\""),
                           QStringLiteral("sh"),    QStringLiteral("a b"),
                           QStringLiteral("$HOME"), QStringLiteral("*")}
            << 0 << QStringLiteral("a b|$HOME|*|");
        // Octal 377 and 376 are the bytes 0xFF and 0xFE, which never occur in UTF-8. The valid
        // "ok" before them is dropped too, while the status stays 0.
        QTest::newRow("output that is not UTF-8 becomes empty")
            << QStringList{QStringLiteral("-c"), QStringLiteral("printf 'ok\\377\\376'")} << 0 << QString();
        // A chatty program is read to its end (it never blocks on a full pipe), its output kept only
        // up to the bound.
        QTest::newRow("large output is read to the end and kept up to the bound")
            << QStringList{QStringLiteral("-c"),
                           QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' x; echo")}
            << 0 << QString(kKeptOutput, u'x');
        // The child is gone long before the pipe closes: what the background part writes counts.
        QTest::newRow("output written after the child exits is read to the end of the pipe")
            << QStringList{QStringLiteral("-c"), QStringLiteral("(sleep 0.2; echo late) & echo early")} << 0
            << QStringLiteral("early\nlate\n");
    }

    void results()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        const ProcessResult result = runProcess(QStringLiteral("/bin/sh"), arguments);
        QCOMPARE(result.status, status);
        QCOMPARE(result.output, output);
    }

    void missingProgramIsStatusMinusOneWithAReason()
    {
        const ProcessResult result = runProcess(QStringLiteral("/nonexistent/program"), {});
        // Lies outside the range of exit codes, 0 to 255, so it cannot be taken for the child's
        // own status. The output carries the reason instead.
        QCOMPARE(result.status, -1);
        QVERIFY(!result.output.isEmpty());
    }

    void environmentIsLaidOverTheInheritedOne()
    {
        // Set in this process, so the child can get it only by inheritance. The PATH given below
        // replaces the inherited one, which does no harm here: the shell has an absolute path and
        // echo is built into it.
        qputenv("LUMBREL_INHERITED", "from-parent");
        const ProcessResult result = runProcess(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("echo \"$PATH|$LUMBREL_INHERITED|$EXTRA\"")}, std::nullopt,
            {{QStringLiteral("PATH"), QStringLiteral("/custom/bin")},
             {QStringLiteral("EXTRA"), QStringLiteral("x")}});
        QCOMPARE(result.output, QStringLiteral("/custom/bin|from-parent|x\n"));
    }

    void workingFolderIsUsed()
    {
        QTemporaryDir dir;
        const ProcessResult result = runProcess(QStringLiteral("/bin/pwd"), {}, dir.path());
        // The temporary path may lead through a symbolic link, while the system reports a working
        // folder without links, so the expected path is resolved first. Trimming takes off the
        // line feed that pwd adds.
        QCOMPARE(result.output.trimmed(), QFileInfo(dir.path()).canonicalFilePath());
    }
};

QTEST_GUILESS_MAIN(TestRunProcess)
#include "tst_runprocess.moc"
