#pragma once

#include "shelves/shelfpanelfactory.h"

#include <QWidget>

class QLabel;
class QToolButton;
class Shelf;

// The content of a shelf panel: a header with the item count and a close button, and the items'
// names (or an invitation while empty) on a rounded background. Re-renders from its shelf.
class ShelfView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfView)

public:
    ShelfView(Shelf& shelf, ShelfViewActions actions, bool translucent, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    Shelf& m_shelf;
    ShelfViewActions m_actions;
    bool m_translucent;
    QLabel* m_title;
    QLabel* m_body;
};
