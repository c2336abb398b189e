/*
 * Turns a left press followed by enough movement into a drag of the pressed entry, whose data
 * comes from the list's model.
 */
#include "ui/drawer/drawerlist.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

void DrawerList::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->position().toPoint();
    m_pressed = event->button() == Qt::LeftButton ? indexAt(m_pressPosition) : QModelIndex();
    QListView::mousePressEvent(event);
}

void DrawerList::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressed.isValid() &&
        (event->position().toPoint() - m_pressPosition).manhattanLength() >=
            QApplication::startDragDistance()) {
        // startDrag() reads m_pressed, so it is cleared afterwards; once cleared, further movement
        // of the same press starts no second drag.
        startDrag(model()->supportedDragActions());
        m_pressed = QModelIndex();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void DrawerList::startDrag(Qt::DropActions supportedActions)
{
    // Without a remembered press, as when the view itself calls this, the current entry is
    // dragged.
    const QModelIndex index = m_pressed.isValid() ? QModelIndex(m_pressed) : currentIndex();
    if (!index.isValid())
        return;
    QMimeData* data = model()->mimeData({index});
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions, Qt::CopyAction);
}
