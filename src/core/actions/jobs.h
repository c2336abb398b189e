#pragma once

#include "core/actions/job.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class Scheduler;

// The running jobs of the program, each with the shelf or drawer it belongs to, in the order they
// started: what the views show and stop, what the clean-up keeps, and what quitting waits for.
// Main thread only.
class Jobs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Jobs)

public:
    explicit Jobs(Scheduler& scheduler, QObject* parent = nullptr);
    /// Jobs still running go on to their end, and nobody hears of it.
    ~Jobs() override;

    /// Starts `work` for `owner`; `ended` hears how it ended, on the main thread, before the job
    /// leaves the list. The job stays until then, also when `owner` goes first.
    Job* start(const QObject* owner, const QString& title, Job::Work work,
               std::function<void(const Job::Ending&)> ended, const QStringList& claimed = {},
               std::function<void()> abandon = {});

    /// The running jobs of `owner`, oldest first.
    QList<Job*> of(const QObject* owner) const;
    bool isEmpty() const { return m_running.isEmpty(); }
    /// Asks every job of `owner` to stop.
    void cancel(const QObject* owner);
    /// The folders the running jobs write into.
    QStringList claimed() const;

    /// For quit: asks every job to stop, waits for them at most `seconds` in all, delivers the
    /// ends of those that stopped, and abandons the rest, their claimed folders removed.
    void stopAll(double seconds);

Q_SIGNALS:
    /// A job of `owner` started, was shown, progressed or ended.
    void changed(const QObject* owner);

private:
    struct Entry
    {
        const QObject* owner;
        QPointer<Job> job;
    };

    Scheduler& m_scheduler;
    QList<Entry> m_running;
};
