#include "platform/symbols.h"

#include <QFile>
#include <QHash>

// The bundled files live in a static library, whose resource initialiser the linker would drop.
static void initBundledSymbols()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(lumbrel);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

struct Entry
{
    const char* symbol;
    const char* themeName;
};

// The theme names are from the freedesktop icon naming specification; the bundled file has the
// symbol's own name.
constexpr Entry kTable[] = {
    {"tray.and.arrow.down.fill", "document-save"},
    {"doc.text", "text-x-generic"},
    {"doc", "text-x-generic"},
    // A link is shown as the web page it leads to.
    {"link", "text-html"},
    {"folder", "folder"},
    {"power", "application-exit"},
    {"plus.square.on.square", "tab-new"},
    {"doc.on.clipboard", "edit-paste"},
    {"arrow.uturn.backward", "edit-undo"},
    {"eye", "view-reveal-symbolic"},
    {"photo", "image-x-generic"},
    {"tray.and.arrow.down", "document-save"},
    // The shelf's header and toolbar.
    {"xmark.circle.fill", "window-close"},
    {"folder.fill", "folder-open"},
    {"doc.on.doc", "edit-copy"},
    {"square.and.arrow.up", "document-send"},
    {"dot.radiowaves.left.and.right", "network-wireless"},
    {"archivebox", "package-x-generic"},
    {"ellipsis.circle", "view-more-horizontal"},
    {"rectangle.stack", "view-paged"},
    {"minus.circle", "list-remove"},
    {"trash", "user-trash"},
};

} // namespace

namespace Symbols {

QIcon icon(const QString& symbol)
{
    initBundledSymbols();
    for (const Entry& entry : kTable) {
        if (symbol != QLatin1String(entry.symbol))
            continue;
        const QString bundled = QStringLiteral(":/symbols/%1.svg").arg(symbol);
        const QIcon fallback = QFile::exists(bundled) ? QIcon(bundled) : QIcon();
        return QIcon::fromTheme(QString::fromLatin1(entry.themeName), fallback);
    }
    return {};
}

QIcon outline(const QString& symbol)
{
    initBundledSymbols();
    for (const Entry& entry : kTable) {
        if (symbol != QLatin1String(entry.symbol))
            continue;
        QString name = QString::fromLatin1(entry.themeName);
        if (!name.endsWith(QLatin1String("-symbolic")))
            name += QLatin1String("-symbolic");
        // Bundled files are line art already; the theme's own fallback would be its colour icon.
        const QString bundled = QStringLiteral(":/symbols/%1.svg").arg(symbol);
        if (!QIcon::hasThemeIcon(name) && QFile::exists(bundled))
            return QIcon(bundled);
        return QIcon::fromTheme(name, icon(symbol));
    }
    return {};
}

QImage image(const QString& symbol, int pixels)
{
    const QIcon found = icon(symbol);
    if (found.isNull())
        return {};
    return found.pixmap(pixels, pixels).toImage();
}

} // namespace Symbols
