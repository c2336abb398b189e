#pragma once

#include "core/drawer/drawerdroptarget.h"

#include <QWidget>

class AppPaths;
class DrawerEntries;
class DrawerModel;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SettingsStore;
class ShelfActions;
class ItemCellDelegate;
class ThumbLoader;
class JobStrip;
class Workspace;

// What a drawer's view reads and calls besides its model.
struct DrawerViewServices
{
    Scheduler& scheduler;
    SettingsStore& settings;
    const AppPaths& paths;
    Workspace& workspace;
    ShelfActions& actions;
    ThumbLoader& thumbs;
    /// Asks the user for a folder; none when cancelled.
    std::function<std::optional<QUrl>()> choose;
};

// The content of a drawer panel and its drop target: a header (back, the recent-folders menu, open in
// the file manager, close), the folder's entries in a list view (or a short message), and a footer
// with the hint or the latest status. 18 points of it lie behind the shelf. Its sizes follow the shelf
// size setting as it changes. Keeps no state of its own.
class DrawerView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerView)

public:
    DrawerView(DrawerModel& model, DrawerViewServices services, std::function<void()> close, bool translucent,
               QWidget* parent = nullptr);
    ~DrawerView() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildMessage();
    void fillFolderMenu();
    void render();
    void applySize();
    void layoutCells();
    void openEntry(const QModelIndex& index);
    void showEntryMenu(QPoint position);
    bool isFromThisDrawer(const QObject* source) const;

    DrawerModel& m_model;
    DrawerViewServices m_services;
    std::function<void()> m_close;
    bool m_translucent;
    DrawerDropTarget m_drop;
    DrawerEntries* m_entries = nullptr;

    ItemCellDelegate* m_cells = nullptr;
    /// The header's buttons with their symbols, sized by the shelf size.
    QList<std::pair<QToolButton*, QString>> m_buttons;
    QToolButton* m_back = nullptr;
    QToolButton* m_open = nullptr;
    QPushButton* m_folderMenu = nullptr;
    QStackedWidget* m_content = nullptr;
    QLabel* m_messageSymbol = nullptr;
    QLabel* m_messageTitle = nullptr;
    QLabel* m_messageDetail = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_footer = nullptr;
    JobStrip* m_jobs = nullptr;
};
