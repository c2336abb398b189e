#pragma once

#include <QImage>
#include <QString>

// libvips, loaded the first time an image needs it. Linked into the program, it and the hundred
// libraries it pulls in would take about 15 MB of every idle Lumbrel, most of which never shows a
// picture libvips must decode. Safe on any thread. Without its module (a broken install) every call
// fails as for an unreadable file, and the first says so once in the log.
namespace Vips {

/// Loads and starts libvips ahead of the first image; later calls do nothing.
void start();
/// `path` decoded with its longer side at most `maxPixel`, orientation applied, from the full
/// image; null when it cannot be decoded or claims more than `maxPixels` pixels.
QImage downsample(const QString& path, int maxPixel, qint64 maxPixels);
/// The orientation tag in the file's header (1 to 8); 1 when there is none.
int orientation(const QString& path);
/// As VipsModule::format: the image's format, empty when it cannot be read.
QString format(const QString& path);
/// As VipsModule::save; false without the module.
bool save(const QString& source, const QString& target, const QString& format, int maxDimension,
          qint64 maxPixels);
/// As VipsModule::pixelsHeld; -1 without the module.
qint64 pixelsHeld(const QString& source, int maxDimension);

} // namespace Vips
