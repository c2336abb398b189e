// Thumbnail benchmark: Thumbs::downsample against its peers, each with its best options (Qt's
// QImageReader with a scaled size, libvips' thumbnail in-process, the vipsthumbnail command, and
// ImageMagick's convert with its JPEG shrink-on-load hint and -thumbnail), on 24-megapixel JPEGs and
// large PNGs: the time per image, with the methods taking turns on each file; a batch through
// Thumbs::downsample over every core against the same batch on one thread, side by side in one
// process; and the peak memory of each. Prints a table and the goals; a missed goal is reported,
// a method that fails or a figure that cannot be makes it exit 1.
//
//   thumbs_bench [--quick] [--fixtures=DIR] [--jpegs=N] [--pngs=N]
//
// Fixtures are generated once into DIR and reused. Each in-process method runs in a worker process
// of its own (this program again), fed one file at a time, so its peak memory comes from wait4's
// rusage; the commands run once a file.

#include "core/shelves/thumbs.h"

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
#include <csignal>
#include <cstdio>
#include <iostream>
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
// On some machines /usr/local/bin/convert is another program.
constexpr const char* kMagick = "/usr/bin/convert";
constexpr const char* kVipsThumbnail = "/usr/bin/vipsthumbnail";
// Part of every fixture's name: raise it when the pictures change, and the old ones are not reused.
constexpr int kFixtureVersion = 1;

// The goals this benchmark reports against.
constexpr double kGoalWithinFastest = 1.15;
constexpr double kGoalOverMagick = 3.0;
// A batch should be this share of the machine's parallel capacity quicker than one image after another.
constexpr double kGoalSpreadShare = 0.8;
constexpr double kGoalPeakMegabytes = 60.0;

enum class Format
{
    Jpeg,
    Png
};
enum class Method
{
    Thumbs,
    Qt,
    Vips,
    VipsCommand,
    Magick
};
constexpr std::array kMethods = {Method::Thumbs, Method::Qt, Method::Vips, Method::VipsCommand,
                                 Method::Magick};

const char* methodKey(Method method)
{
    switch (method) {
    case Method::Thumbs:
        return "thumbs";
    case Method::Qt:
        return "qt";
    case Method::Vips:
        return "vips";
    case Method::VipsCommand:
        return "vipsthumbnail";
    case Method::Magick:
        return "magick";
    }
    return "";
}

const char* methodName(Method method)
{
    switch (method) {
    case Method::Thumbs:
        return "Thumbs::downsample";
    case Method::Qt:
        return "Qt QImageReader, scaled size";
    case Method::Vips:
        return "libvips thumbnail, size=down";
    case Method::VipsCommand:
        return "vipsthumbnail -s (a command)";
    case Method::Magick:
        return "convert -define jpeg:size -thumbnail";
    }
    return "";
}

bool inProcess(Method method)
{
    return method == Method::Thumbs || method == Method::Qt || method == Method::Vips;
}

std::optional<Method> methodFromKey(const QString& key)
{
    for (Method m : kMethods) {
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
            column[static_cast<size_t>(x)][c] =
                0.5F * (to[c] - from[c]) * t + 18.0F * std::sin(6.2832F * fx * t + static_cast<float>(c));
    }
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h);
        for (int c = 0; c < 3; ++c)
            row[static_cast<size_t>(y)][c] =
                from[c] + 0.5F * (to[c] - from[c]) * t +
                14.0F * std::sin(6.2832F * fy * t * (1.0F + t) + static_cast<float>(2 * c));
    }
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] =
                    clampByte(row[static_cast<size_t>(y)][c] + column[static_cast<size_t>(x)][c]);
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
            const int luma = static_cast<int>(upper + ty * (lower - upper)) +
                             (static_cast<int>(r & 0x1F) + static_cast<int>((r >> 5) & 0x1F) - 31) / 3;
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
    std::fprintf(stderr, "Generating %lld fixtures in %s on %d threads...\n",
                 static_cast<long long>(jobs.size()), qPrintable(dir),
                 QThreadPool::globalInstance()->maxThreadCount());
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

// libvips as a program of its own would start it; nothing kept between unrelated files, as in Lumbrel.
void startVips()
{
    static const bool started = [] {
        const bool ok = VIPS_INIT("thumbs_bench") == 0;
        vips_cache_set_max(0);
        return ok;
    }();
    if (!started)
        vips_error_clear();
}

// Qt as any program would use it, written apart from Thumbs: a scaled read, nothing else.
QImage withQt(const QString& path, int maxPixel)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setScaledSize(reader.size().scaled(maxPixel, maxPixel, Qt::KeepAspectRatio));
    return reader.read();
}

// libvips' own thumbnail from a file name: shrink-on-load for JPEG, orientation applied.
QImage withVips(const QString& path, int maxPixel)
{
    startVips();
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
    case Method::Thumbs:
        return Thumbs::downsample(path, kThumbPixels);
    case Method::Qt:
        return withQt(path, kThumbPixels);
    case Method::Vips:
        return withVips(path, kThumbPixels);
    case Method::VipsCommand:
    case Method::Magick:
        break;
    }
    return {};
}

bool isThumbnail(QSize size)
{
    return size.isValid() && std::max(size.width(), size.height()) <= kThumbPixels &&
           std::max(size.width(), size.height()) >= kThumbPixels - 1;
}

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The worker: one method, a file at a time. Each path read from standard input is answered with a
// line "MILLISECONDS WIDTH HEIGHT". With no method, it only answers each line, for the memory of
// this program at rest; "vips-rest" starts libvips first.
int runWorker(const QString& key)
{
    const std::optional<Method> method = methodFromKey(key);
    if (key == QLatin1String("vips-rest"))
        startVips();
    else if (!method && key != QLatin1String("rest"))
        return 2;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString path = QString::fromStdString(line);
        QElapsedTimer timer;
        timer.start();
        const QImage image = method ? thumbnail(*method, path) : QImage();
        const double ms = msSince(timer);
        if (method && !isThumbnail(image.size()))
            std::fprintf(stderr, "%s: %s gave %dx%d\n", methodKey(*method), qPrintable(path), image.width(),
                         image.height());
        std::printf("%.3f %d %d\n", ms, image.width(), image.height());
        std::fflush(stdout);
    }
    return 0;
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

double cpuMsOfThisProcess()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The batch child: the same work list through Thumbs::downsample one image after another on this
// thread and spread over every core, in the order one, all, all, one, so that neither kind has the
// machine's quieter moments to itself, and the machine's capacity in the middle. Prints
// "batch IMAGES FAILURES SEQUENTIAL_MS PARALLEL_MS THREADS ROUNDS CAPACITY PARALLEL_CPU_MS", the
// times and the failures those of both passes of each kind.
int runBatch(const QStringList& paths)
{
    if (paths.isEmpty())
        return 2;
    // Enough files for every thread to take several, or the last big one alone sets the time.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QStringList work;
    int rounds = 0;
    while (work.size() < 10 * threads) {
        work += paths;
        ++rounds;
    }
    (void)Thumbs::downsample(paths.first(), kThumbPixels);
    qsizetype failures = 0;
    const auto count = [&failures](const QList<QImage>& images) {
        failures += std::count_if(images.begin(), images.end(),
                                  [](const QImage& image) { return !isThumbnail(image.size()); });
    };
    const auto sequential = [&] {
        QElapsedTimer timer;
        timer.start();
        QList<QImage> images;
        for (const QString& path : std::as_const(work))
            images.append(Thumbs::downsample(path, kThumbPixels));
        const double ms = msSince(timer);
        count(images);
        return ms;
    };
    double parallelCpuMs = 0;
    const auto parallel = [&] {
        const double cpu = cpuMsOfThisProcess();
        QElapsedTimer timer;
        timer.start();
        const QList<QImage> images = QtConcurrent::blockingMapped(
            work, [](const QString& path) { return Thumbs::downsample(path, kThumbPixels); });
        const double ms = msSince(timer);
        parallelCpuMs += cpuMsOfThisProcess() - cpu;
        count(images);
        return ms;
    };
    double sequentialMs = sequential();
    double parallelMs = parallel();
    const double capacity = parallelCapacity(threads);
    parallelMs += parallel();
    sequentialMs += sequential();
    std::printf("batch %lld %lld %.3f %.3f %d %d %.3f %.3f\n", static_cast<long long>(work.size()),
                static_cast<long long>(failures), sequentialMs, parallelMs, threads, rounds, capacity,
                parallelCpuMs);
    return 0;
}

// --- child processes -----------------------------------------------------------------------------

double peakMegabytes(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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

// Every method of the per-image pass works on one thread, so a time per image is the work of one core.
const std::vector<std::string> kOneThread = {"VIPS_CONCURRENCY=1", "OMP_NUM_THREADS=1",
                                             "MAGICK_THREAD_LIMIT=1"};

// A child process with its standard input and output on pipes when asked, its errors appended to a
// log. A child's ru_maxrss counts the memory its process had before exec too: with vfork, and so
// posix_spawn, that is this process's own peak. A plain fork starts the child at this process's
// present size, which stays small because fixtures are written by a child of their own.
class Child final
{
public:
    Child(std::vector<std::string> argv, std::vector<std::string> env, bool piped,
          const std::string& errorLog)
    {
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        if (piped && (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0))
            return;
        std::vector<char*> args = pointers(argv);
        std::vector<char*> envp = pointers(env);
        m_timer.start();
        m_pid = fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls from here to exec.
            dup2(piped ? in[0] : open("/dev/null", O_RDONLY), STDIN_FILENO);
            dup2(piped ? out[1] : open("/dev/null", O_WRONLY), STDOUT_FILENO);
            if (!errorLog.empty()) {
                const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                if (err >= 0)
                    dup2(err, STDERR_FILENO);
            }
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        if (piped) {
            close(in[0]);
            close(out[1]);
            m_to = fdopen(in[1], "w");
            m_from = fdopen(out[0], "r");
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { finish(); }

    bool started() const { return m_pid > 0; }

    /// Sends one line and returns the line answered; none once the child has gone.
    std::optional<std::string> ask(const std::string& line)
    {
        if (!m_to || !m_from || std::fprintf(m_to, "%s\n", line.c_str()) < 0 || std::fflush(m_to) != 0)
            return std::nullopt;
        char buffer[256];
        if (!std::fgets(buffer, sizeof buffer, m_from))
            return std::nullopt;
        return std::string(buffer);
    }

    /// Reads the child's whole output, for a child that answers once and ends.
    std::string readAll()
    {
        std::string output;
        if (m_to) {
            std::fclose(m_to);
            m_to = nullptr;
        }
        char buffer[4096];
        while (m_from && std::fgets(buffer, sizeof buffer, m_from))
            output += buffer;
        return output;
    }

    /// Waits for the child's end; whether it exited with status 0.
    bool finish()
    {
        if (m_to) {
            std::fclose(m_to);
            m_to = nullptr;
        }
        if (m_from) {
            std::fclose(m_from);
            m_from = nullptr;
        }
        if (m_pid > 0 && !m_waited) {
            while (wait4(m_pid, &m_status, 0, &m_usage) < 0 && errno == EINTR) {
            }
            m_waited = true;
            m_wallMs = msSince(m_timer);
        }
        return m_waited && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
    }

    const rusage& usage() const { return m_usage; }
    double wallMs() const { return m_wallMs; }

private:
    pid_t m_pid = -1;
    FILE* m_to = nullptr;
    FILE* m_from = nullptr;
    QElapsedTimer m_timer;
    bool m_waited = false;
    int m_status = -1;
    rusage m_usage{};
    double m_wallMs = 0;
};

struct Plan
{
    QString self;
    QString dir;
    int jpegs = 0;
    int pngs = 0;
    QString errorLog;
};

// --- the per-image pass ----------------------------------------------------------------------------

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

// One method's figures for one format.
struct Measured
{
    std::vector<double> ms;
    int failures = 0;
    double peakMegabytes = 0;

    Times times() const { return summarise(ms, failures); }
    bool ran() const { return !ms.empty(); }
};

struct Row
{
    Method method;
    Measured jpeg;
    Measured png;
    // A command's time on a 16-pixel picture: starting the program and writing its file.
    double startMs = 0;

    Measured& of(Format format) { return format == Format::Jpeg ? jpeg : png; }
    const Measured& of(Format format) const { return format == Format::Jpeg ? jpeg : png; }
};

std::vector<std::string> commandFor(Method method, const QString& path, const QString& out)
{
    const std::string size = std::to_string(kThumbPixels) + 'x' + std::to_string(kThumbPixels);
    if (method == Method::Magick) {
        // The hint before the file: libjpeg then decodes at the smallest scale of at least twice the
        // thumbnail, ImageMagick's own advice; -thumbnail drops the profiles and resizes for it.
        const std::string hint =
            "jpeg:size=" + std::to_string(2 * kThumbPixels) + 'x' + std::to_string(2 * kThumbPixels);
        return {kMagick, "-define", hint, path.toStdString(), "-thumbnail", size, out.toStdString()};
    }
    return {kVipsThumbnail, path.toStdString(), "--size", size, "-o", out.toStdString()};
}

// Runs the command of `method` on `path`; its wall time in milliseconds, and whether it made a
// thumbnail, into `into`.
bool runCommand(const Plan& plan, Method method, const QString& path, const QString& out, Measured* into,
                double* wallMs = nullptr)
{
    QFile::remove(out);
    Child child(commandFor(method, path, out), environmentWith(kOneThread), false,
                plan.errorLog.toStdString());
    if (!child.started())
        return false;
    const bool ok = child.finish() && isThumbnail(QImageReader(out).size());
    if (wallMs)
        *wallMs = child.wallMs();
    if (into) {
        into->ms.push_back(child.wallMs());
        into->failures += ok ? 0 : 1;
        into->peakMegabytes = std::max(into->peakMegabytes, peakMegabytes(child.usage()));
    }
    return ok;
}

std::vector<std::string> workerCommand(const Plan& plan, const char* key)
{
    return {plan.self.toStdString(), std::string("--worker=") + key, "--fixtures=" + plan.dir.toStdString()};
}

// Peak memory of this program at rest, without or with libvips started.
double restingMegabytes(const Plan& plan, const char* key)
{
    Child child(workerCommand(plan, key), environmentWith(kOneThread), true, plan.errorLog.toStdString());
    if (!child.ask("-") || !child.finish())
        return -1;
    return peakMegabytes(child.usage());
}

// Every file once through every method, the methods taking turns on each file and the first of
// them moving on by one from file to file, so no method keeps the machine's quieter moments.
bool perImagePass(const Plan& plan, const QStringList& jpegs, const QStringList& pngs, std::vector<Row>& rows,
                  const QString& scratch)
{
    // A worker for each method and format, so that each format's peak memory is its own.
    std::vector<std::array<std::unique_ptr<Child>, 2>> workers(rows.size());
    for (size_t m = 0; m < rows.size(); ++m) {
        if (!inProcess(rows[m].method))
            continue;
        for (const QStringList* files : {&jpegs, &pngs}) {
            auto& worker = workers[m][files == &jpegs ? 0 : 1];
            worker = std::make_unique<Child>(workerCommand(plan, methodKey(rows[m].method)),
                                             environmentWith(kOneThread), true, plan.errorLog.toStdString());
            // Plugins and libraries load on the first image; that is not what is measured.
            if (!worker->ask(files->first().toStdString())) {
                std::fprintf(stderr, "  the %s worker did not start; see %s\n", methodKey(rows[m].method),
                             qPrintable(plan.errorLog));
                return false;
            }
        }
    }
    const QString out = QDir(scratch).filePath(QStringLiteral("out.png"));
    const QString tiny = QDir(scratch).filePath(QStringLiteral("tiny.png"));
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    small.save(tiny);
    for (Row& row : rows) {
        if (inProcess(row.method))
            continue;
        // The program and its libraries into the page cache, then its start-up alone, best of five.
        runCommand(plan, row.method, jpegs.value(0, pngs.value(0)), out, nullptr);
        double best = INFINITY;
        for (int i = 0; i < 5; ++i) {
            double ms = 0;
            runCommand(plan, row.method, tiny, out, nullptr, &ms);
            best = std::min(best, ms);
        }
        row.startMs = best;
    }

    struct File
    {
        QString path;
        Format format;
    };
    std::vector<File> files;
    for (const QString& path : jpegs)
        files.push_back({path, Format::Jpeg});
    for (const QString& path : pngs)
        files.push_back({path, Format::Png});
    for (size_t f = 0; f < files.size(); ++f) {
        for (size_t turn = 0; turn < rows.size(); ++turn) {
            const size_t m = (f + turn) % rows.size();
            Row& row = rows[m];
            Measured& into = row.of(files[f].format);
            if (!inProcess(row.method)) {
                runCommand(plan, row.method, files[f].path, out, &into);
                continue;
            }
            const std::optional<std::string> answer =
                workers[m][files[f].format == Format::Jpeg ? 0 : 1]->ask(files[f].path.toStdString());
            double ms = 0;
            int width = 0;
            int height = 0;
            if (!answer || std::sscanf(answer->c_str(), "%lf %d %d", &ms, &width, &height) != 3) {
                std::fprintf(stderr, "  the %s worker stopped; see %s\n", methodKey(row.method),
                             qPrintable(plan.errorLog));
                return false;
            }
            into.ms.push_back(ms);
            into.failures += isThumbnail(QSize(width, height)) ? 0 : 1;
        }
        if ((f + 1) % 25 == 0)
            std::fprintf(stderr, "  %zu of %zu files\n", f + 1, files.size());
    }
    for (size_t m = 0; m < rows.size(); ++m) {
        for (Format format : {Format::Jpeg, Format::Png}) {
            const auto& worker = workers[m][format == Format::Jpeg ? 0 : 1];
            if (!worker)
                continue;
            if (!worker->finish())
                return false;
            rows[m].of(format).peakMegabytes = peakMegabytes(worker->usage());
        }
    }
    return true;
}

// --- report ------------------------------------------------------------------------------------

struct Batch
{
    bool ran = false;
    long long images = 0;
    long long failures = 0;
    double sequentialMs = 0;
    double parallelMs = 0;
    int threads = 0;
    int rounds = 0;
    double capacity = 0;
    double parallelCpuMs = 0;
    double peakMegabytes = 0;
};

Batch runBatchChild(const Plan& plan)
{
    Batch batch;
    Child child({plan.self.toStdString(), "--batch", "--fixtures=" + plan.dir.toStdString(),
                 "--jpegs=" + std::to_string(plan.jpegs), "--pngs=" + std::to_string(plan.pngs)},
                environmentWith({}), true, plan.errorLog.toStdString());
    const std::string output = child.readAll();
    if (!child.finish())
        return batch;
    batch.ran = std::sscanf(output.c_str(), "batch %lld %lld %lf %lf %d %d %lf %lf", &batch.images,
                            &batch.failures, &batch.sequentialMs, &batch.parallelMs, &batch.threads,
                            &batch.rounds, &batch.capacity, &batch.parallelCpuMs) == 8;
    batch.peakMegabytes = peakMegabytes(child.usage());
    return batch;
}

QString milliseconds(const Measured& m, bool median)
{
    if (!m.ran())
        return QStringLiteral("-");
    const Times t = m.times();
    return QString::number(median ? t.medianMs : t.meanMs, 'f', 1);
}

QString megabytes(double mb)
{
    return mb > 0 ? QString::number(mb, 'f', 1) : QStringLiteral("-");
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
        if (row.method == Method::Thumbs || !inProcess(row.method) || !row.of(format).ran())
            continue;
        if (!best || row.of(format).times().medianMs < best->of(format).times().medianMs)
            best = &row;
    }
    return best;
}

const char* formatName(Format format)
{
    return format == Format::Jpeg ? "JPEG" : "PNG";
}

// What no honest run can give: a method that made no thumbnail, a time or memory of nothing, a
// batch quicker than its threads allow. Prints each and says whether there was any.
bool impossible(const std::vector<Row>& rows, const Batch& batch, const Plan& plan)
{
    QStringList found;
    for (const Row& row : rows) {
        for (Format format : {Format::Jpeg, Format::Png}) {
            const Measured& m = row.of(format);
            const int expected = format == Format::Jpeg ? plan.jpegs : plan.pngs;
            const Times t = m.times();
            if (t.count != expected)
                found << QStringLiteral("%1 timed %2 of %3 %4s")
                             .arg(QLatin1String(methodName(row.method)))
                             .arg(t.count)
                             .arg(expected)
                             .arg(QLatin1String(formatName(format)));
            if (t.failures > 0)
                found << QStringLiteral("%1 made %2 %3 thumbnails missing or of the wrong size")
                             .arg(QLatin1String(methodName(row.method)))
                             .arg(t.failures)
                             .arg(QLatin1String(formatName(format)));
            if (t.count > 0 && (*std::min_element(m.ms.begin(), m.ms.end()) <= 0 || m.peakMegabytes <= 0))
                found << QStringLiteral("%1 took no time or memory for a %2")
                             .arg(QLatin1String(methodName(row.method)), QLatin1String(formatName(format)));
        }
        if (!inProcess(row.method) && !(row.startMs > 0))
            found << QStringLiteral("%1 did not start").arg(QLatin1String(methodName(row.method)));
    }
    if (!batch.ran)
        found << QStringLiteral("the batch did not run");
    else {
        if (batch.failures > 0)
            found << QStringLiteral("the batch made %1 thumbnails missing or of the wrong size")
                         .arg(batch.failures);
        if (!(batch.sequentialMs > 0) || !(batch.parallelMs > 0) || !(batch.capacity > 0) ||
            batch.peakMegabytes <= 0)
            found << QStringLiteral("the batch took no time or memory");
        // A little over the thread count is the clock's noise; more cannot be.
        const double speedup = batch.sequentialMs / batch.parallelMs;
        if (speedup > 1.1 * batch.threads || batch.capacity > 1.1 * batch.threads)
            found << QStringLiteral("the batch spread %1x (the machine %2x) over %3 threads")
                         .arg(speedup, 0, 'f', 1)
                         .arg(batch.capacity, 0, 'f', 1)
                         .arg(batch.threads);
    }
    for (const QString& what : std::as_const(found))
        line(QStringLiteral("  IMPOSSIBLE: ") + what);
    if (!found.isEmpty()) {
        QFile log(plan.errorLog);
        if (log.open(QIODevice::ReadOnly)) {
            line(QStringLiteral("  The first errors the methods wrote (%1):").arg(plan.errorLog));
            int shown = 0;
            for (const QByteArray& l : log.readAll().split('\n')) {
                if (l.trimmed().isEmpty())
                    continue;
                line(QStringLiteral("    ") + QString::fromLocal8Bit(l));
                if (++shown == 6)
                    break;
            }
        }
    }
    return !found.isEmpty();
}

int runBenchmark(const Plan& plan)
{
    // A worker that died is reported by its missing answer, not by this process ending on SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Written by a child, so this process never holds the pictures; see Child.
    Child generator({plan.self.toStdString(), "--generate", "--fixtures=" + plan.dir.toStdString(),
                     "--jpegs=" + std::to_string(plan.jpegs), "--pngs=" + std::to_string(plan.pngs)},
                    environmentWith({}), false, {});
    if (!generator.started() || !generator.finish()) {
        std::printf("  FAILED: the fixtures could not be written in %s\n", qPrintable(plan.dir));
        return 1;
    }
    const QStringList jpegs = fixtures(plan.dir, Format::Jpeg, plan.jpegs);
    const QStringList pngs = fixtures(plan.dir, Format::Png, plan.pngs);
    warmPageCache(jpegs + pngs);
    QTemporaryDir scratch;
    QFile::remove(plan.errorLog);

    std::vector<Row> rows;
    for (Method method : kMethods)
        rows.push_back({method, {}, {}, 0});
    QElapsedTimer total;
    total.start();
    const double rest = restingMegabytes(plan, "rest");
    const double restWithVips = restingMegabytes(plan, "vips-rest");
    std::fprintf(stderr, "Every method on every file, one image after another...\n");
    if (!perImagePass(plan, jpegs, pngs, rows, scratch.path())) {
        std::printf("  FAILED: the per-image pass stopped; see %s\n", qPrintable(plan.errorLog));
        return 1;
    }
    std::fprintf(stderr, "Thumbs::downsample on one thread and over every core...\n");
    const Batch batch = runBatchChild(plan);
    const double measuredSeconds = static_cast<double>(total.elapsed()) / 1000.0;
    const int cores = QThread::idealThreadCount();

    line(QStringLiteral(
             "Thumbnails of %1 pixels from %2 JPEGs of %3x%4 (%5 MB each) and %6 PNGs of %7x%8 (%9 MB each)")
             .arg(kThumbPixels)
             .arg(jpegs.size())
             .arg(kJpegSize.width())
             .arg(kJpegSize.height())
             .arg(static_cast<double>(averageBytes(jpegs)) / 1048576.0, 0, 'f', 1)
             .arg(pngs.size())
             .arg(kPngSize.width())
             .arg(kPngSize.height())
             .arg(static_cast<double>(averageBytes(pngs)) / 1048576.0, 0, 'f', 1));
    line(QStringLiteral(
             "%1 cores, measured in %2 s. Per image: every method on one thread (VIPS_CONCURRENCY=1,")
             .arg(cores)
             .arg(measuredSeconds, 0, 'f', 0));
    line(QStringLiteral("MAGICK_THREAD_LIMIT=1), taking turns file by file; median ms with the mean in "
                        "brackets. In-process"));
    line(QStringLiteral(
        "methods time the decode alone; a command's time is the whole command, its start-up included."));
    line(QStringLiteral("Peak memory: the max RSS of the process doing it."));
    line(QString());
    line(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
             .arg(QStringLiteral("method"), -36)
             .arg(QStringLiteral("JPEG ms"), 8)
             .arg(QString(), 8)
             .arg(QStringLiteral("PNG ms"), 8)
             .arg(QString(), 8)
             .arg(QStringLiteral("JPEG MB"), 8)
             .arg(QStringLiteral("PNG MB"), 7)
             .arg(QStringLiteral("start-up ms"), 12));
    for (const Row& row : rows) {
        line(
            QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(QLatin1String(methodName(row.method)), -36)
                .arg(milliseconds(row.jpeg, true), 8)
                .arg(QStringLiteral("(") + milliseconds(row.jpeg, false) + u')', -8)
                .arg(milliseconds(row.png, true), 8)
                .arg(QStringLiteral("(") + milliseconds(row.png, false) + u')', -8)
                .arg(megabytes(row.jpeg.peakMegabytes), 8)
                .arg(megabytes(row.png.peakMegabytes), 7)
                .arg(inProcess(row.method) ? QStringLiteral("-") : QString::number(row.startMs, 'f', 1), 12));
    }
    line(
        QStringLiteral(
            "Start-up: the command on a 16-pixel picture, best of five. An in-process worker at rest: %1 MB, "
            "%2 MB once libvips has started.")
            .arg(megabytes(rest), megabytes(restWithVips)));
    line(QString());

    const Row& thumbs = rows[0];
    const Row& magick = rows[4];
    const Row* fastest[2] = {fastestInProcess(rows, Format::Jpeg), fastestInProcess(rows, Format::Png)};
    double vsFastest[2] = {NAN, NAN};
    double vsMagick[2] = {NAN, NAN};
    double vsMagickDecode[2] = {NAN, NAN};
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        const Measured& t = thumbs.of(format);
        if (!t.ran())
            continue;
        const double own = t.times().medianMs;
        if (fastest[i])
            vsFastest[i] = own / fastest[i]->of(format).times().medianMs;
        if (magick.of(format).ran()) {
            vsMagick[i] = magick.of(format).times().medianMs / own;
            vsMagickDecode[i] = (magick.of(format).times().medianMs - magick.startMs) / own;
        }
    }
    line(QStringLiteral("Thumbs / fastest other in-process path: JPEG %1 (%2), PNG %3 (%4)")
             .arg(ratio(vsFastest[0]),
                  fastest[0] ? QLatin1String(methodName(fastest[0]->method)) : QStringLiteral("-"),
                  ratio(vsFastest[1]),
                  fastest[1] ? QLatin1String(methodName(fastest[1]->method)) : QStringLiteral("-")));
    line(
        QStringLiteral("ImageMagick / Thumbs: JPEG %1, PNG %2; less ImageMagick's start-up: JPEG %3, PNG %4")
            .arg(ratio(vsMagick[0]), ratio(vsMagick[1]), ratio(vsMagickDecode[0]), ratio(vsMagickDecode[1])));
    const double speedup = batch.parallelMs > 0 ? batch.sequentialMs / batch.parallelMs : 0;
    const double busyCores = batch.parallelMs > 0 ? batch.parallelCpuMs / batch.parallelMs : 0;
    line(QStringLiteral("Batch: %1 thumbnails by Thumbs::downsample (every file %2x), twice on one thread in "
                        "%3 s and twice "
                        "over %4 threads in %5 s, in turns in one process: %6x quicker, %7 cores busy on "
                        "average, peak %8 MB.")
             .arg(batch.images)
             .arg(batch.rounds)
             .arg(batch.sequentialMs / 1000.0, 0, 'f', 2)
             .arg(batch.threads)
             .arg(batch.parallelMs / 1000.0, 0, 'f', 2)
             .arg(speedup, 0, 'f', 1)
             .arg(busyCores, 0, 'f', 1)
             .arg(megabytes(batch.peakMegabytes)));
    line(QStringLiteral(
             "The machine's %1 cores did %2 cores' worth of work at once (a CPU-bound loop on every core, "
             "in the same process, between the passes).")
             .arg(cores)
             .arg(batch.capacity, 0, 'f', 1));
    line(QString());

    const bool broken = impossible(rows, batch, plan);
    line(QStringLiteral("Goals:"));
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        goal(vsFastest[i] <= kGoalWithinFastest,
             QStringLiteral("%1 per image within %2x the fastest other in-process path: %3")
                 .arg(QLatin1String(formatName(format)))
                 .arg(kGoalWithinFastest, 0, 'f', 2)
                 .arg(ratio(vsFastest[i])));
    }
    for (Format format : {Format::Jpeg, Format::Png}) {
        const int i = format == Format::Jpeg ? 0 : 1;
        goal(vsMagick[i] >= kGoalOverMagick,
             QStringLiteral("%1 at least %2x faster than ImageMagick's command: %3")
                 .arg(QLatin1String(formatName(format)))
                 .arg(kGoalOverMagick, 0, 'f', 0)
                 .arg(ratio(vsMagick[i])));
    }
    goal(batch.ran && speedup >= kGoalSpreadShare * batch.capacity,
         QStringLiteral(
             "batch spread over every core: %1x quicker than one after another, of %2x the machine allows "
             "(goal %3x)")
             .arg(speedup, 0, 'f', 1)
             .arg(batch.capacity, 0, 'f', 1)
             .arg(kGoalSpreadShare * batch.capacity, 0, 'f', 1));
    for (Format format : {Format::Jpeg, Format::Png}) {
        const Measured& t = thumbs.of(format);
        goal(t.ran() && t.peakMegabytes < kGoalPeakMegabytes,
             QStringLiteral("%1 peak memory under %2 MB: %3 MB")
                 .arg(QLatin1String(formatName(format)))
                 .arg(kGoalPeakMegabytes, 0, 'f', 0)
                 .arg(megabytes(t.peakMegabytes)));
    }
    return broken ? 1 : 0;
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
                    "Times %d-pixel thumbnails of %d JPEGs and %d PNGs (--quick: %d and %d) through "
                    "Thumbs::downsample,\n"
                    "Qt, libvips, vipsthumbnail and ImageMagick, and their peak memory; writes the pictures "
                    "into DIR once.\n",
                    kThumbPixels, kFullJpegs, kFullPngs, kQuickJpegs, kQuickPngs);
        return 0;
    }
    const bool quick = args.contains(QStringLiteral("--quick"));
    Plan plan;
    plan.self = QCoreApplication::applicationFilePath();
    plan.dir =
        QDir(option(args, QStringLiteral("fixtures"), QStringLiteral("bench-fixtures"))).absolutePath();
    plan.jpegs =
        option(args, QStringLiteral("jpegs"), QString::number(quick ? kQuickJpegs : kFullJpegs)).toInt();
    plan.pngs = option(args, QStringLiteral("pngs"), QString::number(quick ? kQuickPngs : kFullPngs)).toInt();
    plan.errorLog = QDir(plan.dir).filePath(QStringLiteral("errors.log"));

    const QString worker = option(args, QStringLiteral("worker"), QString());
    if (!worker.isEmpty())
        return runWorker(worker);
    if (args.contains(QStringLiteral("--batch")))
        return runBatch(fixtures(plan.dir, Format::Png, plan.pngs) +
                        fixtures(plan.dir, Format::Jpeg, plan.jpegs));
    if (args.contains(QStringLiteral("--generate")))
        return ensureFixtures(plan.dir, plan.jpegs, plan.pngs) ? 0 : 1;
    if (plan.jpegs < 1 || plan.pngs < 1) {
        std::fprintf(stderr, "thumbs_bench: at least one JPEG and one PNG\n");
        return 2;
    }
    return runBenchmark(plan);
}
