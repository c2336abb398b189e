#pragma once

#include <QPointF>

// The mouse pointer, anywhere on the desktop, in global space (origin bottom left, y up).
class Pointer
{
public:
    Pointer() = default;
    virtual ~Pointer() = default;
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    /// The pointer's position in points.
    virtual QPointF location() const = 0;
    /// Whether the primary button is held, whichever program's window it is over.
    virtual bool primaryButtonDown() const = 0;
};
