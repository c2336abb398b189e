// Thumbnail benchmark: Thumbs::downsample against Qt's scaled reader, libvips' thumbnail and
// ImageMagick's convert, on 24-megapixel JPEGs and large PNGs, for time per image, batch time over
// every core and peak memory. Prints a table and the goals; always exits 0.
//
//   thumbs_bench [--quick] [--fixtures DIR] [--jpegs N] [--pngs N]
//
// Fixtures are generated once into DIR and reused. Every measurement runs in a child process of
// its own (this program again, or convert), so its peak memory comes from wait4's rusage.

#include "shelves/thumbs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <vips/vips8>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kThumbPixels = 160;
constexpr QSize kJpegSize(6000, 4000);
constexpr QSize kPngSize(4000, 3000);
constexpr int kFullJpegs = 200;
constexpr int kFullPngs = 20;
constexpr int kQuickJpegs = 24;
constexpr int kQuickPngs = 4;
constexpr const char* kMagick = "/usr/bin/convert";
// Part of every fixture's name: raise it when the pictures change, and the old ones are not reused.
constexpr int kFixtureVersion = 1;

// The goals this benchmark reports against.
constexpr double kGoalWithinFastest = 1.15;
constexpr double kGoalOverMagick = 3.0;
// A batch should be this share of the machine's parallel capacity quicker than one image after another.
constexpr double kGoalSpreadShare = 0.8;
constexpr double kGoalPeakMegabytes = 60.0;

enum class Format { Jpeg, Png };
enum class Method { Rest, RestWithVips, Thumbs, Qt, Vips, Magick };

const char* methodKey(Method method)
{
    switch (method) {
    case Method::Rest: return "rest";
    case Method::RestWithVips: return "rest-vips";
    case Method::Thumbs: return "thumbs";
    case Method::Qt: return "qt";
    case Method::Vips: return "vips";
    case Method::Magick: return "magick";
    }
    return "";
}

std::optional<Method> methodFromKey(const QString& key)
{
    for (Method m : {Method::Rest, Method::RestWithVips, Method::Thumbs, Method::Qt, Method::Vips, Method::Magick}) {
        if (key == QLatin1String(methodKey(m)))
            return m;
    }
    return std::nullopt;
}

// --- fixtures ------------------------------------------------------------------------------------

QString fixturePath(const QString& dir, Format format, int index)
{
    const QSize size = format == Format::Jpeg ? kJpegSize : kPngSize;
    const QString name = QStringLiteral("%1-v%2-%3x%4-%5.%6")
                             .arg(format == Format::Jpeg ? QStringLiteral("photo") : QStringLiteral("render"))
                             .arg(kFixtureVersion)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(index, 3, 10, QLatin1Char('0'))
                             .arg(format == Format::Jpeg ? QStringLiteral("jpg") : QStringLiteral("png"));
    return QDir(dir).filePath(name);
}

QStringList fixtures(const QString& dir, Format format, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << fixturePath(dir, format, i);
    return paths;
}

struct Random
{
    quint32 state;
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0F; }
};

uchar clampByte(float v)
{
    return static_cast<uchar>(std::clamp(v, 0.0F, 255.0F));
}

// Something a camera might see: a diagonal gradient, slow waves, a few soft-edged objects, and
// sensor noise, so JPEG and PNG sizes and decode times are those of photographs, not of flat colour.
QImage photo(QSize size, quint32 seed)
{
    Random rng{seed * 2654435761U + 1U};
    const int w = size.width();
    const int h = size.height();
    QImage image(size, QImage::Format_RGB888);

    std::array<float, 3> from{};
    std::array<float, 3> to{};
    for (int c = 0; c < 3; ++c) {
        from[c] = 30.0F + 120.0F * rng.unit();
        to[c] = 90.0F + 140.0F * rng.unit();
    }
    std::vector<std::array<float, 3>> column(static_cast<size_t>(w));
    std::vector<std::array<float, 3>> row(static_cast<size_t>(h));
    const float fx = 3.0F + 9.0F * rng.unit();
    const float fy = 2.0F + 7.0F * rng.unit();
    for (int x = 0; x < w; ++x) {
        const float t = static_cast<float>(x) / static_cast<float>(w);
        for (int c = 0; c < 3; ++c)
            column[static_cast<size_t>(x)][c] = 0.5F * (to[c] - from[c]) * t
                + 18.0F * std::sin(6.2832F * fx * t + static_cast<float>(c));
    }
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h);
        for (int c = 0; c < 3; ++c)
            row[static_cast<size_t>(y)][c] = from[c] + 0.5F * (to[c] - from[c]) * t
                + 14.0F * std::sin(6.2832F * fy * t * (1.0F + t) + static_cast<float>(2 * c));
    }
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] = clampByte(row[static_cast<size_t>(y)][c] + column[static_cast<size_t>(x)][c]);
        }
    }

    // Soft discs with edges: the detail a photograph's subjects bring.
    for (int disc = 0; disc < 12; ++disc) {
        const float cx = rng.unit() * static_cast<float>(w);
        const float cy = rng.unit() * static_cast<float>(h);
        const float radius = (0.04F + 0.18F * rng.unit()) * static_cast<float>(h);
        std::array<float, 3> colour{};
        for (float& c : colour)
            c = 255.0F * rng.unit();
        const int y0 = std::max(0, static_cast<int>(cy - radius));
        const int y1 = std::min(h, static_cast<int>(cy + radius) + 1);
        const int x0 = std::max(0, static_cast<int>(cx - radius));
        const int x1 = std::min(w, static_cast<int>(cx + radius) + 1);
        for (int y = y0; y < y1; ++y) {
            uchar* line = image.scanLine(y);
            const float dy = static_cast<float>(y) - cy;
            for (int x = x0; x < x1; ++x) {
                const float dx = static_cast<float>(x) - cx;
                const float d = std::sqrt(dx * dx + dy * dy) / radius;
                if (d >= 1.0F)
                    continue;
                const float a = d < 0.85F ? 0.9F : 0.9F * (1.0F - d) / 0.15F;
                const float shade = 1.0F - 0.35F * d;
                for (int c = 0; c < 3; ++c)
                    line[3 * x + c] = clampByte((1.0F - a) * line[3 * x + c] + a * shade * colour[c]);
            }
        }
    }

    // Texture a few pixels across (foliage, fabric, gravel): a coarse random grid, interpolated.
    constexpr int kCell = 6;
    const int gw = w / kCell + 2;
    const int gh = h / kCell + 2;
    std::vector<float> grid(static_cast<size_t>(gw) * static_cast<size_t>(gh));
    for (float& g : grid)
        g = 56.0F * (rng.unit() - 0.5F);
    // Then sensor noise: mostly luminance, a little colour.
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        const int gy = y / kCell;
        const float ty = static_cast<float>(y % kCell) / kCell;
        const float* top = grid.data() + static_cast<size_t>(gy) * static_cast<size_t>(gw);
        const float* bottom = top + gw;
        for (int x = 0; x < w; ++x) {
            const int gx = x / kCell;
            const float tx = static_cast<float>(x % kCell) / kCell;
            const float upper = top[gx] + tx * (top[gx + 1] - top[gx]);
            const float lower = bottom[gx] + tx * (bottom[gx + 1] - bottom[gx]);
            const quint32 r = rng.next();
            const int luma = static_cast<int>(upper + ty * (lower - upper))
                + (static_cast<int>(r & 0x1F) + static_cast<int>((r >> 5) & 0x1F) - 31) / 3;
            for (int c = 0; c < 3; ++c) {
                const int chroma = static_cast<int>((r >> (10 + 7 * c)) & 0x7) - 3;
                line[3 * x + c] = static_cast<uchar>(std::clamp(line[3 * x + c] + luma + chroma, 0, 255));
            }
        }
    }
    return image;
}

struct FixtureJob
{
    QString path;
    Format format;
    int index;
};

bool writeFixture(const FixtureJob& job)
{
    const QImage image = photo(job.format == Format::Jpeg ? kJpegSize : kPngSize,
                               static_cast<quint32>(job.index) + (job.format == Format::Jpeg ? 0U : 1000U));
    const QString part = job.path + QStringLiteral(".part");
    QImageWriter writer(part, job.format == Format::Jpeg ? "jpeg" : "png");
    // JPEG as a camera writes it; PNG at a light compression, which barely changes decoding.
    writer.setQuality(job.format == Format::Jpeg ? 92 : 80);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(part), qPrintable(writer.errorString()));
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, job.path);
}

// Writes the fixtures not yet in `dir`, one per core at a time; a partly written one is never kept.
bool ensureFixtures(const QString& dir, int jpegs, int pngs)
{
    QDir().mkpath(dir);
    QList<FixtureJob> jobs;
    for (int i = 0; i < pngs; ++i) {
        if (!QFileInfo::exists(fixturePath(dir, Format::Png, i)))
            jobs.append({fixturePath(dir, Format::Png, i), Format::Png, i});
    }
    for (int i = 0; i < jpegs; ++i) {
        if (!QFileInfo::exists(fixturePath(dir, Format::Jpeg, i)))
            jobs.append({fixturePath(dir, Format::Jpeg, i), Format::Jpeg, i});
    }
    if (jobs.isEmpty())
        return true;
    std::fprintf(stderr, "Generating %lld fixtures in %s on %d threads...\n", static_cast<long long>(jobs.size()),
                 qPrintable(dir), QThreadPool::globalInstance()->maxThreadCount());
    QElapsedTimer timer;
    timer.start();
    const QList<bool> written = QtConcurrent::blockingMapped(jobs, writeFixture);
    std::fprintf(stderr, "  done in %.1f s\n", static_cast<double>(timer.elapsed()) / 1000.0);
    return std::all_of(written.begin(), written.end(), [](bool ok) { return ok; });
}

// Reads every file once so no method pays for the disk and the first one is not singled out.
void warmPageCache(const QStringList& paths)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (file.read(buffer.data(), buffer.size()) > 0) {
        }
    }
}

// --- the in-process methods ----------------------------------------------------------------------

void startVips()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (VIPS_INIT("thumbs_bench") != 0)
            vips_error_clear();
        // As the application has it: nothing kept between unrelated files.
        vips_cache_set_max(0);
    });
}

QImage withQt(const QString& path, int maxPixel)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxPixel || size.height() > maxPixel))
        reader.setScaledSize(size.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio));
    return reader.read();
}

QImage withVips(const QString& path, int maxPixel)
{
    try {
        vips::VImage thumb = vips::VImage::thumbnail(path.toUtf8().constData(), maxPixel,
                                                     vips::VImage::option()->set("size", VIPS_SIZE_DOWN));
        thumb = thumb.colourspace(VIPS_INTERPRETATION_sRGB).cast(VIPS_FORMAT_UCHAR);
        if (thumb.bands() != 3)
            thumb = thumb.extract_band(0, vips::VImage::option()->set("n", 3));
        size_t length = 0;
        void* pixels = thumb.write_to_memory(&length);
        const QImage result = QImage(static_cast<const uchar*>(pixels), thumb.width(), thumb.height(),
                                     thumb.width() * 3, QImage::Format_RGB888)
                                  .copy();
        g_free(pixels);
        return result;
    } catch (const vips::VError&) {
        vips_error_clear();
        return {};
    }
}

QImage thumbnail(Method method, const QString& path)
{
    switch (method) {
    case Method::Thumbs: return Thumbs::downsample(path, kThumbPixels);
    case Method::Qt: return withQt(path, kThumbPixels);
    case Method::Vips: return withVips(path, kThumbPixels);
    case Method::Rest:
    case Method::RestWithVips:
    case Method::Magick: break;
    }
    return {};
}

bool isThumbnail(QSize size)
{
    return size.isValid() && std::max(size.width(), size.height()) <= kThumbPixels
        && std::max(size.width(), size.height()) >= kThumbPixels - 1;
}

struct Times
{
    int count = 0;
    int failures = 0;
    double meanMs = 0;
    double medianMs = 0;
};

Times summarise(std::vector<double> ms, int failures)
{
    Times t;
    t.count = static_cast<int>(ms.size());
    t.failures = failures;
    if (ms.empty())
        return t;
    t.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    const size_t mid = ms.size() / 2;
    t.medianMs = ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2.0;
    return t;
}

// The child: one method over one list of files, one at a time, or all at once over every core.
int runChild(Method method, const QStringList& paths, bool batch)
{
    // Thumbs starts libvips itself, and only when a file needs it; that is part of what it costs.
    if (method == Method::Vips || method == Method::RestWithVips)
        startVips();
    if (method == Method::Rest || method == Method::RestWithVips || paths.isEmpty()) {
        std::printf("result 0 0 0 0\n");
        return 0;
    }
    if (batch) {
        // Enough files for every thread to take several, or the last big one alone sets the time.
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        QStringList work;
        int rounds = 0;
        while (work.size() < 10 * threads) {
            work += paths;
            ++rounds;
        }
        QElapsedTimer timer;
        timer.start();
        const QList<QImage> images = QtConcurrent::blockingMapped(
            work, [method](const QString& path) { return thumbnail(method, path); });
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const auto failures = std::count_if(images.begin(), images.end(),
                                            [](const QImage& image) { return !isThumbnail(image.size()); });
        std::printf("batch %lld %lld %.3f %d %d\n", static_cast<long long>(images.size()),
                    static_cast<long long>(failures), ms, threads, rounds);
        return 0;
    }
    // Plugins and libraries load on the first image; that is not what is measured.
    (void)thumbnail(method, paths.first());
    std::vector<double> ms;
    int failures = 0;
    for (const QString& path : paths) {
        QElapsedTimer timer;
        timer.start();
        const QImage image = thumbnail(method, path);
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!isThumbnail(image.size())) {
            if (failures++ == 0)
                std::fprintf(stderr, "%s: %s gave %dx%d\n", methodKey(method), qPrintable(path), image.width(),
                             image.height());
        }
    }
    const Times t = summarise(ms, failures);
    std::printf("result %d %d %.3f %.3f\n", t.count, t.failures, t.meanMs, t.medianMs);
    return 0;
}

// --- child processes -----------------------------------------------------------------------------

struct Child
{
    bool started = false;
    int status = -1;
    rusage usage{};
    QByteArray output;
    double wallMs = 0;

    double peakMegabytes() const { return static_cast<double>(usage.ru_maxrss) / 1024.0; }
    double cpuMs() const
    {
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
};

std::vector<std::string> environmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.compare(0, name.size() + 1, name + '=') == 0;
        });
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Runs `argv` to its end; its standard output is kept when asked, else discarded.
//
// A child's ru_maxrss counts the memory its process had before exec too: with vfork, and so
// posix_spawn, that is this process's own peak. A plain fork starts the child at this process's
// present size, which stays small because fixtures are written by a child of their own.
Child spawn(std::vector<std::string> argv, std::vector<std::string> env, bool keepOutput,
            const std::string& errorLog)
{
    Child child;
    int fds[2] = {-1, -1};
    if (keepOutput && pipe2(fds, O_CLOEXEC) != 0)
        return child;
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(env);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        const int out = keepOutput ? fds[1] : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        if (!errorLog.empty()) {
            const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0)
                dup2(err, STDERR_FILENO);
        }
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    if (keepOutput)
        close(fds[1]);
    if (pid < 0) {
        if (keepOutput)
            close(fds[0]);
        return child;
    }
    child.started = true;
    if (keepOutput) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            child.output.append(buffer, static_cast<qsizetype>(n));
        close(fds[0]);
    }
    while (wait4(pid, &child.status, 0, &child.usage) < 0 && errno == EINTR) {
    }
    child.wallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return child;
}

struct Measured
{
    Times times;
    double peakMegabytes = 0;
    double cpuMs = 0;
    double wallMs = 0;
    int threads = 0;
    int rounds = 1;
    bool ran = false;
};

struct Plan
{
    QString self;
    QString dir;
    int jpegs = 0;
    int pngs = 0;
    QString errorLog;
};

// Every in-process method runs with one thread, so a time per image is the work of one core.
const std::vector<std::string> kOneThread = {"VIPS_CONCURRENCY=1", "OMP_NUM_THREADS=1", "MAGICK_THREAD_LIMIT=1"};

Measured measureInProcess(const Plan& plan, Method method, std::optional<Format> format, bool batch)
{
    std::vector<std::string> argv = {plan.self.toStdString(), std::string("--run=") + methodKey(method),
                                     "--fixtures=" + plan.dir.toStdString(),
                                     "--jpegs=" + std::to_string(format == Format::Png ? 0 : plan.jpegs),
                                     "--pngs=" + std::to_string(format == Format::Jpeg ? 0 : plan.pngs)};
    if (batch)
        argv.push_back("--batch");
    const Child child = spawn(argv, environmentWith(batch ? std::vector<std::string>{} : kOneThread), true,
                              plan.errorLog.toStdString());
    Measured m;
    if (!child.started || !WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) {
        std::fprintf(stderr, "  %s failed; see %s\n", methodKey(method), qPrintable(plan.errorLog));
        return m;
    }
    const QList<QByteArray> words = child.output.trimmed().split(' ');
    if (words.size() < 5) {
        std::fprintf(stderr, "  %s said nothing useful: %s\n", methodKey(method), child.output.constData());
        return m;
    }
    m.ran = true;
    m.times.count = words[1].toInt();
    m.times.failures = words[2].toInt();
    if (batch) {
        m.wallMs = words[3].toDouble();
        m.threads = words[4].toInt();
        m.rounds = words.size() > 5 ? words[5].toInt() : 1;
    } else {
        m.times.meanMs = words[3].toDouble();
        m.times.medianMs = words[4].toDouble();
    }
    m.peakMegabytes = child.peakMegabytes();
    m.cpuMs = child.cpuMs();
    return m;
}

Measured measureMagick(const Plan& plan, const QStringList& paths, const QString& out)
{
    Measured m;
    std::vector<double> ms;
    int failures = 0;
    const std::vector<std::string> env = environmentWith(kOneThread);
    const std::string size = std::to_string(kThumbPixels) + 'x' + std::to_string(kThumbPixels);
    for (const QString& path : paths) {
        QFile::remove(out);
        const Child child = spawn({kMagick, path.toStdString(), "-thumbnail", size, out.toStdString()}, env,
                                  false, plan.errorLog.toStdString());
        if (!child.started) {
            std::fprintf(stderr, "  cannot start %s\n", kMagick);
            return m;
        }
        ms.push_back(child.wallMs);
        m.peakMegabytes = std::max(m.peakMegabytes, child.peakMegabytes());
        m.cpuMs += child.cpuMs();
        if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0 || !isThumbnail(QImageReader(out).size()))
            ++failures;
    }
    m.ran = true;
    m.times = summarise(ms, failures);
    return m;
}

// --- what the machine gives ----------------------------------------------------------------------

quint64 spin(quint64 iterations)
{
    quint64 x = 88172645463325252ULL;
    quint64 sum = 0;
    for (quint64 i = 0; i < iterations; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        sum += x;
    }
    return sum;
}

// How many cores' worth of work the machine does at once: on a virtual machine or a busy one that
// is fewer than it has. A batch can spread no better than this.
double parallelCapacity(int threads)
{
    constexpr quint64 kIterations = 200'000'000;
    std::atomic<quint64> sink{0};
    auto timed = [&](int n) {
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> pool;
        for (int i = 0; i < n; ++i)
            pool.emplace_back([&sink] { sink += spin(kIterations); });
        for (std::thread& t : pool)
            t.join();
        return static_cast<double>(timer.nsecsElapsed());
    };
    // The best of two each way: a neighbour's burst should not count against the machine.
    const double one = std::min(timed(1), timed(1));
    const double all = std::min(timed(threads), timed(threads));
    return static_cast<double>(threads) * one / all;
}

// --- report ------------------------------------------------------------------------------------

struct Row
{
    Method method;
    const char* name;
    Measured jpeg;
    Measured png;

    const Measured& of(Format format) const { return format == Format::Jpeg ? jpeg : png; }
};

bool measured(const Measured& m)
{
    return m.ran && m.times.count > 0;
}

QString milliseconds(const Measured& m, bool median)
{
    return measured(m) ? QString::number(median ? m.times.medianMs : m.times.meanMs, 'f', 1) : QStringLiteral("-");
}

QString megabytes(const Measured& m)
{
    return m.ran ? QString::number(m.peakMegabytes, 'f', 1) : QStringLiteral("-");
}

QString ratio(double r)
{
    return std::isfinite(r) && r > 0 ? QString::number(r, 'f', 2) + u'x' : QStringLiteral("-");
}

void line(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
}

void goal(bool pass, const QString& text)
{
    line(QStringLiteral("  %1  %2").arg(pass ? QStringLiteral("PASS") : QStringLiteral("MISS"), text));
}

qint64 averageBytes(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    qint64 total = 0;
    for (const QString& p : paths)
        total += QFileInfo(p).size();
    return total / paths.size();
}

// The quickest of the other in-process paths for a format; Thumbs should be about as quick.
const Row* fastestInProcess(const std::vector<Row>& rows, Format format)
{
    const Row* best = nullptr;
    for (const Row& row : rows) {
        if (row.method == Method::Thumbs || row.method == Method::Magick || !measured(row.of(format)))
            continue;
        if (!best || row.of(format).times.medianMs < best->of(format).times.medianMs)
            best = &row;
    }
    return best;
}

int runBenchmark(const Plan& plan)
{
    // Written by a child, so this process never holds the pictures; see spawn().
    const Child generator = spawn({plan.self.toStdString(), "--generate", "--fixtures=" + plan.dir.toStdString(),
                                   "--jpegs=" + std::to_string(plan.jpegs), "--pngs=" + std::to_string(plan.pngs)},
                                  environmentWith({}), false, {});
    if (!generator.started || !WIFEXITED(generator.status) || WEXITSTATUS(generator.status) != 0) {
        std::fprintf(stderr, "Fixtures could not be written in %s\n", qPrintable(plan.dir));
        return 0;
    }
    const QStringList jpegs = fixtures(plan.dir, Format::Jpeg, plan.jpegs);
    const QStringList pngs = fixtures(plan.dir, Format::Png, plan.pngs);
    warmPageCache(jpegs + pngs);

    QTemporaryDir scratch;
    const QString out = scratch.filePath(QStringLiteral("out.png"));
    QFile::remove(plan.errorLog);

    std::vector<Row> rows = {{Method::Thumbs, "Thumbs::downsample", {}, {}},
                             {Method::Qt, "Qt QImageReader, scaled size", {}, {}},
                             {Method::Vips, "libvips thumbnail, size=down", {}, {}},
                             {Method::Magick, "ImageMagick convert -thumbnail", {}, {}}};
    QElapsedTimer total;
    total.start();
    const Measured rest = measureInProcess(plan, Method::Rest, std::nullopt, false);
    const Measured restWithVips = measureInProcess(plan, Method::RestWithVips, std::nullopt, false);
    for (Row& row : rows) {
        QElapsedTimer timer;
        timer.start();
        std::fprintf(stderr, "Measuring %s, one image after another...\n", row.name);
        if (row.method == Method::Magick) {
            row.jpeg = measureMagick(plan, jpegs, out);
            row.png = measureMagick(plan, pngs, out);
        } else {
            row.jpeg = measureInProcess(plan, row.method, Format::Jpeg, false);
            row.png = measureInProcess(plan, row.method, Format::Png, false);
        }
        std::fprintf(stderr, "  %.1f s\n", static_cast<double>(timer.elapsed()) / 1000.0);
    }
    std::fprintf(stderr, "Measuring Thumbs::downsample over every core...\n");
    const int cores = QThread::idealThreadCount();
    const double capacity = parallelCapacity(cores);
    const Measured batch = measureInProcess(plan, Method::Thumbs, std::nullopt, true);
    const double measuredSeconds = static_cast<double>(total.elapsed()) / 1000.0;

    const Row& thumbs = rows[0];
    const Row& magick = rows[3];
    const double sequentialMs = batch.rounds
        * (thumbs.jpeg.times.meanMs * thumbs.jpeg.times.count + thumbs.png.times.meanMs * thumbs.png.times.count);
    const double busyCores = batch.ran && batch.wallMs > 0 ? batch.cpuMs / batch.wallMs : 0;
    const double speedup = batch.ran && batch.wallMs > 0 ? sequentialMs / batch.wallMs : 0;

    line(QString());
    line(QStringLiteral("Thumbnails of %1 pixels from %2 JPEGs of %3x%4 (%5 MB each) and %6 PNGs of %7x%8 (%9 MB each)")
             .arg(kThumbPixels)
             .arg(jpegs.size())
             .arg(kJpegSize.width())
             .arg(kJpegSize.height())
             .arg(static_cast<double>(averageBytes(jpegs)) / 1048576.0, 0, 'f', 1)
             .arg(pngs.size())
             .arg(kPngSize.width())
             .arg(kPngSize.height())
             .arg(static_cast<double>(averageBytes(pngs)) / 1048576.0, 0, 'f', 1));
    line(QStringLiteral("%1 cores, measured in %2 s. Per image: one file after another on one thread "
                        "(VIPS_CONCURRENCY=1, MAGICK_THREAD_LIMIT=1),")
             .arg(cores)
             .arg(measuredSeconds, 0, 'f', 0));
    line(QStringLiteral("median ms with the mean in brackets. Peak memory: the max RSS of the process doing it."));
    line(QString());
    line(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
             .arg(QStringLiteral("method"), -32)
             .arg(QStringLiteral("JPEG ms"), 8)
             .arg(QString(), 8)
             .arg(QStringLiteral("PNG ms"), 8)
             .arg(QString(), 8)
             .arg(QStringLiteral("JPEG MB"), 8)
             .arg(QStringLiteral("PNG MB"), 7));
    for (const Row& row : rows) {
        line(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(QLatin1String(row.name), -32)
                 .arg(milliseconds(row.jpeg, true), 8)
                 .arg(QStringLiteral("(") + milliseconds(row.jpeg, false) + u')', -8)
                 .arg(milliseconds(row.png, true), 8)
                 .arg(QStringLiteral("(") + milliseconds(row.png, false) + u')', -8)
                 .arg(megabytes(row.jpeg), 8)
                 .arg(megabytes(row.png), 7));
        const int failures = row.jpeg.times.failures + row.png.times.failures;
        if (failures > 0)
            line(QStringLiteral("  ^ %1 thumbnails missing or of the wrong size; see %2").arg(failures).arg(plan.errorLog));
    }
    line(QStringLiteral("This program at rest: %1 MB, %2 MB once libvips has started (shared libraries, mostly).")
             .arg(megabytes(rest), megabytes(restWithVips)));
    line(QString());

    const Row* fastest[2] = {fastestInProcess(rows, Format::Jpeg), fastestInProcess(rows, Format::Png)};
    double vsFastest[2] = {NAN, NAN};
    double vsMagick[2] = {NAN, NAN};
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        const Measured& t = thumbs.of(format);
        if (!measured(t))
            continue;
        if (fastest[i])
            vsFastest[i] = t.times.medianMs / fastest[i]->of(format).times.medianMs;
        if (measured(magick.of(format)))
            vsMagick[i] = magick.of(format).times.medianMs / t.times.medianMs;
    }
    line(QStringLiteral("Thumbs / fastest other in-process path: JPEG %1 (%2), PNG %3 (%4)")
             .arg(ratio(vsFastest[0]), fastest[0] ? QLatin1String(fastest[0]->name) : QStringLiteral("-"),
                  ratio(vsFastest[1]), fastest[1] ? QLatin1String(fastest[1]->name) : QStringLiteral("-")));
    line(QStringLiteral("ImageMagick / Thumbs: JPEG %1, PNG %2").arg(ratio(vsMagick[0]), ratio(vsMagick[1])));
    line(QStringLiteral("Batch: %1 thumbnails (every file %2x) by Thumbs::downsample over %3 threads in %4 s, %5x "
                        "quicker than one after another, %6 cores busy on average, peak %7 MB%8.")
             .arg(batch.times.count)
             .arg(batch.rounds)
             .arg(batch.threads)
             .arg(batch.wallMs / 1000.0, 0, 'f', 2)
             .arg(speedup, 0, 'f', 1)
             .arg(busyCores, 0, 'f', 1)
             .arg(megabytes(batch))
             .arg(batch.times.failures ? QStringLiteral(" (%1 failed)").arg(batch.times.failures) : QString()));
    line(QStringLiteral("The machine's %1 cores do %2 cores' worth of work at once (a CPU-bound loop on every core).")
             .arg(cores)
             .arg(capacity, 0, 'f', 1));
    line(QString());

    line(QStringLiteral("Goals:"));
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        goal(vsFastest[i] <= kGoalWithinFastest,
             QStringLiteral("%1 per image within %2x the fastest other in-process path: %3")
                 .arg(format == Format::Jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"))
                 .arg(kGoalWithinFastest, 0, 'f', 2)
                 .arg(ratio(vsFastest[i])));
    }
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        goal(vsMagick[i] >= kGoalOverMagick,
             QStringLiteral("%1 at least %2x faster than ImageMagick: %3")
                 .arg(format == Format::Jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"))
                 .arg(kGoalOverMagick, 0, 'f', 0)
                 .arg(ratio(vsMagick[i])));
    }
    goal(batch.ran && batch.times.failures == 0 && speedup >= kGoalSpreadShare * capacity,
         QStringLiteral("batch spread over every core: %1x quicker than one after another, of %2x the machine allows "
                        "(goal %3x)")
             .arg(speedup, 0, 'f', 1)
             .arg(capacity, 0, 'f', 1)
             .arg(kGoalSpreadShare * capacity, 0, 'f', 1));
    for (Format format : {Format::Jpeg, Format::Png}) {
        const Measured& t = thumbs.of(format);
        goal(measured(t) && t.times.failures == 0 && t.peakMegabytes < kGoalPeakMegabytes,
             QStringLiteral("%1 peak memory under %2 MB: %3 MB")
                 .arg(format == Format::Jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"))
                 .arg(kGoalPeakMegabytes, 0, 'f', 0)
                 .arg(megabytes(t)));
    }
    return 0;
}

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const QString prefix = QStringLiteral("--") + name + u'=';
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(prefix))
            return args[i].mid(prefix.size());
        if (args[i] == prefix.chopped(1) && i + 1 < args.size())
            return args[i + 1];
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    // Progress goes to stderr as it happens; the table to stdout, in order with it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("Usage: thumbs_bench [--quick] [--fixtures=DIR] [--jpegs=N] [--pngs=N]\n"
                    "Times %d-pixel thumbnails of %d JPEGs and %d PNGs (--quick: %d and %d) through Thumbs::downsample,\n"
                    "Qt, libvips and ImageMagick, and their peak memory; writes the pictures into DIR once.\n",
                    kThumbPixels, kFullJpegs, kFullPngs, kQuickJpegs, kQuickPngs);
        return 0;
    }
    const bool quick = args.contains(QStringLiteral("--quick"));
    Plan plan;
    plan.self = QCoreApplication::applicationFilePath();
    plan.dir = QDir(option(args, QStringLiteral("fixtures"), QStringLiteral("bench-fixtures"))).absolutePath();
    plan.jpegs = option(args, QStringLiteral("jpegs"), QString::number(quick ? kQuickJpegs : kFullJpegs)).toInt();
    plan.pngs = option(args, QStringLiteral("pngs"), QString::number(quick ? kQuickPngs : kFullPngs)).toInt();
    plan.errorLog = QDir(plan.dir).filePath(QStringLiteral("errors.log"));

    const QString run = option(args, QStringLiteral("run"), QString());
    if (!run.isEmpty()) {
        const std::optional<Method> method = methodFromKey(run);
        if (!method || *method == Method::Magick)
            return 2;
        QStringList paths = fixtures(plan.dir, Format::Png, plan.pngs) + fixtures(plan.dir, Format::Jpeg, plan.jpegs);
        return runChild(*method, paths, args.contains(QStringLiteral("--batch")));
    }
    if (args.contains(QStringLiteral("--generate")))
        return ensureFixtures(plan.dir, plan.jpegs, plan.pngs) ? 0 : 1;
    return runBenchmark(plan);
}
