#include "core/shelves/shelfmanager.h"

#include "core/base/desktopinput.h"
#include "core/drawer/drawergeometry.h"
#include "core/drawer/drawermodel.h"
#include "core/drawer/drawerpanelfactory.h"
#include "core/platform/panel.h"
#include "core/platform/pointer.h"
#include "core/platform/screens.h"
#include "core/platform/settingsstore.h"
#include "core/shelves/emptyshelfcloser.h"
#include "core/shelves/panelgeometry.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfpanelfactory.h"
#include "core/shelves/shelfstore.h"

#include <QDir>
#include <QSet>

namespace {

// How long a drag-out or an action waits for moved files to be found before it goes on without.
constexpr std::chrono::milliseconds kLocatePatience(300);

constexpr double kSaveDelay = 0.5;
constexpr double kEmptiedCloseDelay = 2.0;
constexpr double kEmptiedRetry = 0.5;

} // namespace

// One open shelf and everything that lives exactly as long as it does. Members go in reverse
// order: the closer and the pending close first, then the subscriptions, the panel with the view
// that paints the shelf, and the shelf last.
struct ShelfManager::OpenShelf
{
    std::unique_ptr<Shelf> shelf;
    /// Still held while it fades out; it deletes itself at the end of the fade.
    std::unique_ptr<Panel> panel;
    /// The folder drawer under the shelf; its panel shows the model and goes first.
    std::unique_ptr<DrawerModel> drawer;
    std::unique_ptr<Panel> drawerPanel;
    /// Receives the shelf's and the panel's signals and owns the pending close: dropping it ends them.
    std::unique_ptr<QObject> subscriptions = std::make_unique<QObject>();
    Scheduler::TaskId pendingClose = 0;
    std::unique_ptr<EmptyShelfCloser> closer;
};

ShelfManager::ShelfManager(const Services& services, ShelfPanelFactory& panels, ShelfStore& store,
                           QObject* parent)
    : QObject(parent), m_services(services), m_factory(panels), m_store(store),
      m_appliedSize(Prefs::shelfSize(services.settings))
{
    connect(&m_services.settings, &SettingsStore::changed, this, [this] { applySize(); });
    // Told on the store's thread; the items change on this one. Unset before the manager goes.
    m_store.setOnFollowed([this](const QList<FollowedFile>& files) {
        QMetaObject::invokeMethod(
            this, [this, files] { followed(files); }, Qt::QueuedConnection);
    });
}

ShelfManager::ShelfManager(const Services& services, const DesktopInput& input, ShelfPanelFactory& panels,
                           ShelfStore& store, QObject* parent)
    : ShelfManager(services, panels, store, parent)
{
    m_input = &input;
}

// The records go with their panels, fading or not; the pending save goes with the manager.
ShelfManager::~ShelfManager()
{
    m_store.setOnFollowed({});
}

ShelfManager::OpenShelf* ShelfManager::find(const Shelf* shelf) const
{
    const auto it =
        std::find_if(m_open.cbegin(), m_open.cend(),
                     [shelf](const std::unique_ptr<OpenShelf>& open) { return open->shelf.get() == shelf; });
    return it == m_open.cend() ? nullptr : it->get();
}

QList<Shelf*> ShelfManager::shelves() const
{
    QList<Shelf*> result;
    result.reserve(qsizetype(m_open.size()));
    for (const std::unique_ptr<OpenShelf>& open : m_open)
        result.append(open->shelf.get());
    return result;
}

QList<Panel*> ShelfManager::panels() const
{
    QList<Panel*> result;
    result.reserve(qsizetype(m_open.size()));
    for (const std::unique_ptr<OpenShelf>& open : m_open)
        result.append(open->panel.get());
    return result;
}

Panel* ShelfManager::panelOf(const Shelf& shelf) const
{
    const OpenShelf* open = find(&shelf);
    return open ? open->panel.get() : nullptr;
}

EmptyShelfCloser* ShelfManager::closerOf(const Shelf& shelf) const
{
    const OpenShelf* open = find(&shelf);
    return open ? open->closer.get() : nullptr;
}

Shelf* ShelfManager::newShelf(QPointF point)
{
    auto record = std::make_unique<OpenShelf>();
    OpenShelf& open = *record;
    open.shelf = std::make_unique<Shelf>(m_services.scheduler, m_services.paths);
    Shelf* shelf = open.shelf.get();
    shelf->setLocator(
        [this](const QList<ShelfItem>& items) { return m_store.locate(items, kLocatePatience); });
    connect(shelf, &Shelf::itemsAboutToChange, open.subscriptions.get(),
            [this, &open](const QList<ShelfItem>& next) { itemsWillChange(open, next); });

    // The view goes with its panel, before the shelf and the manager; a fading one is ignored.
    ShelfViewActions actions;
    actions.close = [this, shelf] { close(shelf); };
    actions.newShelf = [this, shelf] { newShelfBeside(shelf); };
    actions.toggleFolder = [this, shelf] { toggleFolder(shelf); };
    open.panel = m_factory.create(*shelf, ShelfSizes::panelSize(Prefs::shelfSize(m_services.settings)),
                                  std::move(actions));
    Panel& panel = *open.panel;
    connect(&panel, &Panel::moved, open.subscriptions.get(), [this, &open] {
        scheduleSave();
        layoutDrawer(open);
    });
    m_open.push_back(std::move(record));

    position(panel, point);
    QList<QRectF> others;
    for (const std::unique_ptr<OpenShelf>& other : m_open) {
        if (other->panel.get() != &panel && other->panel->isVisible())
            others.append(other->panel->frame());
    }
    const QRectF frame = panel.frame();
    panel.setFrame(QRectF(PanelGeometry::stepAside(frame.topLeft(), others), frame.size()));
    panel.fadeIn();
    return shelf;
}

void ShelfManager::newShelfBeside(const Shelf* shelf)
{
    const OpenShelf* open = find(shelf);
    if (!open)
        return;
    newShelf(PanelGeometry::adjacentPoint(open->panel->frame(), Prefs::shelfSide(m_services.settings)));
}

void ShelfManager::position(Panel& panel, QPointF point)
{
    const std::optional<ScreenInfo> screen =
        PanelGeometry::screenAt(point, m_services.screens.all(), m_services.screens.main());
    if (!screen)
        return;
    const QSizeF size = panel.frame().size();
    const QPointF origin =
        PanelGeometry::position(size, point, Prefs::shelfSide(m_services.settings), screen->visibleFrame);
    panel.setFrame(QRectF(origin, size));
}

void ShelfManager::showOrCreate(QPointF point)
{
    const auto empty =
        std::find_if(m_open.crbegin(), m_open.crend(),
                     [](const std::unique_ptr<OpenShelf>& open) { return open->shelf->items().isEmpty(); });
    if (empty == m_open.crend()) {
        newShelf(point);
        return;
    }
    Panel& panel = *(*empty)->panel;
    position(panel, point);
    panel.orderFront();
}

void ShelfManager::showForShake()
{
    const std::size_t before = m_open.size();
    showOrCreate(m_services.pointer.location());
    // An empty shelf was moved to the pointer: it keeps what it had.
    if (m_open.size() == before)
        return;
    OpenShelf& open = *m_open.back();
    open.shelf->setTemporary(Prefs::emptyShelfDelay(m_services.settings) >= 0);
    if (m_input)
        attachCloser(open);
}

void ShelfManager::attachCloser(OpenShelf& open)
{
    Shelf* shelf = open.shelf.get();
    // The closer lives in the record: none of its actions can outlive the shelf, its panel or us.
    EmptyShelfCloser::Actions actions;
    actions.frame = [&open]() -> std::optional<QRectF> {
        return open.panel ? std::optional<QRectF>(open.panel->frame()) : std::nullopt;
    };
    actions.close = [this, shelf] { close(shelf); };
    actions.finished = [this, shelf] {
        // Reported while the closer runs, or right after it closed the shelf, which then still fades.
        shelf->setTemporary(false);
        if (OpenShelf* running = find(shelf))
            running->closer.reset();
    };
    const EmptyShelfCloser::Services closerServices{m_services.scheduler, m_services.settings,
                                                    m_services.pointer, m_input->drag, m_input->hotKeys};
    open.closer = std::make_unique<EmptyShelfCloser>(*shelf, closerServices, std::move(actions));
}

void ShelfManager::toggleAll()
{
    if (m_open.empty()) {
        newShelf(m_services.pointer.location());
        return;
    }
    const QList<Panel*> all = panels();
    const bool anyVisible =
        std::any_of(all.cbegin(), all.cend(), [](const Panel* p) { return p->isVisible(); });
    for (const std::unique_ptr<OpenShelf>& open : m_open) {
        for (Panel* panel : {open->drawerPanel.get(), open->panel.get()}) {
            if (!panel)
                continue;
            if (anyVisible)
                panel->orderOut();
            else
                panel->orderFront();
        }
    }
    if (!anyVisible)
        followMovedFiles();
}

void ShelfManager::takeKeyboard()
{
    const auto shown =
        std::find_if(m_open.crbegin(), m_open.crend(),
                     [](const std::unique_ptr<OpenShelf>& open) { return open->panel->isVisible(); });
    if (shown != m_open.crend())
        (*shown)->panel->takeKeyboard();
}

void ShelfManager::close(Shelf* shelf)
{
    OpenShelf* open = find(shelf);
    if (!open)
        return;
    open->closer.reset();
    cancelEmptied(*open);
    closeFolder(shelf);
    if (!shelf->items().isEmpty())
        setLastClosed(shelf->items());
    // Looked up again: whoever heard of the last closed items may have changed the shelves.
    const auto it =
        std::find_if(m_open.begin(), m_open.end(), [shelf](const std::unique_ptr<OpenShelf>& record) {
            return record->shelf.get() == shelf;
        });
    if (it == m_open.end())
        return;
    m_closing.push_back(std::move(*it));
    m_open.erase(it);

    // The view keeps painting the shelf while the panel fades out: the record goes with the panel.
    OpenShelf& closed = *m_closing.back();
    closed.subscriptions = std::make_unique<QObject>();
    connect(closed.panel.get(), &QObject::destroyed, closed.subscriptions.get(),
            [this, &closed] { fadedOut(&closed); });
    closed.panel->fadeOutAndDispose();
    scheduleSave();
}

void ShelfManager::fadedOut(const OpenShelf* closed)
{
    const auto it =
        std::find_if(m_closing.begin(), m_closing.end(),
                     [closed](const std::unique_ptr<OpenShelf>& record) { return record.get() == closed; });
    if (it == m_closing.end())
        return;
    // The panel has deleted itself.
    static_cast<void>((*it)->panel.release());
    m_closing.erase(it);
}

void ShelfManager::reopenLastClosed()
{
    if (m_lastClosed.isEmpty())
        return;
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

void ShelfManager::itemsWillChange(OpenShelf& open, const QList<ShelfItem>& next)
{
    scheduleSave();
    cancelEmptied(open);
    const QList<ShelfItem>& had = open.shelf->items();
    if (next.isEmpty() && !had.isEmpty())
        closeSoon(open, had, kEmptiedCloseDelay);
}

void ShelfManager::cancelEmptied(OpenShelf& open)
{
    m_services.scheduler.cancel(open.pendingClose);
    open.pendingClose = 0;
}

void ShelfManager::closeSoon(OpenShelf& open, const QList<ShelfItem>& had, double seconds)
{
    cancelEmptied(open);
    // Owned by the record's subscriptions: it never runs for a closed shelf.
    open.pendingClose = m_services.scheduler.after(seconds, open.subscriptions.get(), [this, &open, had] {
        open.pendingClose = 0;
        Shelf* shelf = open.shelf.get();
        if (!shelf->items().isEmpty() || shelf->drawerOpen())
            return;
        // Someone is in the middle of a drag or a click: the shelf may be about to get something.
        if (shelf->targeted() || m_services.pointer.primaryButtonDown()) {
            closeSoon(open, had, kEmptiedRetry);
            return;
        }
        if (Prefs::emptyShelfDelay(m_services.settings) < 0)
            return;
        setLastClosed(had);
        close(shelf);
    });
}

void ShelfManager::scheduleSave()
{
    if (m_savesHeld)
        return;
    m_services.scheduler.cancel(m_pendingSave);
    m_pendingSave = m_services.scheduler.after(kSaveDelay, this, [this] {
        m_pendingSave = 0;
        m_store.saveLater(savedStates());
    });
}

void ShelfManager::followMovedFiles()
{
    scheduleSave();
}

void ShelfManager::followed(const QList<FollowedFile>& files)
{
    for (const std::unique_ptr<OpenShelf>& open : m_open) {
        Shelf& shelf = *open->shelf;
        for (const FollowedFile& file : files) {
            const QList<ShelfItem>& items = shelf.items();
            const auto it = std::find_if(items.cbegin(), items.cend(), [&file](const ShelfItem& item) {
                return item.id == file.id && item.isFile() && item.content.url.toLocalFile() == file.from;
            });
            // A new item: its title, thumbnail and everything keyed by the item are made afresh.
            if (it != items.cend())
                shelf.replace(file.id,
                              ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(file.to))));
        }
    }
}

void ShelfManager::saveNow()
{
    m_services.scheduler.cancel(m_pendingSave);
    m_pendingSave = 0;
    if (!m_savesHeld)
        m_store.save(savedStates());
}

QStringList ShelfManager::files() const
{
    QStringList paths;
    for (const std::unique_ptr<OpenShelf>& open : m_open) {
        for (const ShelfItem& item : open->shelf->items()) {
            if (item.isFile())
                paths.append(item.content.url.toLocalFile());
        }
    }
    return paths;
}

QList<SavedShelfState> ShelfManager::savedStates() const
{
    QList<SavedShelfState> states;
    states.reserve(qsizetype(m_open.size()));
    for (const std::unique_ptr<OpenShelf>& open : m_open)
        states.append({open->shelf->items(), open->panel->frame().topLeft()});
    return states;
}

std::optional<QStringList> ShelfManager::restore()
{
    QStringList files;
    const LoadedShelves loaded = m_store.load();
    // Shelves opened before this (none in a normal start) are saved with the restored ones.
    m_savesHeld = false;
    for (const SavedShelfState& saved : loaded.shelves) {
        Shelf* shelf = newShelf(m_services.pointer.location());
        shelf->setItems(saved.items);
        for (const ShelfItem& item : saved.items) {
            if (item.isFile())
                files.append(item.content.url.toLocalFile());
        }
        Panel* panel = panelOf(*shelf);
        panel->setFrame(QRectF(saved.origin, panel->frame().size()));
    }
    // Shelves saved on a monitor that is gone come back onto the nearest one, apart from each other.
    if (!loaded.shelves.isEmpty())
        keepOnScreens();
    if (loaded.damaged)
        return std::nullopt;
    return files;
}

void ShelfManager::keepOnScreens()
{
    QList<QRectF> frames;
    for (const std::unique_ptr<OpenShelf>& open : m_open)
        frames.append(open->panel->frame());
    const QList<QRectF> placed = PanelGeometry::keepOnScreens(frames, m_services.screens.all());
    bool moved = false;
    for (std::size_t i = 0; i < m_open.size(); ++i) {
        OpenShelf& open = *m_open[i];
        if (placed[qsizetype(i)] != frames[qsizetype(i)]) {
            open.panel->setFrame(placed[qsizetype(i)]);
            moved = true;
        }
        // A drawer follows its shelf, and comes back inside the screen by itself when only it was out.
        layoutDrawer(open);
    }
    if (moved)
        scheduleSave();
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
        const std::optional<ScreenInfo> screen = PanelGeometry::screenOf(frame, screens);
        panel->setFrame(PanelGeometry::resized(
            frame, dimensions, screen ? std::optional<QRectF>(screen->visibleFrame) : std::nullopt));
    }
    for (const std::unique_ptr<OpenShelf>& open : m_open)
        layoutDrawer(*open);
}

void ShelfManager::toggleFolder(Shelf* shelf)
{
    if (!m_drawers || !find(shelf))
        return;
    if (drawerOf(*shelf)) {
        closeFolder(shelf);
        return;
    }
    std::optional<QUrl> folder;
    for (const QUrl& recent : DrawerModel::recents(m_services.settings)) {
        // A share that stopped answering holds the click up a moment at most.
        if (DrawerModel::mayBeFolder(recent)) {
            folder = recent;
            break;
        }
    }
    if (!folder)
        folder = m_drawers->choose();
    // The chooser runs its own event loop: the shelf may have gone meanwhile.
    if (folder && find(shelf))
        openFolder(*folder, shelf);
}

void ShelfManager::openFolder(const QUrl& folder, Shelf* shelf)
{
    OpenShelf* open = find(shelf);
    if (!m_drawers || !open || open->drawer)
        return;
    // A shelf with a drawer is never closed for being empty.
    open->closer.reset();
    shelf->setTemporary(false);
    DrawerModel::remember(m_services.settings, folder);
    open->drawer = std::make_unique<DrawerModel>(
        folder, DrawerModel::Services{m_services.scheduler, m_services.settings, m_services.paths, m_jobs},
        m_drawers->source());
    open->drawer->setDidMove([this](const QList<QUrl>& moved) { movedAway(moved); });
    const QSizeF size = DrawerGeometry::size(Prefs::shelfSize(m_services.settings));
    open->drawerPanel = m_drawers->create(*open->drawer, size, [this, shelf] { closeFolder(shelf); });
    shelf->setDrawerOpen(true);
    layoutDrawer(*open);
    if (open->panel->isVisible()) {
        open->drawerPanel->orderFront();
        // The drawer tucks behind its shelf.
        open->panel->orderFront();
    }
}

void ShelfManager::closeFolder(Shelf* shelf)
{
    OpenShelf* open = find(shelf);
    if (!open || !open->drawer)
        return;
    open->drawer->stopRefresh();
    open->drawerPanel->orderOut();
    // A drop or a click of the drawer's own may still be on the stack: it goes at the next turn.
    open->drawerPanel.release()->deleteLater();
    open->drawer.release()->deleteLater();
    shelf->setDrawerOpen(false);
}

DrawerModel* ShelfManager::drawerOf(const Shelf& shelf) const
{
    const OpenShelf* open = find(&shelf);
    return open ? open->drawer.get() : nullptr;
}

Panel* ShelfManager::drawerPanelOf(const Shelf& shelf) const
{
    const OpenShelf* open = find(&shelf);
    return open ? open->drawerPanel.get() : nullptr;
}

void ShelfManager::layoutDrawer(OpenShelf& open)
{
    if (!open.drawer)
        return;
    const QRectF shelfFrame = open.panel->frame();
    const std::optional<ScreenInfo> screen = PanelGeometry::screenOf(shelfFrame, m_services.screens.all());
    const std::optional<ScreenInfo> main = m_services.screens.main();
    const QRectF visible = screen ? screen->visibleFrame : main ? main->visibleFrame : shelfFrame;
    const double height = DrawerGeometry::size(Prefs::shelfSize(m_services.settings)).height();
    const DrawerGeometry::Placement placement = DrawerGeometry::frame(shelfFrame, height, visible);
    open.drawer->setAbove(placement.above);
    if (open.drawerPanel->frame() != placement.frame)
        open.drawerPanel->setFrame(placement.frame);
}

void ShelfManager::movedAway(const QList<QUrl>& sources)
{
    QSet<QString> paths;
    for (const QUrl& source : sources)
        paths.insert(QDir::cleanPath(source.toLocalFile()));
    for (const std::unique_ptr<OpenShelf>& open : m_open) {
        QSet<QUuid> gone;
        for (const ShelfItem& item : open->shelf->items()) {
            if (item.isFile() && paths.contains(QDir::cleanPath(item.content.url.toLocalFile())))
                gone.insert(item.id);
        }
        if (!gone.isEmpty())
            open->shelf->remove(gone);
    }
}
