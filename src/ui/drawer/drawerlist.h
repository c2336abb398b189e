#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// The list of a drawer's entries. No entry is ever selected, so the list starts the drag of the entry
// pressed itself, where the view would only drag a selection.
class DrawerList final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerList)

public:
    explicit DrawerList(QWidget* parent = nullptr) : QListView(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QPersistentModelIndex m_pressed;
    QPoint m_pressPosition;
};
