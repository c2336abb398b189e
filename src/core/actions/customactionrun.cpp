/*
 * Runs a user's command through a shell and words the result for display. run() fills an Outcome
 * once the process is over, from its status and the contents of the `out` folder, and
 * resultMessage() picks its text from that Outcome.
 */
#include "core/actions/customactionrun.h"

#include "core/actions/jobcontrol.h"
#include "core/base/runprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CustomActionRun {

QString shell(const QString& preferred)
{
    // An empty path is no file, so it also falls back to /bin/sh.
    const QFileInfo program(preferred);
    return program.isFile() && program.isExecutable() ? preferred : QStringLiteral("/bin/sh");
}

Outcome run(const QString& shell, const QString& command, const QStringList& paths, const QString& out,
            JobControl* control, const std::function<void(qint64)>& started)
{
    // The shell takes the first argument after the command as $0, so the paths begin at $1 and
    // "$@" holds them all.
    const QStringList arguments =
        QStringList{QStringLiteral("-c"), command, QStringLiteral("lumbrin")} + paths;
    Outcome outcome;
    outcome.status =
        runProcess(shell, arguments, out, {{QStringLiteral("LUMBRIN_OUT"), out}}, control, started).status;
    outcome.stopped = control && control->isCancelled();
    // A stopped run keeps its status but lists no entries.
    if (outcome.stopped)
        return outcome;
    const QDir folder(out);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        outcome.entries.append(folder.absoluteFilePath(name));
    return outcome;
}

QString runningMessage(const QString& name)
{
    return QCoreApplication::translate("CustomActionRun", "Running “%1”…").arg(name);
}

QString resultMessage(const QString& name, const Outcome& outcome)
{
    if (outcome.stopped)
        return QCoreApplication::translate("CustomActionRun", "“%1” stopped").arg(name);
    // Both places are filled in one pass, so a name containing "%2" stays as it is.
    if (outcome.status != 0)
        return QCoreApplication::translate("CustomActionRun", "“%1” failed (exit %2)")
            .arg(name, QString::number(outcome.status));
    if (outcome.entries.isEmpty())
        return QCoreApplication::translate("CustomActionRun", "“%1” finished").arg(name);
    return QCoreApplication::translate("CustomActionRun", "“%1” finished (%n new)", nullptr,
                                       int(outcome.entries.size()))
        .arg(name);
}

} // namespace CustomActionRun
