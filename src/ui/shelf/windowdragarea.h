#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

// The strip behind a shelf's header: pressing on its free part and moving moves the whole panel,
// once the pointer has gone the platform's drag distance with the button held; a click leaves the
// panel where it is. Presses on the buttons in it stay with the buttons.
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
    /// Where the press was on the screen, until the button is released.
    std::optional<QPoint> m_pressedAt;
    /// Where the window's corner was at the press, once the window follows the pointer.
    std::optional<QPoint> m_startCorner;
};
