#pragma once

#include "core/shelves/shelfitem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppPaths;
class JobControl;

// Conversions and reductions of image files into new files, on libvips. Safe on any thread.
namespace ImageProcessing {

/// The output formats one can ask for; none keeps the source's own.
enum class Type
{
    Png,
    Jpeg,
    Heic
};

/// Images above this many pixels are refused unread: a small file can unpack to gigabytes (a
/// 30,000 × 30,000 PNG of one colour takes a few hundred kilobytes and would need 2.7 GB). The bound
/// is well above any camera's photo (a 100-megapixel back) and common panoramas.
constexpr qint64 kMaxPixels = 200'000'000;

/// The pixels processImages() lets its images hold in memory at once, as Vips::pixelsHeld counts
/// them: as many images run side by side as fit, one per core at most, and one larger than this
/// alone. Six 100-megapixel HEIC photos, which a decoder holds whole at some 16 bytes a pixel, go
/// one after another, not 9 GB at once; reductions of 24-megapixel JPEGs, shrunk while decoding,
/// take every core.
constexpr qint64 kPixelsInFlight = 120'000'000;

/// The paths of the image files among `items`, in order, judged by their names alone.
QStringList imageFiles(const QList<ShelfItem>& items);

/// The new file's name: `source`'s name without its extension, "-<maxDimension>px" when given, then
/// "." and `extension`.
QString outputName(const QString& source, std::optional<int> maxDimension, const QString& extension);

/// Writes the image at `source` as `type` (none: its own format, PNG when that is unknown) into a new
/// folder from `paths.tempDir()`, its longer side at most `maxDimension` (none: full size), upright,
/// never enlarged, lossy formats at quality 85, only the pixels; the new file's path, or none when
/// the file cannot be read, is too large, or cannot be encoded. Blocking.
std::optional<QString> processImage(const QString& source, std::optional<Type> type,
                                    std::optional<int> maxDimension, const AppPaths& paths);

/// processImage() of every source, several at once over the cores within kPixelsInFlight; the
/// results in the sources' order, failures left out. Blocking. `control`, when given, is told the images to
/// make and made; after a cancel through it no further image is started and those finished are returned.
QStringList processImages(const QStringList& sources, std::optional<Type> type,
                          std::optional<int> maxDimension, const AppPaths& paths,
                          JobControl* control = nullptr);

/// "Processing n image(s)…"
QString processingMessage(qsizetype n);
/// "Created m image(s)" for m ≥ 1, "Image processing failed" for none.
QString resultMessage(qsizetype m);

} // namespace ImageProcessing
