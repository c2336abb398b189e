/*
 * Supplies the default settings and translates the shelf side and size between enum, stored
 * string, label and panel measurements. Each enum has one table: row() finds an entry by enum
 * value for rawValue, label and panelSize, and fromRawValue searches the same table by string. A
 * value not found falls back to Right or Medium, so a damaged setting still gives a usable shelf.
 */
#include "app/prefs.h"

#include "platform/settingsstore.h"

#include <QVariantMap>

namespace Prefs {

// The texts for side and size have to match a raw value in the tables below; a misspelt one would
// quietly read as the fallback.
void registerDefaults(SettingsStore& store)
{
    store.registerDefaults({
        {Key::shakeEnabled, true},
        {Key::shakeSensitivity, 0.5},
        {Key::clipboardEnabled, true},
        {Key::clipboardLimit, 30},
        {Key::destinationFolder, QString()},
        {Key::hotkeyEnabled, true},
        {Key::emptyShelfDelay, 0.6},
        {Key::shelfSide, QStringLiteral("right")},
        {Key::shelfSize, QStringLiteral("medium")},
    });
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

struct SideRow
{
    ShelfSide side;
    const char* raw;
    const char* label;
};

// The raw strings are what the settings hold, so renaming one makes saved choices fall back to
// Right. all() returns the sides in this order.
constexpr SideRow kSides[] = {
    {ShelfSide::Right, "right", "Right of the pointer"},
    {ShelfSide::Left, "left", "Left of the pointer"},
    {ShelfSide::Top, "top", "Above the pointer"},
    {ShelfSide::Bottom, "bottom", "Below the pointer"},
};

struct SizeRow
{
    ShelfSize size;
    const char* raw;
    const char* label;
    double width;
    double height;
};

// Width and height come last in each row. Medium has to stay at index 1, where row() looks for its
// fallback.
constexpr SizeRow kSizes[] = {
    {ShelfSize::Small, "small", "Small", 236, 196},
    {ShelfSize::Medium, "medium", "Medium", 272, 218},
    {ShelfSize::Large, "large", "Large", 360, 250},
};

const SideRow& row(ShelfSide side)
{
    for (const SideRow& r : kSides) {
        if (r.side == side)
            return r;
    }
    return kSides[0];
}

const SizeRow& row(ShelfSize size)
{
    for (const SizeRow& r : kSizes) {
        if (r.size == size)
            return r;
    }
    // The same fallback as in fromRawValue, but found by position and not by name.
    return kSizes[1];
}

} // namespace

namespace ShelfSides {

QList<ShelfSide> all()
{
    QList<ShelfSide> result;
    for (const SideRow& r : kSides)
        result.append(r.side);
    return result;
}

QString rawValue(ShelfSide side)
{
    return QString::fromLatin1(row(side).raw);
}

// The comparison is exact: "left" gives Left, while "Left" or an empty string gives Right.
ShelfSide fromRawValue(const QString& raw)
{
    for (const SideRow& r : kSides) {
        if (raw == QLatin1String(r.raw))
            return r.side;
    }
    return ShelfSide::Right;
}

QString label(ShelfSide side)
{
    return QString::fromLatin1(row(side).label);
}

} // namespace ShelfSides

namespace ShelfSizes {

QList<ShelfSize> all()
{
    QList<ShelfSize> result;
    for (const SizeRow& r : kSizes)
        result.append(r.size);
    return result;
}

QString rawValue(ShelfSize size)
{
    return QString::fromLatin1(row(size).raw);
}

ShelfSize fromRawValue(const QString& raw)
{
    for (const SizeRow& r : kSizes) {
        if (raw == QLatin1String(r.raw))
            return r.size;
    }
    return ShelfSize::Medium;
}

QString label(ShelfSize size)
{
    return QString::fromLatin1(row(size).label);
}

// Width first, so Medium gives 272 by 218.
QSizeF panelSize(ShelfSize size)
{
    return {row(size).width, row(size).height};
}

} // namespace ShelfSizes
