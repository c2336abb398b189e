#pragma once

#include "shelves/shelfpanelfactory.h"

// Shelf panels on the desktop: a floating X11 panel holding the shelf's view.
class ShelfPanels final : public ShelfPanelFactory
{
public:
    std::unique_ptr<Panel> create(Shelf& shelf, QSizeF size, ShelfViewActions actions) override;
};
