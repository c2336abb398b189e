/*
 * Checks how a file name suggested by another program is turned into one that can be created in a
 * chosen folder. The raw bytes go through PromisedName::safe(), which keeps the last usable path
 * part, removes characters that don't belong in a name, limits the length in bytes and uses a
 * fixed fallback when nothing is left. The tables cover the cleaning, the cutting and the promise
 * that the name stays inside its folder.
 */
#include "platform/promisedname.h"

#include <QDir>
#include <QtTest>

class TestPromisedName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void safe_data()
    {
        QTest::addColumn<QByteArray>("suggested");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a plain name is kept")
            << QByteArray("Report 2024.pdf") << QStringLiteral("Report 2024.pdf");
        QTest::newRow("a name in UTF-8 is kept")
            << QByteArray("Grüße – Ümlaut.txt") << QStringLiteral("Grüße – Ümlaut.txt");
        // The last part is .bashrc, and its leading dot goes as well, so the result isn't a hidden
        // file.
        QTest::newRow("climbing out keeps only the last part")
            << QByteArray("../../../.bashrc") << QStringLiteral("bashrc");
        QTest::newRow("an absolute path keeps only the name")
            << QByteArray("/etc/passwd") << QStringLiteral("passwd");
        QTest::newRow("a trailing slash is skipped")
            << QByteArray("photos/holiday/") << QStringLiteral("holiday");
        QTest::newRow("a lone dot-dot falls back") << QByteArray("..") << PromisedName::fallback;
        // Parts made of dots alone don't count as names, so no part is left here.
        QTest::newRow("dots and slashes only fall back") << QByteArray("../..//./") << PromisedName::fallback;
        QTest::newRow("an empty name falls back") << QByteArray() << PromisedName::fallback;
        QTest::newRow("spaces only fall back") << QByteArray("   ") << PromisedName::fallback;
        QTest::newRow("control characters go")
            << QByteArray("\x01na\nme\x7f\t.txt\r") << QStringLiteral("name.txt");
        // The explicit length of 9 is needed, as QByteArray would otherwise stop at the NUL and
        // the test would only see ab.
        QTest::newRow("a NUL does not cut the name short")
            << QByteArray("ab\0cd.txt", 9) << QStringLiteral("abcd.txt");
        // The override character makes the text after it display backwards, so invoice, U+202E,
        // txt.exe would look like invoiceexe.txt.
        QTest::newRow("a right-to-left override goes")
            << QStringLiteral("invoice\u202Etxt.exe").toUtf8() << QStringLiteral("invoicetxt.exe");
        // A lone 0xE9 is é in Latin-1 but not valid UTF-8, so it is dropped rather than guessed
        // at.
        QTest::newRow("invalid UTF-8 bytes go") << QByteArray("caf\xe9.txt") << QStringLiteral("caf.txt");
        QTest::newRow("surrounding spaces go") << QByteArray("  notes.md  ") << QStringLiteral("notes.md");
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
        QTest::addColumn<QString>("ending");
        QTest::newRow("ten thousand letters and an extension keep the extension")
            << QString(10000, u'x') + QStringLiteral(".jpeg") << QStringLiteral("xxx.jpeg");
        // The limit counts bytes, not characters: 300 of these letters take 600 bytes.
        QTest::newRow("two-byte letters are not split")
            << QString(300, u'ä') + QStringLiteral(".txt") << QStringLiteral("ää.txt");
        // Each of these 16 characters takes four bytes in UTF-8 and two units in a QString, so a
        // cut in either form could fall inside one. The name comes to 200 + 16 * 4 = 264 bytes.
        QTest::newRow("characters outside the basic plane are not split")
            << QString(200, u'a') +
                   QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                     U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                     U"\U0001F600\U0001F600\U0001F600\U0001F600")
            << QString::fromUcs4(U"\U0001F600");
        // Keeping 400 letters of extension would leave no room for a name, so the end is cut like
        // any other text.
        QTest::newRow("a very long extension counts as name")
            << QStringLiteral("a.") + QString(400, u'b') << QStringLiteral("bbb");
    }

    void absurdLengthsAreCut()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, ending);
        const QString name = PromisedName::safe(suggested.toUtf8());
        QVERIFY2(name.toUtf8().size() <= PromisedName::kMaxBytes,
                 qPrintable(QString::number(name.toUtf8().size())));
        // The name must also use the room it has: stopping before a character that doesn't fit may
        // cost a few bytes, but not eight.
        QVERIFY(name.toUtf8().size() > PromisedName::kMaxBytes - 8);
        QVERIFY2(name.endsWith(ending), qPrintable(name.right(12)));
        // Half a character would not survive the trip through UTF-8 and back, so equality shows
        // that none was split.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }

    void neverLeavesItsFolder_data()
    {
        QTest::addColumn<QByteArray>("suggested");
        QTest::newRow("parent") << QByteArray("..");
        QTest::newRow("parents with a name") << QByteArray("../../x");
        QTest::newRow("slash dot-dot at the end") << QByteArray("x/..");
        // On Unix a backslash is an ordinary character in a file name, so this is one part and not
        // a climb.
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
        // Works on the path text alone, so the folder need not exist. A name that was absolute or
        // led upwards would give another parent.
        QCOMPARE(QFileInfo(QDir(folder).absoluteFilePath(name)).absolutePath(), folder);
    }
};

QTEST_GUILESS_MAIN(TestPromisedName)
#include "tst_promisedname.moc"
