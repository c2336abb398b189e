/*
 * Hands a drag its data, wrapped in a direct-save offer when the items yield a file name.
 */
#include "ui/shelf/outgoingdrag.h"

#include "core/interaction/dragout.h"
#include "platform/x11/directsavesource.h"

#include <QDrag>

namespace OutgoingDrag {

void setData(QDrag& drag, const QList<ShelfItem>& items, std::unique_ptr<QMimeData> data)
{
    const QString name = DragOut::directSaveName(items);
    if (name.isEmpty()) {
        drag.setMimeData(data.release());
        return;
    }
    // The lambda copies the items, so it doesn't depend on the caller's list when invoked.
    auto* offer = new DirectSaveSource(
        *data, name, [items](const QString& path) { return DragOut::saveTexts(items, path); });
    offer->suggestNameDuring(drag);
    drag.setMimeData(offer);
}

} // namespace OutgoingDrag
