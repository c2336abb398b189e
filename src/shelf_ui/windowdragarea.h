#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

// The strip behind a shelf's header: pressing on its free part and moving moves the whole panel.
// Presses on the buttons in it stay with the buttons.
class WindowDragArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowDragArea)

public:
    explicit WindowDragArea(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Where the press was, relative to the window, while the window follows the pointer by hand.
    std::optional<QPoint> m_grab;
};
