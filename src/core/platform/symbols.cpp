#include "core/platform/symbols.h"

#include <QFile>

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
    /// The freedesktop icon naming specification's name for a generic picture (file types, folders),
    /// which the user's theme draws; none for Lumbrel's own symbols, which always show the bundled
    /// picture (the file with the symbol's name), whatever the theme offers under a similar name.
    const char* themeName;
};

constexpr Entry kTable[] = {
    {"doc.text", "text-x-generic"},
    // Any file: a blank page, not the lines of a text.
    {"doc", "application-x-generic"},
    // A link is shown as the web page it leads to.
    {"link", "text-html"},
    {"photo", "image-x-generic"},
    {"folder", "folder"},
    {"folder.fill", "folder-open"},
    // The tray icon, the menu and the history rows.
    {"tray.and.arrow.down.fill", nullptr},
    {"tray.and.arrow.down", nullptr},
    {"power", nullptr},
    {"plus.square.on.square", nullptr},
    {"doc.on.clipboard", nullptr},
    {"arrow.uturn.backward", nullptr},
    {"eye", nullptr},
    {"arrow.down.circle.fill", nullptr},
    {"arrow.triangle.2.circlepath", nullptr},
    // The shelf's header and toolbar.
    {"xmark.circle.fill", nullptr},
    {"doc.on.doc", nullptr},
    {"square.and.arrow.up", nullptr},
    {"dot.radiowaves.left.and.right", nullptr},
    {"archivebox", nullptr},
    {"ellipsis.circle", nullptr},
    {"rectangle.stack", nullptr},
    {"minus.circle", nullptr},
    {"trash", nullptr},
    // The settings, welcome and information windows.
    {"gearshape", nullptr},
    {"bolt", nullptr},
    {"info.circle", nullptr},
    {"hand.draw", nullptr},
    {"arrow.up.forward.app", nullptr},
    {"keyboard", nullptr},
    {"checkmark.shield", nullptr},
    {"hand.raised", nullptr},
    {"c.circle", nullptr},
    {"building.columns", nullptr},
    // The folder drawer's header and its unavailable state.
    {"chevron.left", nullptr},
    {"arrow.up.forward.square", nullptr},
    {"folder.badge.questionmark", nullptr},
};

const Entry* find(const QString& symbol)
{
    for (const Entry& entry : kTable)
        if (symbol == QLatin1String(entry.symbol))
            return &entry;
    return nullptr;
}

QIcon bundled(const QString& symbol)
{
    initBundledSymbols();
    const QString path = QStringLiteral(":/symbols/%1.svg").arg(symbol);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

namespace Symbols {

QIcon icon(const QString& symbol)
{
    const Entry* entry = find(symbol);
    if (!entry)
        return {};
    if (!entry->themeName)
        return bundled(symbol);
    return QIcon::fromTheme(QString::fromLatin1(entry->themeName), bundled(symbol));
}

QIcon outline(const QString& symbol)
{
    const Entry* entry = find(symbol);
    if (!entry)
        return {};
    if (!entry->themeName)
        return bundled(symbol);
    const QString name = QString::fromLatin1(entry->themeName) + QLatin1String("-symbolic");
    // Bundled files are line art already; the theme's own fallback would be its colour icon.
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QIcon fallback = bundled(symbol);
    return fallback.isNull() ? icon(symbol) : fallback;
}

QImage image(const QString& symbol, int pixels)
{
    const QIcon found = icon(symbol);
    if (found.isNull())
        return {};
    return found.pixmap(pixels, pixels).toImage();
}

} // namespace Symbols
