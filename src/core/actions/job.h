#pragma once

#include "core/actions/jobcontrol.h"
#include "core/platform/scheduler.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>

// One piece of long work the user can see and stop: it runs on a thread of its own, is shown once
// it has run for half a second, tells its progress at most five times a second, and always ends on
// the main thread, once, as done, failed (with the reason) or cancelled. The object lives on the
// main thread; the work sees only its JobControl.
class Job final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Job)

public:
    enum class Outcome
    {
        Done,
        Failed,
        Cancelled
    };
    struct Ending
    {
        Outcome outcome = Outcome::Done;
        /// Why it failed; empty otherwise.
        QString reason;
    };
    /// The work, on the job's thread: polls the control and tells it how far it got. A work that
    /// notices the request to stop ends as cancelled, having removed its own partial output.
    using Work = std::function<Ending(JobControl& control)>;

    /// How long work runs unseen: quick work never flickers on the screen.
    static constexpr double kShowAfter = 0.5;
    /// The shortest time between two reports of progress.
    static constexpr double kProgressInterval = 0.2;

    /// `title` says what it does while it runs ("Zipping 3 items…"); a job without one is never
    /// shown, for work that cannot stop before its own bound (a program run with a time limit).
    Job(Scheduler& scheduler, QString title, QObject* parent = nullptr);
    /// A job still running here goes on to its end, and nobody hears of it.
    ~Job() override;

    const QString& title() const { return m_title; }
    bool running() const { return m_running; }
    bool shown() const { return m_shown; }
    /// The progress as last reported: done and total in the work's units; total 0 while unknown.
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }
    bool cancelRequested() const;

    /// Starts `work` on the job's thread; `ended` hears how it ended, on the main thread. Once.
    void start(Work work, std::function<void(const Ending&)> ended);
    /// Asks the work to stop; it ends as cancelled as soon as it notices.
    void cancel();
    /// What abandon() does besides removing the claimed folders, such as killing a child process.
    void setAbandon(std::function<void()> abandon) { m_abandon = std::move(abandon); }
    /// A folder the work writes into: kept by the clean-up while the job runs, removed by
    /// abandon().
    void claim(const QString& folder) { m_claimed.append(folder); }
    const QStringList& claimed() const { return m_claimed; }

    /// Blocks the main thread until the work ended or `seconds` passed; when it ended, the ending
    /// is delivered now rather than later. True when it ended.
    bool wait(double seconds);
    /// For work that did not stop in time at quit: runs the abandon step and removes the claimed
    /// folders, so that nothing partial outlives the process.
    void abandon();

Q_SIGNALS:
    void shownChanged();
    /// done() or total() changed; at most every kProgressInterval, and once at the end.
    void progressed();
    /// After `ended` was called; the job is no longer running.
    void finished();

private:
    struct State;

    void report();
    void deliver();

    Scheduler& m_scheduler;
    QString m_title;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    std::function<void(const Ending&)> m_ended;
    std::function<void()> m_abandon;
    QStringList m_claimed;
    Scheduler::TaskId m_ticker = 0;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_running = false;
    bool m_shown = false;
};
