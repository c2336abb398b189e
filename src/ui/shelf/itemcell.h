#pragma once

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
    ItemCell(const QString& title, bool selected, int iconSize);

    /// `title` in at most two lines of `width` pixels, cut in the middle when it does not fit.
    static QStringList titleLines(const QString& title, const QFont& font, int width);
    /// The font of cell titles: the smallest caption.
    static QFont titleFont(const QFont& base);
    /// The height of every cell for thumbnails of `iconSize`.
    static int height(int iconSize, const QFont& base);

    /// Draws the cell into `rect` (which includes its margin).
    void paint(QPainter& painter, const QRect& rect, const QImage& thumbnail, const QPalette& palette) const;
    /// Outlines the cell in `rect` as the one the keys move from.
    static void paintFocus(QPainter& painter, const QRect& rect, const QPalette& palette);

private:
    const QString& m_title;
    bool m_selected;
    int m_iconSize;
};
