#pragma once

#include "core/base/services.h"

#include <QHash>
#include <QUuid>
#include <QWidget>

#include <functional>

class ClipboardHistory;
class ClipRow;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ShelfManager;
class Thumbs;
class UpdateRequiredView;
class Updater;

// The content of the tray menu: commands for shelves, the clipboard history with one row per
// entry, and Quit. Shows what the history and the shelf manager hold, as they change.
class MenuBarView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBarView)

public:
    MenuBarView(const Services& services, ClipboardHistory& history, ShelfManager& shelves, Thumbs& thumbs,
                QWidget* parent = nullptr);

    /// The height of the history list for `count` entries: 36 points each, at most 280.
    static int historyHeight(qsizetype count);

    /// Names the keys that show and hide the shelves beside that command; none are named until
    /// Lumbrel holds them.
    void showHotKey(const QString& keys);

    /// Shows the updater's verdict: the update row, or only the update-required view while an
    /// update is required. Each time the menu is shown it asks the updater for an automatic check.
    /// The updater must outlive the view.
    void setUpdater(Updater& updater);

Q_SIGNALS:
    /// A command was chosen that takes the user elsewhere: the menu should close.
    void closeRequested();
    void quitRequested();
    /// "Preferences…", "How it works" and "About, Terms & Privacy", after the menu closed.
    void preferencesRequested();
    void welcomeRequested();
    void infoRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showUpdate();
    QPushButton* addEntry(const QString& symbol, const QString& text, const QString& name);
    void showReopen();
    void showEntries();
    /// Closes the menu, then runs `command`.
    void leaveFor(const std::function<void()>& command);
    /// The same for a command that shows a shelf, which then takes the keyboard.
    void leaveForShelf(const std::function<void()>& command);

    Services m_services;
    ClipboardHistory& m_history;
    ShelfManager& m_shelves;
    Thumbs& m_thumbs;
    QWidget* m_main;
    QVBoxLayout* m_layout;
    Updater* m_updater = nullptr;
    QPushButton* m_updateRow = nullptr;
    UpdateRequiredView* m_required = nullptr;
    QPushButton* m_reopen = nullptr;
    QPushButton* m_toggle = nullptr;
    QPushButton* m_clear = nullptr;
    QLabel* m_nothing = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QHash<QUuid, ClipRow*> m_rows;
};
