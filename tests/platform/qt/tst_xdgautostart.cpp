/*
 * Exercises the login entry that starts the program, using real files below a temporary root that
 * stands for the user's and the system's autostart folders. Tests switch the entry on and off or
 * repair it, then read the file back to compare it with what isEnabled() reports. Links, hidden
 * entries, system-wide entries and unusable folders are covered too. Which programs count as
 * missing is decided by a list in the fixture, so nothing has to be installed.
 */
#include "platform/qt/xdgautostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Creates the parent folders first, and closes the file on return so that its text can be read
// back. A failed QVERIFY marks the test as failed but leaves only this helper; the caller runs on.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that can't be opened reads as empty, so callers can't tell it from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestXdgAutostart final : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class; init() empties it before each one.
    QTemporaryDir m_root;
    QString user() const { return m_root.filePath(QStringLiteral("config/autostart")); }
    QString system() const { return m_root.filePath(QStringLiteral("etc/xdg/autostart")); }
    // Programs taken to be gone; every other one counts as there.
    QStringList m_gone;
    // Builds an entry for the user's folder and a single system folder. The last argument answers
    // whether a command exists: yes, unless it is empty or listed in m_gone. It holds a copy of
    // the list, so m_gone must be filled before this call; later changes don't reach an entry
    // already made.
    XdgAutostart autostart(const QString& program = QStringLiteral("/usr/bin/lumbrel")) const
    {
        const QStringList gone = m_gone;
        return {user(), {system()}, program, [gone](const QString& command) {
                    return !command.isEmpty() && !gone.contains(command);
                }};
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // files of the one before. The root is made again at the same path because m_root goes on
    // handing out paths below it.
    void init()
    {
        m_gone.clear();
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
    }

    void onWritesAValidEntryThatStartsTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain path") << QStringLiteral("/usr/bin/lumbrel")
                                    << QStringLiteral("/usr/bin/lumbrel");
        QTest::newRow("space is quoted")
            << QStringLiteral("/opt/My Apps/lumbrel") << QStringLiteral("\"/opt/My Apps/lumbrel\"");
        // Two layers of escaping add up. Quoting in Exec puts a backslash before $ and ", and the
        // string format of desktop files then doubles each backslash. So a$b"c ends up in the file
        // as a\\$b\\"c.
        QTest::newRow("dollar and quote escaped twice")
            << QStringLiteral("/opt/a$b\"c/lumbrel") << QStringLiteral("\"/opt/a\\\\$b\\\\\"c/lumbrel\"");
        // A single percent sign starts a field code such as %f in Exec, so a literal one is
        // written as %%.
        QTest::newRow("percent doubled")
            << QStringLiteral("/opt/100%/lumbrel") << QStringLiteral("/opt/100%%/lumbrel");
    }
    void onWritesAValidEntryThatStartsTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        XdgAutostart entry = autostart(program);
        QVERIFY(!entry.isEnabled());
        // std::nullopt stands for success; a failure would carry its reason as text.
        QCOMPARE(entry.setEnabled(true), std::nullopt);
        QVERIFY(entry.isEnabled());
        const QByteArray text = readFile(entry.entryPath());
        // The line breaks on both sides make this match the whole line, so a longer value or a key
        // that merely ends in Exec doesn't pass.
        QVERIFY(text.contains("\nExec=" + exec.toUtf8() + "\n"));
        // Reading the program back must undo the quoting and both escapes, giving the original
        // path.
        QCOMPARE(XdgAutostart::programOf(text), program);
        QVERIFY(!text.contains("Hidden"));

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // The checks above have already run by now, so a machine without the validator loses only
        // the format check.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
        QProcess validate;
        validate.start(validator, {entry.entryPath()});
        QVERIFY(validate.waitForFinished(10000));
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitCode() == 0 && !said.contains("error"), said.constData());
    }

    void offRemovesTheUsersEntry()
    {
        XdgAutostart entry = autostart();
        QCOMPARE(entry.setEnabled(true), std::nullopt);
        QCOMPARE(entry.setEnabled(false), std::nullopt);
        QVERIFY(!QFileInfo::exists(entry.entryPath()));
        QVERIFY(!entry.isEnabled());
        // Switching off what is already off is a success too, although there is no file left to
        // remove.
        QCOMPARE(entry.setEnabled(false), std::nullopt);
    }

    void offRemovesALinkNotItsTarget()
    {
        const QString target = m_root.filePath(QStringLiteral("elsewhere.desktop"));
        writeFile(target, XdgAutostart::entryText(QStringLiteral("/usr/bin/lumbrel")));
        // The link is made by hand before setEnabled() could create the folder, so the folder has
        // to be there already.
        QDir().mkpath(user());
        XdgAutostart entry = autostart();
        QVERIFY(QFile::link(target, entry.entryPath()));
        // Reading follows the link, so a linked entry counts like a plain file.
        QVERIFY(entry.isEnabled());
        QCOMPARE(entry.setEnabled(false), std::nullopt);
        QVERIFY(!QFileInfo(entry.entryPath()).isSymLink());
        QVERIFY(QFileInfo::exists(target));
    }

    void onReplacesALinkNotItsTarget()
    {
        const QString target = m_root.filePath(QStringLiteral("elsewhere.desktop"));
        writeFile(target, "[Desktop Entry]\nName=Mine\n");
        QDir().mkpath(user());
        XdgAutostart entry = autostart();
        QVERIFY(QFile::link(target, entry.entryPath()));
        QCOMPARE(entry.setEnabled(true), std::nullopt);
        QVERIFY(!QFileInfo(entry.entryPath()).isSymLink());
        QVERIFY(entry.isEnabled());
        // Writing through the link would have changed this file, which belongs to the user.
        QCOMPARE(readFile(target), QByteArray("[Desktop Entry]\nName=Mine\n"));
        // Hidden files are listed as well, so a temporary file left behind by the replacement
        // would show up here.
        QCOMPARE(QDir(user()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("lumbrel.desktop")});
    }

    // Each row gives the entry on disk, the program now running, the program the entry should
    // start after repair(), and whether it then counts as on.
    void anEntryStartingAProgramThatIsGone_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("startsAfter");
        QTest::addColumn<bool>("enabledAfter");
        const QByteArray build = XdgAutostart::entryText(QStringLiteral("/home/u/src/build/dev/src/lumbrel"));
        QTest::newRow("the missing program, the installed one running: rewritten to start it")
            << build << QStringLiteral("lumbrel") << QStringLiteral("lumbrel") << true;
        QTest::newRow("the missing program, another build running: left, and shown as off")
            << build << QStringLiteral("/tmp/other/lumbrel")
            << QStringLiteral("/home/u/src/build/dev/src/lumbrel") << false;
        // Being gone is not enough for a rewrite: this program has another file name, so the entry
        // isn't ours to change.
        QTest::newRow("another program's entry by our name: left alone")
            << XdgAutostart::entryText(QStringLiteral("/opt/gone/other-app")) << QStringLiteral("lumbrel")
            << QStringLiteral("/opt/gone/other-app") << false;
        // Repair changes the program but keeps Hidden=true, so an entry the user switched off
        // doesn't come back on.
        QTest::newRow("a hidden entry stays hidden")
            << build + "Hidden=true\n"
            << QStringLiteral("lumbrel") << QStringLiteral("lumbrel") << false;
        QTest::newRow("a program that is there: nothing to do")
            << XdgAutostart::entryText(QStringLiteral("/usr/bin/lumbrel")) << QStringLiteral("lumbrel")
            << QStringLiteral("/usr/bin/lumbrel") << true;
    }

    void anEntryStartingAProgramThatIsGone()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, running);
        QFETCH(QString, startsAfter);
        QFETCH(bool, enabledAfter);
        // Set before autostart() is called, which copies the list. The bare name lumbrel isn't in
        // it and so counts as there.
        m_gone = {QStringLiteral("/home/u/src/build/dev/src/lumbrel"), QStringLiteral("/opt/gone/other-app")};
        writeFile(user() + QStringLiteral("/lumbrel.desktop"), entry);
        XdgAutostart login = autostart(running);
        // A rewrite is expected exactly where the table's program differs from the one in the
        // entry: in the first row and the hidden one. Only then may repair() return a message.
        const bool rewritten = startsAfter != XdgAutostart::programOf(entry);
        const std::optional<QString> said = login.repair();
        QCOMPARE(said.has_value(), rewritten);
        if (said)
            QVERIFY2(said->contains(QStringLiteral("it now starts lumbrel")), qPrintable(*said));
        const QByteArray after = readFile(user() + QStringLiteral("/lumbrel.desktop"));
        QCOMPARE(XdgAutostart::programOf(after), startsAfter);
        QCOMPARE(after.contains("Hidden=true"), entry.contains("Hidden=true"));
        // An entry can be off without being hidden: in the two rows that are left alone with a
        // missing program, that alone turns it off.
        QCOMPARE(login.isEnabled(), enabledAfter);
    }

    // programFor() shortens a path to the bare name only when the search path leads to the same
    // program; otherwise the full path stays.
    void theEntryNamesTheProgramOnPathByName()
    {
        const QString bin = m_root.filePath(QStringLiteral("bin"));
        writeFile(bin + QStringLiteral("/lumbrel"), "#!/bin/sh\n");
        // Lookup on a search path accepts only executable files, so the script needs the execute
        // bit.
        QFile(bin + QStringLiteral("/lumbrel"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::link(bin + QStringLiteral("/lumbrel"), m_root.filePath(QStringLiteral("linked"))));
        const QString path = QStringLiteral("/nonexistent:") + bin;
        QCOMPARE(XdgAutostart::programFor(bin + QStringLiteral("/lumbrel"), path), QStringLiteral("lumbrel"));
        // The link lies outside the search path and has another name, so this passes only if links
        // are resolved before comparing.
        QCOMPARE(XdgAutostart::programFor(m_root.filePath(QStringLiteral("linked")), path),
                 QStringLiteral("lumbrel"));
        QCOMPARE(XdgAutostart::programFor(QStringLiteral("/home/u/build/lumbrel"), path),
                 QStringLiteral("/home/u/build/lumbrel"));
        QCOMPARE(XdgAutostart::programFor(bin + QStringLiteral("/lumbrel"), QString()),
                 bin + QStringLiteral("/lumbrel"));
    }

    // A user's entry takes the place of a system-wide one with the same file name. Deleting the
    // user's file would let the system's entry count again, so switching off has to write one with
    // Hidden=true, and switching on has to drop that key.
    void aSystemWideEntryIsHiddenByTheUsersOwn()
    {
        writeFile(system() + QStringLiteral("/lumbrel.desktop"),
                  XdgAutostart::entryText(QStringLiteral("/usr/bin/lumbrel")));
        XdgAutostart entry = autostart();
        QVERIFY(entry.isEnabled());
        QCOMPARE(entry.setEnabled(false), std::nullopt);
        QVERIFY(readFile(entry.entryPath()).contains("\nHidden=true\n"));
        QVERIFY(!entry.isEnabled());
        QCOMPARE(entry.setEnabled(true), std::nullopt);
        QVERIFY(!readFile(entry.entryPath()).contains("Hidden"));
        QVERIFY(entry.isEnabled());
    }

    void anEntryHiddenByHandIsOff()
    {
        // The command x counts as there, since m_gone is empty, so only the Hidden key can turn
        // this entry off.
        writeFile(user() + QStringLiteral("/lumbrel.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n");
        QVERIFY(!autostart().isEnabled());
    }

    void anUnusableFolderFailsWithAReason_data()
    {
        QTest::addColumn<bool>("folderIsFile");
        QTest::newRow("autostart is a file") << true;
        QTest::newRow("autostart is read-only") << false;
    }
    void anUnusableFolderFailsWithAReason()
    {
        QFETCH(bool, folderIsFile);
        if (folderIsFile) {
            writeFile(user(), "not a folder");
        } else {
            // Root passes over permission bits, so the write would succeed and the test would fail
            // for no good reason.
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QDir().mkpath(user());
            QFile::setPermissions(user(), QFile::ReadOwner | QFile::ExeOwner);
        }
        XdgAutostart entry = autostart();
        const std::optional<QString> reason = entry.setEnabled(true);
        // Given back before the checks, because a failing QVERIFY returns at once and would leave
        // a folder that init() can't empty.
        QFile::setPermissions(user(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(reason.has_value());
        QVERIFY(!reason->isEmpty());
        QVERIFY(!entry.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdgautostart.moc"
