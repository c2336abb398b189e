#pragma once

#include "core/drawer/foldersource.h"

#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DrawerModel;
class Panel;

// Makes what a folder drawer needs of the desktop: its panel with the view and drop target inside,
// the source that reads and watches its folder, and the folder chooser.
class DrawerPanelFactory
{
public:
    DrawerPanelFactory() = default;
    virtual ~DrawerPanelFactory() = default;
    DrawerPanelFactory(const DrawerPanelFactory&) = delete;
    DrawerPanelFactory& operator=(const DrawerPanelFactory&) = delete;

    /// A hidden panel of `size` showing `model`; `close` closes the drawer. The model outlives it.
    virtual std::unique_ptr<Panel> create(DrawerModel& model, QSizeF size, std::function<void()> close) = 0;
    /// The source of a drawer's readings of its folder.
    virtual std::unique_ptr<FolderSource> source() = 0;
    /// A folder the user picks, none when cancelled.
    virtual std::optional<QUrl> choose() = 0;
};
