#include "imaging/vipsmodule.h"

#include <vips/vips8>

#include <QFile>

#include <algorithm>
#include <mutex>
#include <string_view>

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
    QImage wrapped(static_cast<const uchar*>(pixels), width, height, qsizetype(width) * image.bands(),
                   alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QImage result = wrapped.copy();
    g_free(pixels);
    return result;
}

// Streams the file: low memory for large TIFF and 16-bit PNG, and the only HEIC decoder.
QImage downsample(const QString& path, int maxPixel, qint64 maxPixels)
{
    start();
    try {
        // Loaded in full and shrunk while streaming, rather than vips_thumbnail's file path, which
        // would take an embedded HEIC preview.
        vips::VImage source = vips::VImage::new_from_file(
            path.toUtf8().constData(), vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
        // Opening read the header alone: a few bytes may claim billions of pixels, each to be read.
        if (qint64(source.width()) * source.height() > maxPixels)
            return {};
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

// Sources and targets, never file names: libvips would read a name ending in "[…]" as options.
vips::VSource sourceOf(const QString& path)
{
    return vips::VSource::new_from_file(path.toUtf8().constData());
}

std::string_view loaderOf(const vips::VSource& source)
{
    const char* loader = vips_foreign_find_load_source(source.get_source());
    if (!loader) {
        vips_error_clear();
        return {};
    }
    return loader;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

QString format(const QString& path)
{
    start();
    try {
        const vips::VSource source = sourceOf(path);
        const std::string_view loader = loaderOf(source);
        if (loader.empty())
            return {};
        if (startsWith(loader, "VipsForeignLoadJpeg"))
            return QStringLiteral("jpeg");
        if (startsWith(loader, "VipsForeignLoadHeif")) {
            const vips::VImage header = vips::VImage::new_from_source(source, "");
            const bool av1 = header.get_typeof("heif-compression") == G_TYPE_STRING &&
                             std::string_view(header.get_string("heif-compression")) == "av1";
            return av1 ? QStringLiteral("avif") : QStringLiteral("heic");
        }
        if (startsWith(loader, "VipsForeignLoadWebp"))
            return QStringLiteral("webp");
        if (startsWith(loader, "VipsForeignLoadNsgif"))
            return QStringLiteral("gif");
        if (startsWith(loader, "VipsForeignLoadTiff"))
            return QStringLiteral("tiff");
        return QStringLiteral("png");
    } catch (const vips::VError&) {
        vips_error_clear();
        return {};
    }
}

// What an encoder of 8-bit sRGB takes: ICC colours made sRGB, CMYK and the like converted.
vips::VImage toSrgb(vips::VImage image)
{
    if (image.get_typeof(VIPS_META_ICC_NAME)) {
        try {
            return image.icc_transform("srgb", vips::VImage::option()->set("embedded", true));
        } catch (const vips::VError&) {
            vips_error_clear();
        }
    }
    const VipsInterpretation kind = image.interpretation();
    if (kind == VIPS_INTERPRETATION_sRGB || kind == VIPS_INTERPRETATION_B_W ||
        kind == VIPS_INTERPRETATION_RGB16 || kind == VIPS_INTERPRETATION_GREY16)
        return image;
    return image.colourspace(VIPS_INTERPRETATION_sRGB);
}

// The image of `path` ready to encode, or an exception.
vips::VImage prepare(const QString& path, int maxDimension, qint64 maxPixels)
{
    const vips::VSource source = sourceOf(path);
    const std::string_view loader = loaderOf(source);
    if (loader.empty())
        throw vips::VError("not an image");
    // A truncated file fails rather than coming out half grey.
    const auto options = [] { return vips::VImage::option()->set("fail_on", VIPS_FAIL_ON_TRUNCATED); };
    const vips::VImage header = vips::VImage::new_from_source(source, "", options());
    // Refused before any pixel is decoded: a small file can unpack to gigabytes.
    if (qint64(header.width()) * header.height() > maxPixels)
        throw vips::VError("too many pixels");
    if (maxDimension > 0 && !startsWith(loader, "VipsForeignLoadHeif")) {
        // Decoded at the bounded size where the format can (JPEG, WebP), with the orientation applied.
        return vips::VImage::thumbnail_source(
            sourceOf(path), maxDimension,
            options()->set("height", maxDimension)->set("size", VIPS_SIZE_DOWN));
    }
    // HEIC from its full image, never from the small preview it may embed; no format here shrinks on load.
    const int orientation =
        header.get_typeof(VIPS_META_ORIENTATION) ? header.get_int(VIPS_META_ORIENTATION) : 1;
    const VipsAccess access = orientation <= 1 ? VIPS_ACCESS_SEQUENTIAL : VIPS_ACCESS_RANDOM;
    vips::VImage image = vips::VImage::new_from_source(sourceOf(path), "", options()->set("access", access));
    if (maxDimension > 0)
        return image.thumbnail_image(
            maxDimension, vips::VImage::option()->set("height", maxDimension)->set("size", VIPS_SIZE_DOWN));
    return toSrgb(image.autorot());
}

void encode(vips::VImage image, const vips::VTarget& target, const QString& format)
{
    const auto plain = [] { return vips::VImage::option()->set("strip", true); };
    if (format == QLatin1String("jpeg")) {
        // JPEG has no transparency: what shows through becomes white, not black.
        if (image.has_alpha())
            image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255.0}));
        image.jpegsave_target(target, plain()->set("Q", 85));
    } else if (format == QLatin1String("heic") || format == QLatin1String("avif")) {
        const VipsForeignHeifCompression compression = format == QLatin1String("heic")
                                                           ? VIPS_FOREIGN_HEIF_COMPRESSION_HEVC
                                                           : VIPS_FOREIGN_HEIF_COMPRESSION_AV1;
        image.heifsave_target(target, plain()->set("Q", 85)->set("compression", compression));
    } else if (format == QLatin1String("webp")) {
        image.webpsave_target(target, plain()->set("Q", 85));
    } else if (format == QLatin1String("gif")) {
        image.gifsave_target(target, plain());
    } else if (format == QLatin1String("tiff")) {
        image.tiffsave_target(target, plain());
    } else {
        image.pngsave_target(target, plain());
    }
}

bool save(const QString& source, const QString& target, const QString& format, int maxDimension,
          qint64 maxPixels)
{
    start();
    try {
        vips::VImage image = prepare(source, maxDimension, maxPixels);
        encode(image, vips::VTarget::new_to_file(target.toUtf8().constData()), format);
        return true;
    } catch (const vips::VError&) {
        vips_error_clear();
        QFile::remove(target);
        return false;
    }
}

qint64 pixelsHeld(const QString& path, int maxDimension)
{
    // What streaming keeps: the rows a shrink or an encoder works on.
    constexpr qint64 kStripRows = 64;
    start();
    try {
        const vips::VSource source = sourceOf(path);
        const std::string_view loader = loaderOf(source);
        if (loader.empty())
            return -1;
        const vips::VImage header = vips::VImage::new_from_source(source, "");
        const qint64 width = header.width();
        const qint64 height = header.height();
        const int orientation =
            header.get_typeof(VIPS_META_ORIENTATION) ? header.get_int(VIPS_META_ORIENTATION) : 1;
        // libheif, libwebp and the GIF decoder give whole frames.
        if (startsWith(loader, "VipsForeignLoadHeif") || startsWith(loader, "VipsForeignLoadWebp") ||
            startsWith(loader, "VipsForeignLoadNsgif"))
            return width * height;
        if (maxDimension <= 0)
            return orientation > 1 ? width * height : width * kStripRows;
        if (startsWith(loader, "VipsForeignLoadJpeg")) {
            // libjpeg scales by 1/2, 1/4 or 1/8 while decoding, to no less than the size asked for.
            qint64 shrink = 1;
            while (shrink < 8 && std::max(width, height) / (shrink * 2) >= maxDimension)
                shrink *= 2;
            return (width / shrink) * (height / shrink);
        }
        return width * kStripRows;
    } catch (const vips::VError&) {
        vips_error_clear();
        return -1;
    }
}

constexpr VipsModule kModule{VipsModule::kVersion, start, downsample, orientation, format, save, pixelsHeld};

} // namespace

extern "C" Q_DECL_EXPORT const VipsModule* lumbrel_vips_module()
{
    return &kModule;
}
