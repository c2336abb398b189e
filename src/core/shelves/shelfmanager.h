#pragma once

#include "core/base/prefs.h"
#include "core/base/services.h"
#include "core/platform/scheduler.h"
#include "core/shelves/shelfitem.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

struct DesktopInput;
class DrawerModel;
class DrawerPanelFactory;
class EmptyShelfCloser;
class Jobs;
class Panel;
class Shelf;
class ShelfPanelFactory;
class ShelfStore;
struct FollowedFile;
struct SavedShelfState;

// Owns every open shelf and its panel: where a panel opens, showing, hiding, closing and reopening,
// the debounced save, the restore at launch, and following the size setting. Main thread only.
class ShelfManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfManager)

public:
    ShelfManager(const Services& services, ShelfPanelFactory& panels, ShelfStore& store,
                 QObject* parent = nullptr);
    /// With the desktop's input, a shelf opened by a shake gets a closer that removes it when unused.
    ShelfManager(const Services& services, const DesktopInput& input, ShelfPanelFactory& panels,
                 ShelfStore& store, QObject* parent = nullptr);
    ~ShelfManager() override;

    /// Open shelves in creation order.
    QList<Shelf*> shelves() const;
    /// Every open shelf's panel.
    QList<Panel*> panels() const;
    Panel* panelOf(const Shelf& shelf) const;

    /// The items of the most recently closed shelf that had any; empty when nothing can be reopened.
    const QList<ShelfItem>& lastClosed() const { return m_lastClosed; }

    /// A new shelf whose panel opens beside `point` and steps aside from panels already there.
    Shelf* newShelf(QPointF point);
    /// Moves the newest empty shelf to `point`, or opens a new one when none is empty.
    void showOrCreate(QPointF point);
    /// A shelf at the pointer for a shake; a new one is temporary unless empty shelves never close.
    void showForShake();
    /// The closer watching a shake-opened shelf that is still empty, if any.
    EmptyShelfCloser* closerOf(const Shelf& shelf) const;
    /// Hides every panel if any is visible, else shows them all; opens one when there is none.
    void toggleAll();
    /// Gives the keyboard to the newest shown shelf, after a command given from the keyboard.
    void takeKeyboard();
    void close(Shelf* shelf);
    /// Opens a shelf at the pointer with the items of the last closed one.
    void reopenLastClosed();

    /// Creates the saved shelves; returns the paths of their files, for the clean-up, or nothing
    /// when the saved file did not load in full: then no generated file may be cleaned up.
    std::optional<QStringList> restore();
    /// After the screens changed: every shelf (and its drawer) no longer wholly on the screens moves
    /// onto the nearest one, and the saved positions follow.
    void keepOnScreens();
    /// Writes every shelf now, cancelling a pending save; returns once the file is on the disk.
    void saveNow();
    /// The paths of the file items on the open shelves, as the save writes them.
    QStringList files() const;
    /// Files gone from their paths are looked for where they went (by the next save, off this
    /// thread), and their items follow them: at every save, and whenever shelves are shown.
    void followMovedFiles();
    /// No save until restore() has run: shelves opened before it must never replace the saved ones.
    void holdSavesUntilRestored() { m_savesHeld = true; }

    /// Where folder drawers come from; without it shelves open none.
    void setDrawers(DrawerPanelFactory& drawers) { m_drawers = &drawers; }
    /// Where the drawers' transfers run; each drawer keeps its own when unset.
    void setJobs(Jobs& jobs) { m_jobs = &jobs; }
    /// Closes the shelf's drawer, or opens one on the newest recent folder that exists, else on one
    /// the user picks.
    void toggleFolder(Shelf* shelf);
    /// Opens a drawer on `folder` under the shelf, unless it has one.
    void openFolder(const QUrl& folder, Shelf* shelf);
    void closeFolder(Shelf* shelf);
    /// The drawer open under the shelf, if any, and its panel.
    DrawerModel* drawerOf(const Shelf& shelf) const;
    Panel* drawerPanelOf(const Shelf& shelf) const;

Q_SIGNALS:
    void lastClosedChanged();

private:
    struct OpenShelf;
    using Records = std::vector<std::unique_ptr<OpenShelf>>;

    OpenShelf* find(const Shelf* shelf) const;
    void position(Panel& panel, QPointF point);
    /// Half a second after the last change, the shelves are handed to the store's writer thread.
    void scheduleSave();
    QList<SavedShelfState> savedStates() const;
    void applySize();
    void itemsWillChange(OpenShelf& open, const QList<ShelfItem>& next);
    void closeSoon(OpenShelf& open, const QList<ShelfItem>& had, double seconds);
    void cancelEmptied(OpenShelf& open);
    void setLastClosed(const QList<ShelfItem>& items);
    void newShelfBeside(const Shelf* shelf);
    /// Gives a shake-opened shelf the closer that removes it when nothing lands on it.
    void attachCloser(OpenShelf& open);
    /// A closed shelf's panel has faded out and gone: the rest of its record goes too.
    void fadedOut(const OpenShelf* closed);
    /// Puts the shelf's drawer where its panel now is.
    void layoutDrawer(OpenShelf& open);
    /// Files moved into a drawer's folder leave every shelf that showed them at their old place.
    void movedAway(const QList<QUrl>& sources);
    /// Items whose files the store found renamed or moved take their new places.
    void followed(const QList<FollowedFile>& files);

    Services m_services;
    ShelfPanelFactory& m_factory;
    ShelfStore& m_store;
    QList<ShelfItem> m_lastClosed;
    ShelfSize m_appliedSize;
    Scheduler::TaskId m_pendingSave = 0;
    bool m_savesHeld = false;
    const DesktopInput* m_input = nullptr;
    DrawerPanelFactory* m_drawers = nullptr;
    Jobs* m_jobs = nullptr;
    /// The open shelves in creation order, which is also the order they are saved in.
    Records m_open;
    /// Closed shelves whose panels are still fading out.
    Records m_closing;
};
