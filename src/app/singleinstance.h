#pragma once

#include "app/instanceprotocol.h"
#include "core/platform/scheduler.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;
class SystemLog;

// One Lumbrel per user. The first start takes an exclusive lock in a private folder and holds it
// for its whole life, then listens on a socket beside it; a later start finds the lock held and
// hands its request to that socket, in the frames of InstanceProtocol, and waits for the answer. The lock
// alone decides who runs, so a lost socket can never let a second instance start. The folder is watched
// for its socket's name, so a socket removed (by a cleaner, or by the server that closed itself when an
// accept failed) is listened on again at once, and nothing runs while nothing happens. Connections from other
// users are refused on both ends; silent clients are hung up on and never hold up the others; a message that
// is not a valid frame is answered with the reason and nothing else happens.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Claim
    {
        First,  ///< This process is the instance (without a socket when its folder is not private).
        Other,  ///< Another instance holds the lock and answered; send() reaches it.
        Silent, ///< Another instance holds the lock but could not be reached; the reason is logged.
    };

    /// `folder` empty: $XDG_RUNTIME_DIR, else "lumbrel-<uid>" in the temporary folder.
    SingleInstance(Scheduler& scheduler, SystemLog& log, const QString& folder = QString(),
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultFolder();
    /// Creates the folder (0700) when there is none and checks, without following a link, that it
    /// is a folder owned by this user with mode 0700. Returns why it is refused, or an empty string.
    static QString checkPrivateFolder(const QString& path);

    QString socketPath() const;
    QString lockPath() const;

    /// Decides whether this process runs: it takes the lock, or, when another process holds it,
    /// connects to that one's socket, trying again for up to `patience`. Says in one log line why
    /// it runs without a socket or cannot reach the other instance.
    Claim claim(std::chrono::milliseconds patience = std::chrono::seconds(3));
    /// Sends `request` to the running instance, trying to reach one for up to `patience` unless
    /// claim() already has, and waits boundedly for its answer. True once the instance took it;
    /// otherwise `error`, when given, says why in a few words.
    bool send(const InstanceProtocol::Request& request, std::chrono::milliseconds patience = {},
              QString* error = nullptr);
    /// Whether the last send() had an answer from a running instance, taken or refused.
    bool answered() const { return m_answered; }

    /// Asked about each valid request before it is taken: a non-empty answer is sent back as the
    /// reason it is refused, and the request is not emitted.
    void setRefusal(std::function<QString(const InstanceProtocol::Request&)> refusal)
    {
        m_refusal = std::move(refusal);
    }

Q_SIGNALS:
    /// A valid request from another start of Lumbrel, or its command line, by the same user.
    void requested(const InstanceProtocol::Request& request);

private:
    struct Connection
    {
        QLocalSocket* socket;
        Scheduler::TaskId deadline;
        QByteArray received;
    };

    enum class Reach
    {
        Answered,
        Nobody,
        Stranger
    };

    Claim handOver(std::chrono::milliseconds patience);
    Reach reach(std::chrono::milliseconds patience);
    void listen();
    /// Starts watching the folder for its socket's name; true when it does.
    bool watchFolder();
    /// Reads the folder's events; looks at the socket when one concerns it.
    void folderChanged();
    /// Listens again when the socket is not ours any more; while that fails, tries every second.
    void watch();
    void retrySoon();
    void accept();
    void read(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QString& error);
    QString exchange(const QByteArray& frame);
    void hangUp(QLocalSocket* socket);
    QList<Connection>::iterator find(QLocalSocket* socket);
    Scheduler::TaskId deadlineFor(QLocalSocket* socket);

    Scheduler& m_scheduler;
    SystemLog& m_log;
    QString m_folder;
    int m_lock = -1;
    QLocalServer* m_server = nullptr;
    quint64 m_socketInode = 0;
    int m_inotify = -1;
    int m_folderWatch = -1;
    QSocketNotifier* m_folderEvents = nullptr;
    Scheduler::TaskId m_retry = 0;
    bool m_lost = false;
    QList<Connection> m_connections; // oldest first
    std::unique_ptr<QLocalSocket> m_client;
    std::function<QString(const InstanceProtocol::Request&)> m_refusal;
    bool m_answered = false;
};
