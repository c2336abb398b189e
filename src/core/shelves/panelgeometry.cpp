/*
 * Computes where panels go from rectangles alone, keeping no state between calls. A new origin is
 * picked beside a point, flipped to the other side if it would not fit, then clamped to the
 * visible frame. Frames no longer on the screens go through nearest(), clamp() and a search for a
 * free spot. Because y points up, an origin is a panel's lower-left corner and QRectF's bottom()
 * is its upper edge.
 */
#include "core/shelves/panelgeometry.h"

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
    std::optional<ScreenInfo> best;
    double bestArea = 0;
    for (const ScreenInfo& screen : screens) {
        const QRectF overlap = frame.intersected(screen.frame);
        const double area = overlap.width() * overlap.height();
        // Strictly greater, so the earlier screen wins a tie, and a frame that merely touches a
        // screen is not on it.
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

QPointF clamp(QPointF origin, QSizeF size, const QRectF& visible)
{
    // The lower bound goes first and the upper bound last, which is what lets the far edge win.
    // With visible x from 0 to 1000 and a width of 200, 900 becomes 1000 - 200 - 8 = 792.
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
        // Flips only if the other side fits. At p.x 900, width 200 and visible x from 0 to 1000,
        // 944 + 200 passes 992, so x becomes 900 - 44 - 200 = 656. With room on neither side x
        // stays, and the final clamp may move the panel over the point.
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
    // One step clears a given neighbour, 28 being more than twice 12; further steps are for panels
    // already staggered. After the last one the origin is returned as it stands.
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

namespace {

// The gap between two rectangles, zero when they touch or overlap. Gaps of 3 and 4 along the axes
// give 5.
double distance(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// The result refers into `screens`, so the list must outlive it and must not be empty. screenOf()
// hands back a copy, hence the search for its equal; distance decides only when the frame overlaps
// no screen.
const ScreenInfo& nearest(const QRectF& frame, const QList<ScreenInfo>& screens)
{
    if (const std::optional<ScreenInfo> most = screenOf(frame, screens)) {
        for (const ScreenInfo& screen : screens)
            if (screen == *most)
                return screen;
    }
    const auto closest =
        std::min_element(screens.cbegin(), screens.cend(), [&](const ScreenInfo& a, const ScreenInfo& b) {
            return distance(frame, a.frame) < distance(frame, b.frame);
        });
    return *closest;
}

bool crowded(QPointF origin, const QList<QRectF>& others)
{
    return std::any_of(others.cbegin(), others.cend(), [&](const QRectF& other) {
        return std::abs(other.left() - origin.x()) < kSameSpot &&
               std::abs(other.top() - origin.y()) < kSameSpot;
    });
}

} // namespace

QList<QRectF> keepOnScreens(const QList<QRectF>& frames, const QList<ScreenInfo>& screens)
{
    if (screens.isEmpty())
        return frames;
    // A frame across two monitors side by side is on the screens too: what the user put there stays.
    const auto onAScreen = [&](const QRectF& frame) {
        double covered = 0;
        for (const ScreenInfo& screen : screens) {
            const QRectF overlap = frame.intersected(screen.frame);
            covered += overlap.width() * overlap.height();
        }
        // The slack keeps rounding from counting against a frame: 300 by 200 passes with 59,940 of
        // its 60,000 covered.
        return covered >= frame.width() * frame.height() * 0.999;
    };
    // The frames that stay are placed first: the moved ones step aside from them too.
    QList<QRectF> placed;
    for (const QRectF& frame : frames) {
        if (onAScreen(frame))
            placed.append(frame);
    }
    QList<QRectF> result;
    for (const QRectF& frame : frames) {
        if (onAScreen(frame)) {
            result.append(frame);
            continue;
        }
        const QRectF& visible = nearest(frame, screens).visibleFrame;
        const QPointF inside = clamp(frame.topLeft(), frame.size(), visible);
        // Stepping down and to the right, or where the screen's edge stops that, up and to the left.
        QPointF origin = inside;
        // Each try starts from `inside`, not from the last spot, and is clamped again: (+28, -28),
        // (-28, +28), (+56, -56) and so on, 16 tries at most, the last 8 * 28 = 224 away on each
        // axis.
        for (int step = 1; crowded(origin, placed) && step <= 2 * kMaxSteps; ++step) {
            const double sign = step % 2 ? 1 : -1;
            // 1, 1, 2, 2, 3, … steps away, alternating sides.
            const int steps = (step + 1) / 2;
            const double reach = kStep * steps;
            origin = clamp(inside + QPointF(sign * reach, -sign * reach), frame.size(), visible);
        }
        const QRectF moved(origin, frame.size());
        placed.append(moved);
        result.append(moved);
    }
    return result;
}

QRectF resized(const QRectF& frame, QSizeF size, const std::optional<QRectF>& visible)
{
    // bottom() is the upper edge, so the origin takes up the change in height: a frame from y 100
    // to 400 resized to a height of 200 starts at 200 and still ends at 400.
    QPointF origin(frame.left(), frame.bottom() - size.height());
    if (visible)
        origin = clamp(origin, size, *visible);
    return {origin, size};
}

} // namespace PanelGeometry
