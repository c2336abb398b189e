/*
 * Tests switching the program's login entry on and off with real desktop files below a temporary
 * root. XdgAutostart gets a user folder and one system folder from the fixture, writes or removes
 * the user's file, and is then asked whether the entry is enabled. The tests also read the file
 * itself, since the desktop session acts on its text. Each test starts from an empty root.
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

// Makes the missing parent folders, then writes and closes the file before returning. If opening
// fails, QVERIFY ends this helper only, with the test marked as failed.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Gives empty bytes when the file can't be opened, for instance because it isn't there.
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
    QTemporaryDir m_root;
    QString user() const { return m_root.filePath(QStringLiteral("config/autostart")); }
    QString system() const { return m_root.filePath(QStringLiteral("etc/xdg/autostart")); }
    // Entries made by separate calls share the same folders, so a second one sees the files left
    // by the first within a test.
    XdgAutostart autostart(const QString& program = QStringLiteral("/usr/bin/lumbrel")) const
    {
        return {user(), {system()}, program};
    }

private Q_SLOTS:
    // Runs before each data row as well as each plain test. Removing the root takes the folder
    // itself along, so it has to be made again.
    void init()
    {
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
        // In the file this reads a\\$b\\"c: quoting puts one backslash before $ and ", and the
        // escaping of string values doubles it.
        QTest::newRow("dollar and quote escaped twice")
            << QStringLiteral("/opt/a$b\"c/lumbrel") << QStringLiteral("\"/opt/a\\\\$b\\\\\"c/lumbrel\"");
        // Exec uses % for field codes, so a plain percent sign has to be written twice.
        QTest::newRow("percent doubled")
            << QStringLiteral("/opt/100%/lumbrel") << QStringLiteral("/opt/100%%/lumbrel");
    }
    void onWritesAValidEntryThatStartsTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        XdgAutostart entry = autostart(program);
        // With an empty root neither folder has an entry, which counts as off.
        QVERIFY(!entry.isEnabled());
        QCOMPARE(entry.setEnabled(true), std::nullopt);
        QVERIFY(entry.isEnabled());
        const QByteArray text = readFile(entry.entryPath());
        QVERIFY(text.contains("\nExec=" + exec.toUtf8() + "\n"));
        QVERIFY(!text.contains("Hidden"));

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // Placed last so that the checks on the text still count where the validator is missing.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
        QProcess validate;
        validate.start(validator, {entry.entryPath()});
        QVERIFY(validate.waitForFinished(10000));
        // Both streams are joined so that a failure shows the whole of what the validator said.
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
        // A second switch-off finds no file and must still report success.
        QCOMPARE(entry.setEnabled(false), std::nullopt);
    }

    // A user may keep the entry elsewhere and link to it; switching off takes away the link and
    // leaves that file in place.
    void offRemovesALinkNotItsTarget()
    {
        const QString target = m_root.filePath(QStringLiteral("elsewhere.desktop"));
        writeFile(target, XdgAutostart::entryText(QStringLiteral("/usr/bin/lumbrel")));
        QDir().mkpath(user());
        XdgAutostart entry = autostart();
        QVERIFY(QFile::link(target, entry.entryPath()));
        QVERIFY(entry.isEnabled());
        QCOMPARE(entry.setEnabled(false), std::nullopt);
        QVERIFY(!QFileInfo(entry.entryPath()).isSymLink());
        QVERIFY(QFileInfo::exists(target));
    }

    // Removing the user's file would not be enough, as the system's entry would then apply. The
    // user's own file with Hidden=true overrides it, and switching on writes that file without the
    // key.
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
        writeFile(user() + QStringLiteral("/lumbrel.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n");
        QVERIFY(!autostart().isEnabled());
    }

    // Two ways in which the user's folder can refuse a new file; in both, setEnabled() must give a
    // reason that isn't empty.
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
            // With a plain file at the folder's path, neither the folder nor an entry in it can be
            // created.
            writeFile(user(), "not a folder");
        } else {
            // Permission bits don't stop root, so the read-only case can't be set up for it.
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QDir().mkpath(user());
            QFile::setPermissions(user(), QFile::ReadOwner | QFile::ExeOwner);
        }
        XdgAutostart entry = autostart();
        const std::optional<QString> reason = entry.setEnabled(true);
        // Comes before the checks because a failing one returns at once, and the next init() needs
        // write access to clear the folder.
        QFile::setPermissions(user(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(reason.has_value());
        QVERIFY(!reason->isEmpty());
        // After a failed attempt the entry must still count as off.
        QVERIFY(!entry.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdgautostart.moc"
