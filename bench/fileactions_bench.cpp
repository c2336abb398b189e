// The file actions' own work, for bench/fileactions.sh to time beside the command-line tools:
//   fileactions_bench zip  SOURCE ARCHIVE   the shelf's zip of one item
//   fileactions_bench copy SOURCE FOLDER    a copy into a folder, as "Copy to Folder…" makes it
//   fileactions_bench move SOURCE FOLDER    a move into a folder, as "Move to Folder…" makes it
// Exits 1 when the work failed.
#include "core/actions/filetransfer.h"
#include "core/actions/ziparchive.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s zip|copy|move SOURCE TARGET\n", argv[0]);
        return 2;
    }
    const QString what = QString::fromLocal8Bit(argv[1]);
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    if (what == QLatin1String("zip"))
        return ZipArchive::write({{source, QFileInfo(source).fileName()}}, target) ? 0 : 1;
    const FileTransfer::Result result = FileTransfer::run(
        {QUrl::fromLocalFile(source)}, QUrl::fromLocalFile(target), what == QLatin1String("move"));
    return result.done.size() == 1 ? 0 : 1;
}
