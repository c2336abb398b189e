/*
 * Makes converted or shrunken copies of image files through Vips and words the messages about
 * them. processImages() handles a batch: worker threads, the calling one among them, draw source
 * indexes from one atomic counter, wait for room in a shared PixelBudget, and pass each image to
 * processImage(), which settles format and target path and has Vips write the file. A worker
 * writes only to the result slot of the index it drew, so the results need no lock and keep the
 * sources' order.
 */
#include "core/actions/imageprocessing.h"

#include "core/actions/jobcontrol.h"
#include "core/base/apppaths.h"
#include "core/imaging/vips.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QString formatName(ImageProcessing::Type type)
{
    switch (type) {
    case ImageProcessing::Type::Png:
        return QStringLiteral("png");
    case ImageProcessing::Type::Jpeg:
        return QStringLiteral("jpeg");
    case ImageProcessing::Type::Heic:
        return QStringLiteral("heic");
    }
    return QStringLiteral("png");
}

// The pixels the images under way hold, kept within a bound: one that would pass it waits until
// enough are done, and one larger than the bound runs alone.
class PixelBudget
{
public:
    explicit PixelBudget(qint64 bound) : m_bound(bound) {}

    void acquire(qint64 pixels)
    {
        std::unique_lock lock(m_mutex);
        // The first test admits an image larger than the bound once nothing is held; without it
        // that image would wait for ever. With a bound of 120 million and 100 million held, a
        // request for 24 million waits, as the sum would be 124 million.
        m_freed.wait(lock, [&] { return m_held == 0 || m_held + pixels <= m_bound; });
        m_held += pixels;
    }

    void release(qint64 pixels)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held -= pixels;
        }
        // Wakes every waiter, since they ask for different amounts: a single one picked by chance
        // might still not fit while another would.
        m_freed.notify_all();
    }

private:
    const qint64 m_bound;
    qint64 m_held = 0;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

} // namespace

namespace ImageProcessing {

QStringList imageFiles(const QList<ShelfItem>& items)
{
    QStringList files;
    for (const ShelfItem& item : items) {
        if (item.isImageFile())
            files.append(item.content.url.toLocalFile());
    }
    return files;
}

QString outputName(const QString& source, std::optional<int> maxDimension, const QString& extension)
{
    QString name = QFileInfo(source).fileName();
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    // "photo.tar.gz" loses just ".gz", and ".hidden" stays whole. With 800 and "png", "photo.jpg"
    // becomes "photo-800px.png".
    if (dot > 0)
        name.truncate(dot);
    if (maxDimension)
        name += u'-' + QString::number(*maxDimension) + QStringLiteral("px");
    return name + u'.' + extension;
}

std::optional<QString> processImage(const QString& source, std::optional<Type> type,
                                    std::optional<int> maxDimension, const AppPaths& paths)
{
    const QString own = Vips::format(source);
    // Ends the call before a folder is asked for, even when `type` is given and the source's own
    // format would not be needed.
    if (own.isEmpty())
        return std::nullopt;
    // The format's name is also its file-name extension: a resized .jpg comes out as .jpeg.
    const QString format = type ? formatName(*type) : own;
    // Sources of the same name from different folders get the same output name; a new folder per
    // call keeps them apart.
    const QString target = paths.tempDir() + u'/' + outputName(source, maxDimension, format);
    if (!Vips::save(source, target, format, maxDimension.value_or(0), kMaxPixels))
        return std::nullopt;
    return target;
}

QStringList processImages(const QStringList& sources, std::optional<Type> type,
                          std::optional<int> maxDimension, const AppPaths& paths, JobControl* control)
{
    if (control)
        control->setTotal(sources.size());
    std::vector<std::optional<QString>> results(size_t(sources.size()));
    std::atomic<qsizetype> next = 0;
    PixelBudget budget(kPixelsInFlight);
    const auto work = [&] {
        // `next++` hands out the old value, so no two workers get the same index.
        for (qsizetype i = next++; i < sources.size(); i = next++) {
            // An unreadable file costs nothing: processImage() gives up on it at once.
            const qint64 pixels = std::max<qint64>(0, Vips::pixelsHeld(sources[i], maxDimension.value_or(0)));
            budget.acquire(pixels);
            // Asked after the wait, so a cancel that came meanwhile is seen. The pixels are still
            // released before the worker returns; otherwise others waiting for room would never
            // wake to notice the cancel.
            const bool cancelled = control && control->isCancelled();
            if (!cancelled)
                results[size_t(i)] = processImage(sources[i], type, maxDimension, paths);
            if (control && !cancelled)
                control->advance(1);
            budget.release(pixels);
            if (cancelled)
                return;
        }
    };
    // hardware_concurrency() may answer 0 when it cannot tell; that counts as one core.
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: 8 cores and 3 sources start 2 helpers.
    for (qsizetype n = 1; n < std::min(cores, sources.size()); ++n)
        helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, and joining them makes their results
    // visible here, so it must come before the results are read.
    for (std::thread& helper : helpers)
        helper.join();
    QStringList written;
    for (const std::optional<QString>& result : results) {
        if (result)
            written.append(*result);
    }
    return written;
}

QString processingMessage(qsizetype n)
{
    return n == 1 ? QCoreApplication::translate("ImageProcessing", "Processing 1 image…")
                  : QCoreApplication::translate("ImageProcessing", "Processing %n images…", nullptr, int(n));
}

QString resultMessage(qsizetype m)
{
    if (m == 0)
        return QCoreApplication::translate("ImageProcessing", "Image processing failed");
    return m == 1 ? QCoreApplication::translate("ImageProcessing", "Created 1 image")
                  : QCoreApplication::translate("ImageProcessing", "Created %n images", nullptr, int(m));
}

} // namespace ImageProcessing
