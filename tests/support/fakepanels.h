#pragma once

#include "core/platform/panel.h"
#include "core/shelves/shelfpanelfactory.h"

#include <QList>
#include <QPointer>

// A panel that only remembers what was asked of it. A fade-out lasts until the test ends it.
class FakePanel final : public Panel
{
public:
    explicit FakePanel(QSizeF size) : m_frame(QPointF(0, 0), size) {}

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override { m_frame = frame; }
    bool isVisible() const override { return m_visible; }
    void orderFront() override { m_visible = true; }
    void orderOut() override
    {
        m_visible = false;
        m_hasKeyboard = false;
    }
    void takeKeyboard() override { m_hasKeyboard = m_visible; }
    bool hasKeyboard() const { return m_hasKeyboard; }
    void fadeIn() override { m_visible = true; }
    void fadeOutAndDispose() override
    {
        m_visible = false;
        m_fadingOut = true;
    }
    /// The fade-out's end: the panel disposes of itself, as the real one does.
    void finishFadeOut()
    {
        if (m_fadingOut)
            delete this;
    }
    bool isFadingOut() const { return m_fadingOut; }

    /// As if the user dragged the panel to `origin`.
    void userMoves(QPointF origin)
    {
        m_frame.moveTopLeft(origin);
        Q_EMIT moved();
    }

private:
    QRectF m_frame;
    bool m_visible = false;
    bool m_hasKeyboard = false;
    bool m_fadingOut = false;
};

// Makes FakePanels and keeps each panel's view actions, for tests to press the view's buttons.
class FakePanelFactory final : public ShelfPanelFactory
{
public:
    FakePanelFactory() = default;
    /// Panels still fading out belong to nobody else.
    ~FakePanelFactory() override
    {
        for (const QPointer<FakePanel>& panel : std::as_const(created)) {
            if (panel)
                panel->finishFadeOut();
        }
    }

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
