// A window that never stands still: the start screen at 1920x1080 drawn and presented every frame
// (as every frame was before still screens were left alone), in a real window under the virtual X
// screen `make bench` provides. Reports the frames per second and percentiles of the time between
// presented frames, and the share of frames over 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchSession.h"
#include "FrameMeasure.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/StartupClock.h"

namespace {
constexpr int kFrames = 600;

void SteadyWindowHere(benchmark::State& state, const std::string& scene) {
    BenchSession s(scene, 2);
    if (FrameMeasure::Skip(state, s, scene)) return;
    SdlApp app;
    SdlAppOptions options;
    options.width = BenchSession::kWidth;
    options.height = BenchSession::kHeight;
    options.maxFrames = kFrames;
    options.waitWhenStill = false;
    options.drawEveryFrame = true;
    if (!app.Open(options)) {
        FrameMeasure::SkipWithError(state, "no window");
        return;
    }
    const StartupClock clock;
    for (auto _ : state) {
        app.Run(s.engine(), clock);
        state.SetIterationTime(app.frameTimes().totalSeconds());
    }
    const FrameTimeHistogram& t = app.frameTimes();
    FrameMeasure::SetTimes({t.totalSeconds()});
    state.counters["fps"] = t.totalSeconds() > 0 ? static_cast<double>(t.count()) / t.totalSeconds() : 0;
    state.counters["p50_ms"] = t.PercentileMs(0.5);
    state.counters["p95_ms"] = t.PercentileMs(0.95);
    state.counters["p99_ms"] = t.PercentileMs(0.99);
    state.counters["over_20ms_percent"] = t.ShareOver(20) * 100;
    FrameMeasure::SetLabel(state, scene + " drawn every frame, 1920x1080 window");
}

void SteadyWindow(benchmark::State& state, const std::string& scene) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run for this one)");
        return;
    }
    FrameMeasure::Isolated(state, [&] { SteadyWindowHere(state, scene); });
}
} // namespace

BENCHMARK_CAPTURE(SteadyWindow, StartScreen, std::string("StartScreen"))
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
