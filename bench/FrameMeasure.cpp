#include "FrameMeasure.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSession.h"
#include "platform/headless/OffscreenTarget.h"

namespace {
constexpr int kIdleFrames = 300;
} // namespace

double FrameMeasure::Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

bool FrameMeasure::Skip(benchmark::State& state, const BenchSession& s, const std::string& scene) {
    if (s.ok()) return false;
    state.SkipWithError(("scene " + scene + " is not in this build").c_str());
    return true;
}

std::string FrameMeasure::Label(const std::string& scene, int players) {
    return players > 0 ? scene + ", " + std::to_string(players) + (players == 1 ? " player" : " players") : scene;
}

void FrameMeasure::Tick(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                        const Describe& describe) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(warmUpFrames);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t a = 0;
        const double t = s.PlayFrame(a);
        allocations += a;
        state.SetIterationTime(t);
        times.push_back(t);
        if (describe) describe(state, s.engine());
    }
    // The same scene left alone: what a frame costs in allocations once nothing happens.
    s.FinishScript();
    for (int i = 0; i < 60; ++i) s.engine().Tick(BenchSession::kDt);
    uint64_t idle = 0;
    for (int i = 0; i < kIdleFrames; ++i) {
        uint64_t a = 0;
        s.IdleFrame(a);
        idle += a;
    }
    state.counters["median_us"] = Median(times) * 1e6;
    state.counters["allocs_per_tick_play"] = static_cast<double>(allocations) / static_cast<double>(times.size());
    state.counters["allocs_per_tick_idle"] = static_cast<double>(idle) / kIdleFrames;
    state.SetLabel(Label(scene, players) + ", scripted play");
}

void FrameMeasure::Render(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                          const Describe& describe, const Ready& ready) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(warmUpFrames);
    if (!ready) {
        s.FinishScript();
    } else {
        int frames = 0;
        for (; frames < kMaxFramesUntilReady && !ready(s.engine()); ++frames) s.Play(1);
        if (frames == kMaxFramesUntilReady) {
            state.SkipWithError(("scene " + scene + " never showed what its render is to be measured with").c_str());
            return;
        }
    }
    OffscreenTarget target(BenchSession::kWidth, BenchSession::kHeight);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    if (describe) describe(state, s.engine());
    s.engine().Render(target.renderer());  // uploads textures once, outside the timing
    target.renderer().Present();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    const uint64_t a0 = AllocationCounter::Count();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.engine().Render(target.renderer());
        target.renderer().Present();  // the software renderer draws its batch here
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        times.push_back(t);
    }
    const uint64_t allocations = AllocationCounter::Count() - a0;
    state.counters["median_us"] = Median(times) * 1e6;
    state.counters["allocs_per_render"] = static_cast<double>(allocations) / static_cast<double>(times.size());
    state.SetLabel(Label(scene, players) + ", 1920x1080 software");
}

void FrameMeasure::TickRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void FrameMeasure::RenderRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
