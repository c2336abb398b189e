#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the settings, welcome and information windows share: their frame, notes and how they come up.
namespace WindowStyle {

/// A top-level window titled `title` with a title bar and a close button only; closing (also with
/// Escape) hides it.
void makeWindow(QWidget& window, const QString& title);

/// Shows `window` centred on the screen the first time, then brings it to the front with the
/// keyboard focus, also when another program is active.
void present(QWidget& window);

/// A wrapped note in the caption font and the secondary colour.
QLabel* note(const QString& text, QWidget* parent);

} // namespace WindowStyle
