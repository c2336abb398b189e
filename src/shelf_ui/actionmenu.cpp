/*
 * Builds the menu for a set of shelf items and carries out the entries that are connected here.
 * fill() empties the menu and adds entries to suit the items and inputs; open() and reveal() hand
 * the items' URLs to the workspace, and Remove goes back to the shelf. Each connected entry holds
 * its own copy of the item list, so it acts on what the menu was filled for even if the shelf
 * changes meanwhile. The workspace is held by reference and has to outlive those entries.
 */
#include "shelf_ui/actionmenu.h"

#include "platform/workspace.h"
#include "shelves/shelf.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

QSet<QUuid> idsOf(const QList<ShelfItem>& items)
{
    QSet<QUuid> ids;
    for (const ShelfItem& item : items)
        ids.insert(item.id);
    return ids;
}

QAction* entry(QMenu& menu, const QString& title, const char* name)
{
    QAction* action = menu.addAction(title);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

namespace ActionMenu {

void fill(QMenu& menu, const QList<ShelfItem>& items, Shelf& shelf, Workspace& workspace, const Inputs& inputs)
{
    // Submenus of an earlier fill are children of the menu, which clear() would keep.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu.clear();
    QObject::connect(entry(menu, QStringLiteral("Open"), "open"), &QAction::triggered, &menu,
                     [items, &workspace] { open(items, workspace); });
    QObject::connect(entry(menu, QStringLiteral("Show in File Manager"), "reveal"), &QAction::triggered, &menu,
                     [items, &workspace] { reveal(items, workspace); });
    // The entries below without a connection get their operations with the file actions.
    entry(menu, QStringLiteral("Rename…"), "rename")->setEnabled(items.size() == 1 && items.first().isFile());
    menu.addSeparator();
    entry(menu, QStringLiteral("Copy to Folder…"), "copyToFolder");
    entry(menu, QStringLiteral("Move to Folder…"), "moveToFolder");
    if (!inputs.destination.isEmpty()) {
        // fileName() of a path ending in a slash is empty, so the path is cleaned first:
        // "/data/Photos/" becomes "/data/Photos" and gives "Photos".
        const QString name = QFileInfo(QDir::cleanPath(inputs.destination)).fileName();
        entry(menu, QStringLiteral("Send to “") + name + QStringLiteral("”"), "sendToDestination");
    }
    if (std::any_of(items.cbegin(), items.cend(), [](const ShelfItem& item) { return item.isImageFile(); })) {
        QMenu* image = menu.addMenu(QStringLiteral("Image"));
        image->setObjectName(QStringLiteral("imageMenu"));
        entry(*image, QStringLiteral("Convert to PNG"), "convertPng");
        entry(*image, QStringLiteral("Convert to JPEG"), "convertJpeg");
        entry(*image, QStringLiteral("Convert to HEIC"), "convertHeic");
        image->addSeparator();
        entry(*image, QStringLiteral("Resize to 2048 px"), "resize2048");
        entry(*image, QStringLiteral("Resize to 1024 px"), "resize1024");
        entry(*image, QStringLiteral("Resize to 512 px"), "resize512");
    }
    if (!inputs.customActions.isEmpty()) {
        QMenu* custom = menu.addMenu(QStringLiteral("Custom Actions"));
        custom->setObjectName(QStringLiteral("customActionsMenu"));
        // These entries share one object name, so that name does not tell them apart.
        for (const QString& name : inputs.customActions)
            entry(*custom, name, "customAction");
    }
    menu.addSeparator();
    // The shelf can be deleted while the menu is still around; the guarded pointer then turns null
    // and Remove does nothing.
    const QPointer<Shelf> target(&shelf);
    QObject::connect(entry(menu, QStringLiteral("Remove"), "remove"), &QAction::triggered, &menu, [target, items] {
        if (target)
            target->remove(idsOf(items));
    });
}

void open(const QList<ShelfItem>& items, Workspace& workspace)
{
    for (const ShelfItem& item : items) {
        // Texts are passed over; files and links are opened with one call each.
        if (item.content.kind != ShelfItem::Content::Kind::Text)
            workspace.open(item.content.url);
    }
}

void reveal(const QList<ShelfItem>& items, Workspace& workspace)
{
    QList<QUrl> files;
    for (const ShelfItem& item : items) {
        if (item.isFile())
            files.append(item.content.url);
    }
    // With only texts and links there is nothing to reveal, and the workspace is not called.
    if (!files.isEmpty())
        workspace.reveal(files);
}

} // namespace ActionMenu
