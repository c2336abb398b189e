#pragma once

#include "core/shelves/shelfitem.h"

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

/// The type browsers exchange links in: UTF-16, each address followed by a line with its title.
inline const QString kBrowserLinks = QStringLiteral("text/x-moz-url");

/// The data of a cell's drag: a file's URL on the URI list; a text itself; a link's address as text
/// and as a browser's link.
std::unique_ptr<QMimeData> cellData(const ShelfItem& item);
/// The data of the handle's drag of `items`, whose files are `files` (handleUrls()): with a file item
/// among them, every item as its file on the URI list, in item order, so that a folder takes them
/// all; the texts and link addresses as plain text, one a line; the links as browser links.
std::unique_ptr<QMimeData> handleData(const QList<ShelfItem>& items, const QList<QUrl>& files);

/// The name a drag of `items` suggests to a file manager through X Direct Save: "Text.txt" or
/// "Link.txt" by the first item; empty when a file item is among them (the URI list carries them all
/// then) or there are none.
QString directSaveName(const QList<ShelfItem>& items);
/// Writes the texts and links of `items` where a file manager asked for the first: that one at
/// `path`, the others beside it as "Text.txt" and "Link.txt", each under the first free name, never
/// over anything there. False when a write fails; the file it failed in is removed again.
bool saveTexts(const QList<ShelfItem>& items, const QString& path);

/// The list a cell's drag leaves for the folder drawer: the file, or nothing for a text or link.
QList<QUrl> cellUrls(const ShelfItem& item);
/// The list the handle's drag leaves: every item as a file, text and links written as "Text.txt"
/// and "Link.txt" (the second "Text 2.txt", …) in fresh folders now, in item order.
QList<QUrl> handleUrls(const QList<ShelfItem>& items, const AppPaths& paths);

/// The top-left corner of thumbnail `index` in the fanned drag image.
QPoint fanOffset(int index);
/// The handle's drag image: the thumbnails scaled into 40-pixel squares, each 6 pixels right of and
/// below the one before, the first on top; at most kFanLimit of them.
QImage fannedImage(const QList<QImage>& thumbnails);

} // namespace DragOut
