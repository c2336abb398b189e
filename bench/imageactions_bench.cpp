// The Image and Custom Actions submenus' work beside the commands people would type instead, each
// peer with its best flags, on the same files, side by side in one run:
//   Resize to 1024 px:      ImageProcessing::processImages  against  vipsthumbnail and ImageMagick's
//                           convert, one process a file over every core (xargs -P), each told to
//                           shrink while decoding (ImageMagick by its jpeg:size hint for the target)
//   Convert to PNG:         processImages                   against  vips copy, over every core
//   Convert to HEIC:        processImage of a 12-megapixel photo  against  heif-enc
//   Make 1080p-wide JPEGs:  CustomActionRun::run of the default action  against  the Image menu's
//                           resize (processImages) to the same size
// Our image work runs in a worker process of its own (this program again), so its time counts its
// start as the commands' does and its peak memory comes from wait4's rusage; the custom action is
// timed in this process, as the shelf runs it. Methods take turns round by round, each into a fresh
// output folder, and every output is checked for its count and pixel size. Prints the min and median of each,
// ratios and the goals; a missed goal is reported, a failed method or an impossible figure exits 1.
//
//   imageactions_bench [--quick] [--fixtures=DIR] [--images=N] [--rounds=N]

#include "core/actions/customactionrun.h"
#include "core/actions/customactionstore.h"
#include "core/actions/imageprocessing.h"
#include "core/base/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>

#include <vips/vips8>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kFullImages = 20;
constexpr int kQuickImages = 4;
constexpr int kFullRounds = 5;
constexpr int kFullHeicRounds = 3;
constexpr int kResizePixels = 1024;
constexpr int kActionPixels = 1080;
// The photos thumbs_bench generates (its --generate), shared with it in the same folder.
constexpr int kFixtureVersion = 1;
constexpr QSize kPhotoSize(6000, 4000);
constexpr QSize kHeicSize(4000, 3000);
// On some machines /usr/local/bin/convert is another program.
constexpr const char* kMagick = "/usr/bin/convert";

constexpr double kGoalOverVipsThumbnail = 0.9;
constexpr double kGoalOverMagick = 0.9;
constexpr double kGoalPeakMegabytes = 100.0;
constexpr double kGoalOverVipsCopy = 1.2;
constexpr double kGoalOverHeifEnc = 1.2;
// A shell command starting a process per photo cannot match the work done in one process; it
// should stay within half as much again.
constexpr double kGoalActionOverMenu = 1.5;

QString photoPath(const QString& dir, int index)
{
    return QDir(dir).filePath(QStringLiteral("photo-v%1-%2x%3-%4.jpg")
                                  .arg(kFixtureVersion)
                                  .arg(kPhotoSize.width())
                                  .arg(kPhotoSize.height())
                                  .arg(index, 3, 10, QLatin1Char('0')));
}

QString heicSourcePath(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("photo12-v%1-%2x%3.jpg")
                                  .arg(kFixtureVersion)
                                  .arg(kHeicSize.width())
                                  .arg(kHeicSize.height()));
}

struct Spawned
{
    int status = -1;
    double ms = 0;
    /// The largest resident set of the process or of any it waited for.
    double peakMegabytes = 0;
};

// Starts `argv` in `folder` with `extra` ("NAME=VALUE") added to the environment, waits for it.
Spawned spawn(const QStringList& argv, const QString& folder = {}, const QStringList& extra = {})
{
    std::vector<std::string> strings;
    for (const QString& arg : argv)
        strings.push_back(arg.toStdString());
    std::vector<char*> args;
    for (std::string& s : strings)
        args.push_back(s.data());
    args.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    for (const QString& e : extra)
        environment.push_back(e.toStdString());
    std::vector<char*> envp;
    for (std::string& s : environment)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string cwd = folder.toStdString();
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    Spawned result;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.ms = double(timer.nsecsElapsed()) / 1e6;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return result;
}

// Every file below `folder`, wherever the method put it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// Whether `folder` holds `count` images of `size`, each of the format `loader` names, and nothing else.
bool outputsAre(const QString& folder, qsizetype count, QSize size, const char* loader, QString* why)
{
    const QStringList files = filesBelow(folder);
    if (files.size() != count) {
        *why = QStringLiteral("%1 files, not %2").arg(files.size()).arg(count);
        return false;
    }
    for (const QString& file : files) {
        const QByteArray name = file.toUtf8();
        const char* found = vips_foreign_find_load(name.constData());
        VipsImage* header = found ? vips_image_new_from_file(name.constData(), nullptr) : nullptr;
        const QSize got = header ? QSize(header->Xsize, header->Ysize) : QSize();
        if (header)
            g_object_unref(header);
        if (!found || !QString::fromLatin1(found).startsWith(QLatin1String(loader)) || got != size ||
            QFileInfo(file).size() == 0) {
            vips_error_clear();
            *why = QStringLiteral("%1 is %2x%3 (%4), not %5x%6")
                       .arg(file)
                       .arg(got.width())
                       .arg(got.height())
                       .arg(QLatin1String(found ? found : "unreadable"))
                       .arg(size.width())
                       .arg(size.height());
            return false;
        }
    }
    return true;
}

// The size libvips gives an image bounded to `pixels`: the shorter side rounded, not truncated.
QSize bounded(QSize size, int pixels)
{
    const double scale = double(pixels) / std::max(size.width(), size.height());
    return {int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))};
}

// One method of one task: how to run it into a fresh folder; its times and peaks over the rounds.
struct Method
{
    QString name;
    QString flags;
    std::function<Spawned(const QString& out)> run;
    std::vector<double> ms = {};
    std::vector<double> peaks = {};
    QString failure = {};

    double median() const
    {
        if (ms.empty() || !failure.isEmpty())
            return NAN;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double min() const
    {
        if (ms.empty() || !failure.isEmpty())
            return NAN;
        return *std::min_element(ms.begin(), ms.end());
    }
    double peak() const { return peaks.empty() ? NAN : *std::max_element(peaks.begin(), peaks.end()); }
};

struct Task
{
    QString name;
    qsizetype count;
    QSize size;
    const char* loader;
    std::vector<Method> methods;
};

// Runs the methods of `task` in turns, the order rotated by one each round.
void measure(Task& task, int rounds, const QString& scratch)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<size_t> order(task.methods.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = (i + size_t(round)) % order.size();
        for (size_t i : order) {
            Method& method = task.methods[i];
            if (!method.failure.isEmpty())
                continue;
            QTemporaryDir out(scratch + QStringLiteral("/round-XXXXXX"));
            const Spawned spawned = method.run(out.path());
            QString why;
            if (spawned.status != 0)
                method.failure = QStringLiteral("exit status %1").arg(spawned.status);
            else if (!outputsAre(out.path(), task.count, task.size, task.loader, &why))
                method.failure = why;
            else if (!(spawned.ms > 0))
                method.failure = QStringLiteral("an impossible time: %1 ms").arg(spawned.ms);
            method.ms.push_back(spawned.ms);
            method.peaks.push_back(spawned.peakMegabytes);
        }
    }
}

// A list of names for xargs -0, written once.
QString nulList(const QString& scratch, const QString& name, const QStringList& files)
{
    const QString path = scratch + u'/' + name;
    QFile list(path);
    if (list.open(QIODevice::WriteOnly)) {
        for (const QString& file : files)
            list.write(file.toUtf8() + '\0');
    }
    return path;
}

// `command` through /bin/sh, for the peers' pipelines.
Spawned shell(const QString& command, const QString& out)
{
    return spawn({QStringLiteral("/bin/sh"), QStringLiteral("-c"), command}, out);
}

QString quoted(const QString& text)
{
    QString copy = text;
    return u'\'' + copy.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The worker: our image work on FILES into OUT, as the shelf's menu runs it.
int runWorker(const QString& task, const QString& out, const QStringList& files)
{
    const AppPaths paths(out);
    using ImageProcessing::Type;
    QStringList written;
    if (task == QLatin1String("resize"))
        // As the menu asks: the source's own format, JPEG here.
        written = ImageProcessing::processImages(files, std::nullopt, kResizePixels, paths);
    else if (task == QLatin1String("resize-action"))
        written = ImageProcessing::processImages(files, std::nullopt, kActionPixels, paths);
    else if (task == QLatin1String("png"))
        written = ImageProcessing::processImages(files, Type::Png, std::nullopt, paths);
    else if (task == QLatin1String("heic") && files.size() == 1) {
        if (const std::optional<QString> one =
                ImageProcessing::processImage(files[0], Type::Heic, std::nullopt, paths))
            written.append(*one);
    }
    return written.size() == files.size() ? 0 : 1;
}

bool ensureFixtures(const QString& self, const QString& dir, int images)
{
    bool missing = false;
    for (int i = 0; i < images; ++i)
        missing = missing || !QFileInfo::exists(photoPath(dir, i));
    if (missing) {
        const QString generator = QFileInfo(self).dir().filePath(QStringLiteral("thumbs_bench"));
        const Spawned made =
            spawn({generator, QStringLiteral("--generate"), QStringLiteral("--fixtures=") + dir,
                   QStringLiteral("--jpegs=%1").arg(images), QStringLiteral("--pngs=0")});
        if (made.status != 0)
            return false;
    }
    const QString heic = heicSourcePath(dir);
    if (QFileInfo::exists(heic))
        return true;
    // The 12-megapixel photo: the middle of a generated one, as a camera's JPEG.
    try {
        const vips::VImage photo = vips::VImage::new_from_file(photoPath(dir, 0).toUtf8().constData());
        const QString part = heic + QStringLiteral(".part");
        photo
            .extract_area((kPhotoSize.width() - kHeicSize.width()) / 2,
                          (kPhotoSize.height() - kHeicSize.height()) / 2, kHeicSize.width(),
                          kHeicSize.height())
            .jpegsave(part.toUtf8().constData(), vips::VImage::option()->set("Q", 92));
        return QFile::rename(part, heic);
    } catch (const vips::VError& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(heic), error.what());
        return false;
    }
}

QString ratio(double value)
{
    return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("n/a");
}

bool report(const Task& task)
{
    bool broken = false;
    std::printf("%s (%lld file%s, %dx%d each):\n", qPrintable(task.name), static_cast<long long>(task.count),
                task.count == 1 ? "" : "s", task.size.width(), task.size.height());
    for (const Method& m : task.methods) {
        if (!m.failure.isEmpty()) {
            broken = true;
            std::printf("  %-28s FAILED: %s\n", qPrintable(m.name), qPrintable(m.failure));
            continue;
        }
        const QString peak =
            std::isfinite(m.peak()) ? QString::number(m.peak(), 'f', 0) : QStringLiteral("-");
        std::printf("  %-28s min %6.0f ms  median %6.0f ms  peak %6s MB   %s\n", qPrintable(m.name), m.min(),
                    m.median(), qPrintable(peak), qPrintable(m.flags));
    }
    return broken;
}

void goal(bool met, const QString& text)
{
    std::printf("  %s %s\n", met ? "met:   " : "MISSED:", qPrintable(text));
}

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const QString prefix = QStringLiteral("--") + name + u'=';
    for (const QString& arg : args) {
        if (arg.startsWith(prefix))
            return arg.mid(prefix.size());
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc >= 3 && std::string(argv[1]).rfind("--worker=", 0) == 0) {
        QStringList files;
        for (int i = 3; i < argc; ++i)
            files.append(QString::fromLocal8Bit(argv[i]));
        return runWorker(QString::fromLocal8Bit(argv[1] + 9), QString::fromLocal8Bit(argv[2]), files);
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const QString dir =
        QDir(option(args, QStringLiteral("fixtures"), QStringLiteral("bench-fixtures"))).absolutePath();
    const int images =
        option(args, QStringLiteral("images"), QString::number(quick ? kQuickImages : kFullImages)).toInt();
    const int rounds =
        option(args, QStringLiteral("rounds"), QString::number(quick ? 1 : kFullRounds)).toInt();
    const int heicRounds = quick ? 1 : std::min(rounds, kFullHeicRounds);
    if (images < 1 || rounds < 1) {
        std::fprintf(stderr, "imageactions_bench: at least one image and one round\n");
        return 2;
    }
    if (VIPS_INIT("imageactions_bench") != 0 || !ensureFixtures(app.applicationFilePath(), dir, images))
        return 1;
    for (const char* tool : {"/usr/bin/vipsthumbnail", "/usr/bin/vips", kMagick, "/usr/bin/heif-enc"}) {
        if (!QFileInfo(QString::fromLatin1(tool)).isExecutable()) {
            std::printf("image actions: %s is missing (scripts/install-deps.sh)\n", tool);
            return 1;
        }
    }

    QStringList photos;
    for (int i = 0; i < images; ++i)
        photos.append(photoPath(dir, i));
    const QString heicSource = heicSourcePath(dir);
    QTemporaryDir scratch(QFileInfo(dir).dir().filePath(QStringLiteral("imageactions-XXXXXX")));
    const QString cores = QString::number(std::max(1u, std::thread::hardware_concurrency()));
    const QString list = nulList(scratch.path(), QStringLiteral("paths.list"), photos);
    QStringList names;
    for (const QString& photo : photos)
        names.append(QFileInfo(photo).fileName());
    // For the tools that take no output pattern: they run in the fixtures' folder and write OUT/NAME.EXT.
    const QString inFixtures = QStringLiteral("cd ") + quoted(dir) + QStringLiteral(" && xargs -0 -P ") +
                               cores + QStringLiteral(" -I{} < ") +
                               quoted(nulList(scratch.path(), QStringLiteral("names.list"), names)) + u' ';
    const QString self = app.applicationFilePath();
    const auto worker = [self](const QString& task, const QStringList& files) {
        return [self, task, files](const QString& out) {
            return spawn(QStringList{self, QStringLiteral("--worker=") + task, out} + files);
        };
    };
    // One process a file over every core; the tools' own thread pools set to one thread each, which
    // beats their default of one thread per core when every core already has a process (measured).
    const QString xargs =
        QStringLiteral("xargs -0 -P ") + cores + QStringLiteral(" -n 1 < ") + quoted(list) + u' ';

    Task resize{QStringLiteral("Resize to 1024 px"),
                images,
                bounded(kPhotoSize, kResizePixels),
                "VipsForeignLoadJpeg",
                {}};
    resize.methods.push_back({QStringLiteral("Lumbrel processImages"),
                              QStringLiteral("own format (JPEG), Q 85, stripped, every core"),
                              worker(QStringLiteral("resize"), photos)});
    const QString thumbnailFlags = QStringLiteral("--size '1024x1024>' -o '%s.jpg[Q=85,strip]'");
    resize.methods.push_back({QStringLiteral("vipsthumbnail"),
                              QStringLiteral("xargs -P %1, VIPS_CONCURRENCY=1, ").arg(cores) + thumbnailFlags,
                              [=](const QString& out) {
                                  return shell(QStringLiteral("VIPS_CONCURRENCY=1 ") + xargs +
                                                   QStringLiteral("vipsthumbnail --size '1024x1024>' -o ") +
                                                   quoted(out + QStringLiteral("/%s.jpg[Q=85,strip]")),
                                               out);
                              }});
    // libjpeg decodes at the smallest of 1/2, 1/4 or 1/8 that is no smaller than the hint.
    const QSize hint = bounded(kPhotoSize, kResizePixels);
    const QString magickFlags = QStringLiteral("-define jpeg:size=%1x%2 -auto-orient -thumbnail 1024x1024 "
                                               "-quality 85 -strip")
                                    .arg(hint.width())
                                    .arg(hint.height());
    resize.methods.push_back(
        {QStringLiteral("ImageMagick convert"),
         QStringLiteral("xargs -P %1, MAGICK_THREAD_LIMIT=1, ").arg(cores) + magickFlags,
         [=](const QString& out) {
             return shell(QStringLiteral("MAGICK_THREAD_LIMIT=1; export MAGICK_THREAD_LIMIT; ") + inFixtures +
                              QLatin1String(kMagick) + u' ' + magickFlags.section(u' ', 0, 1) +
                              QStringLiteral(" {} ") + magickFlags.section(u' ', 2) + u' ' + quoted(out) +
                              QStringLiteral("/{}.jpg"),
                          out);
         }});

    Task png{QStringLiteral("Convert to PNG"), images, kPhotoSize, "VipsForeignLoadPng", {}};
    png.methods.push_back({QStringLiteral("Lumbrel processImages"), QStringLiteral("stripped, every core"),
                           worker(QStringLiteral("png"), photos)});
    png.methods.push_back(
        {QStringLiteral("vips copy"),
         QStringLiteral("xargs -P %1, VIPS_CONCURRENCY=1, in.jpg out.png[strip]").arg(cores),
         [=](const QString& out) {
             return shell(QStringLiteral("VIPS_CONCURRENCY=1; export VIPS_CONCURRENCY; ") + inFixtures +
                              QStringLiteral("vips copy {} ") + quoted(out) +
                              QStringLiteral("/{}.png[strip]"),
                          out);
         }});

    Task heic{QStringLiteral("Convert to HEIC"), 1, kHeicSize, "VipsForeignLoadHeif", {}};
    heic.methods.push_back({QStringLiteral("Lumbrel processImage"), QStringLiteral("Q 85, stripped"),
                            worker(QStringLiteral("heic"), {heicSource})});
    heic.methods.push_back({QStringLiteral("heif-enc"), QStringLiteral("-q 85"), [=](const QString& out) {
                                return spawn({QStringLiteral("/usr/bin/heif-enc"), QStringLiteral("-q"),
                                              QStringLiteral("85"), heicSource, QStringLiteral("-o"),
                                              out + QStringLiteral("/out.heic")},
                                             out);
                            }});

    const CustomAction action = CustomActionStore::defaults().constFirst();
    const QString zsh = CustomActionRun::shell();
    Task custom{QStringLiteral("Make 1080p-wide JPEGs"),
                images,
                bounded(kPhotoSize, kActionPixels),
                "VipsForeignLoadJpeg",
                {}};
    custom.methods.push_back({QStringLiteral("Lumbrel CustomActionRun"), QStringLiteral("in this process"),
                              [=](const QString& out) {
                                  Spawned result;
                                  QElapsedTimer timer;
                                  timer.start();
                                  result.status =
                                      CustomActionRun::run(zsh, action.command, photos, out).status;
                                  result.ms = double(timer.nsecsElapsed()) / 1e6;
                                  result.peakMegabytes = NAN;
                                  return result;
                              }});
    custom.methods.push_back({QStringLiteral("Image menu resize to 1080"),
                              QStringLiteral("processImages, own format (JPEG), every core"),
                              worker(QStringLiteral("resize-action"), photos)});

    std::printf("%d photos of %dx%d, %d rounds (HEIC %d), %s cores; min and median of the rounds, methods in "
                "turns, goals on medians.\n",
                images, kPhotoSize.width(), kPhotoSize.height(), rounds, heicRounds, qPrintable(cores));
    measure(resize, rounds, scratch.path());
    measure(png, rounds, scratch.path());
    measure(heic, heicRounds, scratch.path());
    measure(custom, rounds, scratch.path());
    bool broken = false;
    for (const Task* task : {&resize, &png, &heic, &custom})
        broken = report(*task) || broken;
    std::printf("The peak of a command is that of its largest process.\n\n");

    const double ours = resize.methods[0].median();
    const double overThumbnail = ours / resize.methods[1].median();
    const double overMagick = ours / resize.methods[2].median();
    const double overVipsCopy = png.methods[0].median() / png.methods[1].median();
    const double overHeifEnc = heic.methods[0].median() / heic.methods[1].median();
    const double actionOverMenu = custom.methods[0].median() / custom.methods[1].median();
    std::printf("Goals:\n");
    goal(overThumbnail <= kGoalOverVipsThumbnail, QStringLiteral("resize / vipsthumbnail at most %1: %2")
                                                      .arg(kGoalOverVipsThumbnail, 0, 'f', 2)
                                                      .arg(ratio(overThumbnail)));
    goal(overMagick <= kGoalOverMagick, QStringLiteral("resize / ImageMagick (jpeg:size hint) at most %1: %2")
                                            .arg(kGoalOverMagick, 0, 'f', 2)
                                            .arg(ratio(overMagick)));
    goal(resize.methods[0].peak() < kGoalPeakMegabytes,
         QStringLiteral("resize's peak memory under %1 MB: %2 MB")
             .arg(kGoalPeakMegabytes, 0, 'f', 0)
             .arg(resize.methods[0].peak(), 0, 'f', 0));
    goal(overVipsCopy <= kGoalOverVipsCopy, QStringLiteral("PNG / vips copy at most %1: %2")
                                                .arg(kGoalOverVipsCopy, 0, 'f', 2)
                                                .arg(ratio(overVipsCopy)));
    goal(overHeifEnc <= kGoalOverHeifEnc, QStringLiteral("HEIC / heif-enc at most %1: %2")
                                              .arg(kGoalOverHeifEnc, 0, 'f', 2)
                                              .arg(ratio(overHeifEnc)));
    goal(actionOverMenu <= kGoalActionOverMenu,
         QStringLiteral("default custom action / the Image menu's resize at most %1: %2")
             .arg(kGoalActionOverMenu, 0, 'f', 2)
             .arg(ratio(actionOverMenu)));
    return broken ? 1 : 0;
}
