#pragma once

#include <QImage>
#include <QString>

// What the libvips module (vipsmodule.cpp, built as its own shared object) hands to the program.
// Raise the version whenever the table changes, so that a stale module is refused, not called.
struct VipsModule
{
    static constexpr int kVersion = 3;

    int version;
    /// Starts libvips; later calls do nothing. Safe on any thread.
    void (*start)();
    /// `path` decoded with its longer side at most `maxPixel`, orientation applied, from the full
    /// image; null when libvips cannot decode it or its header claims more than `maxPixels` pixels.
    QImage (*downsample)(const QString& path, int maxPixel, qint64 maxPixels);
    /// The orientation tag in the file's header (1 to 8), 1 when there is none or the file is unreadable.
    int (*orientation)(const QString& path);
    /// The format of the image at `path`: "jpeg", "png", "heic", "avif", "webp", "gif" or "tiff", and
    /// "png" for one libvips reads but does not write; empty when it cannot be read.
    QString (*format)(const QString& path);
    /// Writes the image at `source` to `target` in `format` (a name format() gives), orientation
    /// applied, its longer side at most `maxDimension` (0: its full size), never enlarged, lossy
    /// formats at quality 85, without any metadata of the source. False, with nothing left at
    /// `target`, when it cannot be read in full, has more than `maxPixels` pixels, or cannot be
    /// encoded (a HEIC encoder may be missing).
    bool (*save)(const QString& source, const QString& target, const QString& format, int maxDimension,
                 qint64 maxPixels);
    /// About how many pixels save() holds in memory at once for `source` at `maxDimension`, from its
    /// header: all of them where the decoder or a turn needs the whole image, those of the reduced
    /// size where the decoder shrinks, a strip where the image streams; -1 when it cannot be read.
    qint64 (*pixelsHeld)(const QString& source, int maxDimension);
};

extern "C" {
/// The module's only symbol.
const VipsModule* lumbrel_vips_module();
}
