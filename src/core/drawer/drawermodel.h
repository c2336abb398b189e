#pragma once

#include "core/drawer/folderlisting.h"
#include "core/platform/scheduler.h"
#include "core/shelves/shelfitem.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppPaths;
class Dialogs;
class FolderSource;
struct FolderReading;
class Jobs;
class SettingsStore;

// What a folder drawer shows: the folder, its listing as file items, whether it can be listed and
// whether it answers, the hover of a drag and a transient status line; and the transfers dropped into
// it. The folder is read by its source, off the main thread: the model asks and takes the answer when it
// comes, one question at a time. The listing follows the folder's changes as the watch reports them;
// once a second the model looks whether the same folder still lies at its path (a parent renamed or
// trashed is reported by nothing), lists it once a second where it cannot be watched, and every few
// seconds on a network or FUSE file system. Main thread only.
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
    /// How often a folder on a network or FUSE file system is listed.
    static constexpr double kRemoteInterval = 3.0;
    /// How long a reading may take before the folder counts as not answering.
    static constexpr double kAnswerTimeout = 3.0;
    static constexpr qsizetype kListingLimit = 400;
    static constexpr double kStatusLifetime = 3.0;
    static constexpr int kRecentLimit = 6;

    /// A model listing `folder`, which is also its root, through `source`.
    DrawerModel(const QUrl& folder, Services services, std::unique_ptr<FolderSource> source,
                QObject* parent = nullptr);
    ~DrawerModel() override;

    QUrl folder() const { return m_folder; }
    QUrl root() const { return m_root; }
    const QList<ShelfItem>& entries() const { return m_entries; }
    bool available() const { return m_available; }
    /// False while a reading of the folder has taken longer than kAnswerTimeout; true again when it
    /// answers.
    bool answering() const { return m_answering; }
    /// Whether a drop can go into the folder now: it was listed and it answers.
    bool acceptsDrops() const { return m_available && m_answering; }
    /// Where the folder's path leads when it is a symbolic link, as a canonical path; else empty.
    const QString& linkTarget() const { return m_linkTarget; }
    /// Whether the folder lies on a network or FUSE file system, as its last listing found.
    bool remote() const { return m_remote; }
    /// Whether `entry` was listed as a folder, which opening enters.
    bool isFolderEntry(const ShelfItem& entry) const;
    bool targeted() const { return m_targeted; }
    void setTargeted(bool targeted);
    bool moveMode() const { return m_moveMode; }
    void setMoveMode(bool moveMode);
    const std::optional<QString>& status() const { return m_status; }
    bool above() const { return m_above; }
    void setAbove(bool above);

    /// Called after a transfer that moved files into the folder, with the sources that were moved.
    void setDidMove(std::function<void(const QList<QUrl>&)> didMove) { m_didMove = std::move(didMove); }

    /// Lists the folder again; entries change, once it answers, only when the listing does.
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
    /// As isFolder(), but true as well when the file system does not answer within a quarter of a
    /// second: a drawer opened on it then says that it does not answer.
    static bool mayBeFolder(const QUrl& url);

Q_SIGNALS:
    void folderChanged();
    void entriesChanged();
    void availableChanged();
    void answeringChanged();
    void linkTargetChanged();
    void hoverChanged();
    void statusChanged();
    void aboveChanged();

private:
    void show(const QUrl& folder);
    void setAvailable(bool available);
    void setAnswering(bool answering);
    void setEntries(QList<ShelfItem> entries);
    void ask(bool list);
    void answered(const FolderReading& reading);
    void takeListing(const FolderReading& reading);
    void tick();
    void folderTouched();

    Services m_services;
    std::unique_ptr<Jobs> m_ownJobs;
    std::unique_ptr<FolderSource> m_source;
    QUrl m_folder;
    QUrl m_root;
    QList<ShelfItem> m_entries;
    bool m_available = true;
    bool m_answering = true;
    QString m_linkTarget;
    QSet<QString> m_folderPaths;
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
    /// The question out: its path, its number, whether it lists; and whether a listing is wanted
    /// once it is answered.
    bool m_asking = false;
    QString m_askedPath;
    quint64 m_askedNumber = 0;
    bool m_relist = false;
    /// What the last listing found: which folder, whether watched, whether remote.
    FolderListing::Identity m_identity;
    bool m_watched = false;
    bool m_remote = false;
};
