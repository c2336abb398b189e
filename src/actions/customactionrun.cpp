#include "actions/customactionrun.h"

#include "app/runprocess.h"

#include <QDir>
#include <QFileInfo>

namespace CustomActionRun {

QString shell(const QString& preferred)
{
    const QFileInfo program(preferred);
    return program.isFile() && program.isExecutable() ? preferred : QStringLiteral("/bin/sh");
}

Outcome run(const QString& shell, const QString& command, const QStringList& paths, const QString& out)
{
    const QStringList arguments = QStringList{QStringLiteral("-c"), command, QStringLiteral("lumbrin")} + paths;
    Outcome outcome;
    outcome.status = runProcess(shell, arguments, out, {{QStringLiteral("LUMBRIN_OUT"), out}}).status;
    const QDir folder(out);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        outcome.entries.append(folder.absoluteFilePath(name));
    return outcome;
}

QString runningMessage(const QString& name)
{
    return QStringLiteral("Running “") + name + QStringLiteral("”…");
}

QString resultMessage(const QString& name, const Outcome& outcome)
{
    const QString quoted = QStringLiteral("“") + name + QStringLiteral("”");
    if (outcome.status != 0)
        return quoted + QStringLiteral(" failed (exit ") + QString::number(outcome.status) + u')';
    if (outcome.entries.isEmpty())
        return quoted + QStringLiteral(" finished");
    return quoted + QStringLiteral(" finished (") + QString::number(outcome.entries.size()) + QStringLiteral(" new)");
}

} // namespace CustomActionRun
