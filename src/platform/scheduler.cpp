#include "platform/scheduler.h"

#include <QObject>

#include <memory>

namespace {

// Watches a task's owner for as long as the task exists: the watch ends with the last copy of the
// task, when it has run, is cancelled or its scheduler goes, so no owner collects stale watches.
struct OwnerWatch final
{
    OwnerWatch() = default;
    ~OwnerWatch() { QObject::disconnect(destroyed); }
    OwnerWatch(const OwnerWatch&) = delete;
    OwnerWatch& operator=(const OwnerWatch&) = delete;

    QMetaObject::Connection destroyed;
};

} // namespace

Scheduler::TaskId Scheduler::after(double seconds, const QObject* context, Task task)
{
    return owned(context, [this, seconds](Task bound) { return after(seconds, std::move(bound)); }, std::move(task));
}

Scheduler::TaskId Scheduler::every(double seconds, double tolerance, const QObject* context, Task task)
{
    return owned(
        context, [this, seconds, tolerance](Task bound) { return every(seconds, tolerance, std::move(bound)); },
        std::move(task));
}

Scheduler::TaskId Scheduler::owned(const QObject* context, const std::function<TaskId(Task)>& start, Task task)
{
    Q_ASSERT(context);
    auto watch = std::make_shared<OwnerWatch>();
    const TaskId id = start([watch, task = std::move(task)] { task(); });
    // Nothing runs before this returns: the task cannot fire before its owner is watched.
    watch->destroyed = QObject::connect(context, &QObject::destroyed, [this, id] { cancel(id); });
    return id;
}
