#pragma once

#include "core/base/prefs.h"
#include "core/platform/screens.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// Where shelf panels go, in global space (y up). Pure functions of their arguments.
namespace PanelGeometry {

inline constexpr double kGap = 44;
inline constexpr double kMargin = 8;
inline constexpr double kStep = 28;
inline constexpr double kSameSpot = 12;
inline constexpr int kMaxSteps = 8;
inline constexpr double kAdjacentInset = 36;

/// The screen a point is on: the first whose frame holds it, else the main screen.
std::optional<ScreenInfo> screenAt(QPointF point, const QList<ScreenInfo>& screens,
                                   const std::optional<ScreenInfo>& main);
/// The screen a frame is on: the one it overlaps most, none when it overlaps none.
std::optional<ScreenInfo> screenOf(const QRectF& frame, const QList<ScreenInfo>& screens);

/// Pulls an origin inside `visible` by the margin; where the panel is too large, the far edge wins.
QPointF clamp(QPointF origin, QSizeF size, const QRectF& visible);

/// The origin of a panel of `size` opened beside `point` on `side`, on the visible frame `visible`:
/// the opposite side when it does not fit, then clamped.
QPointF position(QSizeF size, QPointF point, ShelfSide side, const QRectF& visible);

/// Steps `origin` by (+28, −28) while another frame's corner lies within 12 points of it, at most
/// eight times.
QPointF stepAside(QPointF origin, const QList<QRectF>& others);

/// The point, 36 points inside `frame` on `side`, at which a neighbouring shelf is opened.
QPointF adjacentPoint(const QRectF& frame, ShelfSide side);

/// `frames` (in order) after their screens changed: each that lies wholly on the screens stays; every
/// other moves inside the visible frame of the screen it overlaps most, or else the nearest one,
/// offset from the frames placed before it so that no two origins meet. Unchanged without screens.
QList<QRectF> keepOnScreens(const QList<QRectF>& frames, const QList<ScreenInfo>& screens);

/// The frame after a size change that keeps the top-left corner, clamped to `visible` if given.
QRectF resized(const QRectF& frame, QSizeF size, const std::optional<QRectF>& visible);

} // namespace PanelGeometry
