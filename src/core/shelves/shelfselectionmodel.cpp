/*
 * Mirrors the selection between view and shelf by translating rows to item ids and back. pull()
 * and push() share m_following: whichever runs sets it, and the signal it provokes then returns at
 * once instead of looping.
 */
#include "core/shelves/shelfselectionmodel.h"

#include "core/shelves/shelf.h"
#include "core/shelves/shelfitemmodel.h"

ShelfSelectionModel::ShelfSelectionModel(Shelf& shelf, ShelfItemModel& model, QObject* parent)
    : QItemSelectionModel(&model, parent), m_shelf(shelf), m_items(model)
{
    connect(&m_shelf, &Shelf::selectionChanged, this, &ShelfSelectionModel::pull);
    // The rows follow the shelf's items first (the model took the signal before this): the selected
    // rows that go meanwhile are the model's business, not a choice of the user's.
    connect(&m_shelf, &Shelf::itemsAboutToChange, this, [this] { m_following = true; });
    connect(&m_shelf, &Shelf::itemsChanged, this, [this] {
        // Cleared first, since pull() does nothing while the flag is set.
        m_following = false;
        pull();
    });
    connect(this, &QItemSelectionModel::selectionChanged, this, &ShelfSelectionModel::push);
    pull();
}

void ShelfSelectionModel::pull()
{
    if (m_following)
        return;
    const QSet<QUuid>& ids = m_shelf.selection();
    QItemSelection rows;
    const int count = m_items.rowCount();
    for (int row = 0; row < count; ++row) {
        if (!ids.contains(m_items.item(row).id))
            continue;
        // Neighbouring rows become one range: with rows 2, 3 and 4 selected, `last` stops at 4,
        // one range is added and the loop resumes at 5.
        int last = row;
        while (last + 1 < count && ids.contains(m_items.item(last + 1).id))
            ++last;
        rows.select(m_items.index(row), m_items.index(last));
        row = last;
    }
    m_following = true;
    // Replaces the old selection, so no matching ids clears the view.
    select(rows, ClearAndSelect);
    m_following = false;
}

void ShelfSelectionModel::push()
{
    if (m_following)
        return;
    QSet<QUuid> ids;
    for (const QModelIndex& index : selectedIndexes())
        ids.insert(m_items.item(index.row()).id);
    m_following = true;
    m_shelf.setSelection(ids);
    m_following = false;
}
