#pragma once

#include <QtGlobal>

// The drag pasteboard (the X11 XdndSelection): which drag is the latest, by count.
class DragPasteboard
{
public:
    DragPasteboard() = default;
    virtual ~DragPasteboard() = default;
    DragPasteboard(const DragPasteboard&) = delete;
    DragPasteboard& operator=(const DragPasteboard&) = delete;

    /// Goes up by at least one each time any program starts a drag; 0 until the first one.
    virtual qint64 changeCount() const = 0;
    /// Whether the latest drag was started from one of Lumbrel's own windows.
    virtual bool ownDrag() const = 0;
};
