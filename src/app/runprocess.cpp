#include "app/runprocess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

ProcessResult runProcess(const QString& executable, const QStringList& arguments,
                         const std::optional<QString>& workingFolder,
                         const QMap<QString, QString>& environment)
{
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (workingFolder)
        process.setWorkingDirectory(*workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);

    process.start();
    if (!process.waitForStarted(-1))
        return {-1, process.errorString()};

    QByteArray output;
    // Read to the end first: a child blocked on a full pipe would never exit.
    while (process.waitForReadyRead(-1))
        output += process.readAll();
    process.waitForFinished(-1);
    output += process.readAll();

    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(output);
    if (decode.hasError())
        text.clear();
    // After a crash Qt reports the signal's number, as the status of a killed child reads elsewhere.
    return {process.exitCode(), text};
}
