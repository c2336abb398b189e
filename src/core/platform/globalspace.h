#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>

// The one place where X11's space (origin top left of the virtual desktop, y down) meets global
// space (origin bottom left of the primary screen, y up). `primaryBottom` is the X11 y of the
// primary screen's bottom edge (its top plus its height).
namespace GlobalSpace {

QPointF fromX11(QPointF x11, double primaryBottom);
/// An X11 pixel (the pointer's, say) as its centre: the pixel's corner lies on its screen's top edge
/// on the first row, and frames leave that edge to whatever is above.
QPointF fromX11Pixel(QPoint pixel, double primaryBottom);
QPointF toX11(QPointF global, double primaryBottom);
QRectF fromX11(const QRectF& x11, double primaryBottom);
QRectF toX11(const QRectF& global, double primaryBottom);

} // namespace GlobalSpace
