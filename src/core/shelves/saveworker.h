#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own for writing one file: one job at a time, in the order posted. A job not
// started yet is replaced by a newer one, which writes everything the older one would have; so a
// later save is never overwritten by an earlier one, and a burst of saves costs one write.
class SaveWorker final
{
public:
    using Job = std::function<void()>;

    SaveWorker();
    /// Runs the job still waiting, if any, before the thread ends.
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    /// Queues `job` in place of any job not started yet.
    void post(Job job);
    /// Returns once no job is waiting or running.
    void wait();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Job m_waiting;
    bool m_running = false;
    bool m_stopping = false;
    // Last: it starts once everything above is ready.
    std::thread m_thread;
};
