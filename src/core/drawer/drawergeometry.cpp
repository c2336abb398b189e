/*
 * Gives a drawer's fixed content size and places its frame against a shelf; with y growing
 * upwards, top() is a rectangle's lower edge and bottom() its upper one.
 */
#include "core/drawer/drawergeometry.h"

namespace {

// How much of the drawer lies behind its shelf.
constexpr double kTuck = 18;

} // namespace

namespace DrawerGeometry {

QSizeF size(ShelfSize size)
{
    switch (size) {
    case ShelfSize::Small:
        return {236, 186};
    case ShelfSize::Large:
        return {360, 232};
    case ShelfSize::Medium:
        break;
    }
    return {272, 202};
}

Placement frame(const QRectF& shelf, double height, const QRectF& screen)
{
    // A shelf from y 500 to 600 and a height of 200 give 318 to 518.
    const QRectF below(shelf.left(), shelf.top() - height + kTuck, shelf.width(), height);
    if (below.top() >= screen.top())
        return {below, false};
    const QRectF above(shelf.left(), shelf.bottom() - kTuck, shelf.width(), height);
    if (above.bottom() <= screen.bottom())
        return {above, true};
    return {below, false};
}

} // namespace DrawerGeometry
