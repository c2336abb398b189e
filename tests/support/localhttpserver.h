/*
 * Answers HTTP requests over loopback from a table of paths, all on the event loop of the thread
 * that made the server, so a test has to keep that loop turning while it waits. The bytes of a
 * connection gather in m_heads until the blank line that ends a request head; the head then goes
 * to `requests`, and the route found for its path decides what is sent back. A route is looked up
 * when the request is read, so it must be registered before then.
 */
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A tiny HTTP server on a loopback address for tests: each path answers with the raw bytes it was
// given, says nothing at all, or trickles a byte every 50 ms. Every connection is closed after its
// answer. It keeps the head of every request it read.
class LocalHttpServer final
{
public:
    explicit LocalHttpServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        // With no port given the system picks a free one, so url() can be built only once this has
        // succeeded.
        m_server.listen(address);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://%1:%2%3")
                        .arg(m_server.serverAddress().toString())
                        .arg(m_server.serverPort())
                        .arg(path));
    }

    /// A complete answer with Content-Length; `headers` end with CRLF each.
    static QByteArray answer(int status, const QByteArray& body, const QByteArray& headers = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
               headers + "\r\n" + body;
    }

    // The path is compared with the whole request target, query included. Serving a path again
    // replaces its route.
    void serve(const QString& path, const QByteArray& raw) { m_routes.insert(path, {raw, Kind::Answer}); }
    void serveSilence(const QString& path) { m_routes.insert(path, {{}, Kind::Silence}); }
    void serveTrickle(const QString& path) { m_routes.insert(path, {{}, Kind::Trickle}); }

    QList<QByteArray> requests;

private:
    enum class Kind
    {
        Answer,
        Silence,
        Trickle
    };
    struct Route
    {
        QByteArray raw;
        Kind kind;
    };

    void accept(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& head = m_heads[socket];
            head.append(socket->readAll());
            // A head may arrive in pieces; what came so far stays in m_heads until the next
            // readyRead.
            if (!head.contains("\r\n\r\n"))
                return;
            requests.append(head);
            // "GET /a HTTP/1.1" gives "/a"; a line without a space gives an empty path.
            const QString path = QString::fromLatin1(head.split(' ').value(1));
            // `head` refers into this hash, so it is gone after this line.
            m_heads.remove(socket);
            respond(socket, m_routes.value(path, {answer(404, "none"), Kind::Answer}));
        });
    }

    void respond(QTcpSocket* socket, const Route& route)
    {
        switch (route.kind) {
        case Kind::Answer:
            socket->write(route.raw);
            socket->disconnectFromHost();
            break;
        case Kind::Silence:
            break;
        case Kind::Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            // Owned by the socket, so the trickle ends with the connection.
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("{"); });
            timer->start(50);
            break;
        }
        }
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket*, QByteArray> m_heads;
};
