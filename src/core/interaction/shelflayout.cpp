/*
 * Looks up a shelf's fixed measures by its size.
 */
#include "core/interaction/shelflayout.h"

ShelfLayout ShelfLayout::of(ShelfSize size)
{
    const QSize content = ShelfSizes::panelSize(size).toSize();
    switch (size) {
    case ShelfSize::Small:
        return {content, 26, 68, 42, 26, 4, false, 0, 6, false};
    case ShelfSize::Medium:
        return {content, 28, 80, 48, 26, 6, true, 2, 8, false};
    case ShelfSize::Large:
        return {content, 28, 82, 56, 34, 6, true, 2, 8, true};
    }
    // Reached by a value without a case; the recursion ends at once because Medium has one.
    return of(ShelfSize::Medium);
}
