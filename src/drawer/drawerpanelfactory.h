#pragma once

#include "platform/folderwatch.h"

#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DrawerModel;
class Panel;

// Makes what a folder drawer needs of the desktop: its panel with the view and drop target inside,
// the watch on its folder, and the folder chooser.
class DrawerPanelFactory
{
public:
    DrawerPanelFactory() = default;
    virtual ~DrawerPanelFactory() = default;
    DrawerPanelFactory(const DrawerPanelFactory&) = delete;
    DrawerPanelFactory& operator=(const DrawerPanelFactory&) = delete;

    /// A hidden panel of `size` showing `model`; `close` closes the drawer. The model outlives it.
    virtual std::unique_ptr<Panel> create(DrawerModel& model, QSizeF size, std::function<void()> close) = 0;
    /// A watch for a drawer's folder; none where the folder is to be polled.
    virtual std::unique_ptr<FolderWatch> watch() = 0;
    /// A folder the user picks, none when cancelled.
    virtual std::optional<QUrl> choose() = 0;
};
