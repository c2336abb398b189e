/*
 * Runs posted jobs one at a time on its own thread with a single waiting slot, so a job posted
 * while another waits replaces it; m_mutex guards that slot and both flags, and m_changed wakes
 * run() and wait() alike.
 */
#include "shelves/saveworker.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

SaveWorker::SaveWorker() : m_thread(QThread::create([this] { run(); }))
{
    m_thread->setObjectName(QStringLiteral("SaveWorker"));
    m_thread->start();
}

SaveWorker::~SaveWorker()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    m_thread->wait();
}

void SaveWorker::post(Job job)
{
    Job replaced;
    {
        const QMutexLocker lock(&m_mutex);
        replaced = std::exchange(m_waiting, std::move(job));
        m_changed.wakeAll();
    }
    // What the replaced job held is released outside the lock.
}

void SaveWorker::wait()
{
    QMutexLocker lock(&m_mutex);
    while (m_waiting || m_running)
        m_changed.wait(&m_mutex);
}

void SaveWorker::run()
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (!m_waiting && !m_stopping)
            m_changed.wait(&m_mutex);
        // A waiting job is run even when stopping, so the destructor does not drop the last post.
        if (!m_waiting)
            return;
        Job job = std::exchange(m_waiting, nullptr);
        m_running = true;
        lock.unlock();
        job();
        // Released before m_running falls, so what the job held is gone when wait() returns.
        job = nullptr;
        lock.relock();
        m_running = false;
        m_changed.wakeAll();
    }
}
