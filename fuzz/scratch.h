#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A private folder for the fuzzers that read and write files, on a memory file system where there
// is one: every input is written, read and often saved again.
namespace Scratch {

inline const QString& folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() &&
                                     QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/lumbrel-fuzz.XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lumbrel-fuzz.XXXXXX"));
    static const QString path = dir.path();
    return path;
}

} // namespace Scratch
