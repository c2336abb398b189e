#include "ui/shelf/windowdragarea.h"

#include <QApplication>
#include <QMouseEvent>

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
    m_pressedAt = event->globalPosition().toPoint();
    m_startCorner.reset();
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint travelled = event->globalPosition().toPoint() - *m_pressedAt;
    // The panel follows the pointer by hand rather than by the window manager's move, which starts
    // on a press and cannot tell a click from a drag; a panel outside its management has none.
    if (!m_startCorner) {
        if (travelled.manhattanLength() < QApplication::startDragDistance())
            return;
        m_startCorner = window()->pos();
    }
    window()->move(*m_startCorner + travelled);
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    m_pressedAt.reset();
    m_startCorner.reset();
}
