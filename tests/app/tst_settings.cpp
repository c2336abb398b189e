#include "app/prefs.h"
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
        store.setValue(Prefs::Key::clipboardLimit, 40);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), Prefs::Key::clipboardLimit);
    }

    void valuesSurviveARestartWithTheirTypes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumbrel/Lumbrel.conf"));
        {
            QtSettingsStore store(path);
            Prefs::registerDefaults(store);
            store.setValue(Prefs::Key::shakeEnabled, false);
            store.setValue(Prefs::Key::emptyShelfDelay, -1.0);
            store.setValue(Prefs::Key::clipboardLimit, 7);
            store.setValue(Prefs::Key::shelfSide, QStringLiteral("top"));
        }
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        QCOMPARE(store.value(Prefs::Key::shakeEnabled), QVariant(false));
        QCOMPARE(store.doubleValue(Prefs::Key::emptyShelfDelay), -1.0);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 7);
        QCOMPARE(Prefs::shelfSide(store), ShelfSide::Top);
    }

    void damagedFilesGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        static const char garbage[] = "\x00\xff\xfe[[[\x01=\x02\n\x00";
        QTest::newRow("binary garbage") << QByteArray(garbage, sizeof garbage - 1);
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
        QtSettingsStore reread(path);
        Prefs::registerDefaults(reread);
        QCOMPARE(reread.intValue(Prefs::Key::clipboardLimit), 9);
    }

    void unreadableFileGivesTheDefaults()
    {
        QTemporaryDir dir;
        // A folder where the file should be: unreadable as a settings file whoever runs the test.
        const QString path = dir.filePath(QStringLiteral("Lumbrel.conf"));
        QVERIFY(QDir().mkpath(path));
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        QCOMPARE(store.intValue(Prefs::Key::clipboardLimit), 30);
        QCOMPARE(Prefs::shelfSide(store), ShelfSide::Right);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
