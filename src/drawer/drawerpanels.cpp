/*
 * Assembles a drawer's floating panel around a DrawerView, and supplies the folder reader and the
 * folder chooser that go with it.
 */
#include "drawer/drawerpanels.h"

#include "drawer/drawermodel.h"
#include "drawer/threadedfoldersource.h"
#include "platform/qt/inotifyfolderwatch.h"
#include "platform/x11/floatingpanel.h"

#include <QVBoxLayout>

DrawerPanels::DrawerPanels(DrawerViewContext context, Dialogs& dialogs)
    : m_context(std::move(context)), m_dialogs(dialogs)
{
    // Set in this object's own context, which create() copies into each view. The callback holds
    // `this`, so the views must not use it after this object is gone.
    m_context.choose = [this] { return choose(); };
}

std::unique_ptr<Panel> DrawerPanels::create(DrawerModel& model, QSizeF size, std::function<void()> close)
{
    auto panel = std::make_unique<FloatingPanel>(size);
    panel->window()->setWindowTitle(DrawerView::tr("Lumbrel Drawer"));
    // The panel's window is the parent and deletes the view; the layout below belongs to it too.
    auto* view =
        new DrawerView(model, m_context, std::move(close), FloatingPanel::isTranslucent(), panel->window());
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
