#pragma once

#include "core/actions/customaction.h"
#include "core/interaction/shelfdroptarget.h"
#include "core/shelves/shelfitem.h"
#include "core/shelves/shelfpanelfactory.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class AppPaths;
class DragAllHandle;
class ElidedLabel;
class ItemGrid;
class Pasteboard;
class QLabel;
class QMenu;
class QStackedWidget;
class JobStrip;
class QToolButton;
class SettingsStore;
class Shelf;
class ShelfActions;
class ThumbLoader;

// What a shelf's view reads and calls besides its shelf and its owner's actions.
struct ShelfViewServices
{
    SettingsStore& settings;
    /// The general pasteboard, for paste and "Add what you last copied".
    Pasteboard& clipboard;
    /// The operations of the toolbar and the action menu.
    ShelfActions& actions;
    ThumbLoader& thumbs;
    const AppPaths& paths;
    /// The user's custom actions in the store's order, read at every opening of a menu; none when unset.
    std::function<QList<CustomAction>()> customActions;
    /// Opens the tray menu: the menu key on a shelf with nothing selected; unset without one.
    std::function<void()> openMenu;
};

// The content of a shelf panel and its drop target: a header that also moves the panel, the items in
// a grid (or an invitation while empty), a one-line status, and a toolbar. It follows its shelf and
// the size and destination settings and keeps no state of its own. Drags that started on the same
// panel are refused; other drags are offered copy only and light the border while they hover.
class ShelfView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfView)

public:
    ShelfView(Shelf& shelf, ShelfViewActions actions, ShelfViewServices services, bool translucent,
              QWidget* parent = nullptr);

    /// Fills `menu` with the action menu for `items`: the menu of a cell and "More actions".
    void fillActionMenu(QMenu& menu, const QList<ShelfItem>& items);
    /// Whether a drag from `source` started on this view's panel.
    bool isOwnDrag(const QObject* source) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildToolbar();
    QToolButton* iconButton(const QString& name, const QString& symbol, const QString& tip, QWidget* parent);
    void setSymbol(QToolButton* button, const QString& symbol);
    void applySettings();
    void render();
    void paste();
    void showCellMenu(const QList<ShelfItem>& items, QPoint globalPosition);
    void showShareMenu(QToolButton* button);

    Shelf& m_shelf;
    ShelfViewActions m_actions;
    ShelfViewServices m_services;
    bool m_translucent;
    ShelfDropTarget m_drop;

    ElidedLabel* m_title = nullptr;
    QToolButton* m_folder = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptySymbol = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_temporaryHint = nullptr;
    ItemGrid* m_grid = nullptr;
    QLabel* m_status = nullptr;
    JobStrip* m_jobs = nullptr;
    QWidget* m_toolbar = nullptr;
    QList<QToolButton*> m_iconButtons;
    QToolButton* m_send = nullptr;
    QMenu* m_moreMenu = nullptr;
    DragAllHandle* m_handle = nullptr;
    QToolButton* m_remove = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_outline = nullptr;
};
