/*
 * Runs tasks once after a delay or again at an interval, each on a QTimer of its own. start()
 * files the timer and the task under a new id; the timeout carries only that id to fire(), which
 * looks the entry up again, so a task cancelled meanwhile is not run.
 */
#include "platform/qt/qtscheduler.h"

#include <QTimer>

#include <cmath>
#include <ctime>

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {}

QtScheduler::~QtScheduler()
{
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.timer;
}

Scheduler::TaskId QtScheduler::after(double seconds, Task task)
{
    return start(seconds, 0, std::move(task), false);
}

Scheduler::TaskId QtScheduler::every(double seconds, double tolerance, Task task)
{
    return start(seconds, tolerance, std::move(task), true);
}

Scheduler::TaskId QtScheduler::start(double seconds, double tolerance, Task task, bool repeating)
{
    const TaskId id = ++m_next;
    auto* timer = new QTimer;
    timer->setSingleShot(!repeating);
    // A tolerance of a tenth of the interval or more lets the kernel coalesce wake-ups (5 % slack).
    timer->setTimerType(repeating && tolerance >= seconds / 10 ? Qt::CoarseTimer : Qt::PreciseTimer);
    // A negative delay becomes 0, due on the next pass of the event loop; 0.25 s becomes 250 ms.
    timer->setInterval(std::chrono::milliseconds(std::lround(std::max(0.0, seconds) * 1000)));
    connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
    m_entries.insert(id, Entry{timer, std::move(task), repeating});
    timer->start();
    return id;
}

void QtScheduler::fire(TaskId id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    if (it->repeating) {
        // Copied: the task may cancel itself, which erases the entry it lives in.
        const Task task = it->task;
        task();
        return;
    }
    // Moved out and its entry erased before it runs, so the task may schedule or cancel others
    // without leaving `it` stale.
    const Task task = std::move(it->task);
    it->timer->deleteLater();
    m_entries.erase(it);
    task();
}

void QtScheduler::cancel(TaskId id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->timer->stop();
    // The task may cancel itself while this timer is still emitting timeout(), so the timer must
    // outlive the call.
    it->timer->deleteLater();
    m_entries.erase(it);
}

double QtScheduler::uptime() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
