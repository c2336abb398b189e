// The shake gesture's cost per raw motion event: the recogniser alone, the detector while no
// drag of content is under way (its early return, the common case), the detector armed and
// feeding the recogniser, and the pointer query each armed event adds on the X display. Needs one:
// `make bench` runs it through bench/on_desktop.sh. Prints Google Benchmark's table; exits 1
// without a display or when a benchmark fails.
//
//   shake_bench [--benchmark_* options]

#include "core/base/prefs.h"
#include "core/interaction/shakedetector.h"
#include "core/interaction/shakerecognizer.h"
#include "core/platform/dragpasteboard.h"
#include "core/platform/globalmouse.h"
#include "core/platform/pointer.h"
#include "core/platform/scheduler.h"
#include "memorysettingsstore.h"
#include "platform/x11/x11pointer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Mouse final : public GlobalMouse
{
public:
    bool start() override { return true; }
    void stop() override {}
    void press() { Q_EMIT primaryPressed(); }
    void motion(double t) { Q_EMIT dragged(t); }
};

class Drag final : public DragPasteboard
{
public:
    qint64 changeCount() const override { return count; }
    bool ownDrag() const override { return false; }
    qint64 count = 0;
};

// Strokes of 30 points back and forth, two points a sample: a shake now and then, as in use.
class ZigZag final : public Pointer
{
public:
    QPointF location() const override
    {
        m_x += m_step;
        if (m_x > 30 || m_x < 0)
            m_step = -m_step;
        return {m_x, 400};
    }
    bool primaryButtonDown() const override { return true; }

private:
    mutable double m_x = 0;
    mutable double m_step = 2;
};

// Deferred work is dropped: the benchmark measures the event path, not the shelf it would open.
class NoScheduler final : public Scheduler
{
public:
    TaskId after(double, Task) override { return ++m_next; }
    TaskId every(double, double, Task) override { return ++m_next; }
    void cancel(TaskId) override {}
    double uptime() const override { return 0; }

private:
    TaskId m_next = 0;
};

void BM_RecognizerFeed(benchmark::State& state)
{
    ShakeRecognizer recognizer(ShakeRecognizer::parametersFor(0.5));
    double x = 0;
    double step = 2;
    double t = 0;
    for (auto _ : state) {
        x += step;
        if (x > 30 || x < 0)
            step = -step;
        if (recognizer.feed(x, t += 0.008))
            recognizer = ShakeRecognizer(ShakeRecognizer::parametersFor(0.5));
    }
}
BENCHMARK(BM_RecognizerFeed);

struct DetectorSetup
{
    Mouse mouse;
    Drag drag;
    ZigZag pointer;
    MemorySettingsStore settings;
    NoScheduler scheduler;
    ShakeDetector detector{mouse, drag, pointer, settings, scheduler};

    DetectorSetup()
    {
        Prefs::registerDefaults(settings);
        detector.start();
        mouse.press();
    }
};

void BM_DetectorMotionWithoutDrag(benchmark::State& state)
{
    DetectorSetup setup;
    double t = 0;
    for (auto _ : state)
        setup.mouse.motion(t += 0.008);
}
BENCHMARK(BM_DetectorMotionWithoutDrag);

void BM_DetectorMotionDuringDrag(benchmark::State& state)
{
    DetectorSetup setup;
    setup.drag.count = 1;
    double t = 0;
    int events = 0;
    for (auto _ : state) {
        setup.mouse.motion(t += 0.008);
        // A new press now and then, so the detector keeps feeding instead of resting as fired.
        if (++events % 64 == 0) {
            setup.mouse.press();
            ++setup.drag.count;
        }
    }
}
BENCHMARK(BM_DetectorMotionDuringDrag);

// What an armed event adds on X11: the pointer's position is a round trip to the server.
void BM_X11PointerQuery(benchmark::State& state)
{
    X11Pointer pointer;
    for (auto _ : state)
        benchmark::DoNotOptimize(pointer.location());
}

} // namespace

int main(int argc, char* argv[])
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "shake_bench: no X display for the pointer query; run it through bench/on_desktop.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_X11PointerQuery", BM_X11PointerQuery);
    benchmark::Initialize(&argc, argv);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ran > 0 ? 0 : 1;
}
