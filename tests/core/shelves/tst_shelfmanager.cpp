/*
 * Checks the life of shelves under their manager: opening beside the pointer or by a shake,
 * closing once empty or unused, fading, reopening, saving, restoring and staying on the screens.
 * Each test builds its own Fixture and plays the outside world through the fakes. Delays run on a
 * fake scheduler that moves when a test advances it, which is why limits such as 1.99 and 2.01
 * seconds can be checked exactly. A save has two stages, a debounce on that scheduler and then the
 * store's writer, which finishSaves() waits for.
 */
#include "core/base/apppaths.h"
#include "core/base/desktopinput.h"
#include "core/base/globalhotkey.h"
#include "core/base/prefs.h"
#include "core/shelves/emptyshelfcloser.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "fakedesktopinput.h"
#include "fakepanels.h"
#include "servicesfixture.h"
#include "shelfitems.h"

#include <QSignalSpy>
#include <QtTest>

// A manager on fakes: one 1920×1080 screen, the pointer at (500, 500), a store in a temporary folder.
struct Fixture : ServicesFixture
{
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    FakeGlobalMouse mouse;
    FakeDragPasteboard drag;
    FakeHotKeys keys;
    HotKeyTable hotKeys{keys, scheduler};
    DesktopInput input{mouse, drag, hotKeys, true};
    // Held by pointer so that a test can destroy the manager early, as at quitting. Being the last
    // member, it otherwise goes before the objects it was built with.
    std::unique_ptr<ShelfManager> manager = std::make_unique<ShelfManager>(services, input, factory, store);

    // The cast holds as long as the fake factory hands out FakePanel objects.
    FakePanel* panel(const Shelf* shelf) const { return static_cast<FakePanel*>(manager->panelOf(*shelf)); }
    // Creates an empty file in the temporary folder and returns its path; items that follow a
    // renamed file need a real one.
    QString file(const QString& name) const
    {
        const QString path = root.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    /// Whether a save has written the file, once the store's writer is done.
    bool saved()
    {
        // Without this wait the check below would race with the writer.
        store.finishSaves();
        return QFileInfo::exists(paths.shelvesFile());
    }
};

class TestShelfManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newShelvesOpenBesideThePointerAndStepAside()
    {
        Fixture f;
        const Shelf* first = f.manager->newShelf(QPointF(500, 500));
        const Shelf* second = f.manager->newShelf(QPointF(500, 500));
        const Shelf* third = f.manager->newShelf(QPointF(500, 500));
        // The left edge is 44 right of the pointer, and the shelf is centred on its height: 378 +
        // 244 / 2 = 500.
        QCOMPARE(f.panel(first)->frame(), QRectF(544, 378, 272, 244));
        // A place already taken shifts the new shelf by 28 to the right and 28 down, where down
        // means a smaller y: 544 + 28 = 572 and 378 - 28 = 350. The third shelf steps aside twice.
        QCOMPARE(f.panel(second)->frame().topLeft(), QPointF(572, 350));
        QCOMPARE(f.panel(third)->frame().topLeft(), QPointF(600, 322));
        QVERIFY(f.panel(third)->isVisible());
        // The list keeps the order in which the shelves were opened; the casts only match its
        // element type.
        QCOMPARE(f.manager->shelves(), (QList<Shelf*>{const_cast<Shelf*>(first), const_cast<Shelf*>(second),
                                                      const_cast<Shelf*>(third)}));
    }

    void theViewsNewShelfButtonOpensANeighbour()
    {
        Fixture f;
        const Shelf* first = f.manager->newShelf(QPointF(500, 500));
        f.factory.actions.first().newShelf();
        QCOMPARE(f.manager->shelves().size(), 2);
        // A gap of 8 to the right of the first shelf: 544 + 272 + 8 = 824.
        QCOMPARE(f.panel(f.manager->shelves().last())->frame().left(), f.panel(first)->frame().right() + 8);
    }

    void shakingReusesAnEmptyShelf()
    {
        Fixture f;
        f.manager->showForShake();
        QCOMPARE(f.manager->shelves().size(), 1);
        Shelf* shelf = f.manager->shelves().first();
        QVERIFY(shelf->temporary());

        // The empty shelf is brought to the new pointer position instead of a second one opening:
        // 1000 + 44 = 1044 and 700 - 122 = 578.
        f.pointer.position = QPointF(1000, 700);
        f.manager->showForShake();
        QCOMPARE(f.manager->shelves().size(), 1);
        QCOMPARE(f.panel(shelf)->frame().topLeft(), QPointF(1044, 578));

        // With an item on it the shelf is no longer free for reuse, so the next shake opens
        // another.
        shelf->addText(QStringLiteral("kept"));
        f.manager->showForShake();
        QCOMPARE(f.manager->shelves().size(), 2);
    }

    void shakeWithNeverIsNotTemporary()
    {
        Fixture f;
        // A negative delay means never, so the shelf is not marked temporary.
        f.settings.setValue(Prefs::Key::emptyShelfDelay, -1.0);
        f.manager->showForShake();
        QVERIFY(!f.manager->shelves().first()->temporary());
    }

    // A shake happens mid-drag: the button is down when the shelf opens.
    void aShakeOpenedShelfNobodyUsesCloses_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("stays");
        QTest::newRow("let go elsewhere, it closes after the delay") << "" << false;
        QTest::newRow("a drop onto it keeps it") << "drop" << true;
        QTest::newRow("an item pasted onto it keeps it") << "paste" << true;
        QTest::newRow("Escape while it waits closes it") << "escape" << false;
    }

    void aShakeOpenedShelfNobodyUsesCloses()
    {
        QFETCH(QString, use);
        QFETCH(bool, stays);
        Fixture f;
        f.pointer.buttonDown = true;
        f.manager->showForShake();
        Shelf* shelf = f.manager->shelves().first();
        QVERIFY(shelf->temporary());
        QVERIFY(f.manager->closerOf(*shelf));
        // The drop arrives while the button is still down, before any waiting has begun.
        if (use == QLatin1String("drop"))
            shelf->markReceived();
        // Time with the button held must not count as waiting, since the drag may still end on the
        // shelf.
        f.scheduler.advance(0.25);
        f.pointer.buttonDown = false;
        // Long enough for the closer to notice the release and begin to wait; the paste and the
        // Escape below fall into that wait.
        f.scheduler.advance(0.1);
        if (use == QLatin1String("paste"))
            shelf->addText(QStringLiteral("pasted"));
        if (use == QLatin1String("escape")) {
            // The press is delivered through the scheduler, so its pending work has to run before
            // the result can show.
            f.keys.press(HotKeyCode::escape, 0);
            f.scheduler.runPending();
        }
        f.scheduler.advance(1);
        QCOMPARE(f.manager->shelves().size(), stays ? 1 : 0);
        // The shelf pointer is used again only where the shelf stayed, because a closed shelf may
        // be gone.
        if (stays) {
            QVERIFY(!shelf->temporary());
            QVERIFY(!f.manager->closerOf(*shelf));
        }
        // Escape is held as a global hot key just for the wait. However the wait ended, the key
        // must be given back, or it would stay taken from other programs.
        QVERIFY(!f.keys.holds(HotKeyCode::escape, 0));
    }

    void closingAShakeOpenedShelfStopsItsCloser()
    {
        Fixture f;
        f.manager->showForShake();
        // The button is up, so the first sample already starts the wait and takes Escape, as the
        // next check confirms.
        f.scheduler.advance(0.1);
        QVERIFY(f.keys.holds(HotKeyCode::escape, 0));
        f.manager->close(f.manager->shelves().first());
        QVERIFY(!f.keys.holds(HotKeyCode::escape, 0));
        // Gives a delayed save time to run, so that anything still pending would be a closer that
        // goes on sampling.
        f.scheduler.advance(1);
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    void shakingAgainAttachesNoSecondCloser()
    {
        Fixture f;
        f.pointer.buttonDown = true;
        f.manager->showForShake();
        const EmptyShelfCloser* closer = f.manager->closerOf(*f.manager->shelves().first());
        f.manager->showForShake();
        QCOMPARE(f.manager->shelves().size(), 1);
        QCOMPARE(f.manager->closerOf(*f.manager->shelves().first()), closer);
        // Only the one closer samples.
        QCOMPARE(f.scheduler.pendingCount(), 1);
    }

    void withNeverTheShelfWaitsForAClick()
    {
        Fixture f;
        f.settings.setValue(Prefs::Key::emptyShelfDelay, -1.0);
        f.pointer.buttonDown = true;
        f.manager->showForShake();
        f.pointer.buttonDown = false;
        // With the never delay, time alone does not close the shelf, however long the button has
        // been up.
        f.scheduler.advance(30);
        QCOMPARE(f.manager->shelves().size(), 1);
        // Away from the shelf, which opened to the right of (500, 500).
        f.pointer.position = QPointF(100, 100);
        f.pointer.buttonDown = true;
        // The closer samples the button, so the press and the release each need some time to pass;
        // changed back at once, the click would go unseen.
        f.scheduler.advance(0.1);
        f.pointer.buttonDown = false;
        f.scheduler.advance(0.1);
        QVERIFY(f.manager->shelves().isEmpty());
    }

    void toggleAll()
    {
        Fixture f;
        // With no shelf at all, toggling opens one.
        f.manager->toggleAll();
        QCOMPARE(f.manager->shelves().size(), 1);
        f.manager->newShelf(QPointF(100, 100));
        const QList<Panel*> panels = f.manager->panels();
        // One hidden and one visible panel: as long as any is visible, toggling hides all of them
        // instead of swapping the two.
        panels.first()->orderOut();
        f.manager->toggleAll();
        QVERIFY(!panels[0]->isVisible() && !panels[1]->isVisible());
        f.manager->toggleAll();
        QVERIFY(panels[0]->isVisible() && panels[1]->isVisible());
        // Showing brings back the two existing shelves and adds none.
        QCOMPARE(f.manager->shelves().size(), 2);
    }

    void emptiedShelfCloses_data()
    {
        QTest::addColumn<QString>("condition");
        // Seconds from the removal to the close; -1 marks the rows in which the shelf must stay.
        QTest::addColumn<double>("closesAfter");
        QTest::newRow("two seconds after its last item went") << "" << 2.0;
        // The close falls due at 2.0, finds the button down and is tried again at 2.5 and 3.0. The
        // button goes up at 2.51, so the try at 3.0 succeeds.
        QTest::newRow("a held button delays it in half seconds") << "button" << 3.0;
        QTest::newRow("a hovering drag delays it too") << "targeted" << 3.0;
        QTest::newRow("never with the never delay") << "never" << -1.0;
        QTest::newRow("never while a drawer is open") << "drawer" << -1.0;
        QTest::newRow("not when something came back") << "refilled" << -1.0;
    }

    void emptiedShelfCloses()
    {
        QFETCH(QString, condition);
        QFETCH(double, closesAfter);
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->addText(QStringLiteral("a"));
        shelf->addText(QStringLiteral("b"));
        // A copy from before the removal, to compare with what can be reopened later.
        const QList<ShelfItem> had = shelf->items();
        QSignalSpy lastClosed(f.manager.get(), &ShelfManager::lastClosedChanged);

        if (condition == QLatin1String("never"))
            f.settings.setValue(Prefs::Key::emptyShelfDelay, -1.0);
        if (condition == QLatin1String("drawer"))
            shelf->setDrawerOpen(true);
        f.pointer.buttonDown = condition == QLatin1String("button");
        shelf->setTargeted(condition == QLatin1String("targeted"));
        // Both items go in one call; the delay counts from here.
        shelf->remove({had[0].id, had[1].id});
        if (condition == QLatin1String("refilled")) {
            // Halfway through the delay, so the close that is already scheduled must not take the
            // new item with it.
            f.scheduler.advance(1);
            shelf->addText(QStringLiteral("c"));
        }

        f.scheduler.advance(1.99);
        QCOMPARE(f.manager->shelves().size(), 1);
        f.scheduler.advance(0.02);
        if (closesAfter == 2.0) {
            QVERIFY(f.manager->shelves().isEmpty());
            // What can be reopened is what the shelf held before it was emptied, not the empty
            // list it closed with.
            QCOMPARE(f.manager->lastClosed(), had);
            QCOMPARE(lastClosed.count(), 1);
            return;
        }
        // Now at 2.51: the second try has just passed with the button or the drag still in place.
        f.scheduler.advance(0.5);
        f.pointer.buttonDown = false;
        shelf->setTargeted(false);
        // At 2.99, just before the third try; the step after it reaches 3.01.
        f.scheduler.advance(0.48);
        QCOMPARE(f.manager->shelves().size(), 1);
        f.scheduler.advance(0.02);
        QCOMPARE(f.manager->shelves().isEmpty(), closesAfter > 0);
        // The rows with -1 must hold for good, not merely past the third try.
        f.scheduler.advance(10);
        QCOMPARE(f.manager->shelves().isEmpty(), closesAfter > 0);
    }

    void aClosedShelfLivesUntilItsPanelHasFadedOut()
    {
        Fixture f;
        // A QPointer turns null when its object is deleted, which is how the test sees the end of
        // the shelf and the panel.
        const QPointer<Shelf> shelf = f.manager->newShelf(QPointF(500, 500));
        const QPointer<FakePanel> panel = f.panel(shelf);
        f.manager->close(shelf);
        QVERIFY(panel->isFadingOut());
        // Deferred deletions need an event loop to run, so they are forced here; a shelf handed to
        // deleteLater too early would vanish now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The panel's view still paints the shelf while it fades.
        QVERIFY(shelf);
        // The end of the fade releases the shelf, which must be gone by the time this returns.
        panel->finishFadeOut();
        QVERIFY(!shelf);
    }

    // While it fades, a closed shelf is only painted: nothing it or its panel does reaches the manager.
    void aFadingShelfIsOnlyPainted()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->addText(QStringLiteral("a"));
        FakePanel* panel = f.panel(shelf);
        f.factory.actions.first().close();
        // Lets the save caused by the changes so far run, so that the counts below start from
        // zero.
        f.scheduler.advance(1);
        QCOMPARE(f.scheduler.pendingCount(), 0);

        // From here on, each step would save, open or close something if the manager still
        // listened to this shelf or its panel.
        panel->userMoves(QPointF(100, 100));
        shelf->setItems({});
        f.factory.actions.first().newShelf();
        f.factory.actions.first().close();
        QCOMPARE(f.scheduler.pendingCount(), 0);
        QVERIFY(f.manager->shelves().isEmpty());
        // Neither the emptying nor the second close may overwrite the items kept for reopening.
        QCOMPARE(f.manager->lastClosed().size(), 1);
        panel->finishFadeOut();
    }

    // Quitting while a panel fades: the panel and its shelf go with the manager.
    void theManagerTakesFadingShelvesAlong()
    {
        Fixture f;
        const QPointer<Shelf> shelf = f.manager->newShelf(QPointF(500, 500));
        const QPointer<FakePanel> panel = f.panel(shelf);
        f.manager->close(shelf);
        // No fade is finished here, so nothing but the manager's destructor can have deleted the
        // two.
        f.manager.reset();
        QVERIFY(!panel);
        QVERIFY(!shelf);
    }

    void reopeningWhileThePanelFades()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->addText(QStringLiteral("kept"));
        const QList<ShelfItem> items = shelf->items();
        const QPointer<FakePanel> fading = f.panel(shelf);
        f.manager->close(shelf);
        // A new shelf opens while the old panel is still on its way out; when the old fade ends,
        // the new shelf must not be affected.
        f.manager->reopenLastClosed();
        fading->finishFadeOut();
        QCOMPARE(f.manager->shelves().size(), 1);
        Shelf* reopened = f.manager->shelves().first();
        QCOMPARE(reopened->items(), items);
        QVERIFY(f.panel(reopened)->isVisible());
        // The reopened shelf is watched as any other: emptied, it closes again.
        reopened->setItems({});
        // Just past the default delay of two seconds.
        f.scheduler.advance(2.01);
        QVERIFY(f.manager->shelves().isEmpty());
        QCOMPARE(f.manager->lastClosed(), items);
    }

    void closingAndReopening()
    {
        Fixture f;
        Shelf* empty = f.manager->newShelf(QPointF(500, 500));
        f.manager->close(empty);
        // Closing an empty shelf leaves nothing to reopen.
        QVERIFY(f.manager->lastClosed().isEmpty());

        Shelf* full = f.manager->newShelf(QPointF(500, 500));
        full->setItems({textItem(QStringLiteral("x")), textItem(QStringLiteral("y"))});
        const QList<ShelfItem> items = full->items();
        // The last set of callbacks belongs to the second shelf; the first set still belongs to
        // the closed one.
        f.factory.actions.last().close();
        QVERIFY(f.manager->shelves().isEmpty());
        QCOMPARE(f.manager->lastClosed(), items);

        f.pointer.position = QPointF(800, 300);
        f.manager->reopenLastClosed();
        QCOMPARE(f.manager->shelves().size(), 1);
        QCOMPARE(f.manager->shelves().first()->items(), items);
        // Reopening uses up the kept items, so a second call opens nothing.
        QVERIFY(f.manager->lastClosed().isEmpty());
        f.manager->reopenLastClosed();
        QCOMPARE(f.manager->shelves().size(), 1);
    }

    void savesAreDebounced()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->addText(QStringLiteral("a"));
        f.scheduler.advance(0.4);
        shelf->addText(QStringLiteral("b"));
        // 0.8 seconds after the first change but only 0.4 after the second, which started the half
        // second again. Another 0.11 completes it.
        f.scheduler.advance(0.4);
        QVERIFY(!f.saved());
        f.scheduler.advance(0.11);
        QVERIFY(f.saved());
        QCOMPARE(f.store.load().shelves.first().items.size(), 2);

        // A move by the user is a change worth saving even when the items stay the same.
        f.panel(shelf)->userMoves(QPointF(300, 200));
        f.scheduler.advance(0.51);
        QCOMPARE(f.store.load().shelves.first().origin, QPointF(300, 200));

        // Quitting inside the half second still writes the change.
        shelf->addText(QStringLiteral("c"));
        f.manager->saveNow();
        QCOMPARE(f.store.load().shelves.first().items.size(), 3);
        // saveNow() also drops the debounced save that was waiting, so the same state is not
        // written again later.
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    void theSaveAtQuitOutlastsADebouncedSaveStillBeingWritten()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        // Enough items that the debounced save is still being written when the quick one at quit,
        // of a single item, would be done.
        QList<ShelfItem> many;
        for (int i = 0; i < 20'000; ++i)
            many.append(textItem(QStringLiteral("item %1").arg(i)));
        shelf->setItems(many);
        // Exactly the debounce time: nothing is pending any more because the large save has been
        // passed on to the writer.
        f.scheduler.advance(0.5);
        QCOMPARE(f.scheduler.pendingCount(), 0);
        shelf->setItems({textItem(QStringLiteral("last"))});
        f.manager->saveNow();
        QCOMPARE(f.scheduler.pendingCount(), 0);
        // On the disk as saveNow returns, and not overwritten once the writer is idle.
        const auto holdsTheLastSave = [&f] {
            // Reads the file itself and not through the store, to see just what is on the disk at
            // this moment. The expected start closes the item list after "last", so it also proves
            // that this is the only item of the first shelf.
            QFile file(f.paths.shelvesFile());
            return file.open(QIODevice::ReadOnly) &&
                   file.readAll().startsWith(R"([{"items":[{"text":"last"}],)");
        };
        QVERIFY(holdsTheLastSave());
        // A large save finishing late would replace the newer one here, which the first check
        // alone could not show.
        f.store.finishSaves();
        QVERIFY(holdsTheLastSave());
    }

    void restorePutsShelvesBackWhereTheyWere()
    {
        Fixture f;
        const QString kept = f.file(QStringLiteral("kept.txt"));
        f.store.save({{{fileItem(kept), textItem(QStringLiteral("t"))}, QPointF(100, 600)},
                      {{textItem(QStringLiteral("gone display"))}, QPointF(5000, 5000)}});

        // The list returned names the path of the file item; the two text items add nothing to it.
        QCOMPARE(f.manager->restore(), std::optional<QStringList>(QStringList{kept}));
        QCOMPARE(f.manager->shelves().size(), 2);
        QCOMPARE(f.panel(f.manager->shelves()[0])->frame().topLeft(), QPointF(100, 600));
        // The second one's display is gone: it comes onto the nearest corner of the screen left.
        QCOMPARE(f.panel(f.manager->shelves()[1])->frame().topLeft(), QPointF(1640, 798));
        QCOMPARE(f.manager->shelves()[0]->items().size(), 2);
    }

    void itemsFollowTheirFilesRenamedDuringTheSession_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("at the next save") << QStringLiteral("save");
        QTest::newRow("when the shelves are shown") << QStringLiteral("show");
        QTest::newRow("before a drag-out or an action, at once, the selection kept") << QStringLiteral("use");
    }

    void itemsFollowTheirFilesRenamedDuringTheSession()
    {
        QFETCH(QString, when);
        Fixture f;
        const QString original = f.file(QStringLiteral("alpha.txt"));
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        shelf->add(fileItem(original));
        shelf->addText(QStringLiteral("note"));
        f.scheduler.advance(0.5);
        QVERIFY(f.saved());
        const QUuid before = shelf->items().first().id;
        const QString renamed = f.root.filePath(QStringLiteral("alpha-renamed.txt"));
        // Renamed behind the shelf's back, without any call that would tell it.
        QVERIFY(QFile::rename(original, renamed));

        // Neither the scheduler nor the event loop runs before these checks, so inPlace() itself
        // must find the new path and update the shelf.
        if (when == QLatin1String("use")) {
            shelf->setSelection({before});
            const QList<ShelfItem> used = shelf->inPlace(shelf->targets());
            QCOMPARE(used.size(), 1);
            QCOMPARE(describe(used.first()), QStringLiteral("file:") + renamed);
            QCOMPARE(shelf->items().first(), used.first());
            // The item was replaced by one with a new id, so the selection has to be carried over
            // to that id.
            QCOMPARE(shelf->selection(), QSet<QUuid>{used.first().id});
        } else if (when == QLatin1String("show")) {
            // The first call hides the shelf and the second shows it; it is the showing that looks
            // for the file again.
            f.manager->toggleAll();
            f.manager->toggleAll();
        } else {
            // Any change leads to a save, and the save is what notices the rename.
            shelf->addText(QStringLiteral("a change"));
        }
        f.scheduler.advance(0.5);
        f.store.finishSaves();
        // The new path may arrive only through the event loop, so this polls instead of checking
        // once.
        QTRY_COMPARE(describe(shelf->items().first()), QStringLiteral("file:") + renamed);
        QVERIFY(shelf->items().first().id != before);
        QCOMPARE(describe(shelf->items().at(1)), QStringLiteral("text:note"));
        // And the file names it where it is, for the next start.
        f.manager->saveNow();
        // The raw file is searched, because loading it could itself follow the rename and hide a
        // stale path.
        QFile saved(f.paths.shelvesFile());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.contains("alpha-renamed.txt"));
    }

    void shelvesOfAMonitorThatWentComeOntoTheOneLeft_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("while running") << false;
        QTest::newRow("at the start, from the saved file") << true;
    }

    void shelvesOfAMonitorThatWentComeOntoTheOneLeft()
    {
        QFETCH(bool, atStart);
        Fixture f;
        const ScreenInfo external{QRectF(1920, 0, 1920, 1080), QRectF(1920, 0, 1920, 1080)};
        f.screens.screens.append(external);
        // One shelf on the screen that stays and three on the one that goes. Two of those share a
        // position, so moving them straight across would put one on top of the other.
        const QList<QPointF> origins{QPointF(100, 600), QPointF(2500, 500), QPointF(2500, 500),
                                     QPointF(3700, 50)};
        if (atStart) {
            QList<SavedShelfState> saved;
            for (const QPointF& origin : origins)
                saved.append({{textItem(QStringLiteral("t"))}, origin});
            // Saved with positions from both screens, then restored with just the first one left.
            f.store.save(saved);
            f.screens.screens.removeLast();
            QVERIFY(f.manager->restore());
        } else {
            for (const QPointF& origin : origins) {
                Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
                shelf->add(textItem(QStringLiteral("t")));
                f.panel(shelf)->setFrame(QRectF(origin, f.panel(shelf)->frame().size()));
            }
            // Lets the saves from opening and placing run first, so that the positions read at the
            // end must come from a save made after the screen went.
            f.scheduler.advance(1);
            f.screens.screens.removeLast();
            f.manager->keepOnScreens();
        }

        QList<QPointF> placed;
        for (const Shelf* shelf : f.manager->shelves()) {
            const QRectF frame = f.panel(shelf)->frame();
            QVERIFY2(f.screens.screens.first().visibleFrame.contains(frame),
                     "the shelf lies inside the screen");
            QVERIFY2(!placed.contains(frame.topLeft()), "no shelf lies on another");
            placed.append(frame.topLeft());
        }
        // A shelf that was on the remaining screen all along is not moved.
        QCOMPARE(placed.first(), origins.first());
        // Only x has to change: 1920 - 272 - 8 = 1640 keeps the shelf 8 from the right edge, while
        // y 500 fits as it is.
        QCOMPARE(placed[1], QPointF(1640, 500));

        // The saved positions follow.
        f.scheduler.advance(1);
        f.store.finishSaves();
        QList<QPointF> saved;
        for (const SavedShelfState& state : f.store.load().shelves)
            saved.append(state.origin);
        QCOMPARE(saved, placed);
    }

    void sizeSettingResizesFromTheTopLeft()
    {
        Fixture f;
        Shelf* shelf = f.manager->newShelf(QPointF(500, 500));
        const QRectF before = f.panel(shelf)->frame();
        // A change to another shelf setting must leave the frame alone.
        f.settings.setValue(Prefs::Key::shelfSide, QStringLiteral("left"));
        QCOMPARE(f.panel(shelf)->frame(), before);
        f.settings.setValue(Prefs::Key::shelfSize, QStringLiteral("large"));
        // The visible top edge is bottom() = 378 + 244 = 622. It stays, so the larger shelf grows
        // to the right and down, to y 622 - 250 = 372.
        QCOMPARE(f.panel(shelf)->frame(), QRectF(before.left(), before.bottom() - 250, 360, 250));
    }
};

// Runs on a plain QCoreApplication: the panels are fakes, so no window system is needed, but
// posted events and polling still work.
QTEST_GUILESS_MAIN(TestShelfManager)
#include "tst_shelfmanager.moc"
