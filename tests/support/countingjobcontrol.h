#pragma once

#include "core/actions/jobcontrol.h"

#include <QtGlobal>

#include <atomic>

// Records what the work reports, and cancels it once `cancelAfter` of its units are done (never when
// -1).
class CountingJobControl : public JobControl
{
public:
    explicit CountingJobControl(qint64 cancelAfter = -1) : m_cancelAfter(cancelAfter) {}

    bool isCancelled() const override { return m_cancelAfter >= 0 && m_done >= m_cancelAfter; }
    void setTotal(qint64 total) override { m_total = total; }
    void advance(qint64 amount) override
    {
        if (amount <= 0)
            m_badStep = true;
        m_done += amount;
    }

    qint64 total() const { return m_total; }
    qint64 done() const { return m_done; }
    bool badStep() const { return m_badStep; }

private:
    qint64 m_cancelAfter;
    std::atomic<qint64> m_total = -1;
    std::atomic<qint64> m_done = 0;
    std::atomic<bool> m_badStep = false;
};
