// Shelf persistence benchmark: saving and restoring 50 shelves holding 10,000 real files in all,
// against the floor of each: one atomic write of the same bytes (QSaveFile), and one stat per item.
// Prints Google Benchmark's table, then the ratios and the goals; exits 1 when a benchmark failed
// and its ratio cannot be given.
//
//   shelfstore_bench [--benchmark_* options]

#include "app/apppaths.h"
#include "platform/systemlog.h"
#include "shelves/shelfstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
// The goals: a save costs at most twice the bare write, a restore at most three times the stats.
constexpr double kSaveGoal = 2.0;
constexpr double kRestoreGoal = 3.0;

class NullLog final : public SystemLog
{
public:
    void write(const QString& line) override { std::fprintf(stderr, "%s\n", qPrintable(line)); }
};

// The files, the shelves holding them and the store, made once for every benchmark.
struct Setup
{
    Setup()
    {
        const QString folder = root.filePath(QStringLiteral("Documents/Project Lumbrel/Sources"));
        QDir().mkpath(folder);
        QList<ShelfItem> items;
        for (int i = 0; i < kFiles; ++i) {
            const QString path = folder + QStringLiteral("/Document %1.txt").arg(i, 5, 10, QLatin1Char('0'));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(path));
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
        if (store.load().shelves.size() != kShelves)
            qFatal("the store did not restore what it saved");
    }

    QTemporaryDir root;
    AppPaths appPaths{root.filePath(QStringLiteral("support"))};
    NullLog log;
    ShelfStore store{appPaths, log};
    QList<SavedShelfState> shelves;
    QList<QByteArray> paths;
    QByteArray bytes;
};

Setup* setup = nullptr;

void save(benchmark::State& state)
{
    for (auto _ : state)
        setup->store.save(setup->shelves);
    state.SetBytesProcessed(state.iterations() * setup->bytes.size());
}

void bareWrite(benchmark::State& state)
{
    const QString path = setup->root.filePath(QStringLiteral("bare.json"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(setup->bytes) != setup->bytes.size() || !file.commit())
            state.SkipWithError("bare write failed");
    }
    state.SetBytesProcessed(state.iterations() * setup->bytes.size());
}

void restore(benchmark::State& state)
{
    for (auto _ : state) {
        const LoadedShelves loaded = setup->store.load();
        benchmark::DoNotOptimize(loaded.shelves.size());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void bareStats(benchmark::State& state)
{
    for (auto _ : state) {
        int found = 0;
        for (const QByteArray& path : std::as_const(setup->paths)) {
            struct stat info;
            found += ::stat(path.constData(), &info) == 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// Medians of several repetitions, so other work on the machine moves the ratios less.
BENCHMARK(save)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(bareWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(restore)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();
BENCHMARK(bareStats)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly();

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
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !milliseconds.count(run.run_name.function_name)))
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> milliseconds;
};

bool printRatio(const RatioReporter& reporter, const char* what, const char* of, const char* floor,
                double goal)
{
    const auto a = reporter.milliseconds.find(of);
    const auto b = reporter.milliseconds.find(floor);
    if (a == reporter.milliseconds.end() || b == reporter.milliseconds.end() || a->second <= 0 ||
        b->second <= 0) {
        std::printf("%-8s no ratio: %s or %s failed\n", what, of, floor);
        return false;
    }
    const double ratio = a->second / b->second;
    std::printf("%-8s %8.2f ms vs %-10s %8.2f ms: %5.2fx (goal <= %.0fx) %s\n", what, a->second, floor, b->second,
                ratio, goal, ratio <= goal ? "met" : "MISSED");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Setup shared;
    setup = &shared;
    std::printf("%d shelves, %d files, shelves.json of %lld bytes\n", kShelves, kFiles,
                static_cast<long long>(shared.bytes.size()));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const bool saved = printRatio(reporter, "save", "save", "bareWrite", kSaveGoal);
    const bool restored = printRatio(reporter, "restore", "restore", "bareStats", kRestoreGoal);
    benchmark::Shutdown();
    return saved && restored ? 0 : 1;
}
