#include "core/base/runprocess.h"

#include "core/actions/jobcontrol.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Both ends of a pipe that no other child inherits, numbered above the standard descriptors, so
// that putting the write end on them in the child always makes a new descriptor.
bool makePipe(int (&ends)[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    for (int& end : ends) {
        if (end > STDERR_FILENO)
            continue;
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(end);
        end = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    for (int end : ends)
        if (end >= 0)
            ::close(end);
    return false;
}

// How often a run that can be stopped looks whether it should.
constexpr int kPollMs = 100;
// How long the pipe is still read after SIGKILL, for a member that left the group.
constexpr double kAfterKill = 1.0;

// Reads the pipe to its end through one fixed buffer, keeping the first kKeptOutput bytes; signals
// the child's group when `control` asks to stop.
QByteArray readToEnd(int fd, qint64 group, const JobControl* control)
{
    using Clock = std::chrono::steady_clock;
    QByteArray kept;
    char buffer[65536];
    std::optional<Clock::time_point> terminated;
    bool killed = false;
    for (;;) {
        if (control && control->isCancelled() && group > 0) {
            const Clock::time_point now = Clock::now();
            if (!terminated) {
                ::kill(pid_t(-group), SIGTERM);
                terminated = now;
            }
            const double since = std::chrono::duration<double>(now - *terminated).count();
            if (!killed && since >= kTerminateGrace) {
                ::kill(pid_t(-group), SIGKILL);
                killed = true;
            }
            if (killed && since >= kTerminateGrace + kAfterKill)
                return kept;
        }
        if (control) {
            pollfd ready{fd, POLLIN, 0};
            const int events = ::poll(&ready, 1, kPollMs);
            if (events == 0 || (events < 0 && errno == EINTR))
                continue;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            const qsizetype room = kKeptOutput - kept.size();
            if (room > 0)
                kept.append(buffer, std::min<qsizetype>(room, got));
        } else if (got == 0 || errno != EINTR) {
            return kept;
        }
    }
}

} // namespace

ProcessResult runProcess(const QString& executable, const QStringList& arguments,
                         const std::optional<QString>& workingFolder,
                         const QMap<QString, QString>& environment, JobControl* control,
                         const std::function<void(qint64)>& started)
{
    int ends[2];
    if (!makePipe(ends))
        return {-1, QString::fromLocal8Bit(std::strerror(errno))};
    const int readEnd = ends[0];
    const int writeEnd = ends[1];

    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // The child's output goes into a pipe of our own: QProcess stops reading when the child exits,
    // while whatever it started in the background may still be writing.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier([writeEnd] {
        // A group of its own, so that stopping it reaches whatever it started.
        ::setpgid(0, 0);
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
    });
    process.setStandardInputFile(QProcess::nullDevice());
    if (workingFolder)
        process.setWorkingDirectory(*workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);

    process.start();
    const bool running = process.waitForStarted(-1);
    // Only the child and its own children hold the write end now, so the pipe ends when they all have.
    ::close(writeEnd);
    if (!running) {
        ::close(readEnd);
        return {-1, process.errorString()};
    }
    const qint64 group = process.processId();
    if (started)
        started(group);

    // Read to the end first: a child blocked on a full pipe would never exit.
    const QByteArray output = readToEnd(readEnd, group, control);
    ::close(readEnd);
    process.waitForFinished(-1);

    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(output);
    if (decode.hasError())
        text.clear();
    // After a crash Qt reports the signal's number, as the status of a killed child reads elsewhere.
    return {process.exitCode(), text};
}
