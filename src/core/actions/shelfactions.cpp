/*
 * Carries out what a user asks of shelf items, from copying and zipping to sharing them or running
 * a command on them. The longer actions share one pattern: the method gathers its input on the
 * main thread, a `work` lambda runs on a job's thread, and an `ended` lambda tells the shelf the
 * outcome on the main thread. What `work` finds out reaches `ended` through a shared_ptr; it needs
 * no lock, since the job joins its thread before it calls `ended`. `work` never touches the shelf,
 * and `ended` first checks that it still exists.
 */
#include "core/actions/shelfactions.h"

#include "core/actions/customactionrun.h"
#include "core/actions/filecopy.h"
#include "core/actions/filetransfer.h"
#include "core/actions/itemfiles.h"
#include "core/actions/jobs.h"
#include "core/actions/ziparchive.h"
#include "core/base/apppaths.h"
#include "core/platform/dialogs.h"
#include "core/platform/pasteboard.h"
#include "core/platform/workspace.h"
#include "core/shelves/shelf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>

#include <atomic>
#include <csignal>
#include <memory>

namespace {

// The longest file name Linux file systems take, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

// How long a sharing program may take before it counts as failed.
constexpr int kProgramTimeoutMs = 15000;

QString folderName(const QUrl& folder)
{
    // cleanPath() drops a trailing slash, after which fileName() would be empty: "/data/docs/"
    // gives "docs".
    return QFileInfo(QDir::cleanPath(folder.toLocalFile())).fileName();
}

// The name `wanted` numbered like uniqueUrl() until it is not among `taken`.
QString freeName(const QString& wanted, QSet<QString>& taken)
{
    QString name = wanted;
    // "a.txt" wanted twice gives "a.txt" and "a 2.txt". If "a 2.txt" is then wanted in its own
    // right, it becomes "a 2 2.txt".
    for (qint64 n = 2; taken.contains(name); ++n)
        name = ItemFiles::numberedName(wanted, n);
    taken.insert(name);
    return name;
}

// What a sharing program is given for the items: paths of files, addresses of links, texts.
struct Shared
{
    QStringList files;
    QStringList links;
    QStringList texts;
};

Shared sharedOf(const QList<ShelfItem>& list)
{
    // Order is kept within each kind but not between kinds: a text placed between two files ends
    // up in a list of its own.
    Shared shared;
    for (const ShelfItem& item : list) {
        switch (item.content.kind) {
        case ShelfItem::Content::Kind::File:
            shared.files.append(item.content.url.toLocalFile());
            break;
        case ShelfItem::Content::Kind::Link:
            shared.links.append(QString::fromUtf8(item.content.url.toEncoded()));
            break;
        case ShelfItem::Content::Kind::Text:
            shared.texts.append(item.content.text);
            break;
        }
    }
    return shared;
}

QStringList kdeConnectArguments(const QString& device, const Shared& shared)
{
    QStringList arguments{QStringLiteral("--device"), device};
    // Two files for device "x" give: --device x --share first --share second.
    for (const QString& target : shared.files + shared.links)
        arguments << QStringLiteral("--share") << target;
    return arguments;
}

// Sends to `device`: files and links in one call, each text in a call of its own.
bool sendToDevice(const ShelfActions::Runner& run, const QString& device, const Shared& shared)
{
    const QString program = QStringLiteral("kdeconnect-cli");
    bool ok = true;
    // With nothing but texts this call is left out, as it would name a device and no target; `ok`
    // then stays true for the loop below.
    if (!shared.files.isEmpty() || !shared.links.isEmpty())
        ok = run(program, kdeConnectArguments(device, shared)).status == 0;
    // The call stands before "&& ok", so every text is sent even after an earlier one failed. The
    // other way round, the first failure would skip the rest.
    for (const QString& text : shared.texts)
        ok =
            run(program, {QStringLiteral("--device"), device, QStringLiteral("--share-text"), text}).status ==
                0 &&
            ok;
    return ok;
}

QList<ShelfActions::Sender> devices(const ShelfActions::Runner& run)
{
    QList<ShelfActions::Sender> found;
    const ProcessResult listed = run(QStringLiteral("kdeconnect-cli"),
                                     {QStringLiteral("--list-available"), QStringLiteral("--id-name-only")});
    // Also covers a program that could not be started, for which runProcessFor() answers -1.
    if (listed.status != 0)
        return found;
    for (const QString& line : listed.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        // Splits at the first space because the name may hold more of them: "ab12 My Phone" gives
        // the id "ab12" and the name "My Phone". A line without a space serves as both.
        const qsizetype space = trimmed.indexOf(u' ');
        const QString id = space < 0 ? trimmed : trimmed.left(space);
        if (id.isEmpty())
            continue;
        const QString name = space < 0 ? id : trimmed.mid(space + 1).trimmed();
        found.append({ShelfActions::Sender::Kind::Device, id, name});
    }
    return found;
}

// "Copying 3 items…" and the like, for a job's line.
QString counted(const char* one, const char* many, qsizetype n)
{
    // The strings arrive as parameters, where the tool that collects texts for translation cannot
    // see them; callers therefore mark them with the QT_TRANSLATE macros.
    return n == 1 ? QCoreApplication::translate("ShelfActions", one)
                  : QCoreApplication::translate("ShelfActions", many, nullptr, int(n));
}

// A mailto handler registered with the desktop: without one, xdg-email opens a browser or nothing.
bool canMail(const ShelfActions::Runner& run)
{
    // Looked up first, so that no process is started when xdg-email is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        return false;
    const ProcessResult handler =
        run(QStringLiteral("xdg-mime"),
            {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // A zero status alone is not enough: blank output names no handler.
    return handler.status == 0 && !handler.output.trimmed().isEmpty();
}

QString sendingUnavailable()
{
    return QCoreApplication::translate("ShelfActions", "Sending is unavailable for these items") +
           QCoreApplication::translate("ShelfActions", ". ", "between two sentences") +
           QCoreApplication::translate("ShelfActions", "Install KDE Connect and pair a phone to send files");
}

// New file items for `files`, in order.
QList<ShelfItem> fileItems(const QStringList& files)
{
    QList<ShelfItem> items;
    for (const QString& file : files)
        items.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(file))));
    return items;
}

} // namespace

ShelfActions::ShelfActions(Services services) : m_services(std::move(services))
{
    // The defaults step in just for what the caller left empty, so another runner or another way
    // to the background can be put in their place.
    if (!m_services.run)
        m_services.run = &ShelfActions::runProcessFor;
    if (!m_services.background)
        m_services.background = [](std::function<void()> work) {
            QThreadPool::globalInstance()->start(std::move(work));
        };
}

ProcessResult ShelfActions::runProcessFor(const QString& program, const QStringList& arguments)
{
    // Blocks the calling thread, up to the time limit once for the start and again for the end. A
    // failed start, a timeout and a crash all come back as status -1, so callers need only compare
    // with 0.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input meets the end at once instead of waiting for someone to type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(kProgramTimeoutMs))
        return {-1, process.errorString()};
    if (!process.waitForFinished(kProgramTimeoutMs)) {
        process.kill();
        // Gives the killed process up to a second to be collected before the QProcess is
        // destroyed.
        process.waitForFinished(1000);
        return {-1, QStringLiteral("no answer")};
    }
    const QString output = QString::fromUtf8(process.readAll());
    // An exit code means something only after a normal exit; a crash is turned into -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, output};
}

void ShelfActions::copy(const QList<ShelfItem>& items, const QUrl& folder, Shelf& shelf)
{
    struct Copied
    {
        qsizetype copied = 0;
        qsizetype failed = 0;
        QString reason;
    };
    // `work` keeps a reference to this object, not a copy, so it must live as long as the job's
    // thread and not merely as long as this call.
    const AppPaths& paths = m_services.paths;
    const auto result = std::make_shared<Copied>();
    const QString title = counted(QT_TRANSLATE_NOOP("ShelfActions", "Copying 1 item…"),
                                  QT_TRANSLATE_N_NOOP("ShelfActions", "Copying %n items…"), items.size());
    // The files for texts and links are written inside the work, so the main thread does not wait
    // for the disk.
    const auto work = [items, folder, &paths, result](JobControl& control) {
        const QList<QUrl> sources = ItemFiles::fileUrls(items, paths);
        qint64 total = 0;
        // All sizes are added up before the first copy, so the progress has a fixed total from the
        // start.
        for (const QUrl& source : sources)
            total += FileCopy::size(source.toLocalFile());
        control.setTotal(total);
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const QUrl& source = sources[i];
            if (control.isCancelled())
                return Job::Ending{Job::Outcome::Cancelled, {}};
            // Looked up right before each copy, so it also sees what this set has already put
            // there: two sources named "a.txt" land as "a.txt" and "a 2.txt".
            const QUrl target =
                ItemFiles::uniqueUrl(QUrl::fromLocalFile(folder.toLocalFile() + u'/' + source.fileName()));
            QString error;
            if (FileCopy::copy(source.toLocalFile(), target.toLocalFile(), &error, &control)) {
                ++result->copied;
                // A text's or a link's file was private while it was ours; in the user's folder it
                // is a document like any other.
                if (!items[i].isFile())
                    FileCopy::makeDocument(target.toLocalFile());
            } else if (control.isCancelled()) {
                // copy() returns false both for a stop and for an error. The control is asked
                // first, so a stop is not counted as a failed item.
                return Job::Ending{Job::Outcome::Cancelled, {}};
            } else {
                // A failure does not end the loop, and the first reason is the one kept. If the
                // second of three items fails, two are copied, the job ends as failed and the
                // message says "Copied 2 items".
                ++result->failed;
                if (result->reason.isEmpty())
                    result->reason = error;
            }
        }
        return result->failed > 0 ? Job::Ending{Job::Outcome::Failed, result->reason} : Job::Ending{};
    };
    const auto ended = [result, folder, shelf = QPointer<Shelf>(&shelf)](const Job::Ending& ending) {
        if (!shelf)
            return;
        // Zero takes the plural form. translate() puts the count in for %n, and arg() then fills
        // the folder's name into %1.
        const qsizetype copied = result->copied;
        // A copy that failed counts nothing: a full disk is never reported as done.
        QString message = (copied == 1 ? QCoreApplication::translate("ShelfActions", "Copied 1 item to %1")
                                       : QCoreApplication::translate("ShelfActions", "Copied %n items to %1",
                                                                     nullptr, int(copied)))
                              .arg(folderName(folder));
        // After a stop with two items done, the message reads "Copied 2 items to docs. Stopped".
        if (ending.outcome == Job::Outcome::Cancelled)
            message += QCoreApplication::translate("ShelfActions", ". ", "between two sentences") +
                       QCoreApplication::translate("ShelfActions", "Stopped");
        shelf->flash(message);
    };
    // No folder is claimed: abandoning a job removes its claimed folders, and this one belongs to
    // the user.
    m_services.jobs.start(&shelf, title, work, ended);
}

void ShelfActions::move(const QList<ShelfItem>& items, const QUrl& folder, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    // Said at once, since the job's own line appears only after Job::kShowAfter.
    shelf.flash(QCoreApplication::translate("ShelfActions", "Moving…"));
    struct Moved
    {
        QSet<QUuid> ids;
        FileTransfer::Result result;
    };
    const AppPaths& paths = m_services.paths;
    const auto moved = std::make_shared<Moved>();
    const auto work = [items, folder, &paths, moved](JobControl& control) {
        const QList<QUrl> urls = ItemFiles::fileUrls(items, paths);
        moved->result = FileTransfer::run(urls, folder, true, &control, paths.generated());
        // A set, so that each item below is looked up directly instead of searching the whole
        // list.
        const QSet<QUrl> done(moved->result.done.cbegin(), moved->result.done.cend());
        // fileUrls() gives one URL per item in the same order, so urls[i] belongs to items[i].
        // That leads from a finished URL back to the item's id, also for a text whose URL is the
        // file just written for it.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (done.contains(urls[i]))
                moved->ids.insert(items[i].id);
        }
        if (moved->result.stopped)
            return Job::Ending{Job::Outcome::Cancelled, {}};
        return moved->result.failed > 0 ? Job::Ending{Job::Outcome::Failed, {}} : Job::Ending{};
    };
    // What was moved before a stop or a failure stays moved, and leaves the shelf.
    const auto ended = [moved, folder, shelf = QPointer<Shelf>(&shelf)](const Job::Ending&) {
        if (!shelf)
            return;
        // Removes by id what was really moved; failed items stay, as does anything added to the
        // shelf in the meantime.
        shelf->remove(moved->ids);
        shelf->flash(FileTransfer::summary(moved->result, true, folder));
    };
    m_services.jobs.start(&shelf,
                          counted(QT_TRANSLATE_NOOP("ShelfActions", "Moving 1 item…"),
                                  QT_TRANSLATE_N_NOOP("ShelfActions", "Moving %n items…"), items.size()),
                          work, ended);
}

void ShelfActions::copyToChosenFolder(const QList<ShelfItem>& items, Shelf& shelf)
{
    // The shelf may be deleted before the dialog is answered. The QPointer then turns null, which
    // the plain reference could not show.
    const QPointer<Shelf> target(&shelf);
    const std::optional<QString> folder =
        m_services.dialogs.chooseFolder({QCoreApplication::translate("ShelfActions", "Copy to Folder"),
                                         QCoreApplication::translate("ShelfActions", "Copy Here"),
                                         {}});
    if (folder && target)
        copy(items, QUrl::fromLocalFile(*folder), *target);
}

void ShelfActions::moveToChosenFolder(const QList<ShelfItem>& items, Shelf& shelf)
{
    // Watched across the dialog for the same reason as in copyToChosenFolder().
    const QPointer<Shelf> target(&shelf);
    const std::optional<QString> folder =
        m_services.dialogs.chooseFolder({QCoreApplication::translate("ShelfActions", "Move to Folder"),
                                         QCoreApplication::translate("ShelfActions", "Move Here"),
                                         {}});
    if (folder && target)
        move(items, QUrl::fromLocalFile(*folder), *target);
}

QString ShelfActions::archiveName(const QList<QUrl>& files)
{
    if (files.size() != 1)
        return QStringLiteral("Archive");
    const QString name = files.first().fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "report.pdf" gives "report", while ".profile" and "notes." keep their whole name, as neither
    // has an extension by the rule numberedName() uses.
    return dot > 0 && dot < name.size() - 1 ? name.left(dot) : name;
}

void ShelfActions::zip(const QList<ShelfItem>& items, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    shelf.flash(QCoreApplication::translate("ShelfActions", "Zipping…"));
    const AppPaths& paths = m_services.paths;
    // Asked for here and not in the work, because the job must be given the folder as a claim when
    // it starts.
    const QString folder = paths.tempDir();
    const auto archive = std::make_shared<QString>();
    const auto work = [items, &paths, folder, archive](JobControl& control) {
        const QList<QUrl> urls = ItemFiles::fileUrls(items, paths);
        // The items go in at the top level under the names a staging folder would give them.
        QSet<QString> taken;
        QList<ZipArchive::Source> sources;
        // Files of the same name from different folders would clash inside the archive; freeName()
        // makes the second "a.txt" into "a 2.txt".
        for (const QUrl& url : urls)
            sources.append({QDir::cleanPath(url.toLocalFile()), freeName(url.fileName(), taken)});
        *archive = folder + u'/' + archiveName(urls) + QStringLiteral(".zip");
        QString error;
        const bool ok = ZipArchive::write(sources, *archive, &error, &control);
        // The stop is checked even when writing succeeded: one that came at the last moment still
        // discards the finished archive, so the job never ends as cancelled with a result left
        // behind.
        if (control.isCancelled() || !ok) {
            // Only the archive's own folder goes, with whatever of the archive it holds.
            QDir(folder).removeRecursively();
            return control.isCancelled() ? Job::Ending{Job::Outcome::Cancelled, {}}
                                         : Job::Ending{Job::Outcome::Failed, error};
        }
        return Job::Ending{};
    };
    const auto ended = [archive, shelf = QPointer<Shelf>(&shelf)](const Job::Ending& ending) {
        if (!shelf)
            return;
        switch (ending.outcome) {
        case Job::Outcome::Done:
            // The archive joins the shelf as a new item; the items it was made from stay.
            shelf->add(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(*archive))));
            shelf->flash(QCoreApplication::translate("ShelfActions", "Created %1")
                             .arg(QFileInfo(*archive).fileName()));
            return;
        case Job::Outcome::Failed:
            shelf->flash(QCoreApplication::translate("ShelfActions", "Zip failed"));
            return;
        case Job::Outcome::Cancelled:
            shelf->flash(QCoreApplication::translate("ShelfActions", "Zip stopped"));
            return;
        }
    };
    m_services.jobs.start(&shelf,
                          counted(QT_TRANSLATE_NOOP("ShelfActions", "Zipping 1 item…"),
                                  QT_TRANSLATE_N_NOOP("ShelfActions", "Zipping %n items…"), items.size()),
                          work, ended, {folder});
}

// Returns the sentence to show, or none when the name will do. Length is counted in encoded bytes,
// not characters: in UTF-8, 200 letters "é" take 400 bytes and are refused.
std::optional<QString> ShelfActions::nameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("ShelfActions", "Not renamed: the name is empty");
    // With a slash in it, the name would turn the destination into a path through another folder.
    if (name.contains(u'/'))
        return QCoreApplication::translate("ShelfActions", "Not renamed: a name can’t contain “/”");
    if (name.contains(QChar(u'\0')))
        return QCoreApplication::translate("ShelfActions",
                                           "Not renamed: a name can’t contain a null character");
    // These two stand for the folder itself and its parent, so the destination would not be a new
    // file.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("ShelfActions", "Not renamed: “%1” is not a file name").arg(name);
    // Said before the copy: the file system would answer with something beside the point.
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        return QCoreApplication::translate("ShelfActions", "Rename failed: the name is too long "
                                                           "(at most %1 bytes)")
            .arg(kMaxNameBytes);
    return std::nullopt;
}

void ShelfActions::rename(const ShelfItem& item, Shelf& shelf)
{
    if (!item.isFile())
        return;
    const QPointer<Shelf> target(&shelf);
    // The path is cleaned first, as a folder's path ending in a slash would give an empty name.
    const QString current = QFileInfo(QDir::cleanPath(item.content.url.toLocalFile())).fileName();
    const std::optional<QString> answer = m_services.dialogs.askText(
        {QCoreApplication::translate("ShelfActions", "Rename", "the question"),
         QCoreApplication::translate(
             "ShelfActions",
             "A renamed copy replaces this item on the shelf. The original file is untouched."),
         current, QCoreApplication::translate("ShelfActions", "Rename", "the button")});
    if (!answer || !target)
        return;
    // Trimmed before the check, so an answer of nothing but spaces is refused as empty.
    const QString name = answer->trimmed();
    if (const std::optional<QString> refusal = nameRefusal(name)) {
        target->flash(*refusal);
        return;
    }
    // Asked for only once the name is accepted, so a dismissed dialog or a refused name leaves no
    // empty folder behind.
    const QString folder = m_services.paths.tempDir();
    const QString destination = folder + u'/' + name;
    const QString source = QDir::cleanPath(item.content.url.toLocalFile());
    const auto work = [source, destination, folder](JobControl& control) {
        QString error;
        control.setTotal(FileCopy::size(source));
        if (FileCopy::copy(source, destination, &error, &control))
            return Job::Ending{};
        // The folder was made for this one copy, so it can go as a whole with any partial file.
        QDir(folder).removeRecursively();
        return control.isCancelled() ? Job::Ending{Job::Outcome::Cancelled, {}}
                                     : Job::Ending{Job::Outcome::Failed, error};
    };
    // The id is copied, because the `item` reference may no longer be valid when the job ends. The
    // item on the shelf is replaced on success and otherwise stays as it was.
    const auto ended = [destination, target, id = item.id](const Job::Ending& ending) {
        if (!target)
            return;
        if (ending.outcome == Job::Outcome::Done)
            target->replace(id, ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(destination))));
        else if (ending.outcome == Job::Outcome::Failed)
            target->flash(
                QCoreApplication::translate("ShelfActions", "Rename failed: %1").arg(ending.reason));
        else
            target->flash(QCoreApplication::translate("ShelfActions", "Rename stopped"));
    };
    m_services.jobs.start(target, QCoreApplication::translate("ShelfActions", "Renaming “%1”…").arg(current),
                          work, ended, {folder});
}

void ShelfActions::copyToClipboard(const QList<ShelfItem>& items, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    // One pass fills three views of the same items. A text, a link and a file give three lines of
    // plain text, two URLs and one entry for file managers.
    QList<QUrl> urls;
    QList<QUrl> files;
    QStringList lines;
    for (const ShelfItem& item : items) {
        if (item.content.kind == ShelfItem::Content::Kind::Text) {
            lines.append(item.content.text);
            continue;
        }
        urls.append(item.content.url);
        if (item.isFile()) {
            files.append(item.content.url);
            lines.append(item.content.url.toLocalFile());
        } else {
            lines.append(QString::fromUtf8(item.content.url.toEncoded()));
        }
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(lines.join(u'\n'));
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!files.isEmpty()) {
        // File managers of GNOME and its relatives paste files only from their own items type.
        QByteArray gnome("copy");
        for (const QUrl& url : std::as_const(files))
            gnome += '\n' + url.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    }
    m_services.clipboard.writeData(std::move(data));
    // The count is read after writing, so it stands for this change and not for the one before.
    if (m_services.copiedOwn)
        m_services.copiedOwn(m_services.clipboard.changeCount());
    shelf.flash(items.size() == 1 ? QCoreApplication::translate("ShelfActions", "Copied 1 item")
                                  : QCoreApplication::translate("ShelfActions", "Copied %n items", nullptr,
                                                                int(items.size())));
}

QList<ShelfActions::Sender> ShelfActions::senders() const
{
    // Runs programs and waits for their answers, which can take seconds; findSenders() exists to
    // do this off the main thread.
    QList<Sender> found;
    if (canMail(m_services.run))
        found.append({Sender::Kind::Email, QString(), QCoreApplication::translate("ShelfActions", "Email")});
    // Without KDE Connect the listing cannot start and finds no device.
    found.append(devices(m_services.run));
    return found;
}

void ShelfActions::findSenders(QObject* context, std::function<void(const QList<Sender>&)> done)
{
    const QPointer<QObject> receiver(context);
    // The work calls senders() through `this`, so this object must outlive the listing. The
    // context may go earlier; `done` is then not called.
    m_services.background([this, receiver, done = std::move(done)] {
        const QList<Sender> found = senders();
        // Queued to the application object, so both the check of `receiver` and the call of `done`
        // happen on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [receiver, done, found] {
                if (receiver)
                    done(found);
            },
            Qt::QueuedConnection);
    });
}

void ShelfActions::share(const QList<ShelfItem>& items, const Sender& sender, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    const Shared shared = sharedOf(items);
    // The runner is copied into the work, which therefore does not depend on this object.
    const Runner run = m_services.run;
    const auto work = [run, sender, shared](JobControl&) {
        bool ok = false;
        if (sender.kind == Sender::Kind::Device) {
            ok = sendToDevice(run, sender.id, shared);
        } else {
            QStringList arguments;
            // Texts come first, then links, joined by line breaks into a single body; each file
            // gets an --attach of its own.
            const QStringList body = shared.texts + shared.links;
            if (!body.isEmpty())
                arguments << QStringLiteral("--body") << body.join(u'\n');
            for (const QString& file : shared.files)
                arguments << QStringLiteral("--attach") << file;
            ok = run(QStringLiteral("xdg-email"), arguments).status == 0;
        }
        return ok ? Job::Ending{} : Job::Ending{Job::Outcome::Failed, {}};
    };
    // Success is silent here; just a failure is told to the shelf.
    const auto ended = [target = QPointer<Shelf>(&shelf)](const Job::Ending& ending) {
        if (target && ending.outcome == Job::Outcome::Failed)
            target->flash(QCoreApplication::translate("ShelfActions", "Sharing failed"));
    };
    // Untitled, so never shown with a stop button: the program cannot be stopped before its time limit.
    m_services.jobs.start(&shelf, QString(), work, ended);
}

void ShelfActions::send(const QList<ShelfItem>& items, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    const Shared shared = sharedOf(items);
    const Runner run = m_services.run;
    // Both kinds of failure end the job as failed; this flag tells `ended` whether no device was
    // found or the sending itself went wrong.
    const auto unreachable = std::make_shared<bool>(false);
    const auto work = [run, shared, unreachable](JobControl&) {
        // Listed anew for each sending, as a phone may have come or gone since the last one. The
        // first device listed is taken.
        const QList<Sender> reachable = devices(run);
        *unreachable = reachable.isEmpty();
        // The empty list is tested first because first() must not be called on one.
        if (reachable.isEmpty() || !sendToDevice(run, reachable.first().id, shared))
            return Job::Ending{Job::Outcome::Failed, {}};
        return Job::Ending{};
    };
    const auto ended = [unreachable, target = QPointer<Shelf>(&shelf)](const Job::Ending& ending) {
        if (!target || ending.outcome != Job::Outcome::Failed)
            return;
        // Without a reachable device the user needs to know what is missing.
        target->flash(*unreachable ? sendingUnavailable()
                                   : QCoreApplication::translate("ShelfActions",
                                                                 "Sending is unavailable for these items"));
    };
    // Untitled, so never shown with a stop button: the program cannot be stopped before its time limit.
    m_services.jobs.start(&shelf, QString(), work, ended);
}

void ShelfActions::open(const QList<ShelfItem>& items)
{
    for (const ShelfItem& item : items) {
        // Files and links each carry a URL to open; a text has none and is passed over.
        if (item.content.kind != ShelfItem::Content::Kind::Text)
            m_services.workspace.open(item.content.url);
    }
}

void ShelfActions::reveal(const QList<ShelfItem>& items)
{
    // Gathered first, so that the workspace gets all files in one call; links and texts are left
    // out, and nothing is asked of it when no file remains.
    QList<QUrl> files;
    for (const ShelfItem& item : items) {
        if (item.isFile())
            files.append(item.content.url);
    }
    if (!files.isEmpty())
        m_services.workspace.reveal(files);
}

void ShelfActions::run(const CustomAction& action, const QList<ShelfItem>& items, Shelf& shelf)
{
    if (items.isEmpty())
        return;
    // Texts and links are written here, before the job starts, so the command gets a path for
    // every item.
    QStringList files;
    for (const QUrl& url : ItemFiles::fileUrls(items, m_services.paths))
        files.append(url.toLocalFile());
    const QString out = m_services.paths.tempDir();
    shelf.flash(CustomActionRun::runningMessage(action.name));
    const auto outcome = std::make_shared<CustomActionRun::Outcome>();
    // Written on the job's thread and read on the main thread at quit, hence atomic. 0 means that
    // no id has been reported yet.
    const auto group = std::make_shared<std::atomic<qint64>>(0);
    const auto work = [action, files, out, outcome, group](JobControl& control) {
        *outcome = CustomActionRun::run(CustomActionRun::shell(), action.command, files, out, &control,
                                        [group](qint64 id) { *group = id; });
        if (outcome->stopped) {
            // What a stopped command left is partial: it goes with its folder.
            QDir(out).removeRecursively();
            return Job::Ending{Job::Outcome::Cancelled, {}};
        }
        // The exit status becomes the reason as plain digits, such as "3"; the message below is
        // made from the whole outcome instead.
        return outcome->status == 0 ? Job::Ending{}
                                    : Job::Ending{Job::Outcome::Failed, QString::number(outcome->status)};
    };
    const auto ended = [name = action.name, outcome, target = QPointer<Shelf>(&shelf)](const Job::Ending&) {
        if (!target)
            return;
        target->add(fileItems(outcome->entries));
        target->flash(CustomActionRun::resultMessage(name, *outcome));
    };
    // At quit there is no time left for the grace period.
    const auto abandon = [group] {
        // A negative id makes kill() reach the whole process group, so children of the command end
        // too. The test for > 0 is vital: kill() with 0 would hit this program's own group.
        if (const qint64 id = *group; id > 0)
            ::kill(pid_t(-id), SIGKILL);
    };
    // Job::abandon() runs the kill before it removes the claimed folder, so the command is not
    // left writing into a folder being deleted.
    m_services.jobs.start(&shelf, CustomActionRun::runningMessage(action.name), work, ended, {out}, abandon);
}

void ShelfActions::processImages(const QList<ShelfItem>& items, std::optional<ImageProcessing::Type> type,
                                 std::optional<int> maxDimension, Shelf& shelf)
{
    // Items that are not image files are dropped silently: of five items with two images, the
    // messages speak of 2.
    const QStringList sources = ImageProcessing::imageFiles(items);
    if (sources.isEmpty())
        return;
    shelf.flash(ImageProcessing::processingMessage(sources.size()));
    const AppPaths& paths = m_services.paths;
    const auto written = std::make_shared<QStringList>();
    const auto work = [sources, type, maxDimension, &paths, written](JobControl& control) {
        *written = ImageProcessing::processImages(sources, type, maxDimension, paths, &control);
        if (control.isCancelled()) {
            // Each image has a folder of its own: the finished ones go with the stop.
            for (const QString& file : std::as_const(*written))
                QDir(QFileInfo(file).path()).removeRecursively();
            // Emptied along with the folders, so that no path to a deleted file is left in the
            // shared list.
            written->clear();
            return Job::Ending{Job::Outcome::Cancelled, {}};
        }
        // One written image is enough to count as done: if two of five sources fail, the message
        // says "Created 3 images".
        return written->isEmpty() ? Job::Ending{Job::Outcome::Failed, {}} : Job::Ending{};
    };
    const auto ended = [written, target = QPointer<Shelf>(&shelf)](const Job::Ending& ending) {
        if (!target)
            return;
        // Only a stop is handled apart. After a failure the list is empty, so nothing is added and
        // resultMessage(0) supplies the failure text.
        if (ending.outcome == Job::Outcome::Cancelled) {
            target->flash(QCoreApplication::translate("ShelfActions", "Image processing stopped"));
            return;
        }
        target->add(fileItems(*written));
        target->flash(ImageProcessing::resultMessage(written->size()));
    };
    m_services.jobs.start(&shelf, ImageProcessing::processingMessage(sources.size()), work, ended);
}
