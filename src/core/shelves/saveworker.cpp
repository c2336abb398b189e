/*
 * Passes jobs to one background thread through a single waiting slot under a mutex. One condition
 * variable announces new jobs, shutdown and completion alike, hence notify_all().
 */
#include "core/shelves/saveworker.h"

#include <utility>

SaveWorker::SaveWorker() : m_thread([this] { run(); }) {}

SaveWorker::~SaveWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SaveWorker::post(Job job)
{
    Job replaced;
    {
        const std::lock_guard lock(m_mutex);
        replaced = std::exchange(m_waiting, std::move(job));
    }
    m_changed.notify_all();
    // What the replaced job held is released outside the lock.
}

void SaveWorker::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_running; });
}

void SaveWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // Stopping alone does not end the loop: a waiting job is run first.
        if (!m_waiting)
            return;
        Job job = std::exchange(m_waiting, nullptr);
        m_running = true;
        lock.unlock();
        job();
        // Destroyed unlocked but still counted as running, so wait() returns only once its
        // captures are released.
        job = nullptr;
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}
