#pragma once

#include "core/base/prefs.h"

#include <QRectF>
#include <QSizeF>

// Where a drawer hangs: as wide as its shelf, 18 points behind the shelf's lower edge, or its upper
// edge when there is no room below. Global space, y up.
namespace DrawerGeometry {

struct Placement
{
    QRectF frame;
    bool above = false;

    bool operator==(const Placement&) const = default;
};

/// The drawer's content size for a shelf size: 236 × 186, 272 × 202 or 360 × 232.
QSizeF size(ShelfSize size);

/// Below the shelf when that stays inside `screen`, else above when that does, else below.
Placement frame(const QRectF& shelf, double height, const QRectF& screen);

} // namespace DrawerGeometry
