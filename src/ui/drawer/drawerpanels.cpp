/*
 * Builds the parts a drawer needs on this desktop: its window with the view inside, the source
 * that reads its folder, and the folder chooser.
 */
#include "ui/drawer/drawerpanels.h"

#include "core/drawer/drawermodel.h"
#include "core/drawer/threadedfoldersource.h"
#include "platform/qt/inotifyfolderwatch.h"
#include "platform/x11/floatingpanel.h"

#include <QVBoxLayout>

DrawerPanels::DrawerPanels(DrawerViewServices services, Dialogs& dialogs)
    : m_services(std::move(services)), m_dialogs(dialogs)
{
    // Set before create() copies the services into a view. The function holds `this`, so this
    // object must outlive the views that may call it.
    m_services.choose = [this] { return choose(); };
}

std::unique_ptr<Panel> DrawerPanels::create(DrawerModel& model, QSizeF size, std::function<void()> close)
{
    auto panel = std::make_unique<FloatingPanel>(size);
    panel->window()->setWindowTitle(DrawerView::tr("Lumbrel Drawer"));
    // The panel's window is the view's parent and deletes it.
    auto* view =
        new DrawerView(model, m_services, std::move(close), FloatingPanel::isTranslucent(), panel->window());
    auto* layout = new QVBoxLayout(panel->window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return panel;
}

std::unique_ptr<FolderSource> DrawerPanels::source()
{
    return std::make_unique<ThreadedFolderSource>(
        [] { return std::make_unique<FolderReader>(std::make_unique<InotifyFolderWatch>()); });
}

std::optional<QUrl> DrawerPanels::choose()
{
    return DrawerModel::choose(m_dialogs);
}
