#pragma once

#include "shelves/shelfitem.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QUrl>

#include <memory>

class AppPaths;
class QMimeData;

// What a drag out of a shelf carries. It never asks anyone to move or delete the user's files: a
// drag out offers copy only, and the shelf keeps its items.
namespace DragOut {

/// The side of one thumbnail in a handle's drag image, and the step from one to the next.
constexpr int kImageSide = 40;
constexpr int kFanStep = 6;
/// How many thumbnails a handle's drag image shows at most; the drag still carries every item.
constexpr int kFanLimit = 10;

/// The data of a cell's drag: a file's URL, the text itself, or the link (also as its address in
/// text, for editors).
std::unique_ptr<QMimeData> cellData(const ShelfItem& item);
/// The data of the handle's drag of `items`: the URLs of file and link items on the URI list in item
/// order, and the texts (and link addresses) as plain text, one per line, when there are any.
std::unique_ptr<QMimeData> handleData(const QList<ShelfItem>& items);

/// The list a cell's drag leaves for the folder drawer: the file, or nothing for a text or link.
QList<QUrl> cellUrls(const ShelfItem& item);
/// The list the handle's drag leaves: every item as a file, text and links written as "Text.txt"
/// and "Link.txt" in fresh folders now, in item order.
QList<QUrl> handleUrls(const QList<ShelfItem>& items, const AppPaths& paths);

/// The top-left corner of thumbnail `index` in the fanned drag image.
QPoint fanOffset(int index);
/// The handle's drag image: the thumbnails scaled into 40-pixel squares, each 6 pixels right of and
/// below the one before, the first on top; at most kFanLimit of them.
QImage fannedImage(const QList<QImage>& thumbnails);

} // namespace DragOut
