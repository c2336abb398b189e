#include "app/commandclient.h"

#include "app/commandline.h"
#include "app/singleinstance.h"
#include "core/base/buildinfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// A new instance restores its shelves and opens its windows before it listens.
constexpr std::chrono::seconds kStartPatience(15);

int fail(const QString& error)
{
    std::fprintf(stderr, "lumbrel: %s\n", error.toLocal8Bit().constData());
    return 1;
}

int print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

// The instance lives on after this command ends: detached, and holding none of our standard
// files, or `$(lumbrel add … 2>&1)` would wait for it to end. What it has to say goes to the journal.
bool startInstance()
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

namespace CommandClient {

int run(const CommandLine& line, Scheduler& scheduler, SystemLog& log)
{
    switch (line.action()) {
    case CommandLine::Action::RunInstance:
        return fail(QStringLiteral("no command given"));
    case CommandLine::Action::Help:
        return print(CommandLine::help());
    case CommandLine::Action::Version:
        return print(QStringLiteral("lumbrel %1\n").arg(BuildInfo::version()));
    case CommandLine::Action::Fail:
        return fail(line.error());
    case CommandLine::Action::Send:
        break;
    }

    InstanceProtocol::Request request = line.request();
    for (const QString& file : std::as_const(request.files))
        if (!QFileInfo::exists(file))
            return fail(QStringLiteral("no such file: %1").arg(file));
    if (line.readsStandardInput()) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read standard input"));
        // A pipe gives what it holds at each read: read to its end, but no further than a message
        // can carry; what is too large is refused below.
        QByteArray text;
        while (text.size() <= InstanceProtocol::kMaxBody) {
            const QByteArray chunk = input.read(InstanceProtocol::kMaxBody + 1 - text.size());
            if (chunk.isEmpty())
                break;
            text += chunk;
        }
        if (input.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read standard input (%1)").arg(input.errorString()));
        request.texts.append(QString::fromUtf8(text));
    }

    if (InstanceProtocol::encode(request).isEmpty())
        return fail(
            QStringLiteral("the message is too large (more than %1 bytes)").arg(InstanceProtocol::kMaxBody));

    SingleInstance instance(scheduler, log);
    QString error;
    if (instance.send(request, {}, &error))
        return 0;
    // A running instance that refused (an update is required first) is not started again.
    if (request.command != InstanceProtocol::Request::Command::Add || instance.answered())
        return fail(error);
    if (!startInstance())
        return fail(QStringLiteral("could not start Lumbrel"));
    if (!instance.send(request, kStartPatience, &error))
        return fail(error);
    return 0;
}

} // namespace CommandClient
