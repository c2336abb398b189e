/*
 * Works out where a panel goes, as plain arithmetic on rectangles in a global space where y grows
 * upward, so ShelfSide::Top means larger y. For a new panel, screenAt() picks the screen,
 * position() sets the panel beside a point and clamps it to the visible area, and stepAside() then
 * moves it off panels at the same spot. adjacentPoint() supplies that point when a panel opens
 * next to another one.
 */
#include "shelves/panelgeometry.h"

#include <algorithm>
#include <cmath>

namespace PanelGeometry {

std::optional<ScreenInfo> screenAt(QPointF point, const QList<ScreenInfo>& screens,
                                   const std::optional<ScreenInfo>& main)
{
    for (const ScreenInfo& screen : screens) {
        // Half-open like the platform's frames: a point on the top or right edge is outside.
        const QRectF& f = screen.frame;
        if (point.x() >= f.left() && point.x() < f.right() && point.y() >= f.top() && point.y() < f.bottom())
            return screen;
    }
    return main;
}

std::optional<ScreenInfo> screenOf(const QRectF& frame, const QList<ScreenInfo>& screens)
{
    // Stays empty when nothing overlaps, since an area of 0 does not beat the starting 0; on a tie
    // the earlier screen wins.
    std::optional<ScreenInfo> best;
    double bestArea = 0;
    for (const ScreenInfo& screen : screens) {
        const QRectF overlap = frame.intersected(screen.frame);
        const double area = overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

QPointF clamp(QPointF origin, QSizeF size, const QRectF& visible)
{
    // The far edges are applied last and win: a panel too large for the visible area lines up with
    // the right and maximum-y margins and sticks out on the other sides.
    double x = std::max(origin.x(), visible.left() + kMargin);
    x = std::min(x, visible.right() - size.width() - kMargin);
    double y = std::max(origin.y(), visible.top() + kMargin);
    y = std::min(y, visible.bottom() - size.height() - kMargin);
    return {x, y};
}

QPointF position(QSizeF size, QPointF p, ShelfSide side, const QRectF& v)
{
    const double w = size.width();
    const double h = size.height();
    double x = 0;
    double y = 0;
    // In global space a QRectF's top() is its minimum y and bottom() its maximum y.
    switch (side) {
    case ShelfSide::Right:
        x = p.x() + kGap;
        y = p.y() - h / 2;
        // If kGap and kMargin were 10, w 200 and v.right() 1000, a point at 900 would give a right
        // edge of 1110, past 990, so the other side at 690 is tried. When neither side fits, x
        // stays and clamp() pulls it in, possibly over the point.
        if (x + w > v.right() - kMargin) {
            const double other = p.x() - kGap - w;
            if (other >= v.left() + kMargin)
                x = other;
        }
        break;
    case ShelfSide::Left:
        x = p.x() - kGap - w;
        y = p.y() - h / 2;
        if (x < v.left() + kMargin) {
            const double other = p.x() + kGap;
            if (other + w <= v.right() - kMargin)
                x = other;
        }
        break;
    case ShelfSide::Top:
        x = p.x() - w / 2;
        y = p.y() + kGap;
        if (y + h > v.bottom() - kMargin) {
            const double other = p.y() - kGap - h;
            if (other >= v.top() + kMargin)
                y = other;
        }
        break;
    case ShelfSide::Bottom:
        x = p.x() - w / 2;
        y = p.y() - kGap - h;
        if (y < v.top() + kMargin) {
            const double other = p.y() + kGap;
            if (other + h <= v.bottom() - kMargin)
                y = other;
        }
        break;
    }
    return clamp({x, y}, size, v);
}

QPointF stepAside(QPointF origin, const QList<QRectF>& others)
{
    // Each new spot is checked against all panels again, as a step may land on the next one; after
    // kMaxSteps the spot is taken even if crowded.
    for (int step = 0; step < kMaxSteps; ++step) {
        const bool crowded = std::any_of(others.cbegin(), others.cend(), [&](const QRectF& other) {
            return std::abs(other.left() - origin.x()) < kSameSpot &&
                   std::abs(other.top() - origin.y()) < kSameSpot;
        });
        if (!crowded)
            break;
        origin += QPointF(kStep, -kStep);
    }
    return origin;
}

QPointF adjacentPoint(const QRectF& f, ShelfSide side)
{
    switch (side) {
    case ShelfSide::Left:
        return {f.left() + kAdjacentInset, f.center().y()};
    case ShelfSide::Top:
        return {f.center().x(), f.bottom() - kAdjacentInset};
    case ShelfSide::Bottom:
        return {f.center().x(), f.top() + kAdjacentInset};
    case ShelfSide::Right:
        break;
    }
    return {f.right() - kAdjacentInset, f.center().y()};
}

QRectF resized(const QRectF& frame, QSizeF size, const std::optional<QRectF>& visible)
{
    // Holding bottom() fixed keeps the upper edge in place: a frame from y 100 to 400 made 200
    // high starts at 400 - 200 = 200.
    QPointF origin(frame.left(), frame.bottom() - size.height());
    if (visible)
        origin = clamp(origin, size, *visible);
    return {origin, size};
}

} // namespace PanelGeometry
