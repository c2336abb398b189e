#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QUuid>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class Scheduler;
class Thumbs;
class Workspace;
struct ShelfItem;

// Shelf thumbnails that never hold up the main thread: an image file is decoded on a pool of its
// own while a placeholder shows, and ready() announces the result, which goes into Thumbs; icons
// and symbols come from Thumbs at once. The newest request is decoded first, so the cells in view
// come before those scrolled past, and a request whose item no viewer shows any more is dropped
// before it starts. Nothing starts before the first picture is asked for, so that a Lumbrel
// without shelves holds neither libvips nor the pool's threads. A file that would not decode may
// still be being written (a browser saves a dropped picture after the drop): its icon shows while
// the file is looked at again a few times over the next half minute, off the main thread, and a
// file whose size or modification time has changed since is decoded again. Lives on the main thread.
class ThumbLoader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThumbLoader)

public:
    /// Looks at the files that would not decode again after kRetryDelays.
    static constexpr std::array<double, 5> kRetryDelays{1, 2, 4, 8, 16};

    ThumbLoader(Thumbs& thumbs, const Workspace& workspace, Scheduler& scheduler, QObject* parent = nullptr);
    /// Drops the decodes not started yet and waits for the running ones.
    ~ThumbLoader() override;

    /// What to show for `item` now: its thumbnail when known; for an image file not decoded yet a
    /// placeholder, with the decode started unless it already runs; otherwise the icon or symbol.
    QImage image(const ShelfItem& item);
    /// The items `viewer` shows now, a margin included (see Thumbs::show()); the decodes not
    /// started yet of items no viewer shows any more are dropped. Once `viewer` is destroyed it
    /// shows nothing, and the thumbnails only it showed go.
    void show(const QObject* viewer, const QList<ShelfItem>& items);
    /// Whether the thumbnail of item `id` is still being decoded.
    bool isPending(const QUuid& id) const { return m_pending.contains(id); }
    /// How many decodes have been started in all.
    int started() const { return m_started; }
    /// Drops every decode not started yet; those under way finish. Called as the program quits, so
    /// that a long queue of pictures never holds up its end.
    void dropQueued();
    /// Blocks until the decodes started so far have run; their ready() still comes through the
    /// event loop. For tests and benchmarks.
    void waitForDecodes();

Q_SIGNALS:
    /// The thumbnail of item `id` is ready: image() returns it from now on.
    void ready(const QUuid& id);

private:
    using Dropped = std::shared_ptr<std::atomic_bool>;
    /// A file's size and modification time, to tell whether it changed.
    struct Stamp
    {
        qint64 size = -1;
        qint64 modified = -1;
        bool operator==(const Stamp&) const = default;
        static Stamp of(const QString& path);
    };

    void decode(const ShelfItem& item);
    void startDecoding();
    /// Starts `task` on the pool once the event loop is back, before the tasks held after it.
    void hold(std::function<void()> task, int priority);
    void startHeld();
    void decoded(const ShelfItem& item, const QImage& image, const Dropped& task, Stamp before, Stamp after);
    /// Looks at a file that would not decode again, `attempt` counting from 0.
    void retry(const ShelfItem& item, Stamp failed, size_t attempt);
    void viewerGone(QObject* viewer);
    /// Drops the decodes of items no viewer shows.
    void dropUnshown();

    Thumbs& m_thumbs;
    const Workspace& m_workspace;
    Scheduler& m_scheduler;
    // The decodes under way, each with the flag that tells it, before it starts, not to bother.
    QHash<QUuid, Dropped> m_pending;
    QImage m_placeholder;
    int m_started = 0;
    /// The tasks waiting for the event loop, with their priorities.
    QList<std::pair<std::function<void()>, int>> m_held;
    QThreadPool m_pool;
};
