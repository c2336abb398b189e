/*
 * Keeps the pending tasks in one table, keyed by the id that after() and every() return and
 * cancel() takes.
 */
#pragma once

#include "core/platform/scheduler.h"

#include <QHash>
#include <QObject>

class QTimer;

// Scheduler on the Qt event loop of the thread that owns it (the main thread).
class QtScheduler final : public QObject, public Scheduler
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtScheduler)

public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    using Scheduler::after;
    using Scheduler::every;
    TaskId after(double seconds, Task task) override;
    TaskId every(double seconds, double tolerance, Task task) override;
    void cancel(TaskId id) override;
    double uptime() const override;

private:
    struct Entry
    {
        // Has no parent: the destructor deletes it, or deleteLater() once its entry is erased.
        QTimer* timer;
        Task task;
        bool repeating;
    };

    TaskId start(double seconds, double tolerance, Task task, bool repeating);
    void fire(TaskId id);

    QHash<TaskId, Entry> m_entries;
    // The last id given out; it is raised before use, so the first task gets 1.
    TaskId m_next = 0;
};
