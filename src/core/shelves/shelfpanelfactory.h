#pragma once

#include <QSizeF>

#include <functional>
#include <memory>

class Panel;
class Shelf;

// What a shelf's view can ask of its owner.
struct ShelfViewActions
{
    std::function<void()> close;
    std::function<void()> newShelf;
    /// Opens or closes the folder drawer under this shelf; unset while there is no drawer.
    std::function<void()> toggleFolder;
};

// Makes the panel that shows one shelf, with its view and drop target inside.
class ShelfPanelFactory
{
public:
    ShelfPanelFactory() = default;
    virtual ~ShelfPanelFactory() = default;
    ShelfPanelFactory(const ShelfPanelFactory&) = delete;
    ShelfPanelFactory& operator=(const ShelfPanelFactory&) = delete;

    /// A hidden panel of `size` for `shelf`, at an unspecified origin; the shelf outlives it.
    virtual std::unique_ptr<Panel> create(Shelf& shelf, QSizeF size, ShelfViewActions actions) = 0;
};
