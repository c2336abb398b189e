#pragma once

#include <QList>
#include <QUrl>

// The file URLs of the drag most recently started from a shelf cell, a drawer entry or a shelf's drag
// handle. Written when such a drag starts, read and emptied by the folder drawer. Main thread only.
namespace DragTracker {

QList<QUrl> urls();
/// Replaces the list; an empty list for a drag that carries no file of its own.
void setUrls(const QList<QUrl>& urls);
/// The list, leaving it empty.
QList<QUrl> take();

} // namespace DragTracker
