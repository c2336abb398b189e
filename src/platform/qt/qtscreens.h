#pragma once

#include "platform/screens.h"

// Qt's screens, turned into global space.
class QtScreens final : public Screens
{
public:
    QList<ScreenInfo> all() const override;
    std::optional<ScreenInfo> main() const override;

    /// The X11 y of the primary screen's bottom edge: what GlobalSpace converts with.
    static double primaryBottom();
};
