/*
 * Registers hot keys in a table built on a fake key source and a virtual scheduler, so a press is
 * a plain call and time moves only when a test says so. A press enters through the fake, the table
 * finds the registration, and its action waits in the scheduler until runPending(). The tests
 * build scheduler, fake and table in that order and the registrations after them, because each one
 * refers to those before it. The last test needs none of this and checks only how a combination is
 * put into words.
 */
#include "core/base/globalhotkey.h"
#include "fakedesktopinput.h"
#include "virtualscheduler.h"

#include <QtTest>

#include <memory>

constexpr quint32 kCtrlAlt = HotKeyCode::control | HotKeyCode::option;

class TestGlobalHotKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idsStartAtOneAndAreNeverReused()
    {
        VirtualScheduler scheduler;
        FakeHotKeys keys;
        HotKeyTable table(keys, scheduler);
        auto first = std::make_unique<GlobalHotKey>(table, HotKeyCode::space, kCtrlAlt, [] {});
        GlobalHotKey second(table, HotKeyCode::escape, 0, [] {});
        QCOMPARE(first->id(), 1u);
        QCOMPARE(second.id(), 2u);
        // Frees the combination while id 2 is still in use. A table that handed out the lowest
        // free id would give 1 to the next registration instead of 3.
        first.reset();
        GlobalHotKey third(table, HotKeyCode::space, kCtrlAlt, [] {});
        QCOMPARE(third.id(), 3u);
        QCOMPARE(keys.idOf(HotKeyCode::space, kCtrlAlt), 3u);
    }

    void pressesRunTheActionLaterAndOnlyWhileRegistered_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("runs");
        QTest::newRow("a press runs the action once") << "press" << 1;
        QTest::newRow("two presses run it twice") << "press press" << 2;
        QTest::newRow("a press after the release does nothing") << "release press" << 0;
        // The action is already queued when the registration goes, so the check has to be made
        // when the action runs, not only when the key is pressed.
        QTest::newRow("a press delivered just before the release does nothing") << "press release" << 0;
        QTest::newRow("another registration's press does not run it") << "other" << 0;
    }

    void pressesRunTheActionLaterAndOnlyWhileRegistered()
    {
        QFETCH(QString, what);
        QFETCH(int, runs);
        VirtualScheduler scheduler;
        FakeHotKeys keys;
        HotKeyTable table(keys, scheduler);
        int ran = 0;
        // Held by pointer so that a "release" step can destroy it halfway through the steps.
        auto key = std::make_unique<GlobalHotKey>(table, HotKeyCode::space, kCtrlAlt, [&ran] { ++ran; });
        GlobalHotKey other(table, HotKeyCode::escape, 0, [] {});
        // "press press" gives two steps with no scheduler turn between them, so the two runs must
        // both be queued and not merged into one.
        for (const QString& step : what.split(QLatin1Char(' '))) {
            if (step == QLatin1String("press"))
                keys.press(HotKeyCode::space, kCtrlAlt);
            else if (step == QLatin1String("release"))
                key.reset();
            else if (step == QLatin1String("other"))
                keys.press(HotKeyCode::escape, 0);
        }
        // Never from inside the press itself.
        QCOMPARE(ran, 0);
        scheduler.runPending();
        QCOMPARE(ran, runs);
    }

    void anActionMayReleaseItsOwnRegistration()
    {
        VirtualScheduler scheduler;
        FakeHotKeys keys;
        HotKeyTable table(keys, scheduler);
        std::unique_ptr<GlobalHotKey> escape;
        int ran = 0;
        // The lambda takes the pointer by reference because it is still empty here. When the
        // action runs it destroys its own registration, so nothing may depend on that object once
        // the action returns.
        escape = std::make_unique<GlobalHotKey>(table, HotKeyCode::escape, 0, [&] {
            ++ran;
            escape.reset();
        });
        keys.press(HotKeyCode::escape, 0);
        scheduler.runPending();
        QCOMPARE(ran, 1);
        QVERIFY(!escape);
        QVERIFY(!keys.holds(HotKeyCode::escape, 0));
    }

    void aCombinationHeldElsewhereRegistersNothing()
    {
        VirtualScheduler scheduler;
        FakeHotKeys keys;
        // Must be filled before the registration below, which is refused on the spot.
        keys.taken.append({HotKeyCode::space, kCtrlAlt});
        HotKeyTable table(keys, scheduler);
        int ran = 0;
        {
            GlobalHotKey key(table, HotKeyCode::space, kCtrlAlt, [&ran] { ++ran; });
            QVERIFY(!key.isRegistered());
            // A refused registration uses up an id too, which is why the next one gets 2.
            QCOMPARE(key.id(), 1u);
            keys.press(HotKeyCode::space, kCtrlAlt);
            scheduler.runPending();
        }
        QCOMPARE(ran, 0);
        // Looked at after the block, so the destructor of the refused registration has run as
        // well.
        QVERIFY(keys.grabbed.isEmpty());
        // The refusal costs nothing later registrations.
        GlobalHotKey escape(table, HotKeyCode::escape, 0, [] {});
        QVERIFY(escape.isRegistered());
        QCOMPARE(escape.id(), 2u);
    }

    void describe_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("the shelves' shortcut") << HotKeyCode::space << kCtrlAlt << "Ctrl+Alt+Space";
        // The cast matters: a row's value must have the exact type of its column, and a bare 0 is
        // an int.
        QTest::newRow("Escape alone") << HotKeyCode::escape << quint32(0) << "Escape";
        QTest::newRow("Shift and Command")
            << HotKeyCode::space << (HotKeyCode::shift | HotKeyCode::command) << "Shift+Super+Space";
    }

    void describe()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(QString, text);
        QCOMPARE(GlobalHotKey::describe(keyCode, modifiers), text);
    }
};

QTEST_GUILESS_MAIN(TestGlobalHotKey)
#include "tst_globalhotkey.moc"
