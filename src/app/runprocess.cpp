#include "app/runprocess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

QByteArray readToEnd(int fd)
{
    QByteArray output;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            return output;
    }
}

} // namespace

ProcessResult runProcess(const QString& executable, const QStringList& arguments,
                         const std::optional<QString>& workingFolder,
                         const QMap<QString, QString>& environment)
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
    const bool started = process.waitForStarted(-1);
    // Only the child and its own children hold the write end now, so the pipe ends when they all have.
    ::close(writeEnd);
    if (!started) {
        ::close(readEnd);
        return {-1, process.errorString()};
    }

    // Read to the end first: a child blocked on a full pipe would never exit.
    const QByteArray output = readToEnd(readEnd);
    ::close(readEnd);
    process.waitForFinished(-1);

    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(output);
    if (decode.hasError())
        text.clear();
    // After a crash Qt reports the signal's number, as the status of a killed child reads elsewhere.
    return {process.exitCode(), text};
}
