#pragma once

#include "core/base/prefs.h"

#include <QSize>

// The measures of a shelf's view at one size, in pixels.
struct ShelfLayout
{
    QSize content;
    /// The square of every header and toolbar button.
    int iconButton;
    /// The least width of a grid column.
    int columnMinimum;
    /// The square a cell's thumbnail fits into.
    int iconSize;
    int emptySymbol;
    int emptySpacing;
    /// Whether the empty state tells the long description rather than the short one.
    bool longDescription;
    int toolbarSpacing;
    int toolbarMargin;
    /// Whether the send button carries its label beside the symbol.
    bool sendLabel;

    static ShelfLayout of(ShelfSize size);
};
