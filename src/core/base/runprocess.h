#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class JobControl;

struct ProcessResult
{
    /// The exit status; -1 when the program could not be started.
    qint32 status = -1;
    /// Standard output and error interleaved as written, as UTF-8 (empty when not valid UTF-8), at
    /// most kKeptOutput bytes of it; the launch error's description when the program could not be
    /// started.
    QString output;
};

/// The bytes of a program's output that runProcess() keeps; the rest is read and dropped, so that a
/// chatty program costs no memory.
constexpr qsizetype kKeptOutput = qsizetype{64} * 1024;

/// How long a stopped program has between SIGTERM and SIGKILL.
constexpr double kTerminateGrace = 2.0;

/// Runs `executable` with `arguments` (no shell), reads its output to the end of the pipe (so also
/// what programs it started in the background write until they close it), then waits for it. The
/// child gets this process's environment with `environment` laid over it, and runs in
/// `workingFolder` when one is given, in a process group of its own. When `control` asks to stop,
/// the whole group gets SIGTERM, and SIGKILL kTerminateGrace seconds later; `started` hears the
/// group's id once it runs.
/// Blocking: call it off the main thread. Never throws.
ProcessResult runProcess(const QString& executable, const QStringList& arguments,
                         const std::optional<QString>& workingFolder = std::nullopt,
                         const QMap<QString, QString>& environment = {}, JobControl* control = nullptr,
                         const std::function<void(qint64)>& started = {});
