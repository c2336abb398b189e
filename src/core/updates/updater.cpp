/*
 * Learns from the update feed whether a newer version exists, publishes the result as an
 * UpdateStatus and prompts the user. check() starts a fetch whose answer arrives in finish(),
 * which decodes it, caches the body and runs it through evaluate() and setStatus() before offer()
 * may prompt. start() first replays the cached body the same way, so a known verdict stands before
 * the network answers. The settings carry the last decodable body and the version last offered
 * from one launch to the next.
 */
#include "core/updates/updater.h"

#include "core/platform/alerts.h"
#include "core/platform/httpfetch.h"
#include "core/platform/settingsstore.h"
#include "core/platform/workspace.h"
#include "core/updates/versionorder.h"

#include <QPointer>

namespace {

// Marked here for translation and looked up by tr(kInstallSteps) in offer(); the context must stay
// "Updater" for that lookup to match.
const char* const kInstallSteps = QT_TRANSLATE_NOOP(
    "Updater",
    "1. Click Download and save the package.\n2. Quit Lumbrel.\n3. Install the package with your software "
    "installer.\n4. Open Lumbrel again from your applications menu.");

// Only a web address is ever handed to the browser, never a file or a script.
bool mayOpen(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

Updater::Updater(const Services& services, HttpFetch& fetch, Alerts& alerts, const QUrl& feedURL,
                 const QString& current, QObject* parent)
    : QObject(parent), m_services(services), m_fetch(fetch), m_alerts(alerts),
      m_current(current.isEmpty() ? QStringLiteral("0") : current)
{
    // m_feedURL stays unset for an empty, invalid or relative address, and start() and check()
    // then return at once.
    if (feedURL.isValid() && !feedURL.isRelative())
        m_feedURL = feedURL;
}

Updater::~Updater()
{
    m_services.scheduler.cancel(m_timer);
}

UpdateStatus Updater::evaluate(const UpdateFeed& feed, const QString& current, const QUrl& feedURL)
{
    const QUrl download = feedURL.resolved(QUrl(feed.url, QUrl::StrictMode));
    if (!download.isValid() || download.isEmpty())
        return UpdateStatus::upToDate();
    if (download.scheme() != feedURL.scheme() || download.host() != feedURL.host())
        return UpdateStatus::upToDate();
    if (!VersionOrder::lower(current, feed.version))
        return UpdateStatus::upToDate();
    // Required only when the new version meets the minimum. With current 1.2 and minimum 1.5,
    // version 1.6 is required, but 1.4 is merely available, since installing it would still leave
    // the user below the minimum.
    if (feed.minimum && VersionOrder::lower(current, *feed.minimum) &&
        !VersionOrder::lower(feed.version, *feed.minimum))
        return UpdateStatus::required(feed.version, download);
    return UpdateStatus::available(feed.version, download);
}

void Updater::start()
{
    if (!m_feedURL || m_timer)
        return;
    const QVariant cached = m_services.settings.value(cacheKey);
    if (cached.isValid()) {
        if (const std::optional<UpdateFeed> feed = UpdateFeed::decode(cached.toByteArray()))
            setStatus(evaluate(*feed, m_current, *m_feedURL));
    }
    check(false);
    const QPointer<Updater> self(this);
    m_timer = m_services.scheduler.every(checkInterval, 60, [self] {
        if (self)
            self->check(false);
    });
}

void Updater::check(bool manual)
{
    if (!m_feedURL)
        return;
    const double now = m_services.scheduler.uptime();
    if (!manual && m_lastCheck && now - *m_lastCheck <= minimumGap)
        return;
    // Set before the answer comes and by manual checks too, so a failed fetch also counts. A
    // manual check 100 seconds before a timer tick makes that tick skip.
    m_lastCheck = now;
    const QPointer<Updater> self(this);
    m_fetch.get(*m_feedURL, [self, manual](const std::optional<QByteArray>& body) {
        if (self)
            self->finish(manual, body);
    });
}

void Updater::finish(bool manual, const std::optional<QByteArray>& body)
{
    const std::optional<UpdateFeed> feed = body ? UpdateFeed::decode(*body) : std::nullopt;
    // A failed fetch and an undecodable body end alike: status and cache stay as they were, and an
    // automatic check says nothing.
    if (!feed) {
        if (manual)
            m_alerts.inform(tr("Couldn’t check for updates"),
                            tr("Check your internet connection and try again."));
        return;
    }
    m_services.settings.setValue(cacheKey, *body);
    const UpdateStatus previous = m_status;
    setStatus(evaluate(*feed, m_current, *m_feedURL));
    if (!(m_status == previous))
        onChange();
    if (m_status.kind == UpdateStatus::Kind::UpToDate) {
        if (manual)
            m_alerts.inform(tr("You’re up to date"), tr("Lumbrel %1 is the newest version.").arg(m_current));
        return;
    }
    const QVariant offered = m_services.settings.value(offeredKey);
    // The version is stored before the prompt, so automatic checks offer it once, even across
    // launches: after "Later" to 1.6 they stay quiet until the feed names another version.
    if (manual || !offered.isValid() || offered.toString() != feed->version) {
        m_services.settings.setValue(offeredKey, feed->version);
        offer();
    }
}

void Updater::setStatus(const UpdateStatus& status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void Updater::offer()
{
    // A copy, so that the text shown and the address opened belong together even if m_status
    // changes while ask() waits.
    const UpdateStatus status = m_status;
    bool download = false;
    switch (status.kind) {
    case UpdateStatus::Kind::UpToDate:
        return;
    case UpdateStatus::Kind::Required:
        download = m_alerts.ask(tr("Please update Lumbrel"),
                                tr("This version is too old to keep using. Version %1 is ready.\n\n%2")
                                    .arg(status.version, tr(kInstallSteps)),
                                tr("Download"), tr("Not now"));
        break;
    case UpdateStatus::Kind::Available:
        download = m_alerts.ask(tr("Lumbrel %1 is available").arg(status.version), tr(kInstallSteps),
                                tr("Download"), tr("Later"));
        break;
    }
    if (download && mayOpen(status.url))
        m_services.workspace.open(status.url);
}

QString Updater::requiredMessage() const
{
    // Makes sense only while an update is offered: an up-to-date status has an empty version.
    return tr("this version is too old to keep using; please update Lumbrel to version %1 first")
        .arg(m_status.version);
}
