/*
 * Creates shelves with their panels and keeps the maps that tie a panel, item subscription, closer
 * and close timer to a shelf by its id. Shelves are made in newShelf(), whether for a point, a
 * shake, a restore or a reopening, and close() takes their entries out of the maps again. Item
 * changes and panel moves lead to scheduleSave(), which puts off the write until things are quiet.
 * The callbacks given to timers, views and closers hold weak pointers, so they do nothing once the
 * shelf or the manager is gone.
 */
#include "shelves/shelfmanager.h"

#include "app/desktopinput.h"
#include "platform/panel.h"
#include "platform/pointer.h"
#include "platform/screens.h"
#include "platform/settingsstore.h"
#include "shelves/emptyshelfcloser.h"
#include "shelves/panelgeometry.h"
#include "shelves/shelf.h"
#include "shelves/shelfpanelfactory.h"
#include "shelves/shelfstore.h"

#include <QSet>

namespace {

constexpr double kSaveDelay = 0.5;
// Seconds an emptied shelf stays before it closes, and the wait before another look when a drag or
// a pressed button puts that off.
constexpr double kEmptiedCloseDelay = 2.0;
constexpr double kEmptiedRetry = 0.5;

} // namespace

ShelfManager::ShelfManager(const Services& services, ShelfPanelFactory& panels, ShelfStore& store, QObject* parent)
    : QObject(parent), m_services(services), m_factory(panels), m_store(store),
      m_appliedSize(Prefs::shelfSize(services.settings))
{
    // The signal is not tied to one setting, so applySize() compares with m_appliedSize and leaves
    // the panels alone when the size is the same.
    connect(&m_services.settings, &SettingsStore::changed, this, [this] { applySize(); });
}

ShelfManager::ShelfManager(const Services& services, const DesktopInput& input, ShelfPanelFactory& panels,
                           ShelfStore& store, QObject* parent)
    : ShelfManager(services, panels, store, parent)
{
    m_input = &input;
}

ShelfManager::~ShelfManager()
{
    // A pending save is dropped, not written: changes from the last half second reach the disk
    // only if saveNow() ran before.
    m_services.scheduler.cancel(m_pendingSave);
    for (Scheduler::TaskId task : std::as_const(m_emptied))
        m_services.scheduler.cancel(task);
    // Panels go before the shelves, because their views paint from them.
    for (Panel* panel : std::as_const(m_panels))
        delete panel;
    qDeleteAll(m_shelves);
}

QList<Panel*> ShelfManager::panels() const
{
    QList<Panel*> result;
    // Walks m_shelves and not the hash, which has no order, so panels come out in creation order.
    for (const Shelf* shelf : m_shelves) {
        if (Panel* panel = m_panels.value(shelf->id()))
            result.append(panel);
    }
    return result;
}

Panel* ShelfManager::panelOf(const Shelf& shelf) const
{
    return m_panels.value(shelf.id());
}

EmptyShelfCloser* ShelfManager::closerOf(const Shelf& shelf) const
{
    return m_closers.value(shelf.id());
}

Shelf* ShelfManager::newShelf(QPointF point)
{
    auto* shelf = new Shelf(m_services.scheduler, m_services.paths);
    m_shelves.append(shelf);

    const QPointer<Shelf> weakShelf(shelf);
    // The connection is kept so that close() can cut it: a closed shelf lives on while its panel
    // fades and must no longer trigger saves or timers.
    m_subscriptions.insert(shelf->id(), connect(shelf, &Shelf::itemsAboutToChange, this,
                                                [this, weakShelf](const QList<ShelfItem>& next) {
                                                    if (weakShelf)
                                                        itemsWillChange(weakShelf, next);
                                                }));

    const QPointer<ShelfManager> self(this);
    ShelfViewActions actions;
    actions.close = [self, weakShelf] {
        if (self && weakShelf)
            self->close(weakShelf);
    };
    actions.newShelf = [self, weakShelf] {
        if (self && weakShelf)
            self->newShelfBeside(weakShelf);
    };
    std::unique_ptr<Panel> created =
        m_factory.create(*shelf, ShelfSizes::panelSize(Prefs::shelfSize(m_services.settings)), std::move(actions));
    // Held as a plain pointer because ownership changes hands: the manager deletes open panels,
    // but a closed one disposes of itself after fading out.
    Panel* panel = created.release();
    m_panels.insert(shelf->id(), panel);
    connect(panel, &Panel::moved, this, [this] { scheduleSave(); });

    // The panel has to be in its regular place first, since stepAside() compares that corner with
    // the others. Hidden panels are left out, as they crowd nothing.
    position(*panel, point);
    QList<QRectF> others;
    for (Panel* other : std::as_const(m_panels)) {
        if (other != panel && other->isVisible())
            others.append(other->frame());
    }
    const QRectF frame = panel->frame();
    panel->setFrame(QRectF(PanelGeometry::stepAside(frame.topLeft(), others), frame.size()));
    panel->fadeIn();
    return shelf;
}

void ShelfManager::newShelfBeside(Shelf* shelf)
{
    Panel* panel = m_panels.value(shelf->id());
    // A shelf that has been closed no longer has a panel here, so there is nothing to open beside.
    if (!panel)
        return;
    newShelf(PanelGeometry::adjacentPoint(panel->frame(), Prefs::shelfSide(m_services.settings)));
}

void ShelfManager::position(Panel& panel, QPointF point)
{
    const std::optional<ScreenInfo> screen =
        PanelGeometry::screenAt(point, m_services.screens.all(), m_services.screens.main());
    // Without a screen under the point or a main one, the panel keeps the frame it has.
    if (!screen)
        return;
    const QSizeF size = panel.frame().size();
    const QPointF origin =
        PanelGeometry::position(size, point, Prefs::shelfSide(m_services.settings), screen->visibleFrame);
    panel.setFrame(QRectF(origin, size));
}

void ShelfManager::showOrCreate(QPointF point)
{
    // Newest first, and only the newest empty shelf counts: if that one has no panel, the search
    // ends and a new shelf is opened.
    for (auto it = m_shelves.crbegin(); it != m_shelves.crend(); ++it) {
        Shelf* shelf = *it;
        if (!shelf->items().isEmpty())
            continue;
        if (Panel* panel = m_panels.value(shelf->id())) {
            position(*panel, point);
            panel->orderFront();
            return;
        }
        break;
    }
    newShelf(point);
}

void ShelfManager::showForShake()
{
    // showOrCreate() does not tell whether it reused a shelf, so the ids from before are compared.
    // newShelf() appends, so a new shelf can only be the last; a reused one keeps its state and
    // gets no closer.
    QSet<QUuid> before;
    for (const Shelf* shelf : std::as_const(m_shelves))
        before.insert(shelf->id());
    showOrCreate(m_services.pointer.location());
    if (m_shelves.isEmpty() || before.contains(m_shelves.last()->id()))
        return;
    Shelf* shelf = m_shelves.last();
    // A negative delay stands for never closing empty shelves.
    shelf->setTemporary(m_services.settings.doubleValue(Prefs::Key::emptyShelfDelay) >= 0);
    if (m_input)
        attachCloser(shelf);
}

// Needs m_input, which only the constructor taking the desktop's input sets.
void ShelfManager::attachCloser(Shelf* shelf)
{
    const QPointer<ShelfManager> self(this);
    const QPointer<Shelf> weakShelf(shelf);
    const QUuid id = shelf->id();
    EmptyShelfCloser::Actions actions;
    // Looked up by id at each call, so the closer gets no frame once close() has taken the panel
    // out of the map.
    actions.frame = [self, id]() -> std::optional<QRectF> {
        const Panel* panel = self ? self->m_panels.value(id) : nullptr;
        return panel ? std::optional<QRectF>(panel->frame()) : std::nullopt;
    };
    actions.close = [self, weakShelf] {
        if (self && weakShelf)
            self->close(weakShelf);
    };
    actions.finished = [self, weakShelf, id] {
        if (!self)
            return;
        if (weakShelf)
            weakShelf->setTemporary(false);
        // Later: the closer is still on the stack when it reports.
        if (EmptyShelfCloser* closer = self->m_closers.take(id))
            closer->deleteLater();
    };
    const EmptyShelfCloser::Services closerServices{m_services.scheduler, m_services.settings, m_services.pointer,
                                                    m_input->drag, m_input->hotKeys};
    m_closers.insert(id, new EmptyShelfCloser(*shelf, closerServices, std::move(actions), this));
}

void ShelfManager::toggleAll()
{
    if (m_shelves.isEmpty()) {
        newShelf(m_services.pointer.location());
        return;
    }
    const QList<Panel*> all = panels();
    // Decided once before the loop, so a mixed state ends uniform: with two of three panels
    // visible all three are hidden, and the next call shows all three.
    const bool anyVisible = std::any_of(all.cbegin(), all.cend(), [](const Panel* p) { return p->isVisible(); });
    for (Panel* panel : all) {
        if (anyVisible)
            panel->orderOut();
        else
            panel->orderFront();
    }
}

void ShelfManager::close(Shelf* shelf)
{
    // Makes a repeated close harmless: while the panel fades, the shelf still exists but is no
    // longer in the list.
    if (!shelf || !m_shelves.contains(shelf))
        return;
    const QUuid id = shelf->id();
    if (EmptyShelfCloser* closer = m_closers.take(id)) {
        closer->stop();
        closer->deleteLater();
    }
    cancelEmptied(id);
    // Closing an empty shelf leaves the earlier record alone. closeSoon() depends on this, as it
    // records the former items just before it closes the emptied shelf.
    if (!shelf->items().isEmpty())
        setLastClosed(shelf->items());
    m_shelves.removeOne(shelf);
    disconnect(m_subscriptions.take(id));
    if (Panel* panel = m_panels.take(id)) {
        // The view keeps painting the shelf while the panel fades out: the shelf goes with the panel.
        shelf->setParent(panel);
        panel->fadeOutAndDispose();
    } else {
        shelf->deleteLater();
    }
    scheduleSave();
}

void ShelfManager::reopenLastClosed()
{
    if (m_lastClosed.isEmpty())
        return;
    // Copied first, because the next line empties the member. Clearing it means the same items
    // cannot be reopened twice.
    const QList<ShelfItem> items = m_lastClosed;
    setLastClosed({});
    newShelf(m_services.pointer.location())->setItems(items);
}

void ShelfManager::setLastClosed(const QList<ShelfItem>& items)
{
    if (items == m_lastClosed)
        return;
    m_lastClosed = items;
    Q_EMIT lastClosedChanged();
}

// Runs before the change, so shelf->items() still gives the old items, the last chance to keep
// them for reopening. Any change cancels a running close timer, so a shelf refilled within two
// seconds stays; only going from some items to none starts one, not being empty from the start.
void ShelfManager::itemsWillChange(Shelf* shelf, const QList<ShelfItem>& next)
{
    scheduleSave();
    cancelEmptied(shelf->id());
    if (next.isEmpty() && !shelf->items().isEmpty())
        closeSoon(shelf, shelf->items(), kEmptiedCloseDelay);
}

void ShelfManager::cancelEmptied(const QUuid& id)
{
    if (const auto it = m_emptied.constFind(id); it != m_emptied.cend()) {
        m_services.scheduler.cancel(*it);
        m_emptied.erase(it);
    }
}

// Replaces the shelf's timer with one that closes it if it is still empty. With the mouse button
// held, a shelf emptied at 0 s is looked at after 2.0 s, 2.5 s, 3.0 s and so on until the button
// is up. `had` travels along through each retry, since the shelf itself no longer has the items.
void ShelfManager::closeSoon(Shelf* shelf, const QList<ShelfItem>& had, double seconds)
{
    const QUuid id = shelf->id();
    cancelEmptied(id);
    const QPointer<ShelfManager> self(this);
    const QPointer<Shelf> weakShelf(shelf);
    m_emptied.insert(id, m_services.scheduler.after(seconds, [self, weakShelf, id, had] {
        if (!self || !weakShelf)
            return;
        // The task has fired, so its id goes first; a retry below then has no finished task to
        // cancel.
        self->m_emptied.remove(id);
        if (!weakShelf->items().isEmpty() || weakShelf->drawerOpen())
            return;
        // Someone is in the middle of a drag or a click: the shelf may be about to get something.
        if (weakShelf->targeted() || self->m_services.pointer.primaryButtonDown()) {
            self->closeSoon(weakShelf, had, kEmptiedRetry);
            return;
        }
        // Read when the timer fires, so a setting changed during the wait still counts.
        if (self->m_services.settings.doubleValue(Prefs::Key::emptyShelfDelay) < 0)
            return;
        self->setLastClosed(had);
        self->close(weakShelf);
    }));
}

// Each call restarts the delay: changes at 0 s and 0.3 s give one save at 0.8 s. The states are
// collected when the timer fires, not when it is set, so they include the latest change.
void ShelfManager::scheduleSave()
{
    m_services.scheduler.cancel(m_pendingSave);
    const QPointer<ShelfManager> self(this);
    m_pendingSave = m_services.scheduler.after(kSaveDelay, [self] {
        if (self) {
            self->m_pendingSave = 0;
            self->m_store.saveLater(self->savedStates());
        }
    });
}

void ShelfManager::saveNow()
{
    m_services.scheduler.cancel(m_pendingSave);
    // Zero means that no save is pending.
    m_pendingSave = 0;
    m_store.save(savedStates());
}

QList<SavedShelfState> ShelfManager::savedStates() const
{
    QList<SavedShelfState> states;
    for (const Shelf* shelf : std::as_const(m_shelves)) {
        const Panel* panel = m_panels.value(shelf->id());
        states.append({shelf->items(), panel ? panel->frame().topLeft() : QPointF()});
    }
    return states;
}

std::optional<QStringList> ShelfManager::restore()
{
    QStringList files;
    const QList<ScreenInfo> screens = m_services.screens.all();
    const LoadedShelves loaded = m_store.load();
    for (const SavedShelfState& saved : loaded.shelves) {
        // Opened at the pointer first, then moved to the saved place only if that still touches
        // the visible area of some screen. A shelf saved on a monitor since unplugged therefore
        // stays near the pointer instead of landing out of reach.
        Shelf* shelf = newShelf(m_services.pointer.location());
        shelf->setItems(saved.items);
        for (const ShelfItem& item : saved.items) {
            if (item.isFile())
                files.append(item.content.url.toLocalFile());
        }
        Panel* panel = m_panels.value(shelf->id());
        const QRectF savedFrame(saved.origin, panel->frame().size());
        const bool onScreen = std::any_of(screens.cbegin(), screens.cend(), [&](const ScreenInfo& s) {
            return s.visibleFrame.intersects(savedFrame);
        });
        if (onScreen)
            panel->setFrame(savedFrame);
    }
    if (loaded.damaged)
        return std::nullopt;
    return files;
}

void ShelfManager::applySize()
{
    const ShelfSize size = Prefs::shelfSize(m_services.settings);
    if (size == m_appliedSize)
        return;
    m_appliedSize = size;
    const QSizeF dimensions = ShelfSizes::panelSize(size);
    const QList<ScreenInfo> screens = m_services.screens.all();
    for (Panel* panel : panels()) {
        const QRectF frame = panel->frame();
        // The screen holding most of the panel sets the limits; a panel on no screen is resized
        // without being clamped.
        const std::optional<ScreenInfo> screen = PanelGeometry::screenOf(frame, screens);
        panel->setFrame(PanelGeometry::resized(
            frame, dimensions, screen ? std::optional<QRectF>(screen->visibleFrame) : std::nullopt));
    }
}
