#include "app/singleinstance.h"

#include "app/instanceprotocol.h"
#include "core/platform/systemlog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kConnectMilliseconds = 1000;
constexpr unsigned long kRetryMilliseconds = 50;
constexpr int kAnswerMilliseconds = 5000;
constexpr qint64 kMaxFrame = InstanceProtocol::kHeaderSize + InstanceProtocol::kMaxBody;
// A request is written at once; a client quiet for this long has nothing more to say.
constexpr double kIdleSeconds = 2;
// Enough for any burst of real starts; past it the longest-waiting connection makes room.
constexpr qsizetype kMaxConnections = 32;
constexpr int kListenBacklog = 1024;
// How often a socket that cannot be listened on again is tried (no descriptor left, no folder).
constexpr double kRetrySeconds = 1;
constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
const char kSocketName[] = "lumbrel.socket";

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<uid_t> peerUid(qintptr descriptor)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return std::nullopt;
    return peer.uid;
}

bool isSameUser(qintptr descriptor)
{
    return peerUid(descriptor) == geteuid();
}

quint64 socketInode(const QString& path)
{
    struct stat info
    {
    };
    if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return 0;
    return info.st_ino;
}

QString doorless(const QString& what)
{
    return QStringLiteral("Lumbrel: %1; running without the single-instance socket.").arg(what);
}

} // namespace

SingleInstance::SingleInstance(Scheduler& scheduler, SystemLog& log, const QString& folder, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_log(log),
      m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
}

SingleInstance::~SingleInstance()
{
    m_scheduler.cancel(m_retry);
    for (const Connection& connection : std::as_const(m_connections))
        m_scheduler.cancel(connection.deadline);
    if (m_server)
        m_server->close();
    if (m_lock >= 0)
        ::close(m_lock);
    if (m_inotify >= 0)
        ::close(m_inotify);
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QDir::tempPath() + QStringLiteral("/lumbrel-%1").arg(geteuid());
}

QString SingleInstance::checkPrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) == 0) {
        // The umask may have taken bits away from the folder just made; without following a link.
        const int folder = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            fchmod(folder, 0700);
            ::close(folder);
        }
    } else if (errno != EEXIST) {
        return systemError(errno);
    }
    struct stat info
    {
    };
    if (lstat(native.constData(), &info) != 0)
        return systemError(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != geteuid())
        return QStringLiteral("it belongs to user %1").arg(info.st_uid);
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("its mode is %1, not 700").arg(info.st_mode & 07777, 0, 8);
    return QString();
}

QString SingleInstance::socketPath() const
{
    return m_folder + u'/' + QLatin1String(kSocketName);
}

QString SingleInstance::lockPath() const
{
    return m_folder + QStringLiteral("/lumbrel.lock");
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds patience)
{
    // Another user's folder or socket would receive our requests, or make us exit at every start.
    if (const QString refusal = checkPrivateFolder(m_folder); !refusal.isEmpty()) {
        m_log.write(doorless(QStringLiteral("%1 is not a private folder (%2)").arg(m_folder, refusal)));
        return Claim::First;
    }
    // Not inherited by the programs Lumbrel opens: they must not keep it after Lumbrel has ended.
    m_lock = open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        m_log.write(doorless(QStringLiteral("cannot open %1 (%2)").arg(lockPath(), systemError(errno))));
        return Claim::First;
    }
    if (flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_lock);
        m_lock = -1;
        if (error == EWOULDBLOCK)
            return handOver(patience);
        m_log.write(doorless(QStringLiteral("cannot lock %1 (%2)").arg(lockPath(), systemError(error))));
        return Claim::First;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Idle connections wait in the queue until they are accepted and hung up on; a short queue
    // would turn real requests away meanwhile.
    m_server->setListenBacklogSize(kListenBacklog);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    // The server closes itself when an accept fails (no descriptor left), removing its file, and a
    // cleaner may remove the file; either leaves us unreachable until we listen again.
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        m_folderEvents = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_folderEvents, &QSocketNotifier::activated, this, &SingleInstance::folderChanged);
    }
    listen();
    return Claim::First;
}

SingleInstance::Claim SingleInstance::handOver(std::chrono::milliseconds patience)
{
    switch (reach(patience)) {
    case Reach::Answered:
        return Claim::Other;
    case Reach::Stranger:
        m_log.write(QStringLiteral("Lumbrel: another user answers on %1; not starting a second Lumbrel.")
                        .arg(socketPath()));
        break;
    case Reach::Nobody:
        m_log.write(
            QStringLiteral("Lumbrel is already running but does not answer on %1; not starting a second one.")
                .arg(socketPath()));
        break;
    }
    return Claim::Silent;
}

SingleInstance::Reach SingleInstance::reach(std::chrono::milliseconds patience)
{
    // The instance may be between taking the lock and listening, or about to listen again.
    const QDeadlineTimer deadline(patience);
    for (;;) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath());
        if (socket->waitForConnected(kConnectMilliseconds)) {
            if (!isSameUser(socket->socketDescriptor())) {
                socket->abort();
                return Reach::Stranger;
            }
            m_client = std::move(socket);
            return Reach::Answered;
        }
        if (deadline.hasExpired())
            return Reach::Nobody;
        QThread::msleep(kRetryMilliseconds);
    }
}

bool SingleInstance::send(const InstanceProtocol::Request& request, std::chrono::milliseconds patience,
                          QString* error)
{
    const QByteArray frame = InstanceProtocol::encode(request);
    QString why;
    m_answered = false;
    if (frame.isEmpty())
        why = QStringLiteral("the message is too large (more than %1 bytes)").arg(InstanceProtocol::kMaxBody);
    else if (!m_client && reach(patience) != Reach::Answered)
        why = QStringLiteral("no Lumbrel answers on %1").arg(socketPath());
    else
        why = exchange(frame);
    if (error)
        *error = why;
    return why.isEmpty();
}

QString SingleInstance::exchange(const QByteArray& frame)
{
    // Every wait is bounded by one deadline: a hung instance costs the caller seconds, not forever.
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    const std::unique_ptr<QLocalSocket> client = std::move(m_client);
    client->write(frame);
    while (client->bytesToWrite() > 0 && !deadline.hasExpired())
        if (!client->waitForBytesWritten(int(deadline.remainingTime())))
            break;
    QByteArray answer;
    for (;;) {
        const InstanceProtocol::Reply reply = InstanceProtocol::decodeReply(answer);
        if (reply.status == InstanceProtocol::Status::Complete) {
            m_answered = true;
            return reply.error;
        }
        if (reply.status == InstanceProtocol::Status::Refused || answer.size() > kMaxFrame)
            return QStringLiteral("the running Lumbrel answered with something else than an answer");
        if (client->bytesAvailable() == 0 &&
            (deadline.hasExpired() || !client->waitForReadyRead(int(deadline.remainingTime())))) {
            if (client->bytesAvailable() == 0)
                return client->state() == QLocalSocket::ConnectedState
                           ? QStringLiteral("the running Lumbrel did not answer")
                           : QStringLiteral("the running Lumbrel hung up without answering");
        }
        answer += client->read(kMaxFrame + 1 - answer.size());
    }
}

void SingleInstance::listen()
{
    // We hold the lock: whatever is at the path was left by an instance that has ended.
    m_server->close();
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        if (!m_lost)
            m_log.write(QStringLiteral("Lumbrel: cannot listen on %1 (%2); trying again.")
                            .arg(socketPath(), m_server->errorString()));
        m_lost = true;
    } else {
        m_socketInode = socketInode(socketPath());
        m_lost = false;
    }
    if (m_lost || !watchFolder())
        retrySoon();
}

void SingleInstance::retrySoon()
{
    // Only while something is wrong: without a watch (no inotify left, a folder gone) or without a
    // socket, it is looked at every second.
    if (!m_retry)
        m_retry = m_scheduler.after(kRetrySeconds, this, [this] {
            m_retry = 0;
            watch();
        });
}

bool SingleInstance::watchFolder()
{
    if (m_folderWatch >= 0)
        return true;
    if (m_inotify < 0)
        return false;
    m_folderWatch = inotify_add_watch(m_inotify, QFile::encodeName(m_folder).constData(), kFolderEvents);
    return m_folderWatch >= 0;
}

void SingleInstance::folderChanged()
{
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool ours = false;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                // The folder went away with its watch; it is watched again once it is back.
                if (event->wd == m_folderWatch)
                    m_folderWatch = -1;
                ours = true;
            } else if ((event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF)) != 0 ||
                       (event->len > 0 && std::strcmp(event->name, kSocketName) == 0)) {
                ours = true;
            }
        }
    }
    if (ours)
        watch();
}

void SingleInstance::watch()
{
    const bool listening = m_server->isListening();
    if (listening && socketInode(socketPath()) == m_socketInode) {
        if (!watchFolder())
            retrySoon();
        return;
    }
    if (!m_lost)
        m_log.write(QStringLiteral("Lumbrel: lost its socket %1 (%2); listening again.")
                        .arg(socketPath(),
                             listening ? QStringLiteral("the file was removed") : m_server->errorString()));
    m_lost = true;
    listen();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_connections.size() >= kMaxConnections)
            hangUp(m_connections.first().socket);
        m_connections.append({socket, deadlineFor(socket), {}});
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { hangUp(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    const auto it = find(socket);
    if (it == m_connections.end())
        return;
    // Never more than one frame's worth: a larger one is refused from its header.
    it->received += socket->read(kMaxFrame - it->received.size());
    const InstanceProtocol::Decoded decoded = InstanceProtocol::decode(it->received);
    switch (decoded.status) {
    case InstanceProtocol::Status::Incomplete:
        m_scheduler.cancel(it->deadline);
        it->deadline = deadlineFor(socket);
        return;
    case InstanceProtocol::Status::Refused:
        m_log.write(QStringLiteral("Lumbrel: refused a message on its socket (%1).").arg(decoded.refusal));
        answer(socket, decoded.refusal);
        return;
    case InstanceProtocol::Status::Complete: {
        const QString refused = m_refusal ? m_refusal(decoded.request) : QString();
        answer(socket, refused);
        if (refused.isEmpty())
            Q_EMIT requested(decoded.request);
        return;
    }
    }
}

void SingleInstance::answer(QLocalSocket* socket, const QString& error)
{
    // One message a connection. The answer is small: flushed, it is in the peer's queue before
    // the hang-up, and a peer that does not read it cannot hold us.
    socket->write(InstanceProtocol::encodeReply(error));
    socket->flush();
    hangUp(socket);
}

void SingleInstance::hangUp(QLocalSocket* socket)
{
    const auto it = find(socket);
    if (it == m_connections.end())
        return;
    m_scheduler.cancel(it->deadline);
    m_connections.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

QList<SingleInstance::Connection>::iterator SingleInstance::find(QLocalSocket* socket)
{
    return std::find_if(m_connections.begin(), m_connections.end(),
                        [socket](const Connection& connection) { return connection.socket == socket; });
}

Scheduler::TaskId SingleInstance::deadlineFor(QLocalSocket* socket)
{
    return m_scheduler.after(kIdleSeconds, [this, socket] { hangUp(socket); });
}
