/*
 * Converts by subtracting y from primaryBottom, so the same value converts back.
 */
#include "core/platform/globalspace.h"

namespace GlobalSpace {

QPointF fromX11(QPointF x11, double primaryBottom)
{
    return {x11.x(), primaryBottom - x11.y()};
}

QPointF fromX11Pixel(QPoint pixel, double primaryBottom)
{
    // With primaryBottom 1080, row 0 becomes 1079.5 instead of the edge value 1080.
    return fromX11(QPointF(pixel) + QPointF(0.5, 0.5), primaryBottom);
}

QPointF toX11(QPointF global, double primaryBottom)
{
    return {global.x(), primaryBottom - global.y()};
}

QRectF fromX11(const QRectF& x11, double primaryBottom)
{
    // The origin moves from top to bottom edge: y 100, height 200 and primaryBottom 1080 give 780.
    return {x11.x(), primaryBottom - x11.y() - x11.height(), x11.width(), x11.height()};
}

QRectF toX11(const QRectF& global, double primaryBottom)
{
    return {global.x(), primaryBottom - global.y() - global.height(), global.width(), global.height()};
}

} // namespace GlobalSpace
