// Thousands of fingers in one frame (a flood of touch events, or a long tap script): the frame in
// which 4,000 fingers come down on the Bombs field, and the one in which they all lift, each
// within a 60 Hz frame's budget of 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSession.h"
#include "FrameMeasure.h"

namespace {
constexpr int kFingers = 4000;

void FingerFlood(benchmark::State& state) {
    BenchSession s("GameBombs", 6);
    if (FrameMeasure::Skip(state, s, "GameBombs")) return;
    Engine& engine = s.engine();
    for (int i = 0; i < 120; ++i) engine.Tick(BenchSession::kDt);
    double down = 0, up = 0;
    int64_t device = 1;
    for (auto _ : state) {
        const int64_t first = device;
        for (int i = 0; i < kFingers; ++i)
            engine.input().FingerDown(device++, {static_cast<float>(100 + i % 1700), static_cast<float>(100 + i % 900)});
        auto t0 = std::chrono::steady_clock::now();
        engine.Tick(BenchSession::kDt);
        down = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (int64_t d = first; d < device; ++d) engine.input().FingerUp(d, {100, 100});
        t0 = std::chrono::steady_clock::now();
        engine.Tick(BenchSession::kDt);
        up = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(down + up);
        engine.Tick(BenchSession::kDt);
    }
    state.counters["down_frame_ms"] = down * 1e3;
    state.counters["up_frame_ms"] = up * 1e3;
    state.counters["budget_ms"] = 1e3 / 60;
    state.SetLabel("4000 fingers in one frame on GameBombs");
}
} // namespace

BENCHMARK(FingerFlood)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
