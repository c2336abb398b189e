/*
 * Runs one piece of work on a thread of its own and brings its ending back to the main thread. The
 * thread stores the Ending in the shared State under the mutex, wakes wait() and queues a call to
 * the application; whichever of the two comes first runs deliver(), and the other finds nothing
 * left to do. Progress travels through atomics that report() samples on a ticker. Both sides hold
 * the State by shared_ptr, so the work can finish after the Job is gone.
 */
#include "core/actions/job.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// What the work's thread and the main thread share; it outlives whichever lets go last.
struct Job::State final : public JobControl
{
    std::atomic<bool> cancelled = false;
    std::atomic<qint64> total = 0;
    std::atomic<qint64> done = 0;

    std::mutex mutex;
    std::condition_variable endedChanged;
    bool ended = false;
    Ending ending;

    /// Main thread only: whom the end goes to; cleared once it went.
    std::function<void()> deliver;

    // Relaxed order is enough for the flag and the counters, as no other data depends on them; the
    // ending travels under the mutex.
    bool isCancelled() const override { return cancelled.load(std::memory_order_relaxed); }
    void setTotal(qint64 amount) override { total.store(amount, std::memory_order_relaxed); }
    void advance(qint64 amount) override { done.fetch_add(amount, std::memory_order_relaxed); }
};

Job::Job(Scheduler& scheduler, QString title, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_title(std::move(title)), m_state(std::make_shared<State>())
{
}

Job::~Job()
{
    // `deliver` holds a pointer to this object, and the queued call may still arrive after it is
    // gone.
    m_state->deliver = nullptr;
    if (!m_thread.joinable())
        return;
    bool ended = false;
    {
        const std::lock_guard lock(m_state->mutex);
        ended = m_state->ended;
    }
    // A joinable std::thread must be joined or detached before it is destroyed, or the program
    // terminates. Joining is brief once the work has ended; otherwise it would block until the
    // work is done.
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

bool Job::cancelRequested() const
{
    return m_state->isCancelled();
}

void Job::start(Work work, std::function<void(const Ending&)> ended)
{
    if (m_running || m_thread.joinable())
        return;
    m_running = true;
    m_ended = std::move(ended);
    m_state->deliver = [this] { deliver(); };
    m_ticker = m_scheduler.every(kProgressInterval, kProgressInterval / 4, this, [this] { report(); });
    m_scheduler.after(kShowAfter, this, [this] {
        if (!m_running || m_title.isEmpty())
            return;
        m_shown = true;
        Q_EMIT shownChanged();
    });
    // Captures the State but not `this`, so the thread never touches a Job that may be gone.
    m_thread = std::thread([state = m_state, work = std::move(work)] {
        Ending ending = work(*state);
        {
            const std::lock_guard lock(state->mutex);
            state->ending = std::move(ending);
            state->ended = true;
        }
        state->endedChanged.notify_all();
        // Work abandoned at quit may end after the application is gone: nobody is told then.
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [state] {
                if (state->deliver)
                    state->deliver();
            },
            Qt::QueuedConnection);
    });
}

void Job::cancel()
{
    if (!m_running)
        return;
    m_state->cancelled = true;
}

bool Job::wait(double seconds)
{
    if (!m_running)
        return true;
    std::unique_lock lock(m_state->mutex);
    // The condition is tested before any waiting, so even 0 seconds notices work that has already
    // ended.
    const bool ended = m_state->endedChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                                      [this] { return m_state->ended; });
    // deliver() locks the same mutex, which is not recursive; holding it here would deadlock.
    lock.unlock();
    if (ended)
        deliver();
    return ended;
}

void Job::abandon()
{
    if (!m_running)
        return;
    if (m_abandon)
        m_abandon();
    for (const QString& folder : std::as_const(m_claimed))
        QDir(folder).removeRecursively();
}

void Job::report()
{
    const qint64 done = m_state->done.load(std::memory_order_relaxed);
    const qint64 total = m_state->total.load(std::memory_order_relaxed);
    if (done == m_done && total == m_total)
        return;
    m_done = done;
    m_total = total;
    Q_EMIT progressed();
}

void Job::deliver()
{
    if (!m_running)
        return;
    m_state->deliver = nullptr;
    m_scheduler.cancel(m_ticker);
    m_ticker = 0;
    Ending ending;
    {
        const std::lock_guard lock(m_state->mutex);
        ending = m_state->ending;
    }
    m_thread.join();
    // Comes after the join, when the counters are final, so the last progress is told even if the
    // ticker missed it.
    report();
    // Cleared before the callbacks, so that they see running() as false.
    m_running = false;
    if (m_ended)
        m_ended(ending);
    Q_EMIT finished();
}
