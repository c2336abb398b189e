#include "core/shelves/thumbloader.h"

#include "core/platform/scheduler.h"
#include "core/platform/symbols.h"
#include "core/platform/workspace.h"
#include "core/shelves/shelfitem.h"
#include "core/shelves/thumbs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// The size Thumbs keeps shelf images at.
constexpr int kShelfPixels = 160;

} // namespace

ThumbLoader::ThumbLoader(Thumbs& thumbs, const Workspace& workspace, Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_thumbs(thumbs), m_workspace(workspace), m_scheduler(scheduler)
{
    // One core stays with the main thread, so that painting never waits for a decode.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    if (const QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ThumbLoader::dropQueued);
}

ThumbLoader::~ThumbLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QImage ThumbLoader::image(const ShelfItem& item)
{
    if (const std::optional<QImage> known = m_thumbs.peek(item))
        return *known;
    if (!item.isImageFile())
        return m_thumbs.image(item);
    if (!m_pending.contains(item.id))
        decode(item);
    return m_placeholder;
}

ThumbLoader::Stamp ThumbLoader::Stamp::of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

void ThumbLoader::decode(const ShelfItem& item)
{
    if (m_started == 0)
        startDecoding();
    const Dropped dropped = std::make_shared<std::atomic_bool>(false);
    m_pending.insert(item.id, dropped);
    ++m_started;
    const QString path = item.content.url.toLocalFile();
    // Later requests get a higher priority: what is in view now beats what was in view before.
    const int priority = m_started;
    hold(
        [this, item, path, dropped] {
            if (*dropped)
                return;
            const Stamp before = Stamp::of(path);
            const QImage image = Thumbs::downsample(path, kShelfPixels);
            const Stamp after = image.isNull() ? Stamp::of(path) : before;
            // Queued to the main thread; the destructor waits for this task before `this` goes.
            QMetaObject::invokeMethod(
                this,
                [this, item, image, dropped, before, after] { decoded(item, image, dropped, before, after); },
                Qt::QueuedConnection);
        },
        priority);
}

void ThumbLoader::show(const QObject* viewer, const QList<ShelfItem>& items)
{
    connect(viewer, &QObject::destroyed, this, &ThumbLoader::viewerGone, Qt::UniqueConnection);
    QList<QUuid> ids;
    ids.reserve(items.size());
    for (const ShelfItem& item : items)
        ids.append(item.id);
    m_thumbs.show(viewer, ids);
    dropUnshown();
}

void ThumbLoader::viewerGone(QObject* viewer)
{
    m_thumbs.forget(viewer);
    dropUnshown();
}

void ThumbLoader::dropUnshown()
{
    for (auto pending = m_pending.begin(); pending != m_pending.end();) {
        if (m_thumbs.isShown(pending.key())) {
            ++pending;
        } else {
            pending.value()->store(true);
            pending = m_pending.erase(pending);
        }
    }
}

void ThumbLoader::dropQueued()
{
    m_held.clear();
    m_pool.clear();
    // A task the pool handed to a thread a moment ago sees its flag before it decodes.
    for (const Dropped& dropped : std::as_const(m_pending))
        dropped->store(true);
    m_pending.clear();
}

void ThumbLoader::startDecoding()
{
    m_placeholder = Symbols::image(QStringLiteral("photo"), kShelfPixels);
    // libvips takes a while to load and start: begun beside the first decode, a picture that needs
    // it waits less.
    hold([] { Thumbs::prepare(); }, 0);
}

void ThumbLoader::hold(std::function<void()> task, int priority)
{
    // Started once the event that asked (a paint, mostly) is done: a pool thread that starts, or
    // loads libvips, takes the loader's lock, which that paint's own worker threads would wait for.
    m_held.append({std::move(task), priority});
    if (m_held.size() == 1)
        QMetaObject::invokeMethod(this, &ThumbLoader::startHeld, Qt::QueuedConnection);
}

void ThumbLoader::startHeld()
{
    for (auto& [task, priority] : std::exchange(m_held, {}))
        m_pool.start(std::move(task), priority);
}

void ThumbLoader::waitForDecodes()
{
    startHeld();
    m_pool.waitForDone();
}

void ThumbLoader::decoded(const ShelfItem& item, const QImage& image, const Dropped& task, Stamp before,
                          Stamp after)
{
    // A decode dropped while it ran may meet a newer one for the same item, which stays pending.
    const bool current = m_pending.value(item.id) == task;
    if (current)
        m_pending.remove(item.id);
    if (image.isNull() && before != after && current && m_thumbs.isShown(item.id)) {
        // Written to while it was read: what failed was not the file as it is now.
        decode(item);
        return;
    }
    // A file that would not decode shows its icon, as Thumbs::image() does.
    m_thumbs.put(item,
                 image.isNull() ? m_workspace.icon(item.content.url.toLocalFile(), kShelfPixels) : image);
    if (image.isNull() && current)
        retry(item, after, 0);
    Q_EMIT ready(item.id);
}

void ThumbLoader::retry(const ShelfItem& item, Stamp failed, size_t attempt)
{
    if (attempt >= kRetryDelays.size())
        return;
    m_scheduler.after(kRetryDelays.at(attempt), this, [this, item, failed, attempt] {
        if (!m_thumbs.isShown(item.id) || m_pending.contains(item.id))
            return;
        // The look at the file happens on the pool: a folder that does not answer holds up no paint.
        m_pool.start([this, item, failed, attempt] {
            const Stamp now = Stamp::of(item.content.url.toLocalFile());
            QMetaObject::invokeMethod(
                this,
                [this, item, failed, attempt, now] {
                    if (!m_thumbs.isShown(item.id) || m_pending.contains(item.id))
                        return;
                    if (now == failed)
                        retry(item, failed, attempt + 1);
                    else
                        decode(item);
                },
                Qt::QueuedConnection);
        });
    });
}
