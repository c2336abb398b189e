/*
 * Scales the size and radius before flattening the curve to whole points, so a radius of 10 at
 * ratio 2 is traced as a 20 pixel arc.
 */
#include "platform/x11/panelshape.h"

#include <QPainterPath>
#include <QPolygon>

namespace PanelShape {

QRegion devicePixels(QSize logical, qreal ratio, double radius)
{
    const QSizeF pixels = QSizeF(logical) * ratio;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), pixels), radius * ratio, radius * ratio);
    return QRegion(outline.toFillPolygon().toPolygon());
}

} // namespace PanelShape
