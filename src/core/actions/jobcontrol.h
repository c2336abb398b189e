#pragma once

#include <QtGlobal>

// What long work running off the main thread is told and tells: whether it should stop, and how far
// it got. The work polls isCancelled() between pieces small enough to stop within a fraction of a
// second, and reports its total once and its progress as it goes; the owner of the work decides how
// often that reaches the screen. Safe to call from any thread.
class JobControl
{
public:
    virtual ~JobControl() = default;

    /// Whether the work should stop as soon as it can, removing only its own partial output.
    virtual bool isCancelled() const = 0;
    /// The amount of work in all (bytes or items, as the work counts them); may grow once known.
    virtual void setTotal(qint64 total) = 0;
    /// `amount` more of the total is done.
    virtual void advance(qint64 amount) = 0;
};
