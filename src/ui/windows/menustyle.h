#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QFrame;
class QPalette;
class QPushButton;
class QWidget;

// The look shared by the tray menu's views: its text styles, colours and one-colour symbols.
namespace MenuStyle {

/// Slightly smaller than body text, for list rows and notes.
QFont callout(const QFont& body);
/// The smallest text, for headers and small buttons.
QFont caption(const QFont& body);

/// Text and symbols of the first rank, and their dimmed second rank.
QColor primary(const QPalette& palette);
QColor secondary(const QPalette& palette);

/// The symbol `name` drawn in `color`, `points` square, sharp on a screen of `devicePixelRatio`.
QPixmap symbol(const QString& name, int points, const QColor& color, qreal devicePixelRatio);

/// A borderless button that shows the pointer's hover; `name` is its object name.
QPushButton* plainButton(const QString& text, const QString& name, QWidget* parent);
/// The same with a symbol before the text, filling the width, text at the left.
QPushButton* entryButton(const QString& symbol, const QString& text, const QString& name, QWidget* parent);

/// A thin horizontal line between groups of entries.
QFrame* divider(QWidget* parent);

} // namespace MenuStyle
