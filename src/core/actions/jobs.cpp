/*
 * Keeps the list of running jobs and passes their signals on as changed() for the owner. start()
 * creates a Job, prepares and connects it, then sets it going; its finished() signal takes it off
 * the list again. stopAll() asks all jobs to stop, then waits for each in turn against one
 * deadline.
 */
#include "core/actions/jobs.h"

#include <chrono>

Jobs::Jobs(Scheduler& scheduler, QObject* parent) : QObject(parent), m_scheduler(scheduler) {}

// A job still running runs to its end unheard (stopAll() at quit has dealt with those it could).
Jobs::~Jobs() = default;

Job* Jobs::start(const QObject* owner, const QString& title, Job::Work work,
                 std::function<void(const Job::Ending&)> ended, const QStringList& claimed,
                 std::function<void()> abandon)
{
    auto* job = new Job(m_scheduler, title, this);
    for (const QString& folder : claimed)
        job->claim(folder);
    job->setAbandon(std::move(abandon));
    // `owner` is just a key here: it is compared and passed on but never followed, so a job may
    // outlast it.
    m_running.append({owner, job});
    connect(job, &Job::shownChanged, this, [this, owner] { Q_EMIT changed(owner); });
    connect(job, &Job::progressed, this, [this, owner] { Q_EMIT changed(owner); });
    connect(job, &Job::finished, this, [this, owner, job] {
        m_running.removeIf([job](const Entry& entry) { return entry.job == job; });
        // The job is still inside its own deliver() when finished() arrives, so it must not be
        // deleted on the spot.
        job->deleteLater();
        Q_EMIT changed(owner);
    });
    job->start(std::move(work), std::move(ended));
    Q_EMIT changed(owner);
    return job;
}

QList<Job*> Jobs::of(const QObject* owner) const
{
    QList<Job*> jobs;
    for (const Entry& entry : m_running) {
        // While a job's `ended` callback runs, the job is still listed but no longer running, and
        // is left out here.
        if (entry.owner == owner && entry.job && entry.job->running())
            jobs.append(entry.job);
    }
    return jobs;
}

void Jobs::cancel(const QObject* owner)
{
    for (Job* job : of(owner))
        job->cancel();
}

QStringList Jobs::claimed() const
{
    QStringList folders;
    for (const Entry& entry : m_running) {
        if (entry.job)
            folders += entry.job->claimed();
    }
    return folders;
}

void Jobs::stopAll(double seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // A copy, because wait() may deliver an ending, which removes the entry from m_running during
    // the loop.
    const QList<Entry> running = m_running;
    for (const Entry& entry : running) {
        if (entry.job)
            entry.job->cancel();
    }
    for (const Entry& entry : running) {
        if (!entry.job)
            continue;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        // With 3 seconds in all and a first job that takes 2, the second gets 1. At 0 left, a job
        // that has ended in the meantime is still delivered, not abandoned.
        if (!entry.job->wait(std::max(left, 0.0)))
            entry.job->abandon();
    }
}
