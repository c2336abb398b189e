// Shelf persistence benchmark: saving and restoring 50 shelves holding 10,000 real files in all,
// against the floor of each: the same shelves as a QJsonDocument (parsed from the store's own bytes
// beforehand) serialised and written atomically (QSaveFile), and one stat per item;
// what a debounced save costs the main thread, which hands the shelves to the store's writer;
// and restoring them after a tenth of the files were deleted, and after every file was re-synced
// (the same names, new inodes), against the restore of untouched files.
// Prints Google Benchmark's table, then the ratios and the goals. Exits 1 when a figure is
// impossible (a wrong restore, a ratio below what the work itself costs), else 0, goals met or not.
//
//   shelfstore_bench [--benchmark_* options]

#include "core/base/apppaths.h"
#include "core/platform/systemlog.h"
#include "core/shelves/shelfstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kShelves = 50;
constexpr int kFiles = 10'000;
constexpr int kDeletedEvery = 10;
// The goals: a save costs at most twice the bare write, a restore at most three times the stats,
// and a restore of missing or replaced files at most three times one of untouched files.
constexpr double kSaveGoal = 2.0;
constexpr double kRestoreGoal = 3.0;
constexpr double kChangedFilesGoal = 3.0;
// A debounced save keeps the main thread at most this long, in milliseconds: a few frames.
constexpr double kMainThreadGoal = 50.0;

class NullLog final : public SystemLog
{
public:
    void write(const QString& line) override { std::fprintf(stderr, "%s\n", qPrintable(line)); }
};

enum class Change
{
    None,
    DeleteATenth,
    Resync
};

// 10,000 files in one folder, the shelves holding them, and a store of its own that saved them
// before the files were changed.
struct Corpus
{
    Corpus(const QString& root, Change change) : appPaths(root + QStringLiteral("/support"))
    {
        const QString folder = root + QStringLiteral("/Documents/Project Lumbrel/Sources");
        QDir().mkpath(folder);
        QList<ShelfItem> items;
        for (int i = 0; i < kFiles; ++i) {
            const QString path = folder + QStringLiteral("/Document %1.txt").arg(i, 5, 10, QLatin1Char('0'));
            make(path);
            paths.append(QFile::encodeName(path));
            items.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
        }
        const qsizetype perShelf = kFiles / kShelves;
        for (int s = 0; s < kShelves; ++s)
            shelves.append({items.mid(s * perShelf, perShelf), QPointF(40.0 * s, 900.0 - 10 * s)});

        store.save(shelves);
        QFile saved(appPaths.shelvesFile());
        if (!saved.open(QIODevice::ReadOnly))
            qFatal("the store wrote nothing");
        bytes = saved.readAll();

        expectedItems = kFiles;
        if (change == Change::DeleteATenth) {
            for (int i = 0; i < kFiles; i += kDeletedEvery)
                QFile::remove(QFile::decodeName(paths.at(i)));
            expectedItems -= kFiles / kDeletedEvery;
        } else if (change == Change::Resync) {
            // As a sync tool does, a new file beside each, then renamed over it; all are made first,
            // so none can take over the inode number of a file just replaced.
            for (const QByteArray& path : std::as_const(paths))
                make(QFile::decodeName(path + ".sync"));
            for (const QByteArray& path : std::as_const(paths)) {
                if (::rename((path + ".sync").constData(), path.constData()) != 0)
                    qFatal("cannot replace %s", path.constData());
            }
        }
    }

    /// The items `load()` restored, or -1 when it reported damage.
    qsizetype restoredItems()
    {
        const LoadedShelves loaded = store.load();
        if (loaded.damaged)
            return -1;
        qsizetype count = 0;
        for (const SavedShelfState& shelf : loaded.shelves)
            count += shelf.items.size();
        return count;
    }

    static void make(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
    }

    AppPaths appPaths;
    NullLog log;
    ShelfStore store{appPaths, log};
    QList<SavedShelfState> shelves;
    QList<QByteArray> paths;
    QByteArray bytes;
    qsizetype expectedItems = 0;
};

struct Setup
{
    QTemporaryDir root;
    Corpus clean{root.filePath(QStringLiteral("clean")), Change::None};
    Corpus deleted{root.filePath(QStringLiteral("deleted")), Change::DeleteATenth};
    Corpus resynced{root.filePath(QStringLiteral("resynced")), Change::Resync};
};

Setup* setup = nullptr;

// The whole save, waited for; its CPU column is only the waiting thread's, the work is the writer's.
void save(benchmark::State& state)
{
    for (auto _ : state)
        setup->clean.store.save(setup->clean.shelves);
    state.SetBytesProcessed(state.iterations() * setup->clean.bytes.size());
}

// What the main thread pays for a debounced save: handing the shelves to the store's writer.
void saveLater(benchmark::State& state)
{
    for (auto _ : state) {
        setup->clean.store.saveLater(setup->clean.shelves);
        state.PauseTiming();
        setup->clean.store.finishSaves();
        state.ResumeTiming();
    }
}

void bareWrite(benchmark::State& state)
{
    const QString path = setup->root.filePath(QStringLiteral("bare.json"));
    // The JSON is serialised in each round, as a save must; only the records are made beforehand.
    const QJsonDocument document = QJsonDocument::fromJson(setup->clean.bytes);
    if (document.isNull())
        state.SkipWithError("the store's bytes are not JSON");
    for (auto _ : state) {
        const QByteArray bytes = document.toJson(QJsonDocument::Compact);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("bare write failed");
    }
    state.SetBytesProcessed(state.iterations() * setup->clean.bytes.size());
}

void restoreFrom(benchmark::State& state, Corpus& corpus)
{
    for (auto _ : state) {
        if (corpus.restoredItems() != corpus.expectedItems)
            state.SkipWithError("the restore brought back the wrong number of items");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void restore(benchmark::State& state)
{
    restoreFrom(state, setup->clean);
}

void restoreDeleted(benchmark::State& state)
{
    restoreFrom(state, setup->deleted);
}

void restoreResynced(benchmark::State& state)
{
    restoreFrom(state, setup->resynced);
}

void bareStats(benchmark::State& state)
{
    for (auto _ : state) {
        int found = 0;
        for (const QByteArray& path : std::as_const(setup->clean.paths)) {
            struct stat info;
            found += ::stat(path.constData(), &info) == 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// Medians of several repetitions, so other work on the machine moves the ratios less.
BENCHMARK(save)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
// A fixed count: each iteration waits for a whole save out of the timing.
BENCHMARK(saveLater)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30)
    ->Repetitions(7)
    ->DisplayAggregatesOnly();
BENCHMARK(bareWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(restore)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(bareStats)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(restoreDeleted)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->DisplayAggregatesOnly();
BENCHMARK(restoreResynced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->DisplayAggregatesOnly();

// The console table as usual, keeping each benchmark's median real time (in milliseconds, the unit
// of every benchmark here) for the ratios; a single run counts as its own median.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so a log of the run stays plain text.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median ||
                (run.run_type == Run::RT_Iteration && !milliseconds.count(run.run_name.function_name)))
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> milliseconds;
    bool failed = false;
};

// Prints one ratio against its goal (nothing when a filter left out either figure); false when it
// cannot be: a time of zero, or a ratio below `floor`, the least the work can cost against its
// baseline.
bool printRatio(const RatioReporter& reporter, const char* what, const char* of, const char* baseline,
                double goal, double floor)
{
    const auto a = reporter.milliseconds.find(of);
    const auto b = reporter.milliseconds.find(baseline);
    if (a == reporter.milliseconds.end() || b == reporter.milliseconds.end())
        return true;
    if (a->second <= 0 || b->second <= 0) {
        std::printf("%-16s IMPOSSIBLE: a time of zero\n", what);
        return false;
    }
    const double ratio = a->second / b->second;
    const char* verdict = ratio < floor ? "IMPOSSIBLE" : ratio <= goal ? "met" : "MISSED";
    std::printf("%-16s %8.2f ms vs %-10s %8.2f ms: %5.2fx (goal <= %.0fx) %s\n", what, a->second, baseline,
                b->second, ratio, goal, verdict);
    return ratio >= floor;
}

// The main thread's share of a debounced save; false when it cannot be: zero, or more than the save.
bool printMainThread(const RatioReporter& reporter)
{
    const auto later = reporter.milliseconds.find("saveLater");
    const auto save = reporter.milliseconds.find("save");
    if (later == reporter.milliseconds.end() || save == reporter.milliseconds.end())
        return true;
    const bool possible = later->second > 0 && later->second <= save->second;
    const char* verdict = !possible ? "IMPOSSIBLE" : later->second <= kMainThreadGoal ? "met" : "MISSED";
    std::printf("%-16s %8.3f ms on the main thread of a save of %.2f ms (goal <= %.0f ms) %s\n",
                "debounced save", later->second, save->second, kMainThreadGoal, verdict);
    return possible;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The cases take turns, so a busy moment of the machine falls on all of them alike; a flag given
    // on the command line still wins.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Setup shared;
    setup = &shared;
    std::printf("%d shelves, %d files, shelves.json of %lld bytes; %d of them deleted, or all re-synced\n",
                kShelves, kFiles, static_cast<long long>(shared.clean.bytes.size()), kFiles / kDeletedEvery);
    bool possible = true;
    for (Corpus* corpus : {&shared.clean, &shared.deleted, &shared.resynced}) {
        if (corpus->restoredItems() != corpus->expectedItems) {
            std::printf("IMPOSSIBLE: a restore brought back %lld items, not %lld\n",
                        static_cast<long long>(corpus->restoredItems()),
                        static_cast<long long>(corpus->expectedItems));
            possible = false;
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // A save writes the bytes the bare write writes, a restore makes the stats and more, and even
    // with a tenth of the files gone nine tenths of the work remain.
    possible &= printRatio(reporter, "save", "save", "bareWrite", kSaveGoal, 1.0);
    possible &= printMainThread(reporter);
    possible &= printRatio(reporter, "restore", "restore", "bareStats", kRestoreGoal, 1.0);
    possible &= printRatio(reporter, "10 % deleted", "restoreDeleted", "restore", kChangedFilesGoal, 0.5);
    possible &= printRatio(reporter, "all re-synced", "restoreResynced", "restore", kChangedFilesGoal, 0.5);
    if (reporter.failed) {
        std::printf("IMPOSSIBLE: a benchmark failed\n");
        possible = false;
    }
    benchmark::Shutdown();
    return possible ? 0 : 1;
}
