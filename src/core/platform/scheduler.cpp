#include "core/platform/scheduler.h"

#include <QObject>

#include <memory>

Scheduler::TaskId Scheduler::after(double seconds, const QObject* context, Task task)
{
    return owned(
        context, [this, seconds](Task bound) { return after(seconds, std::move(bound)); }, std::move(task));
}

Scheduler::TaskId Scheduler::every(double seconds, double tolerance, const QObject* context, Task task)
{
    return owned(
        context,
        [this, seconds, tolerance](Task bound) { return every(seconds, tolerance, std::move(bound)); },
        std::move(task));
}

Scheduler::TaskId Scheduler::owned(const QObject* context, const std::function<TaskId(Task)>& start,
                                   Task task)
{
    Q_ASSERT(context);
    // Watches the owner for as long as the task exists: the watch ends with the task's last copy,
    // when it has run, is cancelled or its scheduler goes, so no owner collects stale watches.
    auto watch = std::make_shared<QObject>();
    const TaskId id = start([watch, task = std::move(task)] { task(); });
    // Nothing runs before this returns: the task cannot fire before its owner is watched.
    QObject::connect(context, &QObject::destroyed, watch.get(), [this, id] { cancel(id); });
    return id;
}
