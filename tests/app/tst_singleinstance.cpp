/*
 * Tests SingleInstance with a real lock file and a real Unix socket in a temporary folder, while
 * its timers run on a virtual clock. Typically one object claims the folder and stays alive, and
 * others on the same folder play later starts that claim it or send a request. The first object
 * answers only while this thread's event loop runs, so sendAside() sends from a second thread and
 * keeps the loop turning. init() gives each test a new scheduler and log, and cleanup() empties
 * the shared folder.
 */
#include "app/singleinstance.h"
#include "fakes.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Clients that connect and never write; `hungUp()` lists the ones the instance has let go.
class SilentClients final
{
public:
    // The clients connect in index order, so a lower index means an older connection. On a Unix
    // socket a connect succeeds once it is queued, so this works before the instance has accepted
    // anything.
    SilentClients(const QString& path, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_sockets.push_back(std::make_unique<QLocalSocket>());
            m_sockets.back()->connectToServer(path);
            m_sockets.back()->waitForConnected(1000);
        }
    }
    // A socket notices that its peer has closed only when the event loop runs, so callers poll
    // this with QTRY_COMPARE or process events first. A client that never connected would be
    // listed as well.
    QList<int> hungUp() const
    {
        QList<int> indexes;
        for (int i = 0; i < int(m_sockets.size()); ++i)
            if (m_sockets[i]->state() == QLocalSocket::UnconnectedState)
                indexes.append(i);
        return indexes;
    }

private:
    // Sockets are QObjects and can be neither copied nor moved; the pointers let the vector grow.
    std::vector<std::unique_ptr<QLocalSocket>> m_sockets;
};

// Gives 0 to count - 1, so range(8) is 0 to 7, the form in which hungUp() lists the oldest
// clients.
QList<int> range(int count)
{
    QList<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes.append(i);
    return indexes;
}

// Finds the descriptor by its file: each entry in /proc/self/fd is named by a number and links to
// what is open there. The path must be spelled as the kernel reports it. When no descriptor
// matches, the answer is false, so a lock that is not open fails the test too.
bool isCloseOnExec(const QString& path)
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(name)) == path)
            return fcntl(name.toInt(), F_GETFD) & FD_CLOEXEC;
    }
    return false;
}

// The next accept has no descriptor left: the lowest free one is above the limit.
void exhaustDescriptors(rlimit& saved)
{
    getrlimit(RLIMIT_NOFILE, &saved);
    // dup() returns the lowest free number, and the limit is one above the highest number allowed.
    // If 12 comes back, a limit of 12 permits 0 to 11, so the next open fails while descriptors
    // already open keep working.
    const int lowest = dup(0);
    ::close(lowest);
    rlimit tight = saved;
    // Only the soft limit is lowered, so the caller can raise it again without privileges. It must
    // do so, since the limit holds for the whole process.
    tight.rlim_cur = rlim_t(lowest);
    setrlimit(RLIMIT_NOFILE, &tight);
}

// lstat() does not follow links, so a link to a socket does not count. A missing path or a plain
// file gives false, which lets a test wait until the real socket is back.
bool isSocket(const QString& path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Keeps an unset variable (nullopt) apart from one set to an empty value, so that setEnvironment()
// can restore exactly what was there.
std::optional<QByteArray> environment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void setEnvironment(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Instances keep using both objects, so an instance must not outlive its test: init() replaces
    // them for the next one.
    std::unique_ptr<VirtualScheduler> m_scheduler;
    std::unique_ptr<RecordingLog> m_log;

    QString folder() const { return m_dir.path(); }
    QString socketPath() const { return folder() + QStringLiteral("/lumbrel.socket"); }
    // Each call makes a new object that has claimed nothing. Two objects on one folder compete for
    // its lock as two processes would. An empty argument selects the shared folder.
    std::unique_ptr<SingleInstance> instance(const QString& in = QString())
    {
        return std::make_unique<SingleInstance>(*m_scheduler, *m_log, in.isEmpty() ? folder() : in);
    }
    // The instance answers from this thread's event loop, so the client sends from another one.
    bool sendAside(const InstanceProtocol::Request& request = {}, QString* error = nullptr)
    {
        // std::launch::async is required: a deferred task never becomes ready, and the loop below
        // would spin forever. The thread uses its own scheduler and log, so nothing in the fixture
        // is touched from two threads.
        auto sent = std::async(std::launch::async, [this, request] {
            VirtualScheduler scheduler;
            RecordingLog log;
            QString why;
            const bool taken = SingleInstance(scheduler, log, folder()).send(request, 0ms, &why);
            return std::pair(taken, why);
        });
        // Calling get() at once would block the thread that has to answer, and the send would fail
        // as in silentInstanceMakesTheSendFailBoundedly. Events are therefore processed in slices
        // of up to 10 ms until the client is done.
        while (sent.wait_for(0ms) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto [taken, why] = sent.get();
        if (error)
            *error = why;
        return taken;
    }
    int linesWith(const QString& text) const { return int(m_log->lines.filter(text).size()); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_scheduler = std::make_unique<VirtualScheduler>();
        m_log = std::make_unique<RecordingLog>();
    }

    void cleanup()
    {
        QDir(folder()).removeRecursively();
        // The folder comes back with mode 700, because the instance refuses a folder that is open
        // to others and would then run without a socket.
        QDir().mkdir(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void secondStartHandsItsRequestToTheFirst()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QSignalSpy requested(first.get(), &SingleInstance::requested);

        QCOMPARE(instance()->claim(0ms), SingleInstance::Claim::Other);
        const InstanceProtocol::Request adding{InstanceProtocol::Request::Command::Add,
                                               {QStringLiteral("/tmp/a b")},
                                               {QStringLiteral("text")},
                                               {}};
        QVERIFY(sendAside(adding));
        QCOMPARE(requested.count(), 1);
        // The whole request is compared after its trip through the socket; the blank in the path
        // shows that arguments are not split on spaces.
        QVERIFY(requested.first().first().value<InstanceProtocol::Request>() == adding);
    }

    void socketIsForItsOwnerOnly()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        const QFile::Permissions perms = QFileInfo(socketPath()).permissions();
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void socketLeftByADeadInstanceIsTakenOver()
    {
        // A plain file stands for the leftover socket. Nobody holds the lock, so the claim may
        // replace the file, and the send proves that the new socket really listens.
        QFile stale(socketPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QVERIFY(sendAside());
    }

    void nobodyToTellWhenNothingRuns()
    {
        QString error;
        QVERIFY(!instance()->send({}, 0ms, &error));
        QVERIFY(error.contains(QStringLiteral("no Lumbrel answers")));
    }

    void badMessageIsRefusedAndTheInstanceRunsOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("the request line of older versions")
            << QByteArray("show\n") << QStringLiteral("not a Lumbrel");
        // The literals contain NULs, so their lengths are given. Here 4 bytes of LMBR, 1 of
        // version, 4 of length and the 2 of {} make 11.
        QTest::newRow("wrong version")
            << QByteArray("LMBR\x02\0\0\0\x02{}", 11) << QStringLiteral("version 2");
        // Only the 9 header bytes are sent while the length claims 2147483647, so the refusal must
        // come from the header alone, without waiting for a body.
        QTest::newRow("oversized") << QByteArray("LMBR\x01\x7f\xff\xff\xff", 9)
                                   << QStringLiteral("more than");
        // The length byte 0x12 is 18, the size of the JSON text, so the frame is complete and only
        // the command is wrong: 9 + 18 = 27.
        QTest::newRow("unknown command") << QByteArray("LMBR\x01\0\0\0\x12{\"command\":\"wipe\"}", 27)
                                         << QStringLiteral("unknown command");
    }

    void badMessageIsRefusedAndTheInstanceRunsOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        // This client lives on the same thread as the instance; the QTRY macros run the event loop
        // that serves both ends.
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        QVERIFY(peer.waitForConnected(1000));
        peer.write(bytes);
        QByteArray answer;
        // A reply may arrive in pieces, so each poll appends what has come and decodes everything
        // gathered so far.
        QTRY_VERIFY((answer += peer.readAll(),
                     InstanceProtocol::decodeReply(answer).status == InstanceProtocol::Status::Complete));
        QVERIFY(InstanceProtocol::decodeReply(answer).error.contains(why));
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(requested.count(), 0);
        QCOMPARE(linesWith(QStringLiteral("refused a message")), 1);

        QVERIFY(sendAside());
        QCOMPARE(requested.count(), 1);
    }

    void silentInstanceMakesTheSendFailBoundedly()
    {
        // Connected, but its event loop never runs while the client waits: the answer never comes.
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QString error;
        QVERIFY(!instance()->send({}, 0ms, &error));
        QCOMPARE(error, QStringLiteral("the running Lumbrel did not answer"));
    }

    void heldLockNeverLetsASecondInstanceRun_data()
    {
        QTest::addColumn<bool>("otherProcess");
        QTest::newRow("the first instance lost its socket file") << false;
        QTest::newRow("another process holds the lock and never listens") << true;
    }

    void heldLockNeverLetsASecondInstanceRun()
    {
        QFETCH(bool, otherProcess);
        std::unique_ptr<SingleInstance> first;
        QProcess holder;
        if (otherProcess) {
            // flock creates the file if needed and holds the lock for as long as cat runs, and cat
            // waits for the end of its input.
            holder.start(QStringLiteral("flock"),
                         {folder() + QStringLiteral("/lumbrel.lock"), QStringLiteral("cat")});
            QVERIFY(holder.waitForStarted());
            QTRY_VERIFY(QFileInfo::exists(folder() + QStringLiteral("/lumbrel.lock")));
        } else {
            // The first object keeps its lock while its socket file is removed. No events are
            // processed before the next claim, so it has no chance to listen again.
            first = instance();
            QCOMPARE(first->claim(), SingleInstance::Claim::First);
            QVERIFY(QFile::remove(socketPath()));
        }

        // Silent is the third outcome: the lock is taken, so this start may not run as First, but
        // nobody can be reached to take a request either.
        QCOMPARE(instance()->claim(0ms), SingleInstance::Claim::Silent);
        QCOMPARE(linesWith(QStringLiteral("does not answer on ") + socketPath()), 1);
        // Closing the input ends cat and with it the lock. In the row without a holder the process
        // never started, and waitForFinished() just returns false.
        holder.closeWriteChannel();
        holder.waitForFinished();
    }

    void lockEndsWithItsInstance()
    {
        // The temporary object is destroyed at the end of this statement and must release the
        // lock, or the next claim could not be First.
        instance()->claim();
        QCOMPARE(instance()->claim(0ms), SingleInstance::Claim::First);
    }

    void lockIsNotHandedToChildProcesses()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        // A child process that inherited the descriptor would keep the lock held after the
        // instance has ended, and no new start could claim it.
        QVERIFY(isCloseOnExec(first->lockPath()));
    }

    void lostSocketIsListenedOnAgain_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("its file was removed") << "removed";
        QTest::newRow("its file was replaced by another") << "replaced";
        QTest::newRow("an accept found no descriptor left and the server closed") << "exhausted";
    }

    void lostSocketIsListenedOnAgain()
    {
        QFETCH(QString, loss);
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        // At rest nothing is timed: the folder's events say when the socket is lost.
        QCOMPARE(m_scheduler->pendingCount(), 0);
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        if (loss == QLatin1String("exhausted")) {
            QLocalSocket client;
            // The client connects before the limit is lowered, because its own socket needs a
            // descriptor. The instance then meets the shortage when it accepts.
            client.connectToServer(socketPath());
            QVERIFY(client.waitForConnected(1000));
            rlimit saved{};
            exhaustDescriptors(saved);
            // The result is stored and the limit restored before it is checked: a failing QVERIFY
            // returns at once and would leave every later test short of descriptors.
            const bool closed = QTest::qWaitFor([this] { return !QFileInfo::exists(socketPath()); });
            setrlimit(RLIMIT_NOFILE, &saved);
            QVERIFY(closed);
            // Listening again may have found no descriptor either: it is tried every second.
            m_scheduler->advance(1);
        } else {
            QVERIFY(QFile::remove(socketPath()));
            if (loss == QLatin1String("replaced")) {
                // A plain file now has the socket's name, so the existence of the path proves
                // nothing; the wait below asks isSocket() instead.
                QFile other(socketPath());
                QVERIFY(other.open(QIODevice::WriteOnly));
            }
        }

        QTRY_VERIFY(isSocket(socketPath()));
        QCOMPARE(instance()->claim(0ms), SingleInstance::Claim::Other);
        QVERIFY(sendAside());
        QCOMPARE(requested.count(), 1);
        QCOMPARE(linesWith(QStringLiteral("lost its socket")), 1);
        // Once it listens again, no retry may stay scheduled.
        QTRY_COMPARE(m_scheduler->pendingCount(), 0);
    }

    void silentClientIsHungUpAndHoldsUpNobody()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        SilentClients silent(socketPath(), 1);
        // Taken in: its deadline is all that waits.
        QTRY_COMPARE(m_scheduler->pendingCount(), 1);

        QVERIFY(sendAside());
        QCOMPARE(requested.count(), 1);
        // The deadline is bracketed: after 1.9 virtual seconds the client is still connected,
        // after 2.1 it is gone. Events are processed in between, since otherwise a hang-up that
        // came too early would go unseen.
        m_scheduler->advance(1.9);
        QCoreApplication::processEvents();
        QCOMPARE(silent.hungUp(), QList<int>());
        m_scheduler->advance(0.2);
        QTRY_COMPARE(silent.hungUp(), QList<int>{0});
    }

    void connectionsBeyondTheLimitPushOutTheOldest()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        // Of 40 clients the first 8 are let go, so 32 may stay. The request sent next is one more
        // connection and pushes out index 8, which makes range(9).
        SilentClients silent(socketPath(), 40);
        QTRY_COMPARE(silent.hungUp(), range(8));

        QVERIFY(sendAside());
        QCOMPARE(requested.count(), 1);
        QTRY_COMPARE(silent.hungUp(), range(9));
    }

    void manyIdleConnectionsStillLeaveRoomInTheQueue()
    {
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        // Before the instance gets to accept any of them: they wait in the listen queue.
        sockaddr_un address{};
        // The structure starts zeroed, so the copied path stays terminated as long as it is
        // shorter than sun_path.
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        std::vector<int> idle;
        int refused = 0;
        for (int i = 0; i < 200; ++i) {
            // The sockets do not block, so a full queue shows as a failed connect. A blocking
            // connect would hang here, because the instance can accept only on this same thread.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            idle.push_back(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                ++refused;
        }
        // Nothing has been accepted yet, so the listen queue itself must have held all 200
        // connections.
        QCOMPARE(refused, 0);
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        // This client queues behind the idle ones, so the instance has to get through them to
        // reach it.
        QVERIFY(sendAside());
        QCOMPARE(requested.count(), 1);
        for (const int fd : idle)
            ::close(fd);
    }

    void aRefusedRequestIsAnsweredWithItsReasonAndNotTaken_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << QStringLiteral("please update Lumbrel first");
        QTest::newRow("taken") << QString();
    }

    void aRefusedRequestIsAnsweredWithItsReasonAndNotTaken()
    {
        QFETCH(QString, reason);
        const auto first = instance();
        QCOMPARE(first->claim(), SingleInstance::Claim::First);
        // An empty reason means the request is taken, so one callback serves both rows.
        first->setRefusal([reason](const InstanceProtocol::Request&) { return reason; });
        QSignalSpy requested(first.get(), &SingleInstance::requested);
        QString error;
        QCOMPARE(sendAside({InstanceProtocol::Request::Command::Show, {}, {}, {}}, &error), reason.isEmpty());
        // In the row that is taken the reason is empty, and every string contains it; this check
        // matters only for the refusal.
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(requested.count(), reason.isEmpty() ? 1 : 0);
    }

    void privateFolderCheck_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("missing: made, owner only") << QStringLiteral("missing") << true;
        QTest::newRow("ours, mode 700") << QStringLiteral("mkdir 700") << true;
        QTest::newRow("mode 755 is refused") << QStringLiteral("mkdir 755") << false;
        QTest::newRow("mode 1777 is refused") << QStringLiteral("mkdir 1777") << false;
        QTest::newRow("a symbolic link to a private folder is refused") << QStringLiteral("link") << false;
        QTest::newRow("a plain file is refused") << QStringLiteral("file") << false;
        QTest::newRow("another user's folder is refused") << QStringLiteral("foreign") << false;
    }

    void privateFolderCheck()
    {
        QFETCH(QString, setup);
        QFETCH(bool, accepted);
        const QString path = folder() + QStringLiteral("/door");
        const QByteArray native = QFile::encodeName(path);
        if (setup.startsWith(QStringLiteral("mkdir "))) {
            QCOMPARE(mkdir(native.constData(), 0700), 0);
            // mkdir() filters its mode through the umask, so the exact mode is set by chmod(). The
            // digits after "mkdir " are read as octal: "1777" becomes 01777.
            QCOMPARE(chmod(native.constData(), mode_t(setup.mid(6).toUInt(nullptr, 8))), 0);
        } else if (setup == QStringLiteral("link")) {
            // The target is a folder with mode 700, so the link itself is the only thing to
            // refuse.
            QVERIFY(QDir().mkdir(folder() + QStringLiteral("/real"),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QFile::link(folder() + QStringLiteral("/real"), path));
        } else if (setup == QStringLiteral("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (setup == QStringLiteral("foreign")) {
            if (geteuid() != 0)
                QSKIP("giving a folder to another user takes root");
            // Mode 700 is right here, so only the foreign owner can cause the refusal.
            QCOMPARE(mkdir(native.constData(), 0700), 0);
            QCOMPARE(chown(native.constData(), 65534, 65534), 0);
        }
        // Under this umask a folder made with 0700 would end up as 0500, so the "missing" row
        // passes only if the check sets the mode explicitly. The mask belongs to the whole process
        // and is put back at once.
        const mode_t mask = umask(0277);
        const QString refusal = SingleInstance::checkPrivateFolder(path);
        umask(mask);

        QCOMPARE(refusal.isEmpty(), accepted);
        if (accepted) {
            struct stat info
            {
            };
            QCOMPARE(lstat(native.constData(), &info), 0);
            // The mask 07777 includes the sticky and set-id bits, so the mode must be exactly 700.
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        }
    }

    void refusedFolderRunsWithoutASocket()
    {
        const QString shared = folder() + QStringLiteral("/shared");
        const QByteArray native = QFile::encodeName(shared);
        QCOMPARE(mkdir(native.constData(), 0700), 0);
        QCOMPARE(chmod(native.constData(), 0777), 0);
        // The start still counts as First, so a bad folder does not keep the program from running.
        // It costs one log line, and neither a lock nor a socket may be left in the folder.
        QCOMPARE(instance(shared)->claim(0ms), SingleInstance::Claim::First);
        QCOMPARE(m_log->lines.size(), 1);
        QVERIFY(m_log->lines.first().contains(shared));
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void defaultFolder_data()
    {
        QTest::addColumn<QByteArray>("runtime");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("the session's runtime folder") << QByteArray("/run/user/7") << false;
        // A null array stands for an unset variable and the empty one in the next row for a
        // variable set to nothing. Both must lead to the fallback.
        QTest::newRow("no runtime folder: ours in the temporary folder") << QByteArray() << true;
        QTest::newRow("an empty runtime folder: ours in the temporary folder") << QByteArray("") << true;
    }

    void defaultFolder()
    {
        QFETCH(QByteArray, runtime);
        QFETCH(bool, fallback);
        const std::optional<QByteArray> savedRuntime = environment("XDG_RUNTIME_DIR");
        const std::optional<QByteArray> savedTemp = environment("TMPDIR");
        setEnvironment("XDG_RUNTIME_DIR", runtime.isNull() ? std::nullopt : std::optional(runtime));
        // The temporary folder is redirected as well, so the fallback path is predictable: for
        // user 1000 it is the test folder followed by /lumbrel-1000.
        setEnvironment("TMPDIR", QFile::encodeName(folder()));
        const QString chosen = SingleInstance::defaultFolder();
        // Both variables are restored before the comparison, which returns from the test when it
        // fails.
        setEnvironment("XDG_RUNTIME_DIR", savedRuntime);
        setEnvironment("TMPDIR", savedTemp);
        QCOMPARE(chosen, fallback ? QStringLiteral("%1/lumbrel-%2").arg(folder()).arg(geteuid())
                                  : QString::fromLatin1(runtime));
    }

    void socketOfAnotherUserIsNotTalkedTo()
    {
        if (geteuid() != 0)
            QSKIP("listening as another user takes root");
        // The test takes the lock itself, so the instance cannot become First and has to look at
        // who answers on the socket.
        const int lock = open(QFile::encodeName(folder() + QStringLiteral("/lumbrel.lock")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QCOMPARE(flock(lock, LOCK_EX | LOCK_NB), 0);
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        // The socket is bound while still root, because the folder is closed to the other user;
        // only listen() runs under the other identity.
        QCOMPARE(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // The listener's credentials are taken at listen().
        QCOMPARE(seteuid(65534), 0);
        // The result is checked only after root is back, since a failing check here would leave
        // the process running as the other user.
        const int listened = ::listen(server, 4);
        QCOMPARE(seteuid(0), 0);
        QCOMPARE(listened, 0);

        const SingleInstance::Claim claim = instance()->claim(0ms);
        ::close(server);
        ::close(lock);
        // The socket does accept connections, yet the claim must not be Other: a listener of
        // another user counts as no answer, and the log says why.
        QCOMPARE(claim, SingleInstance::Claim::Silent);
        QCOMPARE(linesWith(QStringLiteral("another user answers")), 1);
    }
};

// This main creates a QCoreApplication, which supplies the event loop the sockets need without
// requiring a display.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
