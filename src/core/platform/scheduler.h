#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// Delayed and repeating work on the main thread, and the system uptime.
// Tests drive it by hand (tests/support/virtualscheduler.h); nothing waits on a wall clock.
class Scheduler
{
public:
    using TaskId = quint64;
    using Task = std::function<void()>;

    Scheduler() = default;
    virtual ~Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `task` once on the main thread `seconds` from now (0 or less: at the next turn of the
    /// event loop, never from inside this call). Returns an id for cancel(); never 0.
    virtual TaskId after(double seconds, Task task) = 0;
    /// As above for a task that belongs to `context` (not null): destroying `context` cancels it,
    /// so the task may use its owner freely.
    TaskId after(double seconds, const QObject* context, Task task);

    /// Runs `task` every `seconds` until cancelled; `tolerance` lets the platform coalesce wake-ups.
    virtual TaskId every(double seconds, double tolerance, Task task) = 0;
    /// As above for a task that belongs to `context` (not null): destroying `context` cancels it.
    TaskId every(double seconds, double tolerance, const QObject* context, Task task);

    /// Cancels a pending task. Unknown, finished or 0 ids are ignored.
    virtual void cancel(TaskId id) = 0;

    /// Seconds since boot; never goes backwards.
    virtual double uptime() const = 0;

private:
    TaskId owned(const QObject* context, const std::function<TaskId(Task)>& start, Task task);
};
