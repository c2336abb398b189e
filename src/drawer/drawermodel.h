#pragma once

#include "platform/folderwatch.h"
#include "platform/scheduler.h"
#include "shelves/shelfitem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppPaths;
class Dialogs;
class Jobs;
class SettingsStore;

// What a folder drawer shows: the folder, its listing as file items, whether it can be listed, the
// hover of a drag and a transient status line; and the transfers dropped into it. The listing follows
// the folder's changes as the watch reports them, and once a second where it cannot. Main thread only.
class DrawerModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerModel)

public:
    struct Services
    {
        Scheduler& scheduler;
        SettingsStore& settings;
        const AppPaths& paths;
        /// Where transfers run; a list of the model's own when unset.
        Jobs* jobs = nullptr;
    };

    static constexpr double kRefreshInterval = 1.0;
    static constexpr qsizetype kListingLimit = 400;
    static constexpr double kStatusLifetime = 3.0;
    static constexpr int kRecentLimit = 6;

    /// A model listing `folder`, which is also its root. Without a watch the folder is listed every
    /// second; with one, only after a change it reports, or every second while it cannot watch.
    DrawerModel(const QUrl& folder, Services services, std::unique_ptr<FolderWatch> watch = {},
                QObject* parent = nullptr);
    ~DrawerModel() override;

    QUrl folder() const { return m_folder; }
    QUrl root() const { return m_root; }
    const QList<ShelfItem>& entries() const { return m_entries; }
    bool available() const { return m_available; }
    bool targeted() const { return m_targeted; }
    void setTargeted(bool targeted);
    bool moveMode() const { return m_moveMode; }
    void setMoveMode(bool moveMode);
    const std::optional<QString>& status() const { return m_status; }
    bool above() const { return m_above; }
    void setAbove(bool above);

    /// Called after a transfer that moved files into the folder, with the sources that were moved.
    void setDidMove(std::function<void(const QList<QUrl>&)> didMove) { m_didMove = std::move(didMove); }

    /// Lists the folder again; entries change only when the listing does.
    void reload();
    /// Makes `folder` the new root and remembers it among the recent folders.
    void open(const QUrl& folder);
    /// Shows a subfolder; the root stays.
    void enter(const QUrl& subfolder);
    /// Goes to the parent folder unless the root is shown.
    void up();
    /// Shows `message` on the status line for 3 seconds.
    void flash(const QString& message);
    /// Copies, or moves, `urls` into the shown folder as a job of this drawer, then reports on the
    /// status line.
    void take(const QList<QUrl>& urls, bool move);
    /// Where this drawer's transfers run.
    Jobs& jobs();
    /// Stops the refresh; for a drawer that is closing.
    void stopRefresh();

    /// The recent drawer folders, newest first; folders that no longer exist are kept.
    static QList<QUrl> recents(const SettingsStore& settings);
    /// Puts `folder` first among the recent folders, at most 6 of them.
    static void remember(SettingsStore& settings, const QUrl& folder);
    /// A folder chosen by the user; none when cancelled. Not remembered.
    static std::optional<QUrl> choose(Dialogs& dialogs);
    static bool isFolder(const QUrl& url);

Q_SIGNALS:
    void folderChanged();
    void entriesChanged();
    void availableChanged();
    void hoverChanged();
    void statusChanged();
    void aboveChanged();

private:
    void show(const QUrl& folder);
    void setAvailable(bool available);
    void setEntries(QList<ShelfItem> entries);
    void tick();
    void folderTouched();

    Services m_services;
    std::unique_ptr<Jobs> m_ownJobs;
    std::unique_ptr<FolderWatch> m_watch;
    QUrl m_folder;
    QUrl m_root;
    QList<ShelfItem> m_entries;
    bool m_available = true;
    bool m_targeted = false;
    bool m_moveMode = false;
    std::optional<QString> m_status;
    bool m_above = false;
    std::function<void(const QList<QUrl>&)> m_didMove = [](const QList<QUrl>&) {};
    Scheduler::TaskId m_timer = 0;
    Scheduler::TaskId m_pendingReload = 0;
    /// The watch reported a change that no listing has seen yet.
    bool m_stale = false;
    double m_listedAt = -1;
};
