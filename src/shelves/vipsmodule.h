#pragma once

#include <QImage>
#include <QString>

// What the libvips module (vipsmodule.cpp, built as its own shared object) hands to the program.
// Raise the version whenever the table changes, so that a stale module is refused, not called.
struct VipsModule
{
    static constexpr int kVersion = 1;

    int version;
    /// Starts libvips; later calls do nothing. Safe on any thread.
    void (*start)();
    /// `path` decoded with its longer side at most `maxPixel`, orientation applied, from the full
    /// image; null when libvips cannot decode it.
    QImage (*downsample)(const QString& path, int maxPixel);
    /// The orientation tag in the file's header (1 to 8), 1 when there is none or the file is unreadable.
    int (*orientation)(const QString& path);
};

extern "C" {
/// The module's only symbol.
const VipsModule* lumbrel_vips_module();
}
