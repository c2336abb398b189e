#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct ProcessResult
{
    /// The exit status; -1 when the program could not be started.
    qint32 status = -1;
    /// Standard output and error interleaved as written, as UTF-8 (empty when not valid UTF-8);
    /// the launch error's description when the program could not be started.
    QString output;
};

/// Runs `executable` with `arguments` (no shell), reads its output to the end of the pipe (so also
/// what programs it started in the background write until they close it), then waits for it. The
/// child gets this process's environment with `environment` laid over it, and runs in
/// `workingFolder` when one is given.
/// Blocking: call it off the main thread. Never throws.
ProcessResult runProcess(const QString& executable, const QStringList& arguments,
                         const std::optional<QString>& workingFolder = std::nullopt,
                         const QMap<QString, QString>& environment = {});
