#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

class SettingsStore;

// Where a new shelf opens relative to the point it is opened at.
enum class ShelfSide
{
    Right,
    Left,
    Top,
    Bottom
};

// The size of every shelf panel.
enum class ShelfSize
{
    Small,
    Medium,
    Large
};

namespace Prefs {

// The keys of the per-user settings.
namespace Key {
inline const QString shakeEnabled = QStringLiteral("shakeEnabled");
inline const QString shakeSensitivity = QStringLiteral("shakeSensitivity");
inline const QString clipboardEnabled = QStringLiteral("clipboardEnabled");
inline const QString clipboardLimit = QStringLiteral("clipboardLimit");
inline const QString destinationFolder = QStringLiteral("destinationFolder");
inline const QString hotkeyEnabled = QStringLiteral("hotkeyEnabled");
inline const QString emptyShelfDelay = QStringLiteral("emptyShelfDelay");
inline const QString shelfSide = QStringLiteral("shelfSide");
inline const QString shelfSize = QStringLiteral("shelfSize");
inline const QString welcomeShown = QStringLiteral("welcomeShown");
} // namespace Key

/// Registers the nine defaults in `store`'s registration domain; the user's values are untouched.
void registerDefaults(SettingsStore& store);

/// The clipboard history's length the settings allow; a hand-edited value outside is pulled in.
constexpr int kClipboardLimitLeast = 5;
constexpr int kClipboardLimitMost = 200;
/// The longest an empty shelf waits before it closes, in seconds; longer counts as this.
constexpr double kLongestEmptyShelfDelay = 24 * 3600;

/// The stored clipboard history length, within kClipboardLimitLeast…kClipboardLimitMost.
int clipboardLimit(const SettingsStore& store);
/// The stored delay before an empty shelf closes, in seconds, or a negative number for never:
/// infinity counts as never, NaN as the default, anything else is capped at kLongestEmptyShelfDelay.
double emptyShelfDelay(const SettingsStore& store);
/// The stored shake sensitivity within 0…1, the default for anything that is not a number.
double shakeSensitivity(const SettingsStore& store);

/// The stored side, `Right` when missing or unrecognised.
ShelfSide shelfSide(const SettingsStore& store);
/// The stored size, `Medium` when missing or unrecognised.
ShelfSize shelfSize(const SettingsStore& store);

} // namespace Prefs

namespace ShelfSides {
QList<ShelfSide> all();
QString rawValue(ShelfSide side);
/// `Right` for anything that is not a raw value.
ShelfSide fromRawValue(const QString& raw);
QString label(ShelfSide side);
} // namespace ShelfSides

namespace ShelfSizes {
QList<ShelfSize> all();
QString rawValue(ShelfSize size);
/// `Medium` for anything that is not a raw value.
ShelfSize fromRawValue(const QString& raw);
QString label(ShelfSize size);
/// The panel's content size in points.
QSizeF panelSize(ShelfSize size);
} // namespace ShelfSizes
