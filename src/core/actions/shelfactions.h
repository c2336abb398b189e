#pragma once

#include "core/actions/customaction.h"
#include "core/actions/imageprocessing.h"
#include "core/base/runprocess.h"
#include "core/shelves/shelfitem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class AppPaths;
class Dialogs;
class Jobs;
class Pasteboard;
class Shelf;
class Workspace;

// What the user can do to items of a shelf: copy or move them into a folder, zip, rename, copy to
// the clipboard, share, send, open and show them, convert or shrink their images, run their own
// commands on them. Called on the main thread; the file work runs as a job of the shelf (seen and
// stoppable while it runs) and reports on the shelf's status line back on the main thread, unless
// the shelf is gone by then.
class ShelfActions final
{
public:
    /// Runs a program to its end, blocking; called off the main thread.
    using Runner = std::function<ProcessResult(const QString& program, const QStringList& arguments)>;
    /// Starts a piece of work off the main thread.
    using Background = std::function<void(std::function<void()>)>;

    struct Services
    {
        const AppPaths& paths;
        Workspace& workspace;
        Pasteboard& clipboard;
        Dialogs& dialogs;
        /// Where the long work runs.
        Jobs& jobs;
        /// Told the clipboard's change count after a copy of ours, so the history leaves it out.
        std::function<void(qint64)> copiedOwn;
        /// Bounded runs of the programs that share and send; runProcessFor() when unset.
        Runner run;
        /// The global thread pool when unset.
        Background background;
    };

    /// One way of sharing on this machine: e-mail, or a reachable KDE Connect device.
    struct Sender
    {
        enum class Kind
        {
            Email,
            Device
        };
        Kind kind = Kind::Email;
        /// The device's id; empty for e-mail.
        QString id;
        /// What the share menu shows.
        QString title;

        bool operator==(const Sender&) const = default;
    };

    explicit ShelfActions(Services services);
    ShelfActions(const ShelfActions&) = delete;
    ShelfActions& operator=(const ShelfActions&) = delete;

    Jobs& jobs() const { return m_services.jobs; }

    /// Copies each item's file into `folder` under its first free name; "Copied n items to Folder".
    void copy(const QList<ShelfItem>& items, const QUrl& folder, Shelf& shelf);
    /// Moves the items' files into `folder`; the moved items leave the shelf; the transfer's summary.
    void move(const QList<ShelfItem>& items, const QUrl& folder, Shelf& shelf);
    void copyToChosenFolder(const QList<ShelfItem>& items, Shelf& shelf);
    void moveToChosenFolder(const QList<ShelfItem>& items, Shelf& shelf);
    /// Archives the items' files into a new zip file that joins the shelf.
    void zip(const QList<ShelfItem>& items, Shelf& shelf);
    /// Asks for a new name and puts a renamed copy of a file item in its place.
    void rename(const ShelfItem& item, Shelf& shelf);
    /// Puts the items on the clipboard: their texts, links and files, pastable by file managers.
    void copyToClipboard(const QList<ShelfItem>& items, Shelf& shelf);
    /// Finds the senders of this machine in the background and hands them to `done` on the main
    /// thread, unless `context` is gone by then.
    void findSenders(QObject* context, std::function<void(const QList<Sender>&)> done);
    /// Shares the items with `sender`; says so only when it failed.
    void share(const QList<ShelfItem>& items, const Sender& sender, Shelf& shelf);
    /// Sends the items to the first reachable device, or says sending is unavailable and what is
    /// missing.
    void send(const QList<ShelfItem>& items, Shelf& shelf);
    /// Opens each file and link item with its handler, in order; text items are skipped.
    void open(const QList<ShelfItem>& items);
    /// Shows the file items in the file manager, all at once; nothing without file items.
    void reveal(const QList<ShelfItem>& items);

    /// Converts the image files among the items to `type` (none: their own format) and/or shrinks them
    /// to `maxDimension`; the new files join the shelf in the items' order. Nothing at all when no
    /// item is an image file.
    void processImages(const QList<ShelfItem>& items, std::optional<ImageProcessing::Type> type,
                       std::optional<int> maxDimension, Shelf& shelf);
    /// Runs `action`'s command with the items' files as its arguments, each run a job of its own
    /// for as long as the command takes; what it leaves in its output folder joins the shelf, even
    /// when it fails, but not when it was stopped. Nothing at all for no items.
    void run(const CustomAction& action, const QList<ShelfItem>& items, Shelf& shelf);

    /// Why `name` (already trimmed) cannot be a file's new name, for the status line; none when it can.
    static std::optional<QString> nameRefusal(const QString& name);
    /// The archive's name for `files`: the one file's name without its extension, else "Archive".
    static QString archiveName(const QList<QUrl>& files);

    /// Runs `program` with a bound on its time, so a peer that never answers cannot hold a send.
    static ProcessResult runProcessFor(const QString& program, const QStringList& arguments);

private:
    void transfer(const QList<ShelfItem>& items, const QUrl& folder, Shelf& shelf, bool move);
    QList<Sender> senders() const;

    Services m_services;
};
