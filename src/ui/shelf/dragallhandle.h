#pragma once

#include "core/shelves/shelfitem.h"

#include <QWidget>

#include <functional>

class AppPaths;
class ThumbLoader;

// The toolbar's handle that drags all the targeted items out at once: their files, texts and links
// in one drag, under a fan of their thumbnails. One drag per press: moving on after the drag has
// started starts no second one until the handle is pressed again.
class DragAllHandle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DragAllHandle)

public:
    DragAllHandle(const AppPaths& paths, ThumbLoader& thumbs, QWidget* parent = nullptr);

    /// Supplies the items at the moment a drag starts; returns nothing until set.
    void setItems(std::function<QList<ShelfItem>()> items);
    /// From the start of a drag until the next press on the handle.
    bool isDragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag(const QList<ShelfItem>& items);

    const AppPaths& m_paths;
    ThumbLoader& m_thumbs;
    std::function<QList<ShelfItem>()> m_items;
    bool m_dragging = false;
    QPoint m_pressPosition;
};
