#pragma once

#include "core/platform/pointer.h"

// The pointer through Qt's position and, on X11, the server's button state: QGuiApplication only
// knows the buttons pressed over this program's own windows.
class X11Pointer final : public Pointer
{
public:
    QPointF location() const override;
    bool primaryButtonDown() const override;
};
