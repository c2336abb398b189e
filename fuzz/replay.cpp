// Runs a fuzzer's inputs once each, without libFuzzer: the files named, and every file of the folders
// named. Built with any compiler, so the corpus replays under `make test`; a broken property aborts.
#include "fuzzing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(name).isDir()) {
            const QDir folder(name);
            for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
                inputs.append(folder.filePath(file));
        } else {
            inputs.append(name);
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const QString& name : std::as_const(inputs)) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray input = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(name));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
    std::fprintf(stderr, "%lld inputs ran\n", static_cast<long long>(inputs.size()));
    return 0;
}
