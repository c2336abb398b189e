#pragma once

#include "core/shelves/shelfitem.h"

#include <QList>

#include <memory>

class QDrag;
class QMimeData;

namespace OutgoingDrag {

/// Gives `drag` the data of a drag of `items` out of a shelf: `data` itself, and for texts and links
/// alone also their files for file managers (X Direct Save), written where one drops them.
void setData(QDrag& drag, const QList<ShelfItem>& items, std::unique_ptr<QMimeData> data);

} // namespace OutgoingDrag
