#pragma once

#include <QItemSelectionModel>

class Shelf;
class ShelfItemModel;

// The selection of an item view over a ShelfItemModel, bound both ways to the shelf's selection:
// what the view selects becomes the shelf's, and what the shelf selects (a toolbar button, a click,
// another view) shows in the view. Rows changing do not change the shelf's selection on their own.
class ShelfSelectionModel final : public QItemSelectionModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfSelectionModel)

public:
    ShelfSelectionModel(Shelf& shelf, ShelfItemModel& model, QObject* parent = nullptr);

private:
    /// Selects the rows of the shelf's selection.
    void pull();
    /// Gives the shelf the ids of the selected rows.
    void push();

    Shelf& m_shelf;
    ShelfItemModel& m_items;
    /// Set while one side follows the other, so that the echo is not taken for a change.
    bool m_following = false;
};
