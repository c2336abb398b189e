/*
 * Derives the shelf's fonts, colours and symbol images from the font, palette and pixel ratio
 * passed in. Nothing is cached, so callers must ask again when one of those changes.
 */
#include "ui/shelf/shelfstyle.h"

#include <QFontInfo>
#include <algorithm>

#include "core/platform/symbols.h"
#include "ui/windows/viewstyle.h"

#include <QPainter>
#include <QPalette>

namespace {

QFont sized(const QFont& base, int pixels, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

namespace ShelfStyle {

// QFontInfo gives the resolved pixel size, where QFont::pixelSize() is -1 for a font set in
// points. A 10 pixel base gives 12, a 16 pixel base stays 16.
QFont title(const QFont& base)
{
    // Grows with the user's font beyond the usual size; the title then ends in "…" on its panel.
    return sized(base, std::max(12, QFontInfo(base).pixelSize()), QFont::DemiBold);
}

QFont headline(const QFont& base)
{
    return sized(base, 13, QFont::DemiBold);
}

QFont caption(const QFont& base)
{
    return sized(base, 11, QFont::Normal);
}

QFont smallCaption(const QFont& base)
{
    return sized(base, 10, QFont::Normal);
}

QFont buttonLabel(const QFont& base)
{
    return sized(base, 11, QFont::Medium);
}

QColor secondary(const QPalette& palette)
{
    return ViewStyle::withAlpha(palette.color(QPalette::WindowText), 0.6f);
}

QColor tertiary(const QPalette& palette)
{
    return ViewStyle::withAlpha(palette.color(QPalette::WindowText), 0.4f);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QPixmap symbol(const QString& name, int pixels, const QColor& color, qreal devicePixelRatio)
{
    const QIcon icon = Symbols::outline(name);
    // Drawn in device pixels: 12 at a ratio of 1.5 makes an 18 pixel square. An icon that is null
    // leaves it transparent at the same size.
    const int device = qRound(pixels * devicePixelRatio);
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter painter(&pixmap);
        icon.paint(&painter, QRect(0, 0, device, device));
        painter.end();
        ViewStyle::tint(pixmap, color);
    }
    // Set only after painting, since the painter would otherwise scale the device-sized rectangle
    // a second time.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon symbolIcon(const QString& name, int pixels, const QColor& color, qreal devicePixelRatio)
{
    return QIcon(symbol(name, pixels, color, devicePixelRatio));
}

} // namespace ShelfStyle
