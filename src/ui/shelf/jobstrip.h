#pragma once

#include <QWidget>

class Jobs;
class QLabel;
class QProgressBar;
class QToolButton;

// The line that takes the place of a shelf's or a drawer's status line while its jobs run: what they
// do ("Zipping 3 items…", or "2 tasks…" for several), a thin bar of their progress, and a stop
// button. Shows only jobs that ran long enough to be shown; hidden while there are none.
class JobStrip final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JobStrip)

public:
    JobStrip(Jobs& jobs, const QObject* owner, QWidget* parent = nullptr);

    /// Whether a job is shown: the status line gives way then.
    bool isActive() const { return m_active; }
    /// Stops every job of the owner, shown or not yet.
    void stop();

Q_SIGNALS:
    void activeChanged();

private:
    void render();

    Jobs& m_jobs;
    const QObject* m_owner;
    QLabel* m_title = nullptr;
    QProgressBar* m_bar = nullptr;
    QToolButton* m_stop = nullptr;
    bool m_active = false;
};
