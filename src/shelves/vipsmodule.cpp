#include "shelves/vipsmodule.h"

#include <vips/vips8>

#include <mutex>

namespace {

void start()
{
    // Costs about a tenth of a second, so only when the first image needs it.
    static std::once_flag once;
    std::call_once(once, [] {
        if (VIPS_INIT("lumbrel") != 0)
            vips_error_clear();
        vips_cache_set_max(0);
        // Callers already spread images over a thread pool; a pool per image on top only competes.
        vips_concurrency_set(1);
    });
}

QImage toQImage(vips::VImage image)
{
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    if (image.bands() == 2 || image.bands() > 4)
        image = image.extract_band(0, vips::VImage::option()->set("n", image.bands() >= 4 ? 4 : 3));
    image = image.cast(VIPS_FORMAT_UCHAR);
    const bool alpha = image.bands() == 4;
    size_t length = 0;
    void* pixels = image.write_to_memory(&length);
    const int width = image.width();
    const int height = image.height();
    QImage wrapped(static_cast<const uchar*>(pixels), width, height, width * image.bands(),
                   alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QImage result = wrapped.copy();
    g_free(pixels);
    return result;
}

// Streams the file: low memory for large TIFF and 16-bit PNG, and the only HEIC decoder.
QImage downsample(const QString& path, int maxPixel)
{
    start();
    try {
        // Loaded in full and shrunk while streaming, rather than vips_thumbnail's file path, which
        // would take an embedded HEIC preview.
        vips::VImage source = vips::VImage::new_from_file(
            path.toUtf8().constData(), vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
        vips::VImage thumb =
            source.thumbnail_image(maxPixel, vips::VImage::option()->set("size", VIPS_SIZE_DOWN));
        return toQImage(thumb);
    } catch (const vips::VError&) {
        vips_error_clear();
        return {};
    }
}

int orientation(const QString& path)
{
    start();
    try {
        // Opening reads the header only.
        const vips::VImage header = vips::VImage::new_from_file(
            path.toUtf8().constData(), vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
        return header.get_typeof(VIPS_META_ORIENTATION) ? header.get_int(VIPS_META_ORIENTATION) : 1;
    } catch (const vips::VError&) {
        vips_error_clear();
        return 1;
    }
}

constexpr VipsModule kModule{VipsModule::kVersion, start, downsample, orientation};

} // namespace

extern "C" Q_DECL_EXPORT const VipsModule* lumbrel_vips_module()
{
    return &kModule;
}
