#pragma once

#include "core/base/services.h"
#include "core/platform/scheduler.h"
#include "core/updates/updatefeed.h"
#include "core/updates/updatestatus.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class Alerts;
class HttpFetch;

// Tells the user about new versions: reads the update feed now and then, compares its version with
// the running one, publishes the outcome and shows the prompts. It never downloads anything
// itself; "Download" opens the address in the browser. Without a feed address it does nothing.
class Updater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Updater)

public:
    /// `feedURL` empty or invalid: inactive. `current` empty counts as "0".
    Updater(const Services& services, HttpFetch& fetch, Alerts& alerts, const QUrl& feedURL,
            const QString& current, QObject* parent = nullptr);
    ~Updater() override;

    static inline const QString cacheKey = QStringLiteral("updateFeed");
    static inline const QString offeredKey = QStringLiteral("updateOffered");
    /// The periodic check, and the least time between two automatic ones.
    static constexpr double checkInterval = 1800;
    static constexpr double minimumGap = 600;

    /// The download address if `feed` offers a newer version than `current`, on the feed's own site.
    static UpdateStatus evaluate(const UpdateFeed& feed, const QString& current, const QUrl& feedURL);

    UpdateStatus status() const { return m_status; }
    bool isActive() const { return m_feedURL.has_value(); }
    QString current() const { return m_current; }

    /// Called after a check has changed the status; the app shell sets it.
    std::function<void()> onChange = [] {};

    /// Once, at launch after onChange is set: the cached feed's verdict, a first check, then one
    /// every half hour.
    void start();
    /// Fetches and evaluates the feed. `manual`: the user asked, so the outcome is always told;
    /// otherwise a check within ten minutes of the last one is skipped and only news is told.
    void check(bool manual);
    /// Shows the prompt for the current status; nothing when up to date.
    void offer();
    /// One line saying that the shelves wait for the required update, for those who asked for a
    /// shelf where no prompt can answer (the command line).
    QString requiredMessage() const;

Q_SIGNALS:
    void statusChanged();

private:
    void finish(bool manual, const std::optional<QByteArray>& body);
    void setStatus(const UpdateStatus& status);

    Services m_services;
    HttpFetch& m_fetch;
    Alerts& m_alerts;
    std::optional<QUrl> m_feedURL;
    QString m_current;
    UpdateStatus m_status;
    Scheduler::TaskId m_timer = 0;
    std::optional<double> m_lastCheck;
};
