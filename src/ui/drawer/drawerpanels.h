#pragma once

#include "core/drawer/drawerpanelfactory.h"
#include "ui/drawer/drawerview.h"

class Dialogs;

// Drawer panels on the desktop: a floating X11 panel holding the drawer's view, its folder read on a
// thread of its own and watched with inotify, and the folder chooser.
class DrawerPanels final : public DrawerPanelFactory
{
public:
    DrawerPanels(DrawerViewServices services, Dialogs& dialogs);

    std::unique_ptr<Panel> create(DrawerModel& model, QSizeF size, std::function<void()> close) override;
    std::unique_ptr<FolderSource> source() override;
    std::optional<QUrl> choose() override;

private:
    DrawerViewServices m_services;
    Dialogs& m_dialogs;
};
