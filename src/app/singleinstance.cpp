#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kConnectMilliseconds = 1000;
constexpr qint64 kMaxRequest = 64 * 1024;

bool isSameUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath.isEmpty() ? defaultSocketPath() : socketPath)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultSocketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/lumbrel.socket");
    return QDir::tempPath() + QStringLiteral("/lumbrel-%1.socket").arg(getuid());
}

bool SingleInstance::send(const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return false;
    socket.write(request + '\n');
    socket.waitForBytesWritten(kConnectMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectMilliseconds);
    return true;
}

bool SingleInstance::claim()
{
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(kConnectMilliseconds))
        return false;

    // Nobody answers: whatever socket file is there was left by a process that died.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    // Listening can fail (an unwritable folder); Lumbrel runs on, only without the door.
    m_server->listen(m_path);
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine())
                Q_EMIT requested(socket->readLine(kMaxRequest).trimmed());
            if (socket->bytesAvailable() > kMaxRequest)
                socket->abort();
        });
    }
}
