#pragma once

#include "app/prefs.h"
#include "app/services.h"
#include "platform/scheduler.h"
#include "shelves/shelfitem.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

struct DesktopInput;
class EmptyShelfCloser;
class Panel;
class Shelf;
class ShelfPanelFactory;
class ShelfStore;
struct SavedShelfState;

// Owns every open shelf and its panel: where a panel opens, showing, hiding, closing and reopening,
// the debounced save, the restore at launch, and following the size setting. Main thread only.
class ShelfManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfManager)

public:
    ShelfManager(const Services& services, ShelfPanelFactory& panels, ShelfStore& store, QObject* parent = nullptr);
    /// With the desktop's input, a shelf opened by a shake gets a closer that removes it when unused.
    ShelfManager(const Services& services, const DesktopInput& input, ShelfPanelFactory& panels, ShelfStore& store,
                 QObject* parent = nullptr);
    ~ShelfManager() override;

    /// Open shelves in creation order.
    const QList<Shelf*>& shelves() const { return m_shelves; }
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
    void close(Shelf* shelf);
    /// Opens a shelf at the pointer with the items of the last closed one.
    void reopenLastClosed();

    /// Creates the saved shelves; returns the paths of their files, for the clean-up, or nothing
    /// when the saved file did not load in full: then no generated file may be cleaned up.
    std::optional<QStringList> restore();
    /// Writes every shelf now, cancelling a pending save; returns once the file is on the disk.
    void saveNow();

Q_SIGNALS:
    void lastClosedChanged();

private:
    void position(Panel& panel, QPointF point);
    /// Half a second after the last change, the shelves are handed to the store's writer thread.
    void scheduleSave();
    QList<SavedShelfState> savedStates() const;
    void applySize();
    void itemsWillChange(Shelf* shelf, const QList<ShelfItem>& next);
    void closeSoon(Shelf* shelf, const QList<ShelfItem>& had, double seconds);
    void cancelEmptied(const QUuid& id);
    void setLastClosed(const QList<ShelfItem>& items);
    void newShelfBeside(Shelf* shelf);
    /// Gives a shake-opened shelf the closer that removes it when nothing lands on it.
    void attachCloser(Shelf* shelf);

    Services m_services;
    ShelfPanelFactory& m_factory;
    ShelfStore& m_store;
    QList<ShelfItem> m_lastClosed;
    ShelfSize m_appliedSize;
    QList<Shelf*> m_shelves;
    QHash<QUuid, Panel*> m_panels;
    QHash<QUuid, QMetaObject::Connection> m_subscriptions;
    Scheduler::TaskId m_pendingSave = 0;
    QHash<QUuid, Scheduler::TaskId> m_emptied;
    const DesktopInput* m_input = nullptr;
    QHash<QUuid, EmptyShelfCloser*> m_closers;
};
