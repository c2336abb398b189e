#include "ui/shelf/shelfpanels.h"

#include "platform/x11/floatingpanel.h"

#include <QVBoxLayout>

ShelfPanels::ShelfPanels(ShelfViewServices services) : m_services(std::move(services)) {}

std::unique_ptr<Panel> ShelfPanels::create(Shelf& shelf, QSizeF size, ShelfViewActions actions)
{
    auto panel = std::make_unique<FloatingPanel>(size);
    auto* view =
        new ShelfView(shelf, std::move(actions), m_services, FloatingPanel::isTranslucent(), panel->window());
    auto* layout = new QVBoxLayout(panel->window());
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel's size is the manager's: a smaller shelf size shrinks it before the view has
    // re-laid itself out, which the content's old minimum would otherwise prevent.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(view);
    return panel;
}
