#pragma once

#include "core/actions/customaction.h"

#include <QString>
#include <QStringList>

#include <functional>

class JobControl;

// One custom action run by the shell: its contract with the command and its messages.
namespace CustomActionRun {

/// What a run left behind.
struct Outcome
{
    /// The command's exit status; -1 when the shell could not be started.
    qint32 status = -1;
    /// The absolute paths of everything directly inside the output folder, hidden entries and
    /// folders too, in name order; empty when it cannot be listed.
    QStringList entries;
    /// Stopped on request: its process group was terminated, and nothing was listed.
    bool stopped = false;
};

/// `preferred` when it can be executed, else "/bin/sh", whose `-c` gives the same $0, positional
/// parameters and environment.
QString shell(const QString& preferred = QStringLiteral("/bin/zsh"));

/// Runs `command` with `shell` as `shell -c command lumbrin paths…`, the paths as arguments of their
/// own and never part of the command's text, in `out` as working folder and with LUMBRIN_OUT = `out`.
/// Blocking, with no time limit: call it off the main thread. Its output is read and dropped. When
/// `control` asks to stop, the command's whole process group is terminated (runProcess()); `started`
/// hears the group's id.
Outcome run(const QString& shell, const QString& command, const QStringList& paths, const QString& out,
            JobControl* control = nullptr, const std::function<void(qint64)>& started = {});

/// "Running “name”…"
QString runningMessage(const QString& name);
/// "“name” finished", with " (n new)" for n ≥ 1 entries, "“name” failed (exit status)", or
/// "“name” stopped".
QString resultMessage(const QString& name, const Outcome& outcome);

} // namespace CustomActionRun
