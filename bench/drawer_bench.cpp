// The folder drawer against bare peers, side by side in one run, each pair interleaved:
//  - listing and sorting a folder of 10,000 entries (a drawer's reload) against readdir with d_type
//    and the same comparison; goal: within 1.5 times;
//  - the process's CPU time over an interval with a drawer open on a folder where nothing changes,
//    against the same interval with none; goal: indistinguishable (within a millisecond a second);
//  - a drop of 2,000 files (about 500 MB) into the drawer's folder against `cp -r`; goal: within 1.1
//    times; and moving them within one file system, against moving as many empty files.
// A missed goal is reported; an impossible figure (no time, a copy that is not all there) exits 1.
//   drawer_bench [--quick] [--dir=FOLDER]
#include "core/actions/filetransfer.h"
#include "core/base/apppaths.h"
#include "core/drawer/drawermodel.h"
#include "core/drawer/folderlisting.h"
#include "core/drawer/threadedfoldersource.h"
#include "memorysettingsstore.h"
#include "platform/qt/inotifyfolderwatch.h"
#include "platform/qt/qtscheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <vector>

namespace {

bool impossible = false;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double processCpu()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void check(bool fine, const char* what)
{
    if (!fine) {
        std::printf("  IMPOSSIBLE: %s\n", what);
        impossible = true;
    }
}

void goal(const char* what, double ratio, double limit)
{
    std::printf("  %s: %.2f× (goal ≤ %.2f×)%s\n", what, ratio, limit, ratio <= limit ? "" : "  MISSED");
}

// A drawer's source as the program makes it: a thread of its own, watched with inotify or not.
std::unique_ptr<FolderSource> threadedSource(bool watched)
{
    return std::make_unique<ThreadedFolderSource>([watched] {
        return std::make_unique<FolderReader>(watched ? std::make_unique<InotifyFolderWatch>() : nullptr);
    });
}

// The bare peer of a reload: readdir with d_type, names as strings, folders first by the same comparison.
qsizetype bareListing(const QByteArray& path)
{
    DIR* dir = opendir(path.constData());
    if (!dir)
        return -1;
    std::vector<FolderListing::Entry> entries;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        entries.push_back({QString::fromUtf8(entry->d_name), entry->d_type == DT_DIR});
    }
    closedir(dir);
    // The same work as the drawer's: the first 400 in order.
    const auto shown = std::min<std::size_t>(entries.size(), DrawerModel::kListingLimit);
    std::partial_sort(entries.begin(), entries.begin() + std::ptrdiff_t(shown), entries.end(),
                      FolderListing::entryLess);
    return qsizetype(entries.size());
}

void listing(const QString& root, int rounds)
{
    const QString folder = root + QStringLiteral("/listing");
    QDir().mkpath(folder);
    for (int i = 0; i < 10000; ++i) {
        const QString name = folder + QStringLiteral("/File %1 of the lot.txt").arg(i * 7919 % 10007);
        if (i % 20 == 0)
            QDir().mkpath(name + QStringLiteral(" folder"));
        else
            QFile(name).open(QIODevice::WriteOnly);
    }
    QtScheduler scheduler;
    MemorySettingsStore settings;
    const AppPaths paths(root + QStringLiteral("/support"));
    std::vector<double> drawer;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // A fresh model lists the folder on its thread, then sorts it and builds every entry.
        DrawerModel model(QUrl::fromLocalFile(folder), {scheduler, settings, paths}, threadedSource(false));
        QEventLoop listed;
        QObject::connect(&model, &DrawerModel::entriesChanged, &listed, &QEventLoop::quit);
        listed.exec();
        drawer.push_back(double(clock.nsecsElapsed()) / 1e6);
        check(model.entries().size() == DrawerModel::kListingLimit,
              "the drawer lists a wrong number of entries");
        clock.restart();
        const qsizetype count = bareListing(QFile::encodeName(folder));
        bare.push_back(double(clock.nsecsElapsed()) / 1e6);
        check(count == 10000, "readdir lists a wrong number of entries");
    }
    const double d = median(drawer);
    const double b = median(bare);
    check(d > 0 && b > 0, "a listing that took no time");
    std::printf("Listing and sorting 10,000 entries (median of %d): drawer %.1f ms, readdir %.1f ms\n",
                rounds, d, b);
    goal("drawer / readdir", d / b, 1.5);
}

void idle(const QString& root, double seconds)
{
    const QString folder = root + QStringLiteral("/idle");
    QDir().mkpath(folder);
    for (int i = 0; i < 300; ++i)
        QFile(folder + QStringLiteral("/entry %1").arg(i)).open(QIODevice::WriteOnly);
    QtScheduler scheduler;
    MemorySettingsStore settings;
    const AppPaths paths(root + QStringLiteral("/support"));
    const auto phase = [&](bool withDrawer) {
        std::unique_ptr<DrawerModel> model;
        if (withDrawer) {
            model = std::make_unique<DrawerModel>(QUrl::fromLocalFile(folder),
                                                  DrawerModel::Services{scheduler, settings, paths},
                                                  threadedSource(true));
        }
        const double start = processCpu();
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        return (processCpu() - start) * 1000 / seconds;
    };
    std::vector<double> with;
    std::vector<double> without;
    for (int round = 0; round < 3; ++round) {
        without.push_back(phase(false));
        with.push_back(phase(true));
    }
    const double w = median(with);
    const double n = median(without);
    check(w >= 0 && n >= 0 && w < 1000 && n < 1000, "a CPU time beyond the wall clock");
    std::printf("Idle, %.0f s phases, 3 of each interleaved: drawer open %.3f ms/s, no drawer %.3f ms/s\n",
                seconds, w, n);
    std::printf("  difference: %.3f ms of CPU a second (goal ≤ 1.000)%s\n", w - n,
                w - n <= 1 ? "" : "  MISSED");
}

qint64 folderBytes(const QString& path)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

QList<QUrl> urlsIn(const QString& path)
{
    QList<QUrl> urls;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files, QDir::Name))
        urls.append(QUrl::fromLocalFile(info.absoluteFilePath()));
    return urls;
}

void makeFiles(const QString& path, int count, qint64 size)
{
    QDir().mkpath(path);
    QByteArray bytes(int(size), 'x');
    for (int i = 0; i < count; ++i) {
        QFile file(path + QStringLiteral("/photo %1.jpg").arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

void drop(const QString& root, int files, int rounds)
{
    constexpr qint64 kSize = 256 * 1024;
    const QString source = root + QStringLiteral("/drop");
    makeFiles(source, files, kSize);
    const qint64 expected = qint64(files) * kSize;
    std::vector<double> drawer;
    std::vector<double> cp;
    for (int round = 0; round < rounds + 1; ++round) {
        const QString into = root + QStringLiteral("/into-drawer");
        const QString byCp = root + QStringLiteral("/into-cp");
        QDir(into).removeRecursively();
        QDir(byCp).removeRecursively();
        QDir().mkpath(into);
        QDir().mkpath(byCp);
        const auto byDrawer = [&] {
            QElapsedTimer clock;
            clock.start();
            const FileTransfer::Result result =
                FileTransfer::run(urlsIn(source), QUrl::fromLocalFile(into), false);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            check(result.done.size() == files && folderBytes(into) == expected,
                  "the drawer's copy is not all there");
            return ms;
        };
        const auto withCp = [&] {
            QElapsedTimer clock;
            clock.start();
            const int status = QProcess::execute(QStringLiteral("cp"),
                                                 {QStringLiteral("-r"), source + QStringLiteral("/."), byCp});
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            check(status == 0 && folderBytes(byCp) == expected, "cp's copy is not all there");
            return ms;
        };
        // Each goes first in every other round, so neither always meets the other's dirty pages.
        double d = 0;
        double c = 0;
        if (round % 2) {
            c = withCp();
            d = byDrawer();
        } else {
            d = byDrawer();
            c = withCp();
        }
        // The first round only warms the cache for both.
        if (round > 0) {
            drawer.push_back(d);
            cp.push_back(c);
        }
    }
    const double d = median(drawer);
    const double c = median(cp);
    std::printf(
        "A drop of %d files (%lld MB), %d rounds in alternating order: drawer min %.0f median %.0f ms, "
        "cp -r min %.0f median %.0f ms\n",
        files, expected / 1000000, rounds, *std::min_element(drawer.begin(), drawer.end()), d,
        *std::min_element(cp.begin(), cp.end()), c);
    goal("drawer / cp -r", d / c, 1.1);

    // Moving within one file system renames: the size of the files does not matter.
    const QString empty = root + QStringLiteral("/empty");
    makeFiles(empty, files, 0);
    const auto move = [&](const QString& from) {
        const QString into = root + QStringLiteral("/moved");
        QDir(into).removeRecursively();
        QDir().mkpath(into);
        QElapsedTimer clock;
        clock.start();
        const FileTransfer::Result result = FileTransfer::run(urlsIn(from), QUrl::fromLocalFile(into), true);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        check(result.done.size() == files, "a move that left files behind");
        QDir().rename(from, from + QStringLiteral(".old"));
        QDir().rename(into, from);
        QDir(from + QStringLiteral(".old")).removeRecursively();
        return ms;
    };
    std::vector<double> big;
    std::vector<double> small;
    for (int round = 0; round < rounds; ++round) {
        big.push_back(move(source));
        small.push_back(move(empty));
    }
    std::printf("Moving them within one file system: %.0f ms; as many empty files: %.0f ms\n", median(big),
                median(small));
    goal("500 MB / empty", median(big) / median(small), 1.5);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    QString base = QDir::tempPath();
    for (const QString& argument : app.arguments())
        if (argument.startsWith(QStringLiteral("--dir=")))
            base = argument.mid(6);
    QTemporaryDir root(base + QStringLiteral("/lumbrel-drawer-bench.XXXXXX"));
    if (!root.isValid()) {
        std::printf("no room for the fixtures in %s\n", qPrintable(base));
        return 1;
    }
    listing(root.path(), quick ? 5 : 15);
    idle(root.path(), quick ? 3 : 20);
    drop(root.path(), 2000, quick ? 1 : 3);
    return impossible ? 1 : 0;
}
