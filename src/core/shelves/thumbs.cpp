/*
 * Turns files and shelf items into small images and keeps them in memory in two places. Images of
 * items some viewer shows stay in m_shown for as long as they are shown; the others go to m_spare,
 * which drops old entries once their cost passes kSpareBytes. show() and forget() count the
 * viewers of each key in m_showing, and that count decides where store() puts an image and when
 * release() lets it go. The maps have no lock, so everything but the static functions belongs on
 * one thread.
 */
#include "core/shelves/thumbs.h"

#include "core/imaging/vips.h"
#include "core/platform/symbols.h"
#include "core/platform/workspace.h"
#include "core/shelves/shelfitem.h"

#include <QImageReader>

#include <memory>

namespace {

constexpr int kShelfPixels = 160;

QSize fitWithin(QSize size, int maxPixel)
{
    if (size.width() <= maxPixel && size.height() <= maxPixel)
        return size;
    // A very flat picture would round down to nothing: 4000x10 at 160 scales to 160x0, which
    // becomes 160x1 here.
    return size.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// libjpeg scales by 1/2, 1/4 or 1/8 while decoding, which Qt uses for a scaled size.
QImage downsampleWithQt(const QString& path, int maxPixel)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header, so an oversized picture is refused before its pixels are
    // decoded. The product is taken in 64 bits because 50000 x 50000 already overflows an int.
    if (size.isValid() && qint64(size.width()) * size.height() > Thumbs::kMaxPixels)
        return {};
    if (size.isValid())
        reader.setScaledSize(fitWithin(size, maxPixel));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Reached at full size when the header gave no size to scale to.
    if (image.width() > maxPixel || image.height() > maxPixel)
        image = image.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Qt shrinks a JPEG while decoding it (libjpeg's 1/2, 1/4 or 1/8), and an 8-bit PNG row by row with
// a few rows in memory: as quick as libvips and far lighter, measured by bench/thumbs_bench. Other
// PNGs (16-bit, grey, palette) Qt decodes in full first, and a turned one it would not turn.
bool readsBestWithQt(const QString& path)
{
    QImageReader reader(path);
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return true;
    if (format != "png")
        return false;
    const QImage::Format pixels = reader.imageFormat();
    return (pixels == QImage::Format_RGB32 || pixels == QImage::Format_ARGB32) &&
           Vips::orientation(path) <= 1;
}

} // namespace

Thumbs::Thumbs(const Workspace& workspace) : m_workspace(workspace), m_spare(kSpareBytes) {}

// Uses no member state, which lets ThumbLoader run it on pool threads. A null image means that
// each decoder tried has failed.
QImage Thumbs::downsample(const QString& path, int maxPixel)
{
    if (maxPixel <= 0)
        return {};
    if (readsBestWithQt(path)) {
        const QImage image = downsampleWithQt(path, maxPixel);
        if (!image.isNull())
            return image;
    }
    const QImage image = Vips::downsample(path, maxPixel, kMaxPixels);
    if (!image.isNull())
        return image;
    return downsampleWithQt(path, maxPixel);
}

QImage Thumbs::image(const ShelfItem& item)
{
    const QString key = Thumbs::key(item.id);
    if (const QImage* hit = find(key))
        return *hit;

    QImage image;
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File: {
        const QString path = item.content.url.toLocalFile();
        if (item.isImageFile())
            image = downsample(path, kShelfPixels);
        // The icon is stored like a thumbnail, so a file that failed is not decoded again here
        // until its entry goes or put() replaces it.
        if (image.isNull())
            image = m_workspace.icon(path, kShelfPixels);
        break;
    }
    case ShelfItem::Content::Kind::Text:
        image = Symbols::image(QStringLiteral("doc.text"), kShelfPixels);
        break;
    case ShelfItem::Content::Kind::Link:
        image = Symbols::image(QStringLiteral("link"), kShelfPixels);
        break;
    }
    store(key, image);
    return image;
}

std::optional<QImage> Thumbs::cached(const QString& path, int maxPixel)
{
    // The size is part of the key, so one path at 160 and at 320 has two entries. Failures are not
    // stored, and the next call tries again.
    const QString key = QString::number(maxPixel) + u'|' + path;
    if (const QImage* hit = find(key))
        return *hit;
    const QImage image = downsample(path, maxPixel);
    if (image.isNull())
        return std::nullopt;
    store(key, image);
    return image;
}

const QImage* Thumbs::find(const QString& key) const
{
    // The pointer is good only until the maps next change, so callers copy the image at once.
    if (const auto shown = m_shown.constFind(key); shown != m_shown.cend())
        return &*shown;
    return m_spare.object(key);
}

void Thumbs::store(const QString& key, const QImage& image)
{
    if (m_showing.contains(key)) {
        // Keeps a key out of both places at once; otherwise its bytes would count twice.
        m_spare.remove(key);
        m_shown.insert(key, image);
        return;
    }
    // At least one byte each, so that even empty images cannot pile up without limit.
    m_spare.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
}

std::optional<QImage> Thumbs::peek(const ShelfItem& item) const
{
    if (const QImage* hit = find(key(item.id)))
        return *hit;
    return std::nullopt;
}

void Thumbs::put(const ShelfItem& item, const QImage& image)
{
    store(key(item.id), image);
}

void Thumbs::show(const void* viewer, const QList<QUuid>& ids)
{
    QSet<QString> keys;
    keys.reserve(ids.size());
    for (const QUuid& id : ids)
        keys.insert(key(id));
    const QSet<QString> before = m_viewers.value(viewer);
    if (keys == before)
        return;
    for (const QString& shown : std::as_const(keys)) {
        // Only keys new to this viewer are counted. The first viewer of a key also moves its image
        // out of m_spare, where it could be evicted while on screen.
        if (before.contains(shown) || m_showing[shown]++ > 0)
            continue;
        if (const std::unique_ptr<QImage> spare{m_spare.take(shown)})
            m_shown.insert(shown, *spare);
    }
    for (const QString& gone : before) {
        if (!keys.contains(gone))
            release(gone);
    }
    if (keys.isEmpty())
        m_viewers.remove(viewer);
    else
        m_viewers.insert(viewer, keys);
}

// `viewer` serves only as a map key and is never dereferenced, so it may already be half
// destroyed.
void Thumbs::forget(const void* viewer)
{
    for (const QString& gone : m_viewers.take(viewer))
        release(gone);
}

void Thumbs::release(const QString& key)
{
    const auto viewers = m_showing.find(key);
    // With two viewers on one item the count goes from 2 to 1 and the image stays; at 0 it is
    // dropped, not moved to m_spare, so showing it again means a new decode. The key must have
    // been counted by show() before.
    if (--*viewers > 0)
        return;
    m_showing.erase(viewers);
    m_shown.remove(key);
}

qsizetype Thumbs::bytes() const
{
    qsizetype total = m_spare.totalCost();
    for (const QImage& image : m_shown)
        total += image.sizeInBytes();
    return total;
}

void Thumbs::prepare()
{
    Vips::start();
}
