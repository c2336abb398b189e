/*
 * Keeps a drawer's listing in step with a folder that may be slow or silent. Refreshes from the
 * timer, the watch and the callers all pass through ask(), which sends a question to the source;
 * answered() takes the reply, and takeListing() turns it into entries. The setters emit only on a
 * real change, so repeated listings of a quiet folder cost the view nothing. Transfers run as jobs
 * and come back to the model at their end, to list the folder again and report on the status line.
 */
#include "core/drawer/drawermodel.h"

#include "core/actions/filetransfer.h"
#include "core/actions/jobs.h"
#include "core/base/apppaths.h"
#include "core/drawer/folderlisting.h"
#include "core/drawer/folderprobe.h"
#include "core/drawer/foldersource.h"
#include "core/platform/dialogs.h"
#include "core/platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace {

const QString kRecentsKey = QStringLiteral("drawerFolders");
// A burst of changes (a big copy into the folder) lists it at most this often.
constexpr double kMinimumRelist = 0.25;
constexpr double kTimerTolerance = 0.1;

// Cleaned so that paths can be compared as strings: "/a/b/" and "/a/b" both give "/a/b".
QString pathOf(const QUrl& url)
{
    return QDir::cleanPath(url.toLocalFile());
}

QUrl folderUrl(const QString& path)
{
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

} // namespace

DrawerModel::DrawerModel(const QUrl& folder, Services services, std::unique_ptr<FolderSource> source,
                         QObject* parent)
    : QObject(parent), m_services(services), m_source(std::move(source)), m_folder(folderUrl(pathOf(folder))),
      m_root(m_folder)
{
    // Connected before the first reload(), because the source may answer from inside read().
    connect(m_source.get(), &FolderSource::changed, this, &DrawerModel::folderTouched);
    connect(m_source.get(), &FolderSource::answered, this, &DrawerModel::answered);
    reload();
    m_timer = m_services.scheduler.every(kRefreshInterval, kTimerTolerance, this, [this] { tick(); });
}

DrawerModel::~DrawerModel() = default;

void DrawerModel::setTargeted(bool targeted)
{
    if (targeted == m_targeted)
        return;
    m_targeted = targeted;
    Q_EMIT hoverChanged();
}

void DrawerModel::setMoveMode(bool moveMode)
{
    if (moveMode == m_moveMode)
        return;
    m_moveMode = moveMode;
    Q_EMIT hoverChanged();
}

void DrawerModel::setAbove(bool above)
{
    if (above == m_above)
        return;
    m_above = above;
    Q_EMIT aboveChanged();
}

void DrawerModel::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
}

void DrawerModel::setEntries(QList<ShelfItem> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    Q_EMIT entriesChanged();
}

void DrawerModel::setAnswering(bool answering)
{
    if (answering == m_answering)
        return;
    m_answering = answering;
    Q_EMIT answeringChanged();
}

// Goes by what the last listing noted, without asking the file system, which could block.
bool DrawerModel::isFolderEntry(const ShelfItem& entry) const
{
    return entry.isFile() && m_folderPaths.contains(entry.content.url.toLocalFile());
}

void DrawerModel::reload()
{
    ask(true);
}

// Sends one question about the shown folder. While one about the same path is out, no second is
// sent; a wanted listing is kept in m_relist and asked for after the answer. A question about
// another path replaces the one out, whose answer then fails the path check in answered().
void DrawerModel::ask(bool list)
{
    const QString path = pathOf(m_folder);
    if (m_asking && m_askedPath == path) {
        m_relist = m_relist || list;
        return;
    }
    // This listing covers the changes reported so far, so a delayed one is dropped. m_stale is
    // cleared before the question goes out: a change reported during the reading sets it again and
    // is not lost.
    if (list) {
        m_services.scheduler.cancel(m_pendingReload);
        m_pendingReload = 0;
        m_stale = false;
        m_listedAt = m_services.scheduler.uptime();
    }
    m_asking = true;
    m_askedPath = path;
    // The timeout is not cancelled by an answer, so the number tells it whether its own question
    // is still out: the timer of question 5 does nothing once question 6 has been asked. A late
    // answer is still taken and sets answering back to true.
    const quint64 number = ++m_askedNumber;
    m_services.scheduler.after(kAnswerTimeout, this, [this, number] {
        if (m_asking && m_askedNumber == number)
            setAnswering(false);
    });
    // The answer may come from inside this call.
    m_source->read(path, list);
}

void DrawerModel::answered(const FolderReading& reading)
{
    // An answer about a folder shown earlier.
    if (!m_asking || reading.path != m_askedPath)
        return;
    // Cleared before the reload() below, which would otherwise only set m_relist again and ask
    // nothing.
    m_asking = false;
    setAnswering(true);
    // A mere lookup brings no entries; when it finds another folder at the path, a full listing
    // follows.
    if (reading.listed)
        takeListing(reading);
    else if (reading.identity != m_identity)
        m_relist = true;
    if (m_relist) {
        m_relist = false;
        reload();
    }
}

void DrawerModel::takeListing(const FolderReading& reading)
{
    m_identity = reading.identity;
    m_watched = reading.watched;
    m_remote = reading.remote;
    if (reading.linkTarget != m_linkTarget) {
        m_linkTarget = reading.linkTarget;
        Q_EMIT linkTargetChanged();
    }
    // No entries means that the folder could not be listed, unlike an empty list, which is an
    // empty folder.
    if (!reading.entries) {
        setAvailable(false);
        m_folderPaths.clear();
        setEntries({});
        return;
    }
    setAvailable(true);
    // Entries already shown are carried over as the same items, so that an unchanged listing
    // compares equal in setEntries(). The pointers lead into m_entries, which must not change
    // before the loop below is done.
    QHash<QString, const ShelfItem*> current;
    for (const ShelfItem& entry : m_entries) {
        if (entry.isFile())
            current.insert(entry.content.url.toLocalFile(), &entry);
    }
    QList<ShelfItem> next;
    const QList<FolderListing::Entry> kept = FolderListing::firstSorted(*reading.entries, kListingLimit);
    next.reserve(kept.size());
    m_folderPaths.clear();
    const QString& folder = reading.path;
    // The file system root already ends in a slash: "/" and "tmp" must give "/tmp", not "//tmp",
    // or the lookups by path would miss.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const FolderListing::Entry& entry : kept) {
        const QString path = prefix + entry.name;
        if (entry.folder)
            m_folderPaths.insert(path);
        const ShelfItem* same = current.value(path);
        next.append(same ? *same : ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
    }
    setEntries(std::move(next));
}

void DrawerModel::tick()
{
    // One question at a time: a folder that does not answer is not asked again meanwhile.
    if (m_asking)
        return;
    // Allows for a timer that fires slightly early: a tick 2.96 seconds after the last listing
    // passes the limit of 2.95, where a strict 3 seconds would put the listing off to the next
    // tick.
    constexpr double kEarly = 0.05;
    if (m_remote) {
        if (m_services.scheduler.uptime() - m_listedAt >= kRemoteInterval - kEarly)
            reload();
        return;
    }
    if (!m_watched || !m_available || m_stale) {
        reload();
        return;
    }
    // A watched folder that reported nothing is not listed, only looked up: an idle drawer costs a
    // stat a second.
    ask(false);
}

void DrawerModel::folderTouched()
{
    m_stale = true;
    if (m_pendingReload)
        return;
    // Listed at 10.0, a change at 10.1 waits 0.15 seconds, and one at 12.0 does not wait. Further
    // changes during the wait do not prolong it, so a long copy still shows progress.
    const double wait = std::max(0.0, m_listedAt + kMinimumRelist - m_services.scheduler.uptime());
    m_pendingReload = m_services.scheduler.after(wait, this, [this] {
        m_pendingReload = 0;
        reload();
    });
}

// Empties the list at once, so that the former folder's files do not stand under the new one until
// the answer comes. The folder is set before the signals, whose receivers may ask for it.
void DrawerModel::show(const QUrl& folder)
{
    m_folder = folderUrl(pathOf(folder));
    m_entries.clear();
    m_folderPaths.clear();
    Q_EMIT entriesChanged();
    Q_EMIT folderChanged();
    reload();
}

void DrawerModel::open(const QUrl& folder)
{
    m_root = folderUrl(pathOf(folder));
    show(m_root);
    remember(m_services.settings, m_root);
}

void DrawerModel::enter(const QUrl& subfolder)
{
    show(subfolder);
}

void DrawerModel::up()
{
    const QString folder = pathOf(m_folder);
    if (folder == pathOf(m_root))
        return;
    // From the path alone: asking the file system could wait on a share that stopped answering.
    show(folderUrl(QFileInfo(folder).path()));
}

void DrawerModel::flash(const QString& message)
{
    m_status = message;
    Q_EMIT statusChanged();
    m_services.scheduler.after(kStatusLifetime, this, [this, message] {
        // A newer message with other words stays: when the timer of "Copying…" fires after the
        // summary has replaced it, nothing is cleared.
        if (m_status != message)
            return;
        m_status.reset();
        Q_EMIT statusChanged();
    });
}

Jobs& DrawerModel::jobs()
{
    if (m_services.jobs)
        return *m_services.jobs;
    // Made at the first transfer and then kept, so that later transfers share one list.
    if (!m_ownJobs)
        m_ownJobs = std::make_unique<Jobs>(m_services.scheduler);
    return *m_ownJobs;
}

void DrawerModel::take(const QList<QUrl>& urls, bool move)
{
    // Fixed at the drop: going to another folder meanwhile does not redirect the transfer.
    const QUrl destination = m_folder;
    flash(move ? tr("Moving…") : tr("Copying…"));
    const auto result = std::make_shared<FileTransfer::Result>();
    const QString generated = m_services.paths.generated();
    // Captures values and the shared result but not the model, which may be gone before the work
    // ends; the weak pointer in the ending is checked for that reason.
    const auto work = [urls, destination, move, result, generated](JobControl& control) {
        *result = FileTransfer::run(urls, destination, move, &control, generated);
        if (result->stopped)
            return Job::Ending{Job::Outcome::Cancelled, {}};
        return result->failed > 0 ? Job::Ending{Job::Outcome::Failed, {}} : Job::Ending{};
    };
    // What was moved before a stop stays moved, and the shelves hear of it.
    const auto ended = [self = QPointer<DrawerModel>(this), result, destination, move](const Job::Ending&) {
        if (!self)
            return;
        if (move)
            self->m_didMove(result->done);
        self->reload();
        self->flash(FileTransfer::summary(*result, move, destination));
    };
    const int n = int(urls.size());
    // One item is spelled out, since the untranslated plural text would read "1 items".
    const QString title = move ? (n == 1 ? tr("Moving 1 item…") : tr("Moving %n items…", nullptr, n))
                               : (n == 1 ? tr("Copying 1 item…") : tr("Copying %n items…", nullptr, n));
    jobs().start(this, title, work, ended);
}

void DrawerModel::stopRefresh()
{
    m_services.scheduler.cancel(m_timer);
    m_services.scheduler.cancel(m_pendingReload);
    m_timer = 0;
    m_pendingReload = 0;
    // An answer or change still on its way no longer reaches the model.
    m_source->disconnect(this);
}

QList<QUrl> DrawerModel::recents(const SettingsStore& settings)
{
    const QVariant stored = settings.value(kRecentsKey);
    QList<QUrl> result;
    // The settings file gives a list of one path back as that path alone.
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
        return {folderUrl(stored.toString())};
    if (stored.typeId() != QMetaType::QStringList && stored.typeId() != QMetaType::QVariantList)
        return result;
    for (const QVariant& entry : stored.toList()) {
        // One entry that is not a string discards the whole list, not just that entry.
        if (entry.typeId() != QMetaType::QString)
            return {};
        result.append(folderUrl(entry.toString()));
    }
    return result;
}

void DrawerModel::remember(SettingsStore& settings, const QUrl& folder)
{
    const QString path = pathOf(folder);
    // The folder goes first and its earlier place is skipped: remembering C with A, B, C stored
    // gives C, A, B. With six others stored, the last falls off.
    QStringList paths{path};
    for (const QUrl& recent : recents(settings)) {
        if (pathOf(recent) != path && paths.size() < kRecentLimit)
            paths.append(pathOf(recent));
    }
    settings.setValue(kRecentsKey, paths);
}

std::optional<QUrl> DrawerModel::choose(Dialogs& dialogs)
{
    const std::optional<QString> chosen = dialogs.chooseFolder(
        {tr("Choose a Folder"), tr("Open Folder"), tr("Pick a folder to open under your shelf")});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return folderUrl(*chosen);
}

bool DrawerModel::isFolder(const QUrl& url)
{
    return url.isLocalFile() && FolderListing::isFolder(url.toLocalFile());
}

bool DrawerModel::mayBeFolder(const QUrl& url)
{
    constexpr std::chrono::milliseconds kWait{250};
    // No answer in time gives no value, which counts as true; a clear "no" stays false.
    return FolderProbe::within([url] { return isFolder(url); }, kWait).value_or(true);
}
