/*
 * Checks how the store turns one settings value into a list of actions and how it writes that list
 * back. The settings are kept in memory and made anew in each test, so what one test stores cannot
 * reach another. A second store built on the same settings plays the part of a later start: it
 * sees only what the first one wrote. The tests rest on the difference between no value, which
 * gives the defaults, and an empty array, which is a list the user emptied.
 */
#include "core/actions/customactionstore.h"
#include "memorysettingsstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kKey = QLatin1String(CustomActionStore::kKey);
const QByteArray kFirst = "11111111-2222-3333-4444-555555555555";

// Only names are compared when decoding, since the defaults get new ids for each store and whole
// actions would never match.
QStringList namesOf(const QList<CustomAction>& actions)
{
    QStringList names;
    for (const CustomAction& action : actions)
        names.append(action.name);
    return names;
}

// The parts are joined without escaping, so they must not hold quotes or backslashes.
QByteArray object(const QByteArray& id, const QByteArray& name, const QByteArray& command)
{
    return "{\"id\":\"" + id + "\",\"name\":\"" + name + "\",\"command\":\"" + command + "\"}";
}

} // namespace

class TestCustomActionStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesOrFallsBackToTheDefaults_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("names");
        const QStringList defaults{QStringLiteral("Make 1080p-wide JPEGs"),
                                   QStringLiteral("Upload with curl (edit me)")};

        // An invalid QVariant marks the row for which the test seeds nothing at all.
        QTest::newRow("nothing stored") << QVariant() << defaults;
        // An array that parses is taken at its word, even when empty; falling back here would
        // bring deleted defaults back.
        QTest::newRow("an empty array stays empty") << QVariant(QByteArray("[]")) << QStringList();
        QTest::newRow("not JSON") << QVariant(QByteArray("{not json")) << defaults;
        QTest::newRow("an object, not an array") << QVariant(QByteArray("{}")) << defaults;
        QTest::newRow("keys in another order")
            << QVariant(QByteArray("[{\"command\":\"ls\",\"name\":\"List\",\"id\":\"" + kFirst + "\"}]"))
            << QStringList{QStringLiteral("List")};
        // The same JSON held as a QString instead of a QByteArray must decode too.
        QTest::newRow("stored as text")
            << QVariant(QString::fromLatin1("[" + object(kFirst, "List", "ls") + "]"))
            << QStringList{QStringLiteral("List")};
        QTest::newRow("a lower-case id")
            << QVariant(QByteArray("[" + object(kFirst.toLower(), "A", "a") + "]"))
            << QStringList{QStringLiteral("A")};
        // One bad element rejects the whole list: "A" is complete, yet the result is the defaults
        // and not "A" alone.
        QTest::newRow("one object lacks command")
            << QVariant(QByteArray("[" + object(kFirst, "A", "a") + ",{\"id\":\"" + kFirst +
                                   "\",\"name\":\"B\"}]"))
            << defaults;
        QTest::newRow("a bad UUID") << QVariant(QByteArray("[" + object("1234", "A", "a") + "]")) << defaults;
        // QUuid's own parser accepts braces, so the store has to be stricter than a plain
        // conversion.
        QTest::newRow("a UUID in braces")
            << QVariant(QByteArray("[" + object("{" + kFirst + "}", "A", "a") + "]")) << defaults;
        // A value of the wrong JSON type is refused, not converted to "3".
        QTest::newRow("a name that is a number")
            << QVariant(QByteArray("[{\"id\":\"" + kFirst + "\",\"name\":3,\"command\":\"a\"}]")) << defaults;
        QTest::newRow("an element that is not an object") << QVariant(QByteArray("[1]")) << defaults;
    }
    void decodesOrFallsBackToTheDefaults()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, names);
        MemorySettingsStore settings;
        // Seeding an invalid value could differ from having no value, so the key is left alone.
        if (stored.isValid())
            settings.seed(kKey, stored);
        const CustomActionStore store(settings);
        QCOMPARE(namesOf(store.actions()), names);
        // Reading never writes, not even the defaults.
        QCOMPARE(settings.value(kKey), stored);
    }

    void defaultsHaveFreshIdsAndTheLinuxCommands()
    {
        MemorySettingsStore settings;
        const CustomActionStore first(settings);
        // The first store wrote nothing, so the second finds the same empty settings and makes its
        // own defaults. That is why their ids differ.
        const CustomActionStore second(settings);
        QCOMPARE(first.actions().size(), 2);
        QVERIFY(first.actions()[0].id != second.actions()[0].id);
        QVERIFY(first.actions()[0].id != first.actions()[1].id);
        QVERIFY(first.actions()[0].command.contains(QStringLiteral(" vipsthumbnail ")));
        // The leading "#" keeps the example from doing anything until it is edited. Only the start
        // and the end of the line are compared.
        QVERIFY(first.actions()[1].command.startsWith(
            QStringLiteral("# Example: curl -F \"file=@$1\" https://")));
        QVERIFY(first.actions()[1].command.endsWith(QStringLiteral(".example.com/upload")));
    }

    void everyChangeWritesTheWholeListWithUpperCaseIds()
    {
        MemorySettingsStore settings;
        CustomActionStore store(settings);
        QSignalSpy changed(&store, &CustomActionStore::actionsChanged);
        // Nothing is stored yet, so the list starts as the two defaults and "Mine" lands at index
        // 2. Saving writes the defaults as well, which gives 3 entries.
        QList<CustomAction> actions = store.actions();
        actions.append({QUuid::createUuid(), QStringLiteral("Mine"), QStringLiteral("ls")});
        store.setActions(actions);
        QCOMPARE(changed.size(), 1);

        QJsonArray saved = QJsonDocument::fromJson(settings.value(kKey).toByteArray()).array();
        QCOMPARE(saved.size(), 3);
        const QJsonObject added = saved[2].toObject();
        // QJsonObject returns its keys sorted, so this checks which keys exist and not the order
        // in which they were written.
        QCOMPARE(added.keys(),
                 (QStringList{QStringLiteral("command"), QStringLiteral("id"), QStringLiteral("name")}));
        // QUuid prints lower-case letters, so the expected text has to be raised to upper case.
        QCOMPARE(added[QStringLiteral("id")].toString(),
                 actions[2].id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(added[QStringLiteral("name")].toString(), QStringLiteral("Mine"));

        // One added space is enough to make the list differ, so it must be saved and announced
        // again.
        actions[0].command += u' ';
        store.setActions(actions);
        QCOMPARE(changed.size(), 2);
        saved = QJsonDocument::fromJson(settings.value(kKey).toByteArray()).array();
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved[0].toObject()[QStringLiteral("command")].toString(), actions[0].command);

        // Setting an equal list is no change: the signal count stays at 2.
        store.setActions(actions);
        QCOMPARE(changed.size(), 2);
        // A later start reads back what was written, same names told apart by their ids.
        actions[1].name = actions[0].name;
        store.setActions(actions);
        const CustomActionStore again(settings);
        // Whole actions are compared, ids included, so the two that now share a name must come
        // back in their places.
        QCOMPARE(again.actions(), actions);
    }

    void anEmptiedListStaysEmpty()
    {
        MemorySettingsStore settings;
        CustomActionStore store(settings);
        store.setActions({});
        // The empty list is written as "[]"; removing the key instead would make the next store
        // return the defaults.
        QCOMPARE(settings.value(kKey).toByteArray(), QByteArray("[]"));
        QVERIFY(CustomActionStore(settings).actions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCustomActionStore)
#include "tst_customactionstore.moc"
