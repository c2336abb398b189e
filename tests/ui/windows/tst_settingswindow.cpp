/*
 * Works the preferences window through its named child widgets and checks what reaches the
 * settings, the login item, the dialogs, the clipboard history and the action store behind it.
 * Each test builds its own rig, which holds those parts and makes the window at the first open, so
 * a test can seed values before the controls read them. From there changes are followed both ways:
 * a gesture on a control must show up in the store, and a change in the store or a reported state
 * must show up in the controls. Widgets are found by object name and type, so renaming one in the
 * window breaks the tests that look for it.
 */
#include "core/actions/customactionstore.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "fakeloginitem.h"
#include "recordingdialogs.h"
#include "servicesfixture.h"
#include "ui/windows/actionsprefs.h"
#include "ui/windows/generalprefs.h"
#include "ui/windows/settingswindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

// Lets QTest::addColumn carry the enum as a column of a data table.
Q_DECLARE_METATYPE(HotKeyState)

namespace {

// A click where a person aims: on a check box's box, which a wide row would miss at its centre.
void click(QWidget* widget)
{
    const bool box = qobject_cast<QCheckBox*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      box ? QPoint(6, widget->height() / 2) : widget->rect().center());
}

// The settings, services, clipboard and scheduler come from the base. A test seeds what it needs,
// calls open(), and only then looks up widgets, since there is no window to search before that.
struct Rig : ServicesFixture
{
    // Gives null when no child has both this name and this type. The test of stored values uses
    // that to find out what kind of control it has.
    template <typename T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    /// Opens the window, made the first time.
    void open()
    {
        // A second call keeps the window, so a test can hide it and open it again to check that it
        // is kept and refreshed.
        if (!window)
            window = std::make_unique<SettingsWindow>(settings, login, dialogs, history, &actions);
        window->open();
    }
    /// The user works `control` as `gesture` says: click, a picker's item "index N", a slider's "stop N",
    /// "up".
    void work(const QString& control, const QString& gesture)
    {
        QWidget* widget = find(control);
        // A failure here returns from this helper only. The calling test runs on, though it is
        // already marked as failed.
        QVERIFY2(widget, qPrintable(control));
        if (gesture == QLatin1String("click")) {
            click(widget);
        } else if (gesture.startsWith(QLatin1String("index "))) {
            auto* combo = qobject_cast<QComboBox*>(widget);
            // Setting the index from code does not emit activated, which Qt keeps for choices made
            // by the user, so the signal is sent by hand. "index " has six characters, so "index
            // 3" yields 3.
            combo->setCurrentIndex(gesture.mid(6).toInt());
            Q_EMIT combo->activated(combo->currentIndex());
        } else if (gesture.startsWith(QLatin1String("stop "))) {
            // setValue emits valueChanged only when the value differs, so the seeded setting must
            // put the slider on another stop first.
            qobject_cast<QSlider*>(widget)->setValue(gesture.mid(5).toInt());
        } else if (gesture == QLatin1String("up")) {
            // Moves by the spin box's own step and stops at its maximum, as a press on its arrow
            // does.
            qobject_cast<QSpinBox*>(widget)->stepUp();
        }
    }

    // Members are destroyed in reverse order, so the window, declared last, goes first, while the
    // objects it was given still exist. Keep it below them.
    FakeLoginItem login;
    RecordingDialogs dialogs;
    ClipboardHistory history{services};
    CustomActionStore actions{settings};
    std::unique_ptr<SettingsWindow> window;
};

} // namespace

class TestSettingsWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aControlWritesItsSettingAtOnce_data()
    {
        // In every row but the last, the value before differs from the one stored, so a control
        // that writes nothing cannot pass.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("shake off") << "shakeEnabled"
                                   << "click" << Prefs::Key::shakeEnabled << QVariant(true)
                                   << QVariant(false);
        // The slider has whole stops while the setting is a fraction: stop 0 stores 0.0 and stop 2
        // stores 1.0. Both rows start from 0.5, so the slider has to move.
        QTest::newRow("sensitivity low")
            << "shakeSensitivity"
            << "stop 0" << Prefs::Key::shakeSensitivity << QVariant(0.5) << QVariant(0.0);
        QTest::newRow("sensitivity high")
            << "shakeSensitivity"
            << "stop 2" << Prefs::Key::shakeSensitivity << QVariant(0.5) << QVariant(1.0);
        QTest::newRow("above the pointer")
            << "shelfSide"
            << "index 2" << Prefs::Key::shelfSide << QVariant(QStringLiteral("right"))
            << QVariant(QStringLiteral("top"));
        QTest::newRow("below the pointer")
            << "shelfSide"
            << "index 3" << Prefs::Key::shelfSide << QVariant(QStringLiteral("right"))
            << QVariant(QStringLiteral("bottom"));
        QTest::newRow("large shelves")
            << "shelfSize_large"
            << "click" << Prefs::Key::shelfSize << QVariant(QStringLiteral("medium"))
            << QVariant(QStringLiteral("large"));
        QTest::newRow("small shelves")
            << "shelfSize_small"
            << "click" << Prefs::Key::shelfSize << QVariant(QStringLiteral("medium"))
            << QVariant(QStringLiteral("small"));
        // Never is stored as a negative delay, -1.0, in the same setting as the seconds.
        QTest::newRow("never close") << "emptyShelfDelay"
                                     << "index 3" << Prefs::Key::emptyShelfDelay << QVariant(0.6)
                                     << QVariant(-1.0);
        // Starts from 10.0 because the first choice stores 0.6; starting there would leave nothing
        // to see.
        QTest::newRow("close as soon as I let go")
            << "emptyShelfDelay"
            << "index 0" << Prefs::Key::emptyShelfDelay << QVariant(10.0) << QVariant(0.6);
        QTest::newRow("after 3 seconds")
            << "emptyShelfDelay"
            << "index 1" << Prefs::Key::emptyShelfDelay << QVariant(0.6) << QVariant(3.0);
        QTest::newRow("shortcut off")
            << "hotkeyEnabled"
            << "click" << Prefs::Key::hotkeyEnabled << QVariant(true) << QVariant(false);
        QTest::newRow("history off") << "clipboardEnabled"
                                     << "click" << Prefs::Key::clipboardEnabled << QVariant(true)
                                     << QVariant(false);
        // One step is five: 30 becomes 35. The next row starts at the maximum, where a step leaves
        // 200 as it is.
        QTest::newRow("five more items")
            << "clipboardLimit"
            << "up" << Prefs::Key::clipboardLimit << QVariant(30) << QVariant(35);
        QTest::newRow("no more than 200")
            << "clipboardLimit"
            << "up" << Prefs::Key::clipboardLimit << QVariant(200) << QVariant(200);
    }
    void aControlWritesItsSettingAtOnce()
    {
        QFETCH(QString, control);
        QFETCH(QString, gesture);
        QFETCH(QString, key);
        QFETCH(QVariant, before);
        QFETCH(QVariant, stored);
        Rig rig;
        // Seeded before the window is made, so the control starts from this value and the gesture
        // is a change from it.
        rig.settings.seed(key, before);
        rig.open();
        // The controls whose names begin with "clipboard" are on the second tab, which must be in
        // front for a mouse click to land on a visible widget.
        if (control.startsWith(QLatin1String("clipboard")))
            rig.find<QTabWidget>(QStringLiteral("settingsTabs"))->setCurrentIndex(1);
        rig.work(control, gesture);
        // Read with no wait in between: the write has to happen while the gesture is handled.
        QCOMPARE(rig.settings.value(key), stored);
    }

    void storedValuesAreShownWithoutBeingWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a side") << Prefs::Key::shelfSide << QVariant(QStringLiteral("left")) << "shelfSide"
                                << "Left of the pointer";
        // An unknown side or size falls back to a choice on display, but the stored text stays as
        // it is, since the test also counts writes.
        QTest::newRow("a side that is no choice shows right")
            << Prefs::Key::shelfSide << QVariant(QStringLiteral("nowhere")) << "shelfSide"
            << "Right of the pointer";
        // "size" is not the name of a widget. It tells the test to read the three size buttons
        // instead of a single control.
        QTest::newRow("a size") << Prefs::Key::shelfSize << QVariant(QStringLiteral("small")) << "size"
                                << "small";
        QTest::newRow("a size that is no choice shows medium")
            << Prefs::Key::shelfSize << QVariant(QStringLiteral("huge")) << "size"
            << "medium";
        QTest::newRow("a delay") << Prefs::Key::emptyShelfDelay << QVariant(10.0) << "emptyShelfDelay"
                                 << "After 10 seconds";
        // Unlike the side and the size, a delay with no matching choice leaves the picker empty,
        // so 5.0 is not passed off as 3 or 10 seconds.
        QTest::newRow("a delay that is no choice shows none")
            << Prefs::Key::emptyShelfDelay << QVariant(5.0) << "emptyShelfDelay"
            << "";
        // The value is a string here and has to be read as the number -1 to match the choice.
        QTest::newRow("a delay as text from the file")
            << Prefs::Key::emptyShelfDelay << QVariant(QStringLiteral("-1")) << "emptyShelfDelay"
            << "Never";
        // A value above the range ends at the last stop: 7.0 shows 2, as 1.0 would.
        QTest::newRow("sensitivity 7 shows high")
            << Prefs::Key::shakeSensitivity << QVariant(7.0) << "shakeSensitivity"
            << "2";
        QTest::newRow("sensitivity 0") << Prefs::Key::shakeSensitivity << QVariant(0.0) << "shakeSensitivity"
                                       << "0";
        // The step of five applies to the arrows, not to stored values: 7 is within 5 to 200 and
        // is shown unrounded.
        QTest::newRow("a limit off the steps")
            << Prefs::Key::clipboardLimit << QVariant(7) << "clipboardLimit"
            << "7";
        // Only the last part of the path is shown.
        QTest::newRow("a folder by its name")
            << Prefs::Key::destinationFolder << QVariant(QStringLiteral("/home/me/Sync")) << "destinationName"
            << "Sync";
        QTest::newRow("no folder") << Prefs::Key::destinationFolder << QVariant(QString())
                                   << "destinationName"
                                   << "Not set";
    }
    void storedValuesAreShownWithoutBeingWritten()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        Rig rig;
        rig.settings.seed(key, stored);
        // Made after the seeding, so that write is not counted, and before the window, so anything
        // written while the controls are filled is.
        QSignalSpy writes(&rig.settings, &SettingsStore::changed);
        rig.open();
        // Hiding and opening again runs the filling of the controls twice, and neither time may
        // write.
        rig.window->hide();
        rig.open();
        // Stays empty when no control matches. The branches below try one widget type after
        // another, and the first that finds the name decides how its value becomes text.
        QString actual;
        if (control == QLatin1String("size")) {
            for (const QString& size :
                 {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")}) {
                // The names of all checked buttons are joined, so two checked at once would give
                // something like "smallmedium" and fail.
                if (rig.find<QPushButton>(QStringLiteral("shelfSize_") + size)->isChecked())
                    actual += size;
            }
        } else if (auto* combo = rig.find<QComboBox>(control)) {
            actual = combo->currentText();
        } else if (auto* slider = rig.find<QSlider>(control)) {
            actual = QString::number(slider->value());
        } else if (auto* spin = rig.find<QSpinBox>(control)) {
            actual = QString::number(spin->value());
        } else if (auto* label = rig.find<QLabel>(control)) {
            actual = label->text();
        }
        QCOMPARE(actual, shown);
        QCOMPARE(writes.count(), 0);
    }

    void theSentenceFollowsTheSensitivity_data()
    {
        // The limits belong to the band above them: 0.24 still gives the first sentence and 0.25
        // the second, while 0.75 already gives the third.
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("0") << 0.0 << "Opens after about 3 shakes.";
        QTest::newRow("just below 0.25") << 0.24 << "Opens after about 3 shakes.";
        QTest::newRow("0.25") << 0.25 << "Opens after 2 to 3 short shakes.";
        QTest::newRow("0.5") << 0.5 << "Opens after 2 to 3 short shakes.";
        QTest::newRow("0.75") << 0.75 << "Opens after about 2 short shakes.";
        QTest::newRow("1") << 1.0 << "Opens after about 2 short shakes.";
    }
    void theSentenceFollowsTheSensitivity()
    {
        QFETCH(double, sensitivity);
        QFETCH(QString, sentence);
        Rig rig;
        rig.settings.seed(Prefs::Key::shakeSensitivity, sensitivity);
        rig.open();
        QCOMPARE(rig.find<QLabel>(QStringLiteral("sensitivitySentence"))->text(), sentence);
    }

    void shakeOffDisablesWhatDependsOnIt()
    {
        Rig rig;
        rig.open();
        // Nothing is seeded, so this relies on the shake being on at the start: the first click
        // switches it off and the second, below, on again.
        rig.work(QStringLiteral("shakeEnabled"), QStringLiteral("click"));
        QVERIFY(!rig.find(QStringLiteral("shakeSensitivity"))->isEnabled());
        QVERIFY(!rig.find(QStringLiteral("emptyShelfDelay"))->isEnabled());
        // The sentence stays on view while its slider is disabled, and the shortcut does not
        // depend on the shake at all.
        QVERIFY(rig.find(QStringLiteral("sensitivitySentence"))->isVisible());
        QVERIFY(rig.find(QStringLiteral("hotkeyEnabled"))->isEnabled());
        rig.work(QStringLiteral("shakeEnabled"), QStringLiteral("click"));
        QVERIFY(rig.find(QStringLiteral("shakeSensitivity"))->isEnabled());
    }

    void aShortcutAnotherProgramHoldsIsShownAsTaken_data()
    {
        QTest::addColumn<HotKeyState>("state");
        QTest::addColumn<bool>("shown");
        QTest::newRow("held by Lumbrel: nothing said") << HotKeyState::Held << false;
        QTest::newRow("held by another program: said beside the box") << HotKeyState::TakenElsewhere << true;
        QTest::newRow("switched off: nothing said") << HotKeyState::Off << false;
    }

    void aShortcutAnotherProgramHoldsIsShownAsTaken()
    {
        QFETCH(HotKeyState, state);
        QFETCH(bool, shown);
        Rig rig;
        rig.open();
        // The taken state always comes first, so the rows that expect no message prove that an
        // earlier one is removed, not just that none was shown.
        rig.window->showHotKeyState(HotKeyState::TakenElsewhere);
        rig.window->showHotKeyState(state);
        auto* taken = rig.find<QLabel>(QStringLiteral("hotkeyTaken"));
        auto* box = rig.find(QStringLiteral("hotkeyEnabled"));
        QCOMPARE(taken->isVisible(), shown);
        // The accessible description goes with the label, so a screen reader on the check box
        // learns of the conflict too, and no longer hears of it once it is over.
        QCOMPARE(box->accessibleDescription().isEmpty(), !shown);
        if (shown) {
            // Beside the box, on its row.
            const QRect boxArea(box->mapTo(rig.window.get(), QPoint()), box->size());
            // Both rectangles are mapped to the window, because positions relative to different
            // parents could not be compared.
            const QRect takenArea(taken->mapTo(rig.window.get(), QPoint()), taken->size());
            QVERIFY(takenArea.left() >= boxArea.right());
            // The rows only have to overlap, since the heights may differ: a box over rows 100 to
            // 119 and a label over 103 to 117 pass, as 103 < 119 and 117 > 100.
            QVERIFY(takenArea.top() < boxArea.bottom() && takenArea.bottom() > boxArea.top());
        }
    }

    void underWaylandTheGeneralTabSaysWhereTheShortcutWorks_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<bool>("said");
        QTest::newRow("X11: nothing said") << false << false << false;
        QTest::newRow("Wayland: one sentence and the command to copy") << true << false << true;
        QTest::newRow("Wayland with the portal's shortcut: nothing said") << true << true << false;
    }

    void underWaylandTheGeneralTabSaysWhereTheShortcutWorks()
    {
        QFETCH(bool, wayland);
        QFETCH(bool, portal);
        QFETCH(bool, said);
        Rig rig;
        rig.open();
        // The note is given to a window that is already open, so the labels must change in place.
        // The third value is the same in all rows, as the outcome here turns on the first two.
        rig.window->showSession(SessionNote{wayland, portal, true});
        auto* limit = rig.find<QLabel>(QStringLiteral("hotkeyLimit"));
        auto* copy = rig.find<QPushButton>(QStringLiteral("copyToggleCommand"));
        QCOMPARE(limit->isVisible(), said);
        QCOMPARE(copy->isVisible(), said);
        if (said) {
            QVERIFY(limit->text().contains(QStringLiteral("only while a Lumbrel or X11 window is focused")));
            // One sentence.
            QCOMPARE(limit->text().count(u'.'), 1);
            // Emptied first, so text left by an earlier test cannot pass for a copy made by the
            // button.
            QGuiApplication::clipboard()->clear();
            copy->click();
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lumbrel toggle"));
        }
    }

    void launchAtLoginFollowsTheOutcome()
    {
        Rig rig;
        rig.open();
        auto* toggle = rig.find<QCheckBox>(QStringLiteral("launchAtLogin"));
        auto* error = rig.find<QLabel>(QStringLiteral("loginError"));
        QVERIFY(!toggle->isChecked());
        // While this is set, the fake login item refuses the change with this text. The toggle
        // must then go back to off and the reason appear in the label.
        rig.login.failure = QStringLiteral("Permission denied");
        click(toggle);
        QVERIFY(!toggle->isChecked());
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Couldn’t change the autostart entry: Permission denied"));
        rig.login.failure.reset();
        click(toggle);
        QVERIFY(toggle->isChecked());
        QVERIFY(rig.login.enabled);
        QVERIFY(!error->isVisible());
        // Both requests ask for on. Had the toggle stayed checked after the failure, the second
        // click would have asked for off and the list would read true, false.
        QCOMPARE(rig.login.requests, (QList<bool>{true, true}));
    }

    void escapeCloses()
    {
        Rig rig;
        rig.open();
        QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
        // The key goes to the child that has the focus, as from a keyboard, so Escape must work
        // from there. Without a focused child the window gets it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rig.window.get(),
                        Qt::Key_Escape);
        QVERIFY(!rig.window->isVisible());
    }

    void theFolderIsChosenAndCleared()
    {
        Rig rig;
        rig.open();
        auto* name = rig.find<QLabel>(QStringLiteral("destinationName"));
        auto* clear = rig.find<QPushButton>(QStringLiteral("clearFolder"));
        QVERIFY(!clear->isVisible());
        // No folder is set in the fake dialogs yet, which stands for a cancelled choice: the
        // dialog was asked for, but nothing may be stored.
        rig.work(QStringLiteral("chooseFolder"), QStringLiteral("click"));
        QCOMPARE(rig.dialogs.folderTitles, QStringList{QStringLiteral("Choose a Folder")});
        QCOMPARE(rig.settings.stringValue(Prefs::Key::destinationFolder), QString());
        rig.dialogs.folder = QStringLiteral("/srv/share/Sync");
        rig.work(QStringLiteral("chooseFolder"), QStringLiteral("click"));
        // The setting keeps the full path, while the label beside it shows only the last part.
        QCOMPARE(rig.settings.stringValue(Prefs::Key::destinationFolder), QStringLiteral("/srv/share/Sync"));
        QCOMPARE(name->text(), QStringLiteral("Sync"));
        QVERIFY(clear->isVisible());
        // Cancelling again, now with a folder stored, must keep that folder and not clear it.
        rig.dialogs.folder.reset();
        rig.work(QStringLiteral("chooseFolder"), QStringLiteral("click"));
        QCOMPARE(rig.settings.stringValue(Prefs::Key::destinationFolder), QStringLiteral("/srv/share/Sync"));
        click(clear);
        QCOMPARE(rig.settings.stringValue(Prefs::Key::destinationFolder), QString());
        QCOMPARE(name->text(), QStringLiteral("Not set"));
        QVERIFY(!clear->isVisible());
    }

    void theClipboardTabCountsAndClears()
    {
        Rig rig;
        rig.open();
        auto* clear = rig.find<QPushButton>(QStringLiteral("clearHistory"));
        QCOMPARE(clear->text(), QStringLiteral("Clear history (0)"));
        QVERIFY(!clear->isEnabled());
        rig.history.start();
        rig.clipboard.putText(QStringLiteral("one"));
        // Time is moved on by hand instead of waiting. The open window must then update the count
        // and enable the button by itself.
        rig.scheduler.advance(0.6);
        QCOMPARE(clear->text(), QStringLiteral("Clear history (1)"));
        QVERIFY(clear->isEnabled());
        // The clipboard tab was not brought to the front, so the signal is emitted directly in
        // place of a mouse click on a hidden page.
        Q_EMIT clear->clicked();
        QCOMPARE(rig.history.entries().size(), 0);
        QCOMPARE(clear->text(), QStringLiteral("Clear history (0)"));

        auto* limit = rig.find<QSpinBox>(QStringLiteral("clipboardLimit"));
        QCOMPARE(limit->minimum(), 5);
        QCOMPARE(limit->maximum(), 200);
        // Written to the settings directly, not through the check box, so the window has to listen
        // to the store to disable the limit.
        rig.settings.setValue(Prefs::Key::clipboardEnabled, false);
        QVERIFY(!limit->isEnabled());
    }

    void theActionsTabEditsTheList()
    {
        Rig rig;
        // Empties the store first, so the counts below do not depend on what a new store holds.
        rig.actions.setActions({});
        rig.open();
        auto* remove = rig.find<QPushButton>(QStringLiteral("removeActions"));
        QVERIFY(!remove->isEnabled());
        // The new action must be in the store at once, with an id of its own and a default name
        // and command, not only as a row on screen.
        Q_EMIT rig.find<QPushButton>(QStringLiteral("addAction"))->clicked();
        QCOMPARE(rig.actions.actions().size(), 1);
        const CustomAction added = rig.actions.actions().first();
        QVERIFY(!added.id.isNull());
        QCOMPARE(added.name, QStringLiteral("New Action"));
        QCOMPARE(added.command, QStringLiteral(R"(cp "$@" "$LUMBRIN_OUT")"));
        // Nothing selected, nothing to remove.
        QVERIFY(!remove->isEnabled());

        auto* name = rig.find<QLineEdit>(QStringLiteral("actionName"));
        // With the old name selected, the first key replaces it. Three separate keys are then
        // sent, so a list that rebuilt its rows at each change would lose the field halfway
        // through.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Zip"));
        QCOMPARE(rig.actions.actions().first().name, QStringLiteral("Zip"));
        // Renaming must not give the action a new id.
        QCOMPARE(rig.actions.actions().first().id, added.id);
        // The field typed in is the same field: its focus and cursor stay.
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("actionName")), name);

        rig.find<QCheckBox>(QStringLiteral("actionSelected"))->setChecked(true);
        QVERIFY(remove->isEnabled());
        Q_EMIT remove->clicked();
        QVERIFY(rig.actions.actions().isEmpty());
        QVERIFY(!remove->isEnabled());
    }

    // The chosen rows go, wherever they are in the list, by the button or by Delete.
    void theSelectedActionsAreRemoved_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the remove button") << false;
        QTest::newRow("the Delete key") << true;
    }
    void theSelectedActionsAreRemoved()
    {
        QFETCH(bool, byKey);
        Rig rig;
        QList<CustomAction> four;
        // Each action gets its own id, by which the survivors are recognised at the end, when one
        // name has changed.
        for (const char* name : {"a", "b", "c", "d"})
            four.append({QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("true")});
        rig.actions.setActions(four);
        rig.open();
        QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
        // The actions tab has to be in front, because a widget on a hidden page cannot take the
        // keyboard focus.
        rig.find<QTabWidget>(QStringLiteral("settingsTabs"))->setCurrentIndex(2);
        const QList<QCheckBox*> boxes =
            rig.window->findChildren<QCheckBox*>(QStringLiteral("actionSelected"));
        QCOMPARE(boxes.size(), 4);
        // Two rows that are not neighbours are chosen on purpose of order: once index 0 is gone,
        // "c" moves from 2 to 1, and removing index 2 next would take "d" instead.
        boxes[0]->setChecked(true);
        boxes[2]->setChecked(true);
        // Delete in a field edits the field.
        auto* name = rig.window->findChildren<QLineEdit*>(QStringLiteral("actionName")).at(1);
        name->setFocus();
        // The cursor stands before the "b", so Delete empties the name. Two rows are ticked at
        // this point, and all four actions must still be there afterwards.
        name->setCursorPosition(0);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(rig.actions.actions().size(), 4);
        QCOMPARE(rig.actions.actions().at(1).name, QString());
        if (byKey) {
            // The focus leaves the text field, so the same key now means the ticked rows.
            boxes[2]->setFocus();
            QTest::keyClick(boxes[2], Qt::Key_Delete);
        } else {
            rig.find<QPushButton>(QStringLiteral("removeActions"))->click();
        }
        QCOMPARE(rig.actions.actions().size(), 2);
        // "b" and "d" remain in their old order. "b" has an empty name by now, so the ids are
        // compared.
        QCOMPARE(rig.actions.actions().at(0).id, four[1].id);
        QCOMPARE(rig.actions.actions().at(1).id, four[3].id);
    }

    void theWindowIsMadeOnceAndHiddenWhenClosed()
    {
        Rig rig;
        rig.open();
        SettingsWindow* first = rig.window.get();
        QCOMPARE(first->windowTitle(), QStringLiteral("Lumbrel Preferences"));
        QVERIFY(!(first->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(first->minimumSize(), first->maximumSize());
        // Closing must hide the window and not delete it, because the rig still owns it and opens
        // the same object again.
        first->close();
        QVERIFY(!first->isVisible());
        rig.open();
        QCOMPARE(rig.window.get(), first);
        QVERIFY(first->isVisible());
        const QTabWidget* tabs = rig.find<QTabWidget>(QStringLiteral("settingsTabs"));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Clipboard"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Actions"));
    }

    void everyControlIsNamedAndTakesTheKeyboard()
    {
        Rig rig;
        rig.open();
        // Added while the window is open, so the controls of an action row exist before the
        // children are collected and are checked with the rest.
        rig.actions.setActions({{QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("b")}});
        const QList<QWidget*> all = rig.window->findChildren<QWidget*>();
        int controls = 0;
        for (QWidget* widget : all) {
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                                 qobject_cast<QSlider*>(widget) || qobject_cast<QSpinBox*>(widget) ||
                                 qobject_cast<QLineEdit*>(widget);
            // The spin box's own line edit is named through the spin box.
            if (!control || qobject_cast<QSpinBox*>(widget->parentWidget()))
                continue;
            ++controls;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            QVERIFY2(widget->focusPolicy() & Qt::TabFocus, qPrintable(widget->objectName()));
        }
        // Guards the loop itself: if the search found hardly any controls, the checks above would
        // pass without having tested much.
        QVERIFY(controls > 15);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
