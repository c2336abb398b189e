#include "shelves/thumbloader.h"

#include "platform/symbols.h"
#include "platform/workspace.h"
#include "shelves/shelfitem.h"
#include "shelves/thumbs.h"

#include <QMetaObject>
#include <QMimeDatabase>
#include <QThread>

#include <algorithm>

namespace {

// The size Thumbs keeps shelf images at.
constexpr int kShelfPixels = 160;

} // namespace

ThumbLoader::ThumbLoader(Thumbs& thumbs, const Workspace& workspace, QObject* parent)
    : QObject(parent), m_thumbs(thumbs), m_workspace(workspace),
      m_placeholder(Symbols::image(QStringLiteral("photo"), kShelfPixels))
{
    // One core stays with the main thread, so that painting never waits for a decode.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // The MIME database and the decoders take a while to start; started here, off the main thread,
    // neither the first paint of a shelf nor the frames while its first pictures decode wait for them.
    m_pool.start([] {
        QMimeDatabase().mimeTypeForName(QStringLiteral("image/png"));
        Thumbs::prepare();
    });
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
    if (!m_pending.contains(item.id)) {
        m_pending.insert(item.id);
        ++m_started;
        const QString path = item.content.url.toLocalFile();
        // Later requests get a higher priority: what is in view now beats what was in view before.
        const int priority = m_started;
        m_pool.start(
            [this, item, path] {
                const QImage image = Thumbs::downsample(path, kShelfPixels);
                // Queued to the main thread; the destructor waits for this task before `this` goes.
                QMetaObject::invokeMethod(this, [this, item, image] { decoded(item, image); }, Qt::QueuedConnection);
            },
            priority);
    }
    return m_placeholder;
}

void ThumbLoader::waitForDecodes()
{
    m_pool.waitForDone();
}

void ThumbLoader::decoded(const ShelfItem& item, const QImage& image)
{
    m_pending.remove(item.id);
    // A file that would not decode shows its icon, as Thumbs::image() does.
    m_thumbs.put(item, image.isNull() ? m_workspace.icon(item.content.url.toLocalFile(), kShelfPixels) : image);
    Q_EMIT ready(item.id);
}
