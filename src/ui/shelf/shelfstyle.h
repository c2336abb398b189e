#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPalette;

// The look of a shelf panel: its text styles, the ranks of its text colour, and its one-colour
// symbols, which follow the palette rather than the icon theme's own colours.
namespace ShelfStyle {

/// The header's title: 12 pixels, semibold.
QFont title(const QFont& base);
/// The empty state's headline.
QFont headline(const QFont& base);
QFont caption(const QFont& base);
/// The smallest text: cell titles, the status line, the hint of a temporary shelf.
QFont smallCaption(const QFont& base);
/// A tool button's text beside its symbol: 11 pixels, medium.
QFont buttonLabel(const QFont& base);

QColor secondary(const QPalette& palette);
QColor tertiary(const QPalette& palette);
QColor accent(const QPalette& palette);

/// The symbol `name`'s line form in `color`, `pixels` square, sharp at `devicePixelRatio`.
QPixmap symbol(const QString& name, int pixels, const QColor& color, qreal devicePixelRatio);
/// The same as a button icon, whose disabled look Qt derives from it.
QIcon symbolIcon(const QString& name, int pixels, const QColor& color, qreal devicePixelRatio);

} // namespace ShelfStyle
