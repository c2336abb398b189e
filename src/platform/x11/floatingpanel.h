#pragma once

#include "core/platform/panel.h"

#include <QPoint>
#include <QPointer>
#include <QSizeF>

class QPropertyAnimation;
class QWidget;

// A Panel as a frameless X11 window that the window manager does not manage: above every managed
// window, full-screen ones included, on every desktop, outside the taskbar and pager, shown without
// taking the focus; a click on it gives it the focus.
class FloatingPanel final : public Panel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FloatingPanel)

public:
    explicit FloatingPanel(QSizeF size, QObject* parent = nullptr);
    ~FloatingPanel() override;

    /// The window to put the content into; it fills the whole panel.
    QWidget* window() const;
    /// Whether panels can be see-through: a compositing manager runs.
    static bool isTranslucent();

    QRectF frame() const override;
    void setFrame(const QRectF& frame) override;
    bool isVisible() const override;
    void orderFront() override;
    void orderOut() override;
    void takeKeyboard() override;
    void fadeIn() override;
    void fadeOutAndDispose() override;

private:
    void windowMoved(QPoint position);
    void show();

    class Window;
    Window* m_window;
    QPointer<QPropertyAnimation> m_fade;
    QPoint m_placedAt;
};
