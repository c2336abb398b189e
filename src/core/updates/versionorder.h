#pragma once

#include <QStringView>

// The order of version strings: from the left, runs of ASCII digits compare by their numeric
// value, any other character by its code; a string that runs out first while all parts were
// equal is the lower. So 1.10 > 1.9, 2 > 1.99 and 1.2 < 1.2.0.
namespace VersionOrder {

/// Negative when `a` is lower than `b`, 0 when they are equal, positive when higher.
int compare(QStringView a, QStringView b);

inline bool lower(QStringView a, QStringView b)
{
    return compare(a, b) < 0;
}

} // namespace VersionOrder
