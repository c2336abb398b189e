#pragma once

#include "core/shelves/shelfpanelfactory.h"
#include "ui/shelf/shelfview.h"

// Shelf panels on the desktop: a floating X11 panel holding the shelf's view, which is also the
// panel's drop target.
class ShelfPanels final : public ShelfPanelFactory
{
public:
    explicit ShelfPanels(ShelfViewServices services);

    std::unique_ptr<Panel> create(Shelf& shelf, QSizeF size, ShelfViewActions actions) override;

private:
    ShelfViewServices m_services;
};
