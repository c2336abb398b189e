#include "core/imaging/vips.h"

#include "imaging/vipsmodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcVips, "lumbrel.shelves", QtInfoMsg)

// The module sits at LUMBREL_VIPS_MODULE relative to the program's folder, in the build tree as
// once installed; the program's own path, not the working folder, so any start finds it.
QString modulePath()
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QDir(QFileInfo(program).absolutePath()).absoluteFilePath(QStringLiteral(LUMBREL_VIPS_MODULE));
}

const VipsModule* module()
{
    static const VipsModule* const loaded = []() -> const VipsModule* {
        // Never unloaded: libvips keeps its types and threads for the rest of the process.
        static QLibrary library(modulePath());
        using Entry = const VipsModule* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve("lumbrel_vips_module"));
        if (!entry) {
            qCWarning(lcVips) << "cannot load libvips:" << library.errorString();
            return nullptr;
        }
        const VipsModule* table = entry();
        if (table->version != VipsModule::kVersion) {
            qCWarning(lcVips) << "the libvips module" << library.fileName() << "is of another build";
            return nullptr;
        }
        return table;
    }();
    return loaded;
}

} // namespace

namespace Vips {

void start()
{
    if (const VipsModule* vips = module())
        vips->start();
}

QImage downsample(const QString& path, int maxPixel, qint64 maxPixels)
{
    const VipsModule* vips = module();
    return vips ? vips->downsample(path, maxPixel, maxPixels) : QImage();
}

int orientation(const QString& path)
{
    const VipsModule* vips = module();
    return vips ? vips->orientation(path) : 1;
}

QString format(const QString& path)
{
    const VipsModule* vips = module();
    return vips ? vips->format(path) : QString();
}

bool save(const QString& source, const QString& target, const QString& format, int maxDimension,
          qint64 maxPixels)
{
    const VipsModule* vips = module();
    return vips && vips->save(source, target, format, maxDimension, maxPixels);
}

qint64 pixelsHeld(const QString& source, int maxDimension)
{
    const VipsModule* vips = module();
    return vips ? vips->pixelsHeld(source, maxDimension) : -1;
}

} // namespace Vips
