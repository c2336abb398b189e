/*
 * Turns stored settings into values within known bounds, and maps the shelf sides and sizes to
 * their stored names and labels. Numbers are read as doubles, checked for NaN and then pulled into
 * range; the getters do not write the corrected value back. The enum helpers work from two
 * constant tables through shared lookups, where an unknown value or name gives a default row.
 */
#include "core/base/prefs.h"

#include "core/platform/settingsstore.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Prefs {

namespace {

constexpr double kDefaultEmptyShelfDelay = 0.6;
constexpr double kDefaultShakeSensitivity = 0.5;

} // namespace

void registerDefaults(SettingsStore& store)
{
    // The side and size named here must be raw names from kSides and kSizes, and agree with
    // kDefaultSide and kDefaultSize, which serve when a stored name is unknown.
    store.registerDefaults({
        {Key::shakeEnabled, true},
        {Key::shakeSensitivity, kDefaultShakeSensitivity},
        {Key::clipboardEnabled, true},
        {Key::clipboardLimit, 30},
        {Key::destinationFolder, QString()},
        {Key::hotkeyEnabled, true},
        {Key::emptyShelfDelay, kDefaultEmptyShelfDelay},
        {Key::shelfSide, QStringLiteral("right")},
        {Key::shelfSize, QStringLiteral("medium")},
    });
}

int clipboardLimit(const SettingsStore& store)
{
    // Read as a double first: "1e12" or "99999999999" must not wrap into a small int or zero.
    const double stored = store.doubleValue(Key::clipboardLimit);
    // Converting NaN to int is undefined, so it gives the least, 5. Otherwise 1e12 becomes 200, 3
    // becomes 5 and 30.9 becomes 30.
    if (std::isnan(stored))
        return kClipboardLimitLeast;
    return int(std::clamp(stored, double(kClipboardLimitLeast), double(kClipboardLimitMost)));
}

double emptyShelfDelay(const SettingsStore& store)
{
    const double stored = store.doubleValue(Key::emptyShelfDelay);
    // NaN is neither below zero nor infinite, so it would slip past the next test and std::min
    // would return it as the delay.
    if (std::isnan(stored))
        return kDefaultEmptyShelfDelay;
    // A negative number or either infinity becomes -1; 0 stays 0, and 100000 is cut to 86400
    // below.
    if (stored < 0 || std::isinf(stored))
        return -1;
    return std::min(stored, kLongestEmptyShelfDelay);
}

double shakeSensitivity(const SettingsStore& store)
{
    const double stored = store.doubleValue(Key::shakeSensitivity);
    // std::clamp would hand NaN on unchanged, hence the separate test.
    return std::isnan(stored) ? kDefaultShakeSensitivity : std::clamp(stored, 0.0, 1.0);
}

ShelfSide shelfSide(const SettingsStore& store)
{
    return ShelfSides::fromRawValue(store.stringValue(Key::shelfSide));
}

ShelfSize shelfSize(const SettingsStore& store)
{
    return ShelfSizes::fromRawValue(store.stringValue(Key::shelfSize));
}

} // namespace Prefs

namespace {

// A row of an enum's table: the value, its raw value as the settings keep it, its label.
struct SideRow
{
    ShelfSide value;
    const char* raw;
    const char* label;
};

// The labels are only marked for translation here; label() translates them at each call and must
// use the same context, "Prefs", to find them.
constexpr SideRow kSides[] = {
    {ShelfSide::Right, "right", QT_TRANSLATE_NOOP("Prefs", "Right of the pointer")},
    {ShelfSide::Left, "left", QT_TRANSLATE_NOOP("Prefs", "Left of the pointer")},
    {ShelfSide::Top, "top", QT_TRANSLATE_NOOP("Prefs", "Above the pointer")},
    {ShelfSide::Bottom, "bottom", QT_TRANSLATE_NOOP("Prefs", "Below the pointer")},
};
// Picked by position: reordering the rows would change the fallback.
const SideRow& kDefaultSide = kSides[0];

struct SizeRow
{
    ShelfSize value;
    const char* raw;
    const char* label;
    double width;
    double height;
};

constexpr SizeRow kSizes[] = {
    {ShelfSize::Small, "small", QT_TRANSLATE_NOOP("Prefs", "Small"), 236, 196},
    {ShelfSize::Medium, "medium", QT_TRANSLATE_NOOP("Prefs", "Medium"), 272, 244},
    {ShelfSize::Large, "large", QT_TRANSLATE_NOOP("Prefs", "Large"), 360, 250},
};
// Also picked by position, here the second row, Medium.
const SizeRow& kDefaultSize = kSizes[1];

// The lookups every such table answers; `fallback` stands for whatever the table lacks.
template <typename Row, std::size_t N> QList<decltype(Row::value)> valuesOf(const Row (&rows)[N])
{
    QList<decltype(Row::value)> result;
    for (const Row& r : rows)
        result.append(r.value);
    return result;
}

// Returns a reference to a row or to `fallback` itself, so both must outlive its use, as the
// constant tables do.
template <typename Row, std::size_t N>
const Row& rowOf(const Row (&rows)[N], decltype(Row::value) value, const Row& fallback)
{
    for (const Row& r : rows) {
        if (r.value == value)
            return r;
    }
    return fallback;
}

// The match is exact and case-sensitive: "left" finds its row, while "Left" gives the fallback.
template <typename Row, std::size_t N>
const Row& rowOfRaw(const Row (&rows)[N], const QString& raw, const Row& fallback)
{
    for (const Row& r : rows) {
        if (raw == QLatin1String(r.raw))
            return r;
    }
    return fallback;
}

} // namespace

namespace ShelfSides {

QList<ShelfSide> all()
{
    return valuesOf(kSides);
}

QString rawValue(ShelfSide side)
{
    return QString::fromLatin1(rowOf(kSides, side, kDefaultSide).raw);
}

ShelfSide fromRawValue(const QString& raw)
{
    return rowOfRaw(kSides, raw, kDefaultSide).value;
}

QString label(ShelfSide side)
{
    return QCoreApplication::translate("Prefs", rowOf(kSides, side, kDefaultSide).label);
}

} // namespace ShelfSides

namespace ShelfSizes {

QList<ShelfSize> all()
{
    return valuesOf(kSizes);
}

QString rawValue(ShelfSize size)
{
    return QString::fromLatin1(rowOf(kSizes, size, kDefaultSize).raw);
}

ShelfSize fromRawValue(const QString& raw)
{
    return rowOfRaw(kSizes, raw, kDefaultSize).value;
}

QString label(ShelfSize size)
{
    return QCoreApplication::translate("Prefs", rowOf(kSizes, size, kDefaultSize).label);
}

QSizeF panelSize(ShelfSize size)
{
    const SizeRow& row = rowOf(kSizes, size, kDefaultSize);
    return {row.width, row.height};
}

} // namespace ShelfSizes
