#pragma once

#include <QIcon>
#include <QString>

// System symbol names (as the program's texts call them) to icons: the freedesktop icon theme first,
// a bundled SVG where the theme has nothing.
namespace Symbols {

/// The icon for `symbol`; a null icon for a name the table does not know.
QIcon icon(const QString& symbol);

/// The one-colour line version of `symbol` (the theme's symbolic icon), for tinting; the
/// icon() of the symbol where there is none; a null icon for an unknown name.
QIcon outline(const QString& symbol);

/// The image of `symbol` at `pixels` square; a null image for an unknown name.
QImage image(const QString& symbol, int pixels);

} // namespace Symbols
