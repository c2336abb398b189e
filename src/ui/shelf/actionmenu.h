#pragma once

#include "core/actions/customaction.h"
#include "core/shelves/shelfitem.h"

#include <QList>

class QMenu;
class Shelf;
class ShelfActions;

// The action menu of a list of items, used as a cell's context menu and as the toolbar's "More
// actions". Its entries and their enabled states are worked out anew every time it is filled.
namespace ActionMenu {

/// What the menu reads besides its items and their shelf.
struct Services
{
    /// The quick destination folder's path; empty for none.
    QString destination;
    /// The user's custom actions, in the store's order.
    QList<CustomAction> customActions;
};

/// Fills `menu` (emptied first) with the entries for `items` of `shelf`.
void fill(QMenu& menu, const QList<ShelfItem>& items, Shelf& shelf, ShelfActions& actions,
          const Services& services);

} // namespace ActionMenu
