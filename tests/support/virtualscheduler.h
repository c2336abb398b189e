#pragma once

#include "core/platform/scheduler.h"

#include <map>

// A scheduler whose clock moves only when the test says so. Tasks due at the same moment run in
// the order they were scheduled.
class VirtualScheduler final : public Scheduler
{
public:
    using Scheduler::after;
    using Scheduler::every;
    TaskId after(double seconds, Task task) override;
    TaskId every(double seconds, double tolerance, Task task) override;
    void cancel(TaskId id) override;
    double uptime() const override { return m_now; }

    /// Moves the clock forward by `seconds`, running every task that falls due on the way.
    void advance(double seconds);
    /// Runs what is due now (the work posted with a delay of 0).
    void runPending() { advance(0); }
    /// How many tasks are waiting.
    int pendingCount() const { return int(m_tasks.size()); }
    /// The interval of a repeating task, or 0.
    double intervalOf(TaskId id) const;

private:
    struct Entry
    {
        double due;
        quint64 order;
        Task task;
        double interval;
    };

    TaskId schedule(double due, Task task, double interval);

    std::map<TaskId, Entry> m_tasks;
    double m_now = 1000;
    TaskId m_next = 0;
    quint64 m_order = 0;
};
