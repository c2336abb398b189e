#pragma once

#include <QIcon>
#include <QString>

// System symbol names (as the program's texts call them) to icons. Lumbrel's own symbols (the tray
// icon, the buttons) are always its bundled pictures; generic ones (file types, folders) come from
// the user's icon theme, with the bundled picture where the theme has none.
namespace Symbols {

/// The icon for `symbol`; a null icon for a name the table does not know.
QIcon icon(const QString& symbol);

/// The one-colour line version of `symbol` (the theme's symbolic icon), for tinting; the
/// icon() of the symbol where there is none; a null icon for an unknown name.
QIcon outline(const QString& symbol);

/// The image of `symbol` at `pixels` square; a null image for an unknown name.
QImage image(const QString& symbol, int pixels);

} // namespace Symbols
