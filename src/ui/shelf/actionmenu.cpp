/*
 * Fills a menu with what can be done to a list of items, from opening them to removing them from
 * their shelf. The work itself is done by ShelfActions or by the shelf when an entry is triggered.
 * Entries hold copies of the items, so they do not follow later changes to the caller's list.
 * ShelfActions is held by plain reference and has to outlive the entries, while the shelf is
 * tracked by a guarded pointer. The image and custom submenus are added only when there is
 * something for them to act on or show.
 */
#include "ui/shelf/actionmenu.h"

#include "core/actions/shelfactions.h"
#include "core/shelves/shelf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

// Shelf::remove() is given ids rather than items. An item listed twice ends up in the set once.
QSet<QUuid> idsOf(const QList<ShelfItem>& items)
{
    QSet<QUuid> ids;
    for (const ShelfItem& item : items)
        ids.insert(item.id);
    return ids;
}

// The title depends on the translation, so `name` gives code a fixed way to find the entry. A
// title "R&D" is handed over as "R&&D", which Qt shows with one ampersand. The menu owns the
// returned action.
QAction* entry(QMenu& menu, const QString& title, const char* name)
{
    // No entry has a mnemonic: an "&" in a folder's or an action's name is shown as itself.
    QAction* action = menu.addAction(QString(title).replace(u'&', QLatin1String("&&")));
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

namespace ActionMenu {

void fill(QMenu& menu, const QList<ShelfItem>& items, Shelf& shelf, ShelfActions& actions,
          const Services& services)
{
    // Submenus of an earlier fill are children of the menu, which clear() would keep.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    // Deletes the entries the menu owns, and their connections go with them, so nothing from the
    // last fill can be triggered again.
    menu.clear();
    const QPointer<Shelf> target(&shelf);
    // Each entry acts on the shelf only while it still exists.
    const auto onShelf = [&menu, target](QAction* action, std::function<void(Shelf&)> work) {
        // The menu is the context object even for entries in a submenu, so the connection ends
        // when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [target, work = std::move(work)] {
            if (target)
                work(*target);
        });
    };
    // Opening and revealing take no shelf, so these two bypass onShelf and still work after the
    // shelf is gone.
    QObject::connect(entry(menu, QCoreApplication::translate("ActionMenu", "Open"), "open"),
                     &QAction::triggered, &menu, [items, &actions] { actions.open(items); });
    QObject::connect(entry(menu, QCoreApplication::translate("ActionMenu", "Show in File Manager"), "reveal"),
                     &QAction::triggered, &menu, [items, &actions] { actions.reveal(items); });
    QAction* rename = entry(menu, QCoreApplication::translate("ActionMenu", "Rename…"), "rename");
    // The size test comes before first(), which needs a non-empty list. A disabled action emits no
    // triggered signal, so the first() in the work below is covered too.
    rename->setEnabled(items.size() == 1 && items.first().isFile());
    onShelf(rename, [items, &actions](Shelf& s) { actions.rename(items.first(), s); });
    menu.addSeparator();
    onShelf(entry(menu, QCoreApplication::translate("ActionMenu", "Copy to Folder…"), "copyToFolder"),
            [items, &actions](Shelf& s) { actions.copyToChosenFolder(items, s); });
    onShelf(entry(menu, QCoreApplication::translate("ActionMenu", "Move to Folder…"), "moveToFolder"),
            [items, &actions](Shelf& s) { actions.moveToChosenFolder(items, s); });
    if (!services.destination.isEmpty()) {
        // fileName() is empty for a path that ends in a slash: "/data/Pictures/" is cleaned to
        // "/data/Pictures" first and shown as "Pictures".
        const QString name = QFileInfo(QDir::cleanPath(services.destination)).fileName();
        // The entry keeps this folder; a destination changed while the menu is open shows up at
        // the next fill.
        const QUrl folder = QUrl::fromLocalFile(services.destination);
        onShelf(entry(menu, QCoreApplication::translate("ActionMenu", "Send to “%1”").arg(name),
                      "sendToDestination"),
                [items, folder, &actions](Shelf& s) { actions.copy(items, folder, s); });
    }
    // One image among the items is enough to show the submenu, but its entries pass on the whole
    // list, other items included.
    if (std::any_of(items.cbegin(), items.cend(), [](const ShelfItem& item) { return item.isImageFile(); })) {
        QMenu* image = menu.addMenu(QCoreApplication::translate("ActionMenu", "Image"));
        image->setObjectName(QStringLiteral("imageMenu"));
        using Type = ImageProcessing::Type;
        // Capturing by reference works as this lambda is called only inside the block. The inner
        // one outlives fill(), so it copies the items, the type and the size. Conversions pass a
        // type and no size, resizes a size and no type.
        const auto process = [&](const QString& title, const char* name, std::optional<Type> type,
                                 std::optional<int> maxDimension) {
            onShelf(entry(*image, title, name), [items, type, maxDimension, &actions](Shelf& s) {
                actions.processImages(items, type, maxDimension, s);
            });
        };
        process(QCoreApplication::translate("ActionMenu", "Convert to PNG"), "convertPng", Type::Png,
                std::nullopt);
        process(QCoreApplication::translate("ActionMenu", "Convert to JPEG"), "convertJpeg", Type::Jpeg,
                std::nullopt);
        process(QCoreApplication::translate("ActionMenu", "Convert to HEIC"), "convertHeic", Type::Heic,
                std::nullopt);
        image->addSeparator();
        process(QCoreApplication::translate("ActionMenu", "Resize to %1 px").arg(2048), "resize2048",
                std::nullopt, 2048);
        process(QCoreApplication::translate("ActionMenu", "Resize to %1 px").arg(1024), "resize1024",
                std::nullopt, 1024);
        process(QCoreApplication::translate("ActionMenu", "Resize to %1 px").arg(512), "resize512",
                std::nullopt, 512);
    }
    if (!services.customActions.isEmpty()) {
        QMenu* custom = menu.addMenu(QCoreApplication::translate("ActionMenu", "Custom Actions"));
        custom->setObjectName(QStringLiteral("customActionsMenu"));
        // Each entry holds its own copy of the action: editing it later does not change a run.
        for (const CustomAction& action : services.customActions) {
            // The object name is the same for every custom action, so a search by it finds them
            // all.
            onShelf(entry(*custom, action.name, "customAction"),
                    [items, action, &actions](Shelf& s) { actions.run(action, items, s); });
        }
    }
    menu.addSeparator();
    // Removes by id, so it does not matter if the shelf's order has changed since the menu was
    // filled.
    onShelf(entry(menu, QCoreApplication::translate("ActionMenu", "Remove"), "remove"),
            [items](Shelf& s) { s.remove(idsOf(items)); });
}

} // namespace ActionMenu
