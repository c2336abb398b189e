#pragma once

#include "platform/panel.h"
#include "shelves/shelfpanelfactory.h"

#include <QList>
#include <QPointer>

// A panel that only remembers what was asked of it; fades complete at once.
class FakePanel final : public Panel
{
public:
    explicit FakePanel(QSizeF size) : m_frame(QPointF(0, 0), size) {}

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override { m_frame = frame; }
    bool isVisible() const override { return m_visible; }
    void orderFront() override { m_visible = true; }
    void orderOut() override { m_visible = false; }
    void fadeIn() override { m_visible = true; }
    void fadeOutAndDispose() override
    {
        m_visible = false;
        deleteLater();
    }

    /// As if the user dragged the panel to `origin`.
    void userMoves(QPointF origin)
    {
        m_frame.moveTopLeft(origin);
        Q_EMIT moved();
    }

private:
    QRectF m_frame;
    bool m_visible = false;
};

// Makes FakePanels and keeps each panel's view actions, for tests to press the view's buttons.
class FakePanelFactory final : public ShelfPanelFactory
{
public:
    std::unique_ptr<Panel> create(Shelf& shelf, QSizeF size, ShelfViewActions actions) override
    {
        Q_UNUSED(shelf);
        auto panel = std::make_unique<FakePanel>(size);
        created.append(panel.get());
        this->actions.append(std::move(actions));
        return panel;
    }

    QList<QPointer<FakePanel>> created;
    QList<ShelfViewActions> actions;
};
