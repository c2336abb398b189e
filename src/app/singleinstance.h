#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;

// One Lumbrel per user: the first start listens on a per-user local socket; a later start hands
// its request to that one and exits. Connections from other users are refused.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    /// `socketPath` empty: in $XDG_RUNTIME_DIR, else in the temporary folder with the user id.
    explicit SingleInstance(const QString& socketPath = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();

    /// True when this process is now the running instance; false when another one answered.
    bool claim();
    /// Sends one request line to the running instance. False when none could be reached.
    bool send(const QByteArray& request);

Q_SIGNALS:
    /// A request from another start of Lumbrel by the same user.
    void requested(const QByteArray& request);

private:
    void accept();

    QString m_path;
    QLocalServer* m_server = nullptr;
};
