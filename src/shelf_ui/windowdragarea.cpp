/*
 * Moves the top-level window by a left drag, either by handing the press to the window system or,
 * when that is refused, by following the pointer with m_grab.
 */
#include "shelf_ui/windowdragarea.h"

#include <QMouseEvent>
#include <QWindow>

WindowDragArea::WindowDragArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("windowDragArea"));
}

void WindowDragArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The window manager moves the panel where it can; otherwise the panel follows the pointer.
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // A press at (510, 320) on a window at (500, 300) stores (10, 20); a pointer at (610, 420)
    // then puts the window at (600, 400).
    m_grab = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grab && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_grab);
    event->accept();
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    m_grab.reset();
    event->accept();
}
