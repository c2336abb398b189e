#pragma once

#include <QColor>

class QPainter;
class QPixmap;
class QRectF;
class QWidget;

// What the shelves' look (ShelfStyle) and the tray menu's (MenuStyle) do alike; each keeps its own
// sizes and ranks.
namespace ViewStyle {

/// `color` at `alpha` opacity, 0 to 1.
QColor withAlpha(QColor color, float alpha);

/// Makes `widget` draw its text (a line: its frame) in `color`.
void setTextColor(QWidget& widget, const QColor& color);

/// Paints a one-colour symbol's shape in `color`: line art takes the palette's colour, not its own.
void tint(QPixmap& pixmap, const QColor& color);

/// Fills `rect` in `color` with corners of `radius`, antialiased (which stays on for `painter`).
void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

} // namespace ViewStyle
