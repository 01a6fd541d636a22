// A window that never stands still: the start screen at 1920x1080 drawn and presented every frame
// (as every frame was before still screens were left alone), in a real window under the virtual X
// screen `make bench` provides. Reports the frames per second and percentiles of the time between
// presented frames, and the share of frames over 20 ms; then the same for a bare SDL window of the
// same size that only clears and presents, run right after it, as the floor under the machine's
// present load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSession.h"
#include "FrameMeasure.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/StartupClock.h"

namespace {
constexpr int kFrames = 600;

// Runs the bare window for kFrames steady frames and reads its figures into `state`.
void BareSteady(benchmark::State& state) {
    const std::string command = std::string(VORNASK_BARE_WINDOW) + " --steady " + std::to_string(kFrames) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return;
    char line[256];
    double over = -1, p50 = -1, p95 = -1, p99 = -1;
    while (std::fgets(line, sizeof line, pipe))
        std::sscanf(line, "Steady frames: %lf %% over 20 ms, median %lf ms, 95th %lf ms, 99th %lf ms", &over, &p50,
                    &p95, &p99);
    pclose(pipe);
    if (over < 0) return;
    state.counters["bare_over_20ms_percent"] = over;
    state.counters["bare_p95_ms"] = p95;
    state.counters["bare_p99_ms"] = p99;
}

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
    BareSteady(state);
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
