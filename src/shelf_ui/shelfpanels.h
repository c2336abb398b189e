#pragma once

#include "shelf_ui/shelfview.h"
#include "shelves/shelfpanelfactory.h"

// Shelf panels on the desktop: a floating X11 panel holding the shelf's view, which is also the
// panel's drop target.
class ShelfPanels final : public ShelfPanelFactory
{
public:
    explicit ShelfPanels(ShelfViewContext context);

    std::unique_ptr<Panel> create(Shelf& shelf, QSizeF size, ShelfViewActions actions) override;

private:
    ShelfViewContext m_context;
};
