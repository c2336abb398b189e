#include "actions/shelfactions.h"

#include "actions/customactionrun.h"
#include "actions/filecopy.h"
#include "actions/filetransfer.h"
#include "actions/itemfiles.h"
#include "actions/ziparchive.h"
#include "app/apppaths.h"
#include "platform/dialogs.h"
#include "platform/pasteboard.h"
#include "platform/workspace.h"
#include "shelves/shelf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>

#include <thread>

namespace {

// The longest file name Linux file systems take, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

// How long a sharing program may take before it counts as failed.
constexpr int kProgramTimeoutMs = 15000;

// Runs `work` on the main thread, unless `shelf` is gone by then.
void onMain(const QPointer<Shelf>& shelf, std::function<void(Shelf&)> work)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shelf, work = std::move(work)] {
            if (shelf)
                work(*shelf);
        },
        Qt::QueuedConnection);
}

QString folderName(const QUrl& folder)
{
    return QFileInfo(QDir::cleanPath(folder.toLocalFile())).fileName();
}

// The name `wanted` numbered like uniqueUrl() until it is not among `taken`.
QString freeName(const QString& wanted, QSet<QString>& taken)
{
    QString name = wanted;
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
    for (const QString& target : shared.files + shared.links)
        arguments << QStringLiteral("--share") << target;
    return arguments;
}

// Sends to `device`: files and links in one call, each text in a call of its own.
bool sendToDevice(const ShelfActions::Runner& run, const QString& device, const Shared& shared)
{
    const QString program = QStringLiteral("kdeconnect-cli");
    bool ok = true;
    if (!shared.files.isEmpty() || !shared.links.isEmpty())
        ok = run(program, kdeConnectArguments(device, shared)).status == 0;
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
    if (listed.status != 0)
        return found;
    for (const QString& line : listed.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        const qsizetype space = trimmed.indexOf(u' ');
        const QString id = space < 0 ? trimmed : trimmed.left(space);
        if (id.isEmpty())
            continue;
        const QString name = space < 0 ? id : trimmed.mid(space + 1).trimmed();
        found.append({ShelfActions::Sender::Kind::Device, id, name});
    }
    return found;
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

ShelfActions::ShelfActions(Surroundings surroundings) : m_surroundings(std::move(surroundings))
{
    if (!m_surroundings.run)
        m_surroundings.run = &ShelfActions::runProcessFor;
    if (!m_surroundings.background)
        m_surroundings.background = [](std::function<void()> work) {
            QThreadPool::globalInstance()->start(std::move(work));
        };
}

ProcessResult ShelfActions::runProcessFor(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(kProgramTimeoutMs))
        return {-1, process.errorString()};
    if (!process.waitForFinished(kProgramTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {-1, QStringLiteral("no answer")};
    }
    const QString output = QString::fromUtf8(process.readAll());
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, output};
}

void ShelfActions::copy(const QList<ShelfItem>& list, const QUrl& folder, Shelf& shelf)
{
    const AppPaths& paths = m_surroundings.paths;
    m_surroundings.background([list, folder, &paths, shelf = QPointer<Shelf>(&shelf)] {
        qsizetype copied = 0;
        for (const ShelfItem& item : list) {
            const QUrl source = ItemFiles::fileUrl(item, paths);
            const QUrl target =
                ItemFiles::uniqueUrl(QUrl::fromLocalFile(folder.toLocalFile() + u'/' + source.fileName()));
            if (FileCopy::copy(source.toLocalFile(), target.toLocalFile()))
                ++copied;
        }
        const QString counted =
            copied == 1
                ? QCoreApplication::translate("ShelfActions", "Copied 1 item to %1")
                : QCoreApplication::translate("ShelfActions", "Copied %n items to %1", nullptr, int(copied));
        const QString message = counted.arg(folderName(folder));
        onMain(shelf, [message](Shelf& s) { s.flash(message); });
    });
}

void ShelfActions::move(const QList<ShelfItem>& list, const QUrl& folder, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    shelf.flash(QCoreApplication::translate("ShelfActions", "Moving…"));
    const AppPaths& paths = m_surroundings.paths;
    m_surroundings.background([list, folder, &paths, shelf = QPointer<Shelf>(&shelf)] {
        const QList<QUrl> urls = ItemFiles::fileUrls(list, paths);
        const FileTransfer::Result result = FileTransfer::run(urls, folder, true);
        const QSet<QUrl> done(result.done.cbegin(), result.done.cend());
        QSet<QUuid> moved;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (done.contains(urls[i]))
                moved.insert(list[i].id);
        }
        const QString message = FileTransfer::summary(result, true, folder);
        onMain(shelf, [moved, message](Shelf& s) {
            s.remove(moved);
            s.flash(message);
        });
    });
}

void ShelfActions::copyToChosenFolder(const QList<ShelfItem>& list, Shelf& shelf)
{
    const QPointer<Shelf> target(&shelf);
    const std::optional<QString> folder =
        m_surroundings.dialogs.chooseFolder({QCoreApplication::translate("ShelfActions", "Copy to Folder"),
                                             QCoreApplication::translate("ShelfActions", "Copy Here"),
                                             {}});
    if (folder && target)
        copy(list, QUrl::fromLocalFile(*folder), *target);
}

void ShelfActions::moveToChosenFolder(const QList<ShelfItem>& list, Shelf& shelf)
{
    const QPointer<Shelf> target(&shelf);
    const std::optional<QString> folder =
        m_surroundings.dialogs.chooseFolder({QCoreApplication::translate("ShelfActions", "Move to Folder"),
                                             QCoreApplication::translate("ShelfActions", "Move Here"),
                                             {}});
    if (folder && target)
        move(list, QUrl::fromLocalFile(*folder), *target);
}

QString ShelfActions::archiveName(const QList<QUrl>& files)
{
    if (files.size() != 1)
        return QStringLiteral("Archive");
    const QString name = files.first().fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && dot < name.size() - 1 ? name.left(dot) : name;
}

void ShelfActions::zip(const QList<ShelfItem>& list, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    shelf.flash(QCoreApplication::translate("ShelfActions", "Zipping…"));
    const AppPaths& paths = m_surroundings.paths;
    m_surroundings.background([list, &paths, shelf = QPointer<Shelf>(&shelf)] {
        const QList<QUrl> urls = ItemFiles::fileUrls(list, paths);
        // The items go in at the top level under the names a staging folder would give them.
        QSet<QString> taken;
        QList<ZipArchive::Source> sources;
        for (const QUrl& url : urls)
            sources.append({QDir::cleanPath(url.toLocalFile()), freeName(url.fileName(), taken)});
        const QString archive = paths.tempDir() + u'/' + archiveName(urls) + QStringLiteral(".zip");
        const bool ok = ZipArchive::write(sources, archive);
        onMain(shelf, [ok, archive](Shelf& s) {
            if (!ok) {
                s.flash(QCoreApplication::translate("ShelfActions", "Zip failed"));
                return;
            }
            s.add(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(archive))));
            s.flash(
                QCoreApplication::translate("ShelfActions", "Created %1").arg(QFileInfo(archive).fileName()));
        });
    });
}

std::optional<QString> ShelfActions::nameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("ShelfActions", "Not renamed: the name is empty");
    if (name.contains(u'/'))
        return QCoreApplication::translate("ShelfActions", "Not renamed: a name can’t contain “/”");
    if (name.contains(QChar(u'\0')))
        return QCoreApplication::translate("ShelfActions",
                                           "Not renamed: a name can’t contain a null character");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("ShelfActions", "Not renamed: “%1” is not a file name").arg(name);
    return std::nullopt;
}

void ShelfActions::rename(const ShelfItem& item, Shelf& shelf)
{
    if (!item.isFile())
        return;
    const QPointer<Shelf> target(&shelf);
    const QString current = QFileInfo(QDir::cleanPath(item.content.url.toLocalFile())).fileName();
    const std::optional<QString> answer = m_surroundings.dialogs.askText(
        {QCoreApplication::translate("ShelfActions", "Rename", "the question"),
         QCoreApplication::translate(
             "ShelfActions",
             "A renamed copy replaces this item on the shelf. The original file is untouched."),
         current, QCoreApplication::translate("ShelfActions", "Rename", "the button")});
    if (!answer || !target)
        return;
    const QString name = answer->trimmed();
    if (const std::optional<QString> refusal = nameRefusal(name)) {
        target->flash(*refusal);
        return;
    }
    // Said here, before the copy: the file system would answer with something beside the point.
    if (QFile::encodeName(name).size() > kMaxNameBytes) {
        shelf.flash(QCoreApplication::translate("ShelfActions", "Rename failed: the name is too long "
                                                                "(at most %1 bytes)")
                        .arg(kMaxNameBytes));
        return;
    }
    const AppPaths& paths = m_surroundings.paths;
    m_surroundings.background([item, name, &paths, target] {
        const QString destination = paths.tempDir() + u'/' + name;
        QString error;
        const bool ok = FileCopy::copy(QDir::cleanPath(item.content.url.toLocalFile()), destination, &error);
        onMain(target, [ok, error, destination, id = item.id](Shelf& s) {
            if (ok)
                s.replace(id, ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(destination))));
            else
                s.flash(QCoreApplication::translate("ShelfActions", "Rename failed: %1").arg(error));
        });
    });
}

void ShelfActions::copyToClipboard(const QList<ShelfItem>& list, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    QList<QUrl> urls;
    QList<QUrl> files;
    QStringList lines;
    for (const ShelfItem& item : list) {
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
        // File managers of GNOME and its relatives paste files only from their own list type.
        QByteArray gnome("copy");
        for (const QUrl& url : std::as_const(files))
            gnome += '\n' + url.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    }
    m_surroundings.clipboard.writeData(std::move(data));
    if (m_surroundings.copiedOwn)
        m_surroundings.copiedOwn(m_surroundings.clipboard.changeCount());
    shelf.flash(list.size() == 1 ? QCoreApplication::translate("ShelfActions", "Copied 1 item")
                                 : QCoreApplication::translate("ShelfActions", "Copied %n items", nullptr,
                                                               int(list.size())));
}

QList<ShelfActions::Sender> ShelfActions::senders() const
{
    QList<Sender> found;
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        found.append({Sender::Kind::Email, QString(), QCoreApplication::translate("ShelfActions", "Email")});
    // Without KDE Connect the listing cannot start and finds no device.
    found.append(devices(m_surroundings.run));
    return found;
}

void ShelfActions::findSenders(QObject* context, std::function<void(const QList<Sender>&)> done)
{
    const QPointer<QObject> receiver(context);
    m_surroundings.background([this, receiver, done = std::move(done)] {
        const QList<Sender> found = senders();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [receiver, done, found] {
                if (receiver)
                    done(found);
            },
            Qt::QueuedConnection);
    });
}

void ShelfActions::share(const QList<ShelfItem>& list, const Sender& sender, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    const Shared shared = sharedOf(list);
    const Runner run = m_surroundings.run;
    m_surroundings.background([run, sender, shared, target = QPointer<Shelf>(&shelf)] {
        bool ok = false;
        if (sender.kind == Sender::Kind::Device) {
            ok = sendToDevice(run, sender.id, shared);
        } else {
            QStringList arguments;
            const QStringList body = shared.texts + shared.links;
            if (!body.isEmpty())
                arguments << QStringLiteral("--body") << body.join(u'\n');
            for (const QString& file : shared.files)
                arguments << QStringLiteral("--attach") << file;
            ok = run(QStringLiteral("xdg-email"), arguments).status == 0;
        }
        if (!ok)
            onMain(target,
                   [](Shelf& s) { s.flash(QCoreApplication::translate("ShelfActions", "Sharing failed")); });
    });
}

void ShelfActions::send(const QList<ShelfItem>& list, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    const Shared shared = sharedOf(list);
    const Runner run = m_surroundings.run;
    m_surroundings.background([run, shared, target = QPointer<Shelf>(&shelf)] {
        const QList<Sender> reachable = devices(run);
        if (reachable.isEmpty() || !sendToDevice(run, reachable.first().id, shared))
            onMain(target, [](Shelf& s) {
                s.flash(
                    QCoreApplication::translate("ShelfActions", "Sending is unavailable for these items"));
            });
    });
}

void ShelfActions::open(const QList<ShelfItem>& list)
{
    for (const ShelfItem& item : list) {
        if (item.content.kind != ShelfItem::Content::Kind::Text)
            m_surroundings.workspace.open(item.content.url);
    }
}

void ShelfActions::reveal(const QList<ShelfItem>& list)
{
    QList<QUrl> files;
    for (const ShelfItem& item : list) {
        if (item.isFile())
            files.append(item.content.url);
    }
    if (!files.isEmpty())
        m_surroundings.workspace.reveal(files);
}

void ShelfActions::run(const CustomAction& action, const QList<ShelfItem>& list, Shelf& shelf)
{
    if (list.isEmpty())
        return;
    QStringList files;
    for (const QUrl& url : ItemFiles::fileUrls(list, m_surroundings.paths))
        files.append(url.toLocalFile());
    const QString out = m_surroundings.paths.tempDir();
    shelf.flash(CustomActionRun::runningMessage(action.name));
    // A thread of its own rather than the pool: a command may run for minutes, and several at once
    // must neither wait for each other nor hold up the copies and zips behind them.
    std::thread([action, files, out, target = QPointer<Shelf>(&shelf)] {
        const CustomActionRun::Outcome outcome =
            CustomActionRun::run(CustomActionRun::shell(), action.command, files, out);
        onMain(target, [name = action.name, outcome](Shelf& s) {
            s.add(fileItems(outcome.entries));
            s.flash(CustomActionRun::resultMessage(name, outcome));
        });
    }).detach();
}

void ShelfActions::processImages(const QList<ShelfItem>& list, std::optional<ImageProcessing::Type> type,
                                 std::optional<int> maxDimension, Shelf& shelf)
{
    const QStringList sources = ImageProcessing::imageFiles(list);
    if (sources.isEmpty())
        return;
    shelf.flash(ImageProcessing::processingMessage(sources.size()));
    const AppPaths& paths = m_surroundings.paths;
    m_surroundings.background([sources, type, maxDimension, &paths, target = QPointer<Shelf>(&shelf)] {
        const QStringList written = ImageProcessing::processImages(sources, type, maxDimension, paths);
        onMain(target, [written](Shelf& s) {
            s.add(fileItems(written));
            s.flash(ImageProcessing::resultMessage(written.size()));
        });
    });
}
