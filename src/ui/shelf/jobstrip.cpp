/*
 * Shows the progress of one owner's jobs and lets the user stop them. Every change the job list
 * reports for that owner leads to a full redraw from the current jobs, so no progress is kept here
 * between calls. The only remembered state is whether something was shown last time, which limits
 * the signal to real transitions.
 */
#include "ui/shelf/jobstrip.h"

#include "core/actions/jobs.h"
#include "core/platform/symbols.h"
#include "ui/shelf/shelfstyle.h"
#include "ui/windows/viewstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The bar counts in thousandths, whatever the jobs count in.
constexpr int kBarSteps = 1000;
constexpr int kBarHeight = 3;
constexpr int kStopPixels = 12;

} // namespace

JobStrip::JobStrip(Jobs& jobs, const QObject* owner, QWidget* parent)
    : QWidget(parent), m_jobs(jobs), m_owner(owner)
{
    setObjectName(QStringLiteral("jobStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 4, 2);
    row->setSpacing(4);

    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("jobTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(ShelfStyle::smallCaption(font()));
    ViewStyle::setTextColor(*m_title, ShelfStyle::secondary(palette()));
    column->addWidget(m_title);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("jobProgress"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(kBarHeight);
    column->addWidget(m_bar);
    row->addLayout(column, 1);

    m_stop = new QToolButton(this);
    m_stop->setObjectName(QStringLiteral("jobStopButton"));
    m_stop->setAutoRaise(true);
    m_stop->setFocusPolicy(Qt::NoFocus);
    m_stop->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill")));
    m_stop->setIconSize(QSize(kStopPixels, kStopPixels));
    m_stop->setToolTip(tr("Stop"));
    m_stop->setAccessibleName(tr("Stop"));
    connect(m_stop, &QToolButton::clicked, this, &JobStrip::stop);
    row->addWidget(m_stop);

    // The signal carries the owner whose jobs changed, so changes for other owners are skipped.
    connect(&m_jobs, &Jobs::changed, this, [this](const QObject* owner) {
        if (owner == m_owner)
            render();
    });
    // Picks up jobs already running. An activeChanged emitted here comes before outside code can
    // connect, so a creator has to read isActive() once itself.
    render();
}

void JobStrip::stop()
{
    m_jobs.cancel(m_owner);
}

void JobStrip::render()
{
    QList<Job*> shown;
    for (Job* job : m_jobs.of(m_owner)) {
        if (job->shown())
            shown.append(job);
    }
    const bool active = !shown.isEmpty();
    if (active) {
        m_title->setText(shown.size() == 1 ? shown.first()->title()
                                           : tr("%n tasks…", nullptr, int(shown.size())));
        qint64 done = 0;
        qint64 total = 0;
        // One shown job without a positive total makes the whole sum unknown. This also keeps the
        // division below from meeting a zero total.
        bool known = true;
        for (const Job* job : std::as_const(shown)) {
            known = known && job->total() > 0;
            done += job->done();
            total += job->total();
        }
        if (known) {
            m_bar->setRange(0, kBarSteps);
            // Multiplying before dividing keeps the fraction: 3 of 4 and 10 of 96 give 13 * 1000 /
            // 100 = 130. Capping at the total keeps the value within the range.
            m_bar->setValue(int(std::min(done, total) * kBarSteps / total));
        } else {
            // Work that cannot tell how far it is shows that it is busy.
            m_bar->setRange(0, 0);
        }
    }
    setVisible(active);
    // Runs after visibility is set and stores the state first, so a slot that calls isActive()
    // sees the new value.
    if (active != m_active) {
        m_active = active;
        Q_EMIT activeChanged();
    }
}
