/*
 * Measures and paints a cell: a rounded background when selected, the thumbnail fitted into a
 * square, and up to two title lines below. paint() places these from the top with the same
 * constants and title font that height() adds up, so the two have to change together or titles run
 * out of their cell. paintFocus() is separate and goes over a cell already painted.
 */
#include "ui/shelf/itemcell.h"

#include "ui/shelf/shelfstyle.h"
#include "ui/windows/viewstyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextLayout>

namespace {

constexpr int kMargin = 3;
constexpr int kSpacing = 2;
// Only height() reads this; titleLines() has its limit of two built into its code, so a change
// here needs one there.
constexpr int kTitleLines = 2;
constexpr double kThumbRadius = 6;
constexpr double kBackgroundRadius = 8;
constexpr float kSelectedOpacity = 0.3f;
constexpr double kFocusLine = 1.5;

} // namespace

// The title is kept as a reference, so the string has to live as long as the cell. A temporary is
// enough when the cell is created and painted in one statement.
ItemCell::ItemCell(const QString& title, bool selected, int iconSize)
    : m_title(title), m_selected(selected), m_iconSize(iconSize)
{
}

// An empty title or no width gives no lines, and a title that fits gives one. If ten characters of
// a fixed-width font fit, "Holiday photos 2024.jpg" gives "Holiday", and then "photos 2024.jpg"
// cut in its middle.
QStringList ItemCell::titleLines(const QString& title, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    if (title.isEmpty() || width <= 0)
        return {};
    if (metrics.horizontalAdvance(title) <= width)
        return {title};

    // Break as the text would wrap; whatever does not fit on the second line is cut in its middle,
    // so the end of a name (its extension, its number) stays visible.
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Only the first line is laid out, to learn where it breaks; the rest goes to the elision in
    // one piece.
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    const int split = first.isValid() ? first.textLength() : 0;
    const QString firstLine = title.left(split).trimmed();
    const QString rest = title.mid(split).trimmed();
    // Trimming can leave one part empty, for instance when only trailing spaces went past the
    // width. The title then becomes a single line.
    if (firstLine.isEmpty() || rest.isEmpty())
        return {metrics.elidedText(title, Qt::ElideMiddle, width)};
    return {firstLine, metrics.elidedText(rest, Qt::ElideMiddle, width)};
}

// Only the size of `base` is replaced, so cell heights follow its family but not its size.
QFont ItemCell::titleFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(10);
    return font;
}

// With 48 pixel thumbnails and a line spacing of 12 this is 3 + 48 + 2 + 24 + 3 = 80. A one-line
// title gets the same height, which keeps the rows equal.
int ItemCell::height(int iconSize, const QFont& base)
{
    const QFontMetrics metrics(titleFont(base));
    return kMargin + iconSize + kSpacing + kTitleLines * metrics.lineSpacing() + kMargin;
}

void ItemCell::paint(QPainter& painter, const QRect& rect, const QImage& thumbnail,
                     const QPalette& palette) const
{
    // The grid paints its cells with one painter, so the hints, font, pen and clip set here must
    // not reach the next cell.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_selected)
        ViewStyle::fillRounded(painter, QRectF(rect), kBackgroundRadius,
                               ViewStyle::withAlpha(ShelfStyle::accent(palette), kSelectedOpacity));

    const QRect inner = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Centred across the cell: 80 pixels wide leaves 74 inside the margins, so a 48 pixel square
    // starts 13 further in, at 16.
    const QRect square(inner.left() + (inner.width() - m_iconSize) / 2, inner.top(), m_iconSize, m_iconSize);
    // Without an image the square stays empty and the title keeps its place.
    if (!thumbnail.isNull()) {
        // A 200 x 100 image becomes 48 x 24 in a 48 pixel square, 12 below its top. Smaller images
        // are scaled up.
        const QSize fitted = thumbnail.size().scaled(square.size(), Qt::KeepAspectRatio);
        const QRect target(square.left() + (square.width() - fitted.width()) / 2,
                           square.top() + (square.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        QPainterPath clip;
        clip.addRoundedRect(QRectF(square), kThumbRadius, kThumbRadius);
        painter.setClipPath(clip);
        painter.drawImage(target, thumbnail);
        // The title lies below the square and would be clipped away otherwise.
        painter.setClipping(false);
    }

    const QFont font = titleFont(painter.font());
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    const QFontMetrics metrics(font);
    // QRect::bottom() is the last row inside the square, hence the + 1.
    int y = square.bottom() + 1 + kSpacing;
    for (const QString& line : titleLines(m_title, font, inner.width())) {
        painter.drawText(QRect(inner.left(), y, inner.width(), metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, line);
        y += metrics.lineSpacing();
    }
    painter.restore();
}

void ItemCell::paintFocus(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ShelfStyle::accent(palette), kFocusLine));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so moving in by 0.75 keeps the whole line inside `rect`. The
    // radius of 7.25 puts the line's outer edge on the background's radius of 8.
    const double inset = kFocusLine / 2;
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), kBackgroundRadius - inset,
                            kBackgroundRadius - inset);
    painter.restore();
}
