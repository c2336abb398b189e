#pragma once

#include <QList>
#include <QRectF>

#include <optional>

// One display in global space (origin at the bottom left of the primary screen, y up), in points.
struct ScreenInfo
{
    QRectF frame;
    /// The frame without panels and docks reserved by the desktop.
    QRectF visibleFrame;

    bool operator==(const ScreenInfo&) const = default;
};

class Screens
{
public:
    Screens() = default;
    virtual ~Screens() = default;
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    /// Every screen, in the platform's order; empty when there is no display.
    virtual QList<ScreenInfo> all() const = 0;
    /// The primary screen, if there is a screen at all.
    virtual std::optional<ScreenInfo> main() const = 0;
};
