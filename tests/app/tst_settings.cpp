/*
 * Checks how settings are defaulted, typed, bounded and repaired, first on an in-memory store and
 * then on real files in a temporary folder. Most tests follow one path: prepare the store or write
 * raw bytes to a file, open the store, call Prefs::registerDefaults() and read back through the
 * store or the Prefs helpers. The file tests often open the same path a second time, to show that
 * what was written or repaired reads well afterwards. No state is shared between tests.
 */
#include "core/base/prefs.h"
#include "core/platform/setaside.h"
#include "memorysettingsstore.h"
#include "platform/qt/qtsettingsstore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAnswerWithoutAnythingStored()
    {
        MemorySettingsStore store;
        Prefs::registerDefaults(store);
        QCOMPARE(store.boolValue(Prefs::Key::shakeEnabled), true);
        QCOMPARE(store.doubleValue(Prefs::Key::shakeSensitivity), 0.5);
        QCOMPARE(store.boolValue(Prefs::Key::clipboardEnabled), true);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 30);
        QCOMPARE(store.stringValue(Prefs::Key::destinationFolder), QString());
        QCOMPARE(store.boolValue(Prefs::Key::hotkeyEnabled), true);
        QCOMPARE(store.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QCOMPARE(Prefs::shelfSide(store), ShelfSide::Right);
        QCOMPARE(Prefs::shelfSize(store), ShelfSize::Medium);
        QCOMPARE(store.boolValue(Prefs::Key::welcomeShown), false);
    }

    void registeringNeverOverwritesTheUsersValue()
    {
        MemorySettingsStore store;
        // The value is seeded before the defaults are registered, the order in which an overwrite
        // would show. Removing it afterwards uncovers 30, which proves that the default was
        // registered beneath the 12.
        store.seed(Prefs::Key::clipboardLimit, 12);
        Prefs::registerDefaults(store);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 12);
        store.remove(Prefs::Key::clipboardLimit);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 30);
    }

    void storedSides_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ShelfSide>("side");
        QTest::newRow("left") << "left" << ShelfSide::Left;
        QTest::newRow("top") << "top" << ShelfSide::Top;
        QTest::newRow("bottom") << "bottom" << ShelfSide::Bottom;
        QTest::newRow("unknown word behaves as right") << "diagonal" << ShelfSide::Right;
        // The words are matched exactly, so "Left" counts as unknown and falls back to the right
        // side.
        QTest::newRow("case matters") << "Left" << ShelfSide::Right;
    }

    void storedSides()
    {
        QFETCH(QString, stored);
        QFETCH(ShelfSide, side);
        MemorySettingsStore store;
        Prefs::registerDefaults(store);
        store.setValue(Prefs::Key::shelfSide, stored);
        QCOMPARE(Prefs::shelfSide(store), side);
    }

    void storedSizes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ShelfSize>("size");
        // The panel size belongs to the resulting ShelfSize and not to the stored word: "huge"
        // becomes Medium and therefore 272 by 244.
        QTest::addColumn<QSizeF>("panel");
        QTest::newRow("small") << "small" << ShelfSize::Small << QSizeF(236, 196);
        QTest::newRow("medium") << "medium" << ShelfSize::Medium << QSizeF(272, 244);
        QTest::newRow("large") << "large" << ShelfSize::Large << QSizeF(360, 250);
        QTest::newRow("unknown word behaves as medium") << "huge" << ShelfSize::Medium << QSizeF(272, 244);
    }

    void storedSizes()
    {
        QFETCH(QString, stored);
        QFETCH(ShelfSize, size);
        QFETCH(QSizeF, panel);
        MemorySettingsStore store;
        Prefs::registerDefaults(store);
        store.setValue(Prefs::Key::shelfSize, stored);
        QCOMPARE(Prefs::shelfSize(store), size);
        QCOMPARE(ShelfSizes::panelSize(size), panel);
    }

    void casesAreListedInTheirOrder()
    {
        // The order is compared as well as the content, so reordering either list breaks this
        // test. Right and not Left comes first among the sides.
        QCOMPARE(ShelfSides::all(),
                 (QList<ShelfSide>{ShelfSide::Right, ShelfSide::Left, ShelfSide::Top, ShelfSide::Bottom}));
        QCOMPARE(ShelfSizes::all(),
                 (QList<ShelfSize>{ShelfSize::Small, ShelfSize::Medium, ShelfSize::Large}));
        QCOMPARE(ShelfSides::label(ShelfSide::Top), QStringLiteral("Above the pointer"));
        QCOMPARE(ShelfSizes::rawValue(ShelfSize::Large), QStringLiteral("large"));
    }

    void changeSignalOnlyOnRealChange()
    {
        MemorySettingsStore store;
        Prefs::registerDefaults(store);
        QSignalSpy changed(&store, &SettingsStore::changed);
        store.setValue(Prefs::Key::clipboardLimit, 30); // equal to the default: nothing changes
        QCOMPARE(changed.count(), 0);
        store.setValue(Prefs::Key::clipboardLimit, 40);
        // The second write of 40 is no change, so two calls give one signal. Its first argument is
        // the key, which tells listeners what to read again.
        store.setValue(Prefs::Key::clipboardLimit, 40);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), Prefs::Key::clipboardLimit);
    }

    void valuesSurviveARestartWithTheirTypes()
    {
        QTemporaryDir dir;
        // The subfolder does not exist yet and the test does not create it.
        const QString path = dir.filePath(QStringLiteral("Lumbrel/Lumbrel.conf"));
        {
            // The inner scope destroys this store before another one opens the same path.
            QtSettingsStore store(path);
            Prefs::registerDefaults(store);
            store.setValue(Prefs::Key::shakeEnabled, false);
            store.setValue(Prefs::Key::emptyShelfDelay, -1.0);
            store.setValue(Prefs::Key::clipboardLimit, 7);
            store.setValue(Prefs::Key::shelfSide, QStringLiteral("top"));
        }
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        // The raw variant is compared here, so that the type counts and not only what a typed
        // getter would make of the value.
        QCOMPARE(store.value(Prefs::Key::shakeEnabled), QVariant(false));
        QCOMPARE(store.doubleValue(Prefs::Key::emptyShelfDelay), -1.0);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 7);
        QCOMPARE(Prefs::shelfSide(store), ShelfSide::Top);
    }

    void damagedFilesGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        static const char garbage[] = "\x00\xff\xfe[[[\x01=\x02\n\x00";
        // The size is passed because the content begins with a NUL, where a plain C string would
        // end. Subtracting 1 drops the terminator the compiler adds but keeps the final NUL
        // written in the literal.
        QTest::newRow("binary garbage") << QByteArray(garbage, sizeof garbage - 1);
        // Each of the three values is text that does not convert to the type its getter asks for.
        // shelfSize is absent from both rows, so Medium is simply the default.
        QTest::newRow("wrongly typed values") << QByteArray(
            "[General]\nclipboardLimit=lots\nemptyShelfDelay=soon\nshakeSensitivity=@Variant(\\0)\n");
    }

    void damagedFilesGiveTheDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 30);
        QCOMPARE(store.doubleValue(Prefs::Key::emptyShelfDelay), 0.6);
        QCOMPARE(store.doubleValue(Prefs::Key::shakeSensitivity), 0.5);
        QCOMPARE(Prefs::shelfSize(store), ShelfSize::Medium);

        // The next write replaces the damaged file with a readable one.
        store.setValue(Prefs::Key::clipboardLimit, 9);
        // The first store is still alive, so its write must be visible to a second store without
        // waiting for the first to be destroyed.
        QtSettingsStore reread(path);
        Prefs::registerDefaults(reread);
        QCOMPARE(reread.intValue(Prefs::Key::clipboardLimit), 9);
    }

    void hostileValuesAreBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("written");
        // One double column serves the integer limit too, since the values used here are exact as
        // doubles.
        QTest::addColumn<double>("expected");
        const QString limit = Prefs::Key::clipboardLimit;
        const QString delay = Prefs::Key::emptyShelfDelay;
        const QString shake = Prefs::Key::shakeSensitivity;
        QTest::newRow("a limit of a million") << limit << QByteArray("1000000") << 200.0;
        // The number does not fit an int, yet it must end at the upper bound of 200 and not wrap
        // round or fall back to 30.
        QTest::newRow("a limit past any int") << limit << QByteArray("99999999999") << 200.0;
        QTest::newRow("a limit in exponent form is no count: the default")
            << limit << QByteArray("1e12") << 30.0;
        // Numbers that read but lie outside the range go to the nearest bound, here 5, while text
        // that is no whole number gives the default of 30.
        QTest::newRow("a negative limit") << limit << QByteArray("-3") << 5.0;
        QTest::newRow("a limit that is no number: the default") << limit << QByteArray("nan") << 30.0;
        QTest::newRow("a limit in range") << limit << QByteArray("42") << 42.0;
        // NaN compares false with both bounds, so clamping alone would let it through; it has to
        // be caught separately and gives the default.
        QTest::newRow("a delay of nan") << delay << QByteArray("nan") << 0.6;
        // Infinity is not clamped to the longest delay of 86400 seconds. Like any negative delay
        // in this table it becomes -1.
        QTest::newRow("a delay of inf is never") << delay << QByteArray("inf") << -1.0;
        QTest::newRow("a delay of -inf is never") << delay << QByteArray("-inf") << -1.0;
        QTest::newRow("a negative delay is never") << delay << QByteArray("-5") << -1.0;
        QTest::newRow("a delay of a year is a day") << delay << QByteArray("31536000") << 86400.0;
        QTest::newRow("a delay in range") << delay << QByteArray("10") << 10.0;
        QTest::newRow("a sensitivity of nan") << shake << QByteArray("nan") << 0.5;
        QTest::newRow("a sensitivity above one") << shake << QByteArray("7") << 1.0;
        // For the sensitivity an infinity is bounded like a number, so -inf gives 0.0, the lower
        // end, and not the default.
        QTest::newRow("a sensitivity of -inf") << shake << QByteArray("-inf") << 0.0;
    }

    void hostileValuesAreBounded()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, written);
        QFETCH(double, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The line is written by hand, for example "clipboardLimit=1000000" under [General], so
        // that no setter can reject or reshape the value first.
        file.write("[General]\n" + key.toLatin1() + '=' + written + '\n');
        file.close();
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        double read = 0;
        // The reads go through the Prefs helpers and not through the getters of the store, because
        // the bounds are asserted on the helpers.
        if (key == Prefs::Key::clipboardLimit)
            read = Prefs::clipboardLimit(store);
        else if (key == Prefs::Key::emptyShelfDelay)
            read = Prefs::emptyShelfDelay(store);
        else
            read = Prefs::shakeSensitivity(store);
        // QCOMPARE allows doubles a tiny relative tolerance; for an expected 0.0 that leaves
        // nothing but zero itself.
        QCOMPARE(read, expected);
    }

    void aDamagedFileIsSetAsideAndWhatReadsOfItIsKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Good lines stand on both sides of the damage, so a reader that stops at the first bad
        // line loses the shelf size and side.
        const QByteArray before = "[General]\nwelcomeShown=true\nclipboardLimit=7\n";
        const QByteArray after = "shelfSize=large\nshelfSide=top\n";
        QTest::newRow("a # comment") << before + "# my notes\n" + after;
        QTest::newRow("a byte-order mark") << "\xef\xbb\xbf" + before + after;
        QTest::newRow("a word without =") << before + "oops\n" + after;
        // The second part carries no header of its own, so [General] is opened again here;
        // otherwise its keys would fall under the broken section.
        QTest::newRow("a broken [section, then a good one")
            << before + "[broken\nlost=1\n[General]\n" + after;
        // The explicit length of 11 carries the bytes after the NUL, which a plain literal would
        // cut off. The next row does the same with 10.
        QTest::newRow("a NUL") << before + QByteArray("nul\0here=1\n", 11) + after;
        QTest::newRow("a NUL after an unclosed quote") << before + QByteArray("q=\"open\n\0\n", 10) + after;
        QTest::newRow("a truncated last header") << before + after + "[Gen";
        // Every line end is converted, the damaged line included, and the copy set aside must keep
        // those carriage returns.
        QTest::newRow("Windows line ends and a word without =")
            << QByteArray(before + "oops\n" + after).replace("\n", "\r\n");
    }

    void aDamagedFileIsSetAsideAndWhatReadsOfItIsKept()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // The four values all differ from their defaults (false, 30, Medium, Right), so a store
        // that merely fell back to defaults cannot pass.
        const auto readsTheGoodLines = [](const SettingsStore& store) {
            return store.boolValue(Prefs::Key::welcomeShown) &&
                   store.intValue(Prefs::Key::clipboardLimit) == 7 &&
                   Prefs::shelfSize(store) == ShelfSize::Large && Prefs::shelfSide(store) == ShelfSide::Top;
        };
        {
            QtSettingsStore store(path);
            Prefs::registerDefaults(store);
            QVERIFY(readsTheGoodLines(store));
            QVERIFY(store.damagedCopy().has_value());
            QVERIFY2(store.damagedCopy()->startsWith(path + QStringLiteral(".damaged-")),
                     qPrintable(*store.damagedCopy()));
            QFile copy(*store.damagedCopy());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            // The copy must match the original byte for byte, including what the parser skipped,
            // so that nothing the user wrote is lost.
            QCOMPARE(copy.readAll(), content);
            // Settings may hold private paths, so neither the group nor others may read the copy.
            QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            QVERIFY(store.repairReport().contains(*store.damagedCopy()));
            QVERIFY(!store.repairReport().contains(u'\n'));
            // Writing a setting keeps every other one that read.
            store.setValue(Prefs::Key::emptyShelfDelay, 3.0);
        }
        // The file left by the repair and the write must now read as undamaged: a second opening
        // reports nothing and makes no further copy.
        QtSettingsStore reread(path);
        Prefs::registerDefaults(reread);
        QVERIFY(readsTheGoodLines(reread));
        QCOMPARE(reread.doubleValue(Prefs::Key::emptyShelfDelay), 3.0);
        QVERIFY(!reread.damagedCopy());
        QVERIFY(reread.repairReport().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Lumbrel.conf.damaged-*")}).size(), 1);
    }

    void aFileAsQtWritesItIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        {
            QtSettingsStore store(path);
            // These values hold characters that also occur in damaged lines: quotes, a backslash,
            // =, ;, brackets, # and blanks at the ends. The damage check must accept them in the
            // form Qt gives them, or ordinary files would be set aside.
            store.setValue(
                QStringLiteral("customActions"),
                QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("a \"b\"")},
                                         {QStringLiteral("command"), QStringLiteral("x=1; y\\")}}});
            store.setValue(Prefs::Key::destinationFolder, QStringLiteral(" /home/u/[odd] = name \t"));
            store.setValue(QStringLiteral("drawerFolders"),
                           QStringList{QStringLiteral("/a,b"), QStringLiteral("#c")});
        }
        QtSettingsStore store(path);
        QVERIFY(!store.damagedCopy());
        QCOMPARE(store.stringValue(Prefs::Key::destinationFolder),
                 QStringLiteral(" /home/u/[odd] = name \t"));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Lumbrel.conf.damaged-*")}), QStringList());
    }

    void onlyTheNewestDamagedCopiesAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        for (int i = 0; i < 8; ++i) {
            // The names run from 20200101 to 20200108. The pattern leaves room for a single digit,
            // so the loop must stay below ten files.
            QFile old(path + QStringLiteral(".damaged-2020010%1-000000").arg(i + 1));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A lone comment line is enough to count as damage, so opening the store adds a ninth copy
        // and triggers the pruning.
        file.write("# bad\n");
        file.close();
        QtSettingsStore store(path);
        QStringList left = QDir(dir.path()).entryList({QStringLiteral("Lumbrel.conf.damaged-*")});
        QCOMPARE(left.size(), SetAside::kKeptCopies);
        QVERIFY(left.contains(QFileInfo(*store.damagedCopy()).fileName()));
        // The files are all created moments apart, so only the date in the name marks this one as
        // the oldest. The report must name it too, which tells the user what was deleted.
        QVERIFY(!left.contains(QStringLiteral("Lumbrel.conf.damaged-20200101-000000")));
        QVERIFY(store.repairReport().contains(QStringLiteral("Lumbrel.conf.damaged-20200101-000000")));
    }

    void unreadableFileGivesTheDefaults()
    {
        QTemporaryDir dir;
        // A folder where the file should be: unreadable as a settings file whoever runs the test.
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        QVERIFY(QDir().mkpath(path));
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        // Reading falls through to the defaults; a path that cannot be opened as a file must not
        // stop the store from answering.
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 30);
        QCOMPARE(Prefs::shelfSide(store), ShelfSide::Right);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
