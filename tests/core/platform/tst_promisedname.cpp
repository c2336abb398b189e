/*
 * Checks the functions that turn a file name or address from another program into one that can be
 * used here. safe() reduces suggested bytes to a single file name, pathIn() joins such a name to a
 * folder, and answeredPath() turns a file address back into a local path or nothing. The tests
 * keep no state between rows; one of them chains safe() and pathIn() to show that the result stays
 * directly inside the folder.
 */
#include "core/platform/promisedname.h"

#include <QDir>
#include <QtTest>

class TestPromisedName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void safe_data()
    {
        // The suggestion is raw bytes because it need not be valid UTF-8, while the expected name
        // is decoded text.
        QTest::addColumn<QByteArray>("suggested");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a plain name is kept")
            << QByteArray("Report 2024.pdf") << QStringLiteral("Report 2024.pdf");
        QTest::newRow("a name in UTF-8 is kept")
            << QByteArray("Grüße – Ümlaut.txt") << QStringLiteral("Grüße – Ümlaut.txt");
        // The part after the last slash is .bashrc, and its leading dot goes as well, so that the
        // file does not end up hidden.
        QTest::newRow("climbing out keeps only the last part")
            << QByteArray("../../../.bashrc") << QStringLiteral("bashrc");
        QTest::newRow("an absolute path keeps only the name")
            << QByteArray("/etc/passwd") << QStringLiteral("passwd");
        // Nothing follows the last slash, so the part before it is used; the fallback is only for
        // input in which no part gives a usable name.
        QTest::newRow("a trailing slash is skipped")
            << QByteArray("photos/holiday/") << QStringLiteral("holiday");
        QTest::newRow("a lone dot-dot falls back") << QByteArray("..") << PromisedName::fallback;
        QTest::newRow("dots and slashes only fall back") << QByteArray("../..//./") << PromisedName::fallback;
        QTest::newRow("an empty name falls back") << QByteArray() << PromisedName::fallback;
        QTest::newRow("spaces only fall back") << QByteArray("   ") << PromisedName::fallback;
        // Control characters are removed and not replaced by spaces, so the pieces on either side
        // join up: "na", newline, "me" becomes "name".
        QTest::newRow("control characters go")
            << QByteArray("\x01na\nme\x7f\t.txt\r") << QStringLiteral("name.txt");
        // The length is given because QByteArray would otherwise stop at the NUL: two letters, the
        // NUL and six more characters make 9.
        QTest::newRow("a NUL does not cut the name short")
            << QByteArray("ab\0cd.txt", 9) << QStringLiteral("abcd.txt");
        // U+202E makes the text after it display from right to left, so this name would look as if
        // it ended in .txt while its real extension is .exe.
        QTest::newRow("a right-to-left override goes")
            << QStringLiteral("invoice\u202Etxt.exe").toUtf8() << QStringLiteral("invoicetxt.exe");
        // A lone E9 is not valid UTF-8. It disappears altogether, without leaving a replacement
        // character in the name.
        QTest::newRow("invalid UTF-8 bytes go") << QByteArray("caf\xe9.txt") << QStringLiteral("caf.txt");
        QTest::newRow("surrounding spaces go") << QByteArray("  notes.md  ") << QStringLiteral("notes.md");
        QTest::newRow("a dot, a space and a dot fall back") << QByteArray(". .") << PromisedName::fallback;
        QTest::newRow("a dot, a space and two dots fall back")
            << QByteArray(". ..") << PromisedName::fallback;
        // The last part is ". .bashrc". Removing the dot bares a space, and removing the space
        // bares another dot, so stripping has to go on until neither is left; one pass for each
        // would leave .bashrc.
        QTest::newRow("dots and spaces in turns do not bring back a hidden name")
            << QByteArray("photos/. .bashrc") << QStringLiteral("bashrc");
        // Qt takes a path that starts with a colon for one in its resource system. Inside a name,
        // as in the 10:30 row below, a colon has no such meaning and stays.
        QTest::newRow("a leading colon goes") << QByteArray(":x") << QStringLiteral("x");
        QTest::newRow("colons, dots and spaces in turns go")
            << QByteArray(": . :resources") << QStringLiteral("resources");
        QTest::newRow("a colon inside the name stays")
            << QByteArray("10:30 notes.txt") << QStringLiteral("10:30 notes.txt");
    }

    void safe()
    {
        QFETCH(QByteArray, suggested);
        QFETCH(QString, expected);
        QCOMPARE(PromisedName::safe(suggested), expected);
    }

    void absurdLengthsAreCut_data()
    {
        QTest::addColumn<QString>("suggested");
        // Only the end of the result is given, since where the cut falls depends on kMaxBytes.
        QTest::addColumn<QString>("ending");
        QTest::newRow("ten thousand letters and an extension keep the extension")
            << QString(10000, u'x') + QStringLiteral(".jpeg") << QStringLiteral("xxx.jpeg");
        QTest::newRow("two-byte letters are not split")
            << QString(300, u'ä') + QStringLiteral(".txt") << QStringLiteral("ää.txt");
        // Each of the 16 characters takes four bytes in UTF-8 and two units in a QString, so the
        // input has 200 + 64 = 264 bytes. A cut inside one of them would leave half a character at
        // the end.
        QTest::newRow("characters outside the basic plane are not split")
            << QString(200, u'a') +
                   QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                     U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                     U"\U0001F600\U0001F600\U0001F600\U0001F600")
            << QString::fromUcs4(U"\U0001F600");
        // Kept whole as an extension, the 400 letters would leave no room for the name, so the cut
        // is made at their end instead.
        QTest::newRow("a very long extension counts as name")
            << QStringLiteral("a.") + QString(400, u'b') << QStringLiteral("bbb");
    }

    void absurdLengthsAreCut()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, ending);
        const QString name = PromisedName::safe(suggested.toUtf8());
        // The limit is measured in UTF-8 bytes, not in characters: 300 letters ä already take 600
        // bytes.
        QVERIFY2(name.toUtf8().size() <= PromisedName::kMaxBytes,
                 qPrintable(QString::number(name.toUtf8().size())));
        // The lower bound keeps safe() from passing by cutting far too much. A cut at whole
        // characters gives up a few bytes at most, as the longest takes four.
        QVERIFY(name.toUtf8().size() > PromisedName::kMaxBytes - 8);
        QVERIFY2(name.endsWith(ending), qPrintable(name.right(12)));
        // Half of a surrogate pair cannot be written as UTF-8 and would not come back unchanged,
        // so this comparison finds a character split in the QString.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }

    void neverLeavesItsFolder_data()
    {
        QTest::addColumn<QByteArray>("suggested");
        QTest::newRow("parent") << QByteArray("..");
        QTest::newRow("parents with a name") << QByteArray("../../x");
        QTest::newRow("slash dot-dot at the end") << QByteArray("x/..");
        QTest::newRow("backslashes are plain characters here") << QByteArray("..\\..\\x");
        QTest::newRow("home") << QByteArray("~/.ssh/authorized_keys");
    }

    void neverLeavesItsFolder()
    {
        QFETCH(QByteArray, suggested);
        const QString folder = QStringLiteral("/tmp/lumbrel-fresh-folder");
        const QString name = PromisedName::safe(suggested);
        QVERIFY(!name.contains(u'/'));
        QVERIFY(name != QLatin1String(".") && name != QLatin1String(".."));
        // The folder does not have to exist, because only the path is looked at. A name such as
        // ".." that slipped through would change the parent computed here.
        QCOMPARE(QFileInfo(PromisedName::pathIn(folder, name)).absolutePath(), folder);
    }

    void pathInJoinsAsText_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder") << QStringLiteral("/tmp/in") << QStringLiteral("/tmp/in/x");
        // Exactly one slash may stand between folder and name. The root row is the same case at
        // its shortest, "/x" and not "//x".
        QTest::newRow("a folder with a trailing slash")
            << QStringLiteral("/tmp/in/") << QStringLiteral("/tmp/in/x");
        QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("/x");
    }

    void pathInJoinsAsText()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(PromisedName::pathIn(folder, QStringLiteral("x")), expected);
    }

    void answeredPath_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // Stands for an empty optional, so that one string column can hold both outcomes. It does
        // not start with a slash and so cannot be mistaken for an absolute path.
        const QString none = QStringLiteral("<none>");
        QTest::newRow("a local address")
            << QByteArray("file:///home/u/notes.txt") << QStringLiteral("/home/u/notes.txt");
        QTest::newRow("our own host")
            << QByteArray("file://here/home/u/a.txt") << QStringLiteral("/home/u/a.txt");
        // The address has 30 characters, and the two NULs after it make 32. NULs at the end are
        // ignored, whereas the one inside the path in the last row makes the whole answer invalid.
        QTest::newRow("localhost, with trailing NULs")
            << QByteArray("file://localhost/tmp/a%20b.txt\0\0", 32) << QStringLiteral("/tmp/a b.txt");
        QTest::newRow("a relative address") << QByteArray("file:notes.txt") << none;
        QTest::newRow("a relative address climbing out") << QByteArray("file:../notes.txt") << none;
        QTest::newRow("another host") << QByteArray("file://elsewhere/tmp/a.txt") << none;
        QTest::newRow("another scheme") << QByteArray("http://here/tmp/a.txt") << none;
        // The path is absolute and local, but without the file scheme it is not accepted as an
        // address.
        QTest::newRow("a bare path") << QByteArray("/tmp/a.txt") << none;
        QTest::newRow("an empty answer") << QByteArray() << none;
        QTest::newRow("a NUL inside the path") << QByteArray("file:///tmp/a%00b") << none;
    }

    void answeredPath()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        // The own host name is passed in, so the rows with "here" do not depend on the machine
        // that runs the test.
        const std::optional<QString> path = PromisedName::answeredPath(answer, QStringLiteral("here"));
        QCOMPARE(path.value_or(QStringLiteral("<none>")), expected);
    }
};

QTEST_GUILESS_MAIN(TestPromisedName)
#include "tst_promisedname.moc"
