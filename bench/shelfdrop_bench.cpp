// Drop benchmark: 5,000 picture files dropped onto a shelf's view, as a file manager's URI list.
// Measures the time from the drop until the grid has painted them, the peak memory, and the
// longest frame while the grid is scrolled from top to bottom with their thumbnails decoding in the
// background; against parsing the same URI list alone. Prints a report and its goals; exits 1 when
// a run fails or a figure is impossible (a URL count other than the file count, a negative cost).
//
//   shelfdrop_bench [--fixtures DIR] [--files N]
//
// The pictures are generated once into DIR and reused. Each measurement runs in a child process of
// its own (this program again), so that peak memories do not mix.

#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/interaction/shelflayout.h"
#include "core/platform/mimecontents.h"
#include "core/shelves/shelf.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "memorysettingsstore.h"
#include "platform/qt/qtclipboard.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtscheduler.h"
#include "platform/qt/qtworkspace.h"
#include "ui/shelf/itemgrid.h"
#include "ui/shelf/shelfview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultFiles = 5000;
// Painted into every generated picture and printed in the report's heading. Files already in the
// fixture folder keep the size they were saved with.
constexpr QSize kPictureSize(320, 240);
// Part of the fixture folder's name: raise it when the pictures change.
constexpr int kFixtureVersion = 1;

constexpr double kGoalShownMs = 100;
// One refresh interval at 60 Hz, about 16.67 ms. The numerator is a double so that the division
// keeps its fraction.
constexpr double kGoalFrameMs = 1000.0 / 60;
// A factor, not megabytes: it multiplies the memory that the parse child reports. If parsing costs
// 2.5 MB, the drop may cost up to 10 MB.
constexpr double kGoalMemoryOverParse = 4.0;

double ms(const QElapsedTimer& timer)
{
    // Nanoseconds keep the fraction that whole milliseconds would lose: 2,500,000 ns becomes 2.5
    // ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

// The high-water mark of this process's resident memory, in megabytes.
double peakMegabytes()
{
    // The kernel's mark only rises, so the difference between two readings shows growth beyond the
    // earlier peak. Memory that fits below a peak already reached counts as 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value is given in kB, after padding and before its unit: "VmHWM:   204800 kB" loses
        // its six-character label, is trimmed, and its first word divided by 1024 gives 200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    // Zero stands for an unreadable or missing mark. A cost worked out from two such readings is 0
    // too, which main rejects for the parse run.
    return 0;
}

// The pictures' paths, made where missing; none when they cannot be made.
QStringList pictures(const QString& fixtures, int count)
{
    // Version and count are both in the name, so a run with 100 files never mixes with the folder
    // of a run with 5000.
    const QString folder =
        QStringLiteral("%1/shelfdrop-v%2-%3").arg(fixtures).arg(kFixtureVersion).arg(count);
    QDir().mkpath(folder);
    QStringList paths;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        // Numbers are padded to five digits: the first file is "Photo 00001.png". The space in the
        // name has to be percent-encoded in the URI list, as it would be for many real files.
        const QString path =
            QStringLiteral("%1/Photo %2.png").arg(folder).arg(i + 1, 5, 10, QLatin1Char('0'));
        paths.append(path);
        // Existence alone decides reuse and the content is not looked at, which is why a changed
        // drawing needs a new kFixtureVersion. The path is already in the list at this point.
        if (QFile::exists(path))
            continue;
        QImage image(kPictureSize, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, kPictureSize.width(), kPictureSize.height());
        // Hues step by 37 degrees and wrap at 360, so neighbouring pictures differ. For i = 10 the
        // gradient runs from hue 10 (370 % 360) to hue 130 (490 % 360).
        gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            // One failure gives up the whole list, since a shorter one would no longer match the
            // count asked for. Pictures already saved stay on disk, and the next run picks them
            // up.
            return {};
        }
        ++made;
    }
    // Goes to stderr because a child's stdout carries only the figures that runChild parses.
    if (made > 0)
        std::fprintf(stderr, "Made %d pictures in %s\n", made, qPrintable(folder));
    return paths;
}

// Builds the text/uri-list form: one percent-encoded file URL per line, each line ended by CR LF,
// the last one included. Both children use it, so they work on identical bytes.
QByteArray uriList(const QStringList& paths)
{
    QByteArray list;
    for (const QString& path : paths)
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return list;
}

// --- the children ----------------------------------------------------------------------------------

int parseOnly(const QStringList& paths)
{
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList(paths));
    // Read after the list has been built and stored, so the reported cost is that of parsing and
    // not of making the input.
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    const QList<QUrl> urls = MimeContents(&data).fileUrls();
    const double parseMs = ms(timer);
    if (urls.size() != paths.size()) {
        std::fprintf(stderr, "parsed %lld file URLs from a list of %lld files\n", qlonglong(urls.size()),
                     qlonglong(paths.size()));
        return 1;
    }
    // runChild splits this line at single spaces and then at the equals sign, so a value must not
    // hold a space. main looks the figures up by these keys.
    std::printf("parse_ms=%.2f urls=%lld cost_mb=%.2f peak_mb=%.1f\n", parseMs, qlonglong(urls.size()),
                peakMegabytes() - before, peakMegabytes());
    return 0;
}

// Sets up a real shelf view in an offscreen window, sends it the drop as Qt events, and takes
// times and peak memory as the grid fills and scrolls. Apart from the frame times and the final
// page, all times count from the same start, so each includes the ones before it.
int dropOnView(const QStringList& paths)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so these locals are
    // declared before it and outlive it. The benchmark's own options are not passed on to Qt.
    int argc = 1;
    char name[] = "shelfdrop_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir support;
    QtScheduler scheduler;
    MemorySettingsStore settings;
    Prefs::registerDefaults(settings);
    QtClipboard clipboard(QApplication::clipboard());
    QtWorkspace workspace;
    const AppPaths appPaths(support.path());
    Thumbs thumbs(workspace);
    ThumbLoader loader(thumbs, workspace, scheduler);
    Shelf shelf(scheduler, appPaths);
    // Declared before the view, which becomes its child. The view is therefore destroyed first and
    // leaves its parent; in the opposite order the window would try to delete an object on the
    // stack.
    QWidget window;
    window.resize(ShelfLayout::of(ShelfSize::Medium).content);
    QtDialogs dialogs;
    ShelfActions actions({appPaths, workspace, clipboard, dialogs, {}, {}, {}});
    ShelfView view(shelf, {}, {settings, clipboard, actions, loader, appPaths, {}}, false, &window);
    view.setGeometry(window.rect());
    // The empty window is laid out and painted once before the measurement, so that first-time
    // set-up does not count towards the drop.
    window.show();
    QCoreApplication::processEvents();
    window.repaint();

    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList(paths));
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    const QPoint at(100, 100);
    // A drag enter comes before the drop, as in a real drag. sendEvent calls the handlers
    // directly, so the time taken after the second call covers all the work they do before
    // returning.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &dropEvent);
    const double droppedMs = ms(timer);
    // The event loop lays the grid out, then it is painted.
    QCoreApplication::processEvents();
    window.repaint();
    const double shownMs = ms(timer);
    auto* grid = view.findChild<ItemGrid*>();
    // Guards against timing a view that never showed the items: the centre of the first cell must
    // map back to row 0, while an invalid index would give row -1. It runs after shownMs is taken
    // and adds nothing to it.
    if (!grid->isVisible() || grid->indexAt(grid->cellRect(0).center()).row() != 0) {
        std::fprintf(stderr, "the grid does not show the items\n");
        return 1;
    }
    // Read before the scrolling starts, so what the later rows and their thumbnails need shows up
    // only in the final peak_mb.
    const double shownPeak = peakMegabytes();
    if (shelf.items().size() != paths.size()) {
        std::fprintf(stderr, "%lld items on the shelf from a drop of %lld files\n",
                     qlonglong(shelf.items().size()), qlonglong(paths.size()));
        return 1;
    }

    // A row a frame from the top to the bottom, while the thumbnails in view decode.
    QScrollBar* bar = grid->verticalScrollBar();
    std::vector<double> frames;
    // The position is clamped, so the last frame lands exactly on the bottom: with a maximum of
    // 100 and a step of 30 the frames are at 0, 30, 60, 90 and 100. A grid that needs no scrolling
    // still gives one frame, so the list is never empty. The loop relies on a positive single step
    // to end.
    for (int value = 0;; value += bar->singleStep()) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(std::min(value, bar->maximum()));
        QCoreApplication::processEvents();
        // What scrolling repaints: the grid, over the panel's background.
        grid->viewport()->repaint();
        frames.push_back(ms(frame));
        if (value >= bar->maximum())
            break;
    }
    const double scrolledMs = ms(timer);
    // Waits for the background work, then handles the events that have queued up, before the time
    // is taken.
    loader.waitForDecodes();
    QCoreApplication::processEvents();
    const double decodedMs = ms(timer);

    // What one screenful of new thumbnails costs when decoded on the main thread instead.
    QList<ShelfItem> fresh;
    for (const QString& path : paths.mid(0, 12))
        fresh.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
    // Separate from the Thumbs the loader was given. The items are made before the timer starts,
    // so only the image calls are timed. With fewer than 12 files, the page is as short as the
    // list.
    Thumbs cold(workspace);
    QElapsedTimer page;
    page.start();
    for (const ShelfItem& item : fresh)
        cold.image(item);
    const double pageMs = ms(page);

    std::sort(frames.begin(), frames.end());
    // The index is 99 % of the count, rounded down: 198 for 200 frames. Up to 100 frames it is the
    // last index, so the percentile equals the longest frame. The order comes from the sort above,
    // on which the median and frames.back() depend too.
    const auto at99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    std::printf(
        "dropped_ms=%.2f shown_ms=%.2f cost_mb=%.2f shown_peak_mb=%.1f frames=%zu frame_median_ms=%.2f "
        "frame_p99_ms=%.2f "
        "frame_max_ms=%.2f scrolled_ms=%.0f decoded_ms=%.0f decodes=%d sync_page_ms=%.1f peak_mb=%.1f\n",
        droppedMs, shownMs, shownPeak - before, shownPeak, frames.size(), frames[frames.size() / 2], at99,
        frames.back(), scrolledMs, decodedMs, loader.started(), pageMs, peakMegabytes());
    return 0;
}

// --- the parent ------------------------------------------------------------------------------------

// The child's figures, or an "error" naming how it ended and what it said.
QMap<QString, QString> runChild(const QString& mode, const QString& fixtures, int count)
{
    // Runs one measurement to its end before returning, so the two children never compete for the
    // processor. applicationFilePath needs the QCoreApplication that main creates first.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child=") + mode, QStringLiteral("--fixtures=") + fixtures,
                 QStringLiteral("--files=") + QString::number(count)});
    // No time limit: a run may take as long as it needs, and a child that hangs holds up the
    // parent.
    child.waitForFinished(-1);
    QMap<QString, QString> values;
    for (const QByteArray& field : child.readAllStandardOutput().trimmed().split(' ')) {
        // "parse_ms=12.34" has its equals sign at index 8 and becomes the key parse_ms with the
        // value 12.34. Words without a key before the sign are dropped.
        const qsizetype equals = field.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(field.left(equals)), QString::fromUtf8(field.mid(equals + 1)));
    }
    const QString said = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    // The empty check also catches a program that could not be started, which leaves no exit code
    // to go by, and a child that ended well but printed nothing.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || values.isEmpty()) {
        const QString ending = child.exitStatus() != QProcess::NormalExit
                                   ? QStringLiteral("crashed")
                                   : QStringLiteral("ended with status %1").arg(child.exitCode());
        // The child's own stderr text is preferred; QProcess's description fills in when the child
        // said nothing. Figures already read stay in the map, so callers must look for "error"
        // first.
        values.insert(QStringLiteral("error"),
                      QStringLiteral("the %1 run %2: %3")
                          .arg(mode, ending, said.isEmpty() ? child.errorString() : said));
    }
    return values;
}

} // namespace

int main(int argc, char* argv[])
{
    QString fixtures = QDir::tempPath() + QStringLiteral("/lumbrel-bench-fixtures");
    QString child;
    int count = kDefaultFiles;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--fixtures=")))
            // Absolute, or every URL in the list would be "file:build/…", which no reader takes as a file.
            fixtures = QFileInfo(arg.mid(11)).absoluteFilePath();
        else if (arg.startsWith(QLatin1String("--child=")))
            child = arg.mid(8);
        else if (arg.startsWith(QLatin1String("--files=")))
            count = std::max(1, arg.mid(8).toInt());
    }

    // The child branch comes before the parent's QCoreApplication, because the drop run creates a
    // QApplication of its own and a process may hold only one application object.
    if (!child.isEmpty()) {
        const QStringList paths = pictures(fixtures, count);
        if (paths.isEmpty())
            return 1;
        if (child == QLatin1String("parse"))
            return parseOnly(paths);
        // Any mode other than "parse" ends up here.
        return dropOnView(paths);
    }

    QCoreApplication app(argc, argv);
    std::printf("Shelf drop: %d pictures of %dx%d dropped as one URI list onto a medium shelf (offscreen)\n",
                count, kPictureSize.width(), kPictureSize.height());
    // Makes the pictures before either child starts. The children call the same function, but then
    // find the files in place and only collect their paths.
    if (pictures(fixtures, count).isEmpty()) {
        std::printf("  FAILED: no pictures in %s\n", qPrintable(fixtures));
        return 1;
    }
    const QMap<QString, QString> parse = runChild(QStringLiteral("parse"), fixtures, count);
    const QMap<QString, QString> drop = runChild(QStringLiteral("drop"), fixtures, count);
    for (const auto* run : {&parse, &drop}) {
        if (run->contains(QStringLiteral("error"))) {
            std::printf("  FAILED: %s\n", qPrintable(run->value(QStringLiteral("error"))));
            return 1;
        }
    }
    // A missing or unreadable figure comes out as 0. The check below turns that into a failure for
    // most of the figures it tests; figures used only in the report would print as 0.
    const auto number = [](const QMap<QString, QString>& run, const char* key) {
        return run.value(QLatin1String(key)).toDouble();
    };
    const double parseMs = number(parse, "parse_ms");
    const double shownMs = number(drop, "shown_ms");
    const double parseMb = number(parse, "cost_mb");
    const double dropMb = number(drop, "cost_mb");
    const double frameMax = number(drop, "frame_max_ms");
    // A drop cost of 0 is accepted, since the drop may fit below a peak reached during set-up. A
    // parse cost of 0 is not, because it is the divisor and the yardstick for the memory goal.
    if (number(parse, "urls") != count || parseMs <= 0 || shownMs <= 0 || parseMb <= 0 || dropMb < 0 ||
        frameMax <= 0) {
        std::printf(
            "  IMPOSSIBLE: %s urls, %.2f ms to parse, %.2f ms to show, %.2f MB to parse, %.2f MB to show, "
            "longest frame %.2f ms\n",
            qPrintable(parse.value(QStringLiteral("urls"))), parseMs, shownMs, parseMb, dropMb, frameMax);
        return 1;
    }

    std::printf("\n");
    std::printf("  parsing the URI list alone:              %8.2f ms, its peak memory grows by %.2f MB\n",
                parseMs, parseMb);
    std::printf("  the drop handled (the items on the shelf): %6.2f ms\n", number(drop, "dropped_ms"));
    std::printf(
        "  until the grid shows them:                %7.2f ms (%.1fx the parse alone), peak memory grows by "
        "%.2f MB (%.1fx)\n",
        shownMs, parseMs > 0 ? shownMs / parseMs : 0.0, dropMb, parseMb > 0 ? dropMb / parseMb : 0.0);
    std::printf(
        "  scrolled top to bottom, a row a frame: %zu frames, median %.2f ms, 99th percentile %.2f ms, "
        "longest %.2f ms\n",
        size_t(number(drop, "frames")), number(drop, "frame_median_ms"), number(drop, "frame_p99_ms"),
        frameMax);
    std::printf(
        "  %d thumbnails decoded off the main thread, all done %.0f ms after the drop; peak %.1f MB\n",
        int(number(drop, "decodes")), number(drop, "decoded_ms"), number(drop, "peak_mb"));
    std::printf("  for comparison, 12 thumbnails decoded on the main thread: %.1f ms\n",
                number(drop, "sync_page_ms"));

    std::printf("\nGoals:\n");
    // Only prints the verdict. A missed goal leaves the exit status at 0; failed runs and
    // impossible figures are what return 1.
    const auto goal = [](bool met, const QString& text) {
        std::printf("  [%s] %s\n", met ? "met   " : "MISSED", qPrintable(text));
    };
    goal(shownMs <= kGoalShownMs, QStringLiteral("the grid shows the drop within %1 ms: %2 ms")
                                      .arg(kGoalShownMs)
                                      .arg(shownMs, 0, 'f', 1));
    goal(frameMax <= kGoalFrameMs,
         QStringLiteral("no frame longer than one at 60 Hz (%1 ms) while thumbnails decode: "
                        "longest %2 ms")
             .arg(kGoalFrameMs, 0, 'f', 1)
             .arg(frameMax, 0, 'f', 2));
    goal(dropMb <= kGoalMemoryOverParse * parseMb,
         QStringLiteral("until shown, the drop costs at most %1x the memory of parsing its list: %2x")
             .arg(kGoalMemoryOverParse, 0, 'f', 0)
             .arg(parseMb > 0 ? dropMb / parseMb : 0.0, 0, 'f', 1));
    return 0;
}
