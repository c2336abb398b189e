// Clipboard history benchmark: the memory that recording N texts of M MB each (30 of 1 MB by
// default) adds, with the tray menu showing every row: the payload should be held once (as UTF-16,
// twice its UTF-8 size), not once more per view. Runs offscreen, on Qt's in-process clipboard.
// (Its idle cost is bench/idle.sh's.)
//
//   clipboard_bench --memory [--texts N] [--megabytes M]
//
// Prints a table and the goal; exits 0, or 1 when the history did not record every text.

#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "core/shelves/thumbs.h"
#include "fakepanels.h"
#include "platform/qt/qtclipboard.h"
#include "platform/qt/qtscheduler.h"
#include "servicesfixture.h"
#include "ui/windows/menubarview.h"

#include <QApplication>
#include <QClipboard>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kGoalCopiesPerText = 1.1;

// Resident memory in bytes, from /proc/self/statm, after giving freed memory back to the system.
double residentBytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// One poll and the reads it starts: the types, then the text, each answered at the next turn of
// the event loop.
void pollAndRead(ClipboardHistory& history)
{
    history.poll();
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

int memory(int argc, char* argv[], int texts, int size)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes about what it cannot do are no part of the measurement.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    // Qt's own clock and clipboard, as in the program; the rest on fakes.
    QtScheduler scheduler;
    QtClipboard clipboard(QApplication::clipboard());
    FakeServices fakes;
    fakes.settings.setValue(Prefs::Key::clipboardLimit, texts);
    const Services services = fakes.with(scheduler, clipboard);
    ShelfStore store(fakes.paths, fakes.log);
    FakePanelFactory panels;
    ShelfManager shelves(services, panels, store);
    ClipboardHistory history(services);
    Thumbs thumbs(fakes.workspace);
    MenuBarView menu(services, history, shelves, thumbs);
    menu.show();

    // Warm up: the first row, its fonts and symbols cost memory of their own.
    history.start();
    QApplication::clipboard()->setText(QStringLiteral("warm-up"));
    pollAndRead(history);
    history.clear();
    QApplication::processEvents();
    const double before = residentBytes();

    for (int i = 0; i < texts; ++i) {
        // Another program's copy: made, put on the clipboard and let go, as a copy from elsewhere.
        std::string bytes(std::size_t(size) * 1024 * 1024, char('a' + i % 26));
        const std::string label = std::to_string(i);
        bytes.replace(0, label.size(), label);
        QApplication::clipboard()->setText(QString::fromStdString(bytes));
        pollAndRead(history);
    }
    const double recorded = residentBytes();
    menu.adjustSize();
    menu.grab();
    QApplication::processEvents();
    const double shown = residentBytes();

    const double payload = double(texts) * size * 1024 * 1024 * 2; // UTF-16
    const double added = shown - before;
    std::printf("Clipboard history: memory for %d texts of %d MB, with the menu showing them\n", texts, size);
    std::printf("  %-34s %10s\n", "", "MB");
    std::printf("  %-34s %10.1f\n", "one copy of the texts (UTF-16)", megabytes(payload));
    std::printf("  %-34s %10.1f\n", "added by recording them", megabytes(recorded - before));
    std::printf("  %-34s %10.1f\n", "added by the menu's rows", megabytes(shown - recorded));
    std::printf("  %-34s %10.1f\n", "added in all", megabytes(added));
    const auto recordedEntries = static_cast<long long>(history.entries().size());
    std::printf("  entries recorded: %lld; copies of the payload held: %.2f (goal: at most %.1f) %s\n",
                recordedEntries, added / payload, kGoalCopiesPerText,
                added / payload <= kGoalCopiesPerText ? "met" : "MISSED");
    // The figure means nothing unless every text was recorded and held somewhere.
    if (recordedEntries != texts || added <= 0) {
        std::printf("  IMPOSSIBLE: %lld of %d texts recorded in %.1f MB\n", recordedEntries, texts,
                    megabytes(added));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--memory") {
        int texts = 30;
        int size = 1;
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string option = argv[i];
            if (option == "--texts")
                texts = std::max(1, std::atoi(argv[i + 1]));
            else if (option == "--megabytes")
                size = std::max(1, std::atoi(argv[i + 1]));
        }
        return memory(argc, argv, texts, size);
    }
    std::fprintf(stderr, "usage: clipboard_bench --memory [--texts N] [--megabytes M]\n");
    return 2;
}
