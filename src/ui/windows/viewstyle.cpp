/*
 * Stateless helpers for colours, palettes and painting, which change the widget, pixmap or painter
 * they are given in place.
 */
#include "ui/windows/viewstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace ViewStyle {

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

void setTextColor(QWidget& widget, const QColor& color)
{
    // The palette is copied and set again whole, so that its other roles stay as they were.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

void tint(QPixmap& pixmap, const QColor& color)
{
    QPainter painter(&pixmap);
    // SourceIn takes the colour from the fill and multiplies its alpha by the pixmap's, so
    // transparent pixels stay clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, color);
}

} // namespace ViewStyle
