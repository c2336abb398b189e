#pragma once

#include "shelves/shelfitem.h"

#include <QFont>
#include <QImage>
#include <QStringList>

class QPainter;
class QPalette;
class QRect;

// One item of the grid: its thumbnail over its title, on the accent colour when selected. A value the
// grid paints; it has no window of its own, so thousands of items cost nothing until they are seen.
class ItemCell final
{
public:
    ItemCell(const ShelfItem& item, bool selected, int iconSize);

    /// A file's name, a text's first 60 characters with line breaks as spaces, a link's host (the
    /// whole link when it has none).
    static QString title(const ShelfItem& item);
    /// `title` in at most two lines of `width` pixels, cut in the middle when it does not fit.
    static QStringList titleLines(const QString& title, const QFont& font, int width);
    /// The font of cell titles: the smallest caption.
    static QFont titleFont(const QFont& base);
    /// The height of every cell for thumbnails of `iconSize`.
    static int height(int iconSize, const QFont& base);

    /// Draws the cell into `rect` (which includes its margin).
    void paint(QPainter& painter, const QRect& rect, const QImage& thumbnail, const QPalette& palette) const;

private:
    const ShelfItem& m_item;
    bool m_selected;
    int m_iconSize;
};
