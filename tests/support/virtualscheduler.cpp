/*
 * Holds tasks by id and runs them inside advance(), on the caller's thread. The earliest due task
 * is looked for afresh each time round, so what a running task schedules or cancels counts at
 * once.
 */
#include "virtualscheduler.h"

#include <algorithm>

Scheduler::TaskId VirtualScheduler::schedule(double due, Task task, double interval)
{
    const TaskId id = ++m_next;
    m_tasks.emplace(id, Entry{due, ++m_order, std::move(task), interval});
    return id;
}

Scheduler::TaskId VirtualScheduler::after(double seconds, Task task)
{
    return schedule(m_now + std::max(0.0, seconds), std::move(task), 0);
}

Scheduler::TaskId VirtualScheduler::every(double seconds, double tolerance, Task task)
{
    Q_UNUSED(tolerance);
    // The floor keeps an interval of 0 from being taken for a one-off task, and lets advance()
    // come to an end.
    return schedule(m_now + seconds, std::move(task), std::max(seconds, 1e-6));
}

void VirtualScheduler::cancel(TaskId id)
{
    m_tasks.erase(id);
}

double VirtualScheduler::intervalOf(TaskId id) const
{
    const auto it = m_tasks.find(id);
    return it == m_tasks.end() ? 0 : it->second.interval;
}

void VirtualScheduler::advance(double seconds)
{
    const double end = m_now + std::max(0.0, seconds);
    // Small slack so that 0.1 added ten times still reaches a task due at 1.0.
    constexpr double kEpsilon = 1e-9;
    for (;;) {
        auto next = m_tasks.end();
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
            if (it->second.due > end + kEpsilon)
                continue;
            if (next == m_tasks.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == m_tasks.end())
            break;
        m_now = std::max(m_now, next->second.due);
        const TaskId id = next->first;
        // A copy, because the erase below, or a cancel() from within the task, destroys the entry.
        Task task = next->second.task;
        if (next->second.interval > 0) {
            // Counted from the due time, so the beat does not drift: every 0.5 from 1000,
            // advance(1) runs it at 1000.5 and 1001.
            next->second.due += next->second.interval;
            next->second.order = ++m_order;
        } else {
            m_tasks.erase(next);
        }
        task();
        Q_UNUSED(id);
    }
    m_now = end;
}
