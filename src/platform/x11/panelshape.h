#pragma once

#include <QRegion>
#include <QSize>

// The shape that cuts a panel's rounded corners where no compositor can make them see-through.
namespace PanelShape {

/// The rounded rectangle of a `logical`-sized window with corners of `radius` points, in the
/// device pixels of `ratio`: at 2× each step of the corner is one pixel, not two.
QRegion devicePixels(QSize logical, qreal ratio, double radius);

} // namespace PanelShape
