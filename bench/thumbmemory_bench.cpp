// Thumbnail memory benchmark: a large shelf of 2,000 photos (small real JPEGs) scrolled from top to
// bottom a row at a time, every picture decoded on the way, then back to the top, then closed. Reports
// the resident memory at each stage against the same process with the shelf open at its first screen.
// Prints a report and its goals; exits 0.
//
//   thumbmemory_bench [--fixtures DIR] [--files N] [--make]
//
// The pictures are generated once into DIR and reused; --make only makes them, for
// bench/thumbmemory_app.sh, which measures Lumbrel itself on a virtual desktop. The measurement runs in a
// child process of its own (this program again), so that making the pictures does not count.

#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/interaction/shelflayout.h"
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
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDefaultFiles = 2000;
constexpr QSize kPictureSize(640, 480);
// Part of the fixture folder's name: raise it when the pictures change.
constexpr int kFixtureVersion = 1;

// Scrolled through and closed, the shelf should leave no more than this behind.
constexpr double kGoalGrowthMegabytes = 8;

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // A result of 0 stands both for an unreadable file and for a field that is not in it, so
    // callers cannot tell the two apart.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon makes the whole field name match, so a longer name that merely begins with the
    // same letters is passed over.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel writes the value in kB after padding: "VmRSS:   51200 kB" is cut to "51200
        // kB", then to 51200, which gives 50.0.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Something a camera might see, small: a gradient, a few soft discs and grain, so that each file
// decodes as a photograph does rather than as flat colour.
bool writePicture(const QString& path, int index)
{
    // The seed depends on the index alone, with the product wrapping at 32 bits, so index 0 is
    // seeded with 1 and a given picture comes out the same whatever thread draws it or however
    // many are made.
    QRandomGenerator random(quint32(index) * 2654435761U + 1);
    // Four bytes a pixel, which the QRgb access to the scan lines below relies on.
    QImage image(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPictureSize.width(), kPictureSize.height());
    gradient.setColorAt(0, QColor::fromHsv(random.bounded(360), 140, 220));
    gradient.setColorAt(1, QColor::fromHsv(random.bounded(360), 200, 70));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int disc = 0; disc < 8; ++disc) {
        painter.setBrush(
            QColor::fromHsv(random.bounded(360), random.bounded(80, 255), random.bounded(60, 255), 200));
        const int radius = random.bounded(20, 140);
        painter.drawEllipse(
            QPoint(random.bounded(kPictureSize.width()), random.bounded(kPictureSize.height())), radius,
            radius);
    }
    // The painter has to let go of the image before its pixels are changed directly and saved.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(25) gives 0 to 24, so the grain runs from -12 to 12. One value serves all
            // three channels, which changes brightness rather than adding coloured specks; the
            // clamp keeps 250 + 12 at 255 instead of letting it spill over.
            const int grain = int(random.bounded(25)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                           std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    // The picture takes its final name only once it is completely written. pictures() judges a
    // file by its existence alone, so a half-written one under the final name would be reused in
    // every later run. The format is named outright because the ".part" suffix does not tell it.
    const QString part = path + QStringLiteral(".part");
    QImageWriter writer(part, "jpeg");
    writer.setQuality(88);
    if (!writer.write(image)) {
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, path);
}

// Returns `count` paths whether or not the files exist; only with `make` are the absent ones
// written. Index 0 is "Photo 00001.jpg". The names do not depend on the count, so going from 2,000
// files to 3,000 in the same folder makes just the last 1,000.
QStringList pictures(const QString& fixtures, int count, bool make)
{
    const QString folder = QStringLiteral("%1/thumbmemory-v%2").arg(fixtures).arg(kFixtureVersion);
    QDir().mkpath(folder);
    QStringList paths;
    QList<int> missing;
    for (int i = 0; i < count; ++i) {
        paths.append(QStringLiteral("%1/Photo %2.jpg").arg(folder).arg(i + 1, 5, 10, QLatin1Char('0')));
        if (make && !QFile::exists(paths.last()))
            missing.append(i);
    }
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "Making %lld pictures in %s...\n", qlonglong(missing.size()),
                     qPrintable(folder));
        // The call returns once every picture has been tried, so the captured reference stays
        // valid, and the list is complete by now and only read by the threads.
        QtConcurrent::blockingMap(missing, [&paths](int i) { writePicture(paths.at(i), i); });
    }
    return paths;
}

// --- the child -------------------------------------------------------------------------------------

int scrollThrough(const QStringList& paths)
{
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv for its whole life, so they are declared
    // before it and outlive it.
    int argc = 1;
    char name[] = "thumbmemory_bench";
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
    QList<ShelfItem> items;
    for (const QString& path : paths)
        items.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
    shelf.setItems(items);

    QWidget window;
    window.resize(ShelfLayout::of(ShelfSize::Large).content);
    QtDialogs dialogs;
    ShelfActions actions({appPaths, workspace, clipboard, dialogs, {}, {}, {}});
    // The window is the view's parent and would delete it too. The pointer is declared later, so
    // on an early return the view goes first and takes itself off the window's list of children.
    auto view = std::make_unique<ShelfView>(
        shelf, ShelfViewActions{}, ShelfViewServices{settings, clipboard, actions, loader, appPaths, {}},
        false, &window);
    view->setGeometry(window.rect());
    window.show();
    auto* grid = view->findChild<ItemGrid*>();
    // Each screen is painted, its pictures decoded and painted again, as a user who stops to look.
    const auto settle = [&] {
        // repaint() paints before it returns, unlike update(), so the first painting is over when
        // the decodes are waited for. The second round of events lets anything queued meanwhile
        // run before the final painting.
        QCoreApplication::processEvents();
        grid->viewport()->repaint();
        loader.waitForDecodes();
        QCoreApplication::processEvents();
        grid->viewport()->repaint();
    };
    settle();
    // Checks that the middle of the first cell really maps to the first item; memory figures from
    // an empty or hidden grid would mean nothing.
    if (!grid->isVisible() || grid->indexAt(grid->cellRect(0).center()).row() != 0) {
        std::printf("error=the grid does not show the items\n");
        return 1;
    }
    // The baseline for every later stage. It is read after settle(), so the pictures of the first
    // screen are already part of it.
    const double open = statusMegabytes("VmRSS");
    const int columns = grid->columnCount();
    const int firstScreen = loader.started();

    QScrollBar* bar = grid->verticalScrollBar();
    // The last position is set separately because the maximum need not be a multiple of the step:
    // with a maximum of 1000 and a step of 300 the loop stops at 0, 300, 600 and 900, and 1000
    // follows. The way back goes 1000, 700, 400, 100 and then 0.
    for (int value = 0; value < bar->maximum(); value += bar->singleStep()) {
        bar->setValue(value);
        settle();
    }
    bar->setValue(bar->maximum());
    settle();
    const double bottom = statusMegabytes("VmRSS");
    const double bottomCache = double(thumbs.bytes()) / 1048576.0;
    const int decodedDown = loader.started();
    for (int value = bar->maximum(); value > 0; value -= bar->singleStep()) {
        bar->setValue(value);
        settle();
    }
    bar->setValue(0);
    settle();
    const double top = statusMegabytes("VmRSS");
    // started() is read as a running total: 2,000 at the bottom and 2,300 at the top would mean
    // 300 decodes on the way back.
    const int decodedBack = loader.started() - decodedDown;

    // Closed as a shelf is: its view goes.
    view.reset();
    // Work queued by the view's destruction gets its turn before memory is read. The shelf, the
    // loader and the cache are still alive here, so the figures include whatever they keep.
    QCoreApplication::processEvents();
    const double closed = statusMegabytes("VmRSS");
    const double closedCache = double(thumbs.bytes()) / 1048576.0;

    // runChild() splits this line at spaces and each field at its first '=', so no value may
    // contain a space, and the keys must match those main() looks up.
    std::printf(
        "items=%lld columns=%d first_screen=%d decoded_down=%d decoded_back=%d open_mb=%.1f bottom_mb=%.1f "
        "top_mb=%.1f closed_mb=%.1f peak_mb=%.1f bottom_cache_mb=%.2f closed_cache_mb=%.2f\n",
        qlonglong(items.size()), columns, firstScreen, decodedDown, decodedBack, open, bottom, top, closed,
        statusMegabytes("VmHWM"), bottomCache, closedCache);
    return 0;
}

// --- the parent ------------------------------------------------------------------------------------

QMap<QString, QString> runChild(const QString& fixtures, int count)
{
    QProcess child;
    // Errors pass straight through to this process's own stderr, leaving stdout for the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("--fixtures=") + fixtures,
                 QStringLiteral("--files=") + QString::number(count)});
    child.waitForFinished(-1);
    QMap<QString, QString> values;
    for (const QByteArray& field : child.readAllStandardOutput().trimmed().split(' ')) {
        const qsizetype equals = field.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(field.left(equals)), QString::fromUtf8(field.mid(equals + 1)));
    }
    // A child that never started printed nothing, which the empty map catches. The text set here
    // replaces an error value the child printed itself.
    if (child.exitCode() != 0 || values.isEmpty())
        values.insert(QStringLiteral("error"), QStringLiteral("the measuring run failed"));
    return values;
}

} // namespace

int main(int argc, char* argv[])
{
    QString fixtures = QDir::tempPath() + QStringLiteral("/lumbrel-bench-fixtures");
    bool child = false;
    bool makeOnly = false;
    int count = kDefaultFiles;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // The offsets 11 and 8 are the lengths of "--fixtures=" and "--files=" and must change
        // with them. Text that is no number converts to 0, which is raised to 1.
        if (arg.startsWith(QLatin1String("--fixtures=")))
            fixtures = arg.mid(11);
        else if (arg == QLatin1String("--child"))
            child = true;
        else if (arg == QLatin1String("--make"))
            makeOnly = true;
        else if (arg.startsWith(QLatin1String("--files=")))
            count = std::max(1, arg.mid(8).toInt());
    }
    // Branches off before the QCoreApplication below, since scrollThrough() creates a QApplication
    // and a process may hold only one application object.
    if (child)
        return scrollThrough(pictures(fixtures, count, false));

    QCoreApplication app(argc, argv);
    const QStringList paths = pictures(fixtures, count, true);
    // Progress goes to stderr, so stdout carries nothing but one path a line.
    if (makeOnly) {
        for (const QString& path : paths)
            std::printf("%s\n", qPrintable(path));
        return 0;
    }
    std::printf(
        "Thumbnail memory: %d JPEGs of %dx%d on a large shelf (offscreen), scrolled a row at a time to the "
        "bottom and back, each screen's pictures decoded before the next row\n",
        count, kPictureSize.width(), kPictureSize.height());
    const QMap<QString, QString> run = runChild(fixtures, count);
    if (run.contains(QStringLiteral("error"))) {
        std::printf("  %s\n", qPrintable(run.value(QStringLiteral("error"))));
        return 0;
    }
    // A key absent from the child's line reads as 0 rather than as an error.
    const auto number = [&run](const char* key) { return run.value(QLatin1String(key)).toDouble(); };
    const double open = number("open_mb");
    const int decodedDown = int(number("decoded_down"));
    // The bracket is the change from the baseline: 86.5 MB against 80.0 prints (+6.5).
    const auto stage = [open](const QString& what, double megabytes) {
        std::printf("  %-66s %7.1f MB (%+.1f)\n", qPrintable(what), megabytes, megabytes - open);
    };
    std::printf("\n");
    stage(QStringLiteral("resident, the shelf open at its first screen (%1 pictures decoded):")
              .arg(int(number("first_screen"))),
          open);
    stage(QStringLiteral("at the bottom, %1 pictures decoded on the way:").arg(decodedDown),
          number("bottom_mb"));
    stage(QStringLiteral("back at the top, %1 decoded again on the way:").arg(int(number("decoded_back"))),
          number("top_mb"));
    stage(QStringLiteral("the shelf closed:"), number("closed_mb"));
    stage(QStringLiteral("peak:"), number("peak_mb"));
    std::printf("  the thumbnail cache holds %.2f MB at the bottom, %.2f MB once the shelf is closed\n",
                number("bottom_cache_mb"), number("closed_cache_mb"));
    std::printf("\nGoals:\n");
    const auto goal = [](bool met, const QString& text) {
        std::printf("  [%s] %s\n", met ? "met   " : "MISSED", qPrintable(text));
    };
    // A run that decoded fewer pictures than the shelf holds did not scroll through it: nothing to judge.
    const bool complete = decodedDown >= count;
    // The goals below are still printed, but an incomplete run marks each of them as missed
    // whatever its growth.
    if (!complete)
        std::printf("  [MISSED] only %d of %d pictures were decoded on the way down; the run shows nothing\n",
                    decodedDown, count);
    // Within the loop `stage` is the label and hides the lambda of that name. The peak is reported
    // above but has no goal.
    for (const auto& [key, stage] :
         {std::pair{"bottom_mb", "at the bottom"}, std::pair{"top_mb", "back at the top"},
          std::pair{"closed_mb", "closed"}}) {
        // The child rounds to tenths, so the growth is judged in tenths too: 80.0 to 87.5 is 7.5
        // and meets the goal, 80.0 to 88.5 does not.
        const double growth = number(key) - open;
        goal(complete && growth <= kGoalGrowthMegabytes,
             QStringLiteral("%1, at most %2 MB above the shelf at its first screen: +%3 MB")
                 .arg(QLatin1String(stage))
                 .arg(kGoalGrowthMegabytes, 0, 'f', 0)
                 .arg(growth, 0, 'f', 1));
    }
    return 0;
}
