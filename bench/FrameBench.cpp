// Cost of one frame at 1920x1080, headless: the median Tick during scripted play and the median
// render into a software target, for the start screen and Bombs with 1 and 6 players, beside an
// empty scene (the floor); heap allocations per Tick and per render; and the time of a scene
// switch. A scene this build lacks is skipped with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSession.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/headless/OffscreenTarget.h"

namespace {
void EmptyScene(Scene& scene) { scene.CreateObject("Main Camera").AddComponent<Camera>(); }
const bool registered = SceneRegistry::Add("BenchEmpty", &EmptyScene);

constexpr int kWarmUpFrames = 300;  // past first-frame work and into play: the steady state
constexpr int kIdleFrames = 300;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

bool Skip(benchmark::State& state, const BenchSession& s, const std::string& scene) {
    if (s.ok()) return false;
    state.SkipWithError(("scene " + scene + " is not in this build").c_str());
    return true;
}

std::string Label(const std::string& scene, int players) {
    return players > 0 ? scene + ", " + std::to_string(players) + (players == 1 ? " player" : " players") : scene;
}

void Tick(benchmark::State& state, const std::string& scene, int players) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(kWarmUpFrames);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t a = 0;
        const double t = s.PlayFrame(a);
        allocations += a;
        state.SetIterationTime(t);
        times.push_back(t);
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

void Render(benchmark::State& state, const std::string& scene, int players) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(kWarmUpFrames);
    s.FinishScript();
    OffscreenTarget target(BenchSession::kWidth, BenchSession::kHeight);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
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

// From one scene to the next: building and waking it, its first Tick and its first render (art it
// needs rasterised and uploaded). The first switch fills the sprite cache; the median is of the
// switches after it, the first is reported on its own.
void SceneSwitch(benchmark::State& state, const std::string& from, const std::string& to) {
    BenchSession s(from, 6);
    if (Skip(state, s, from)) return;
    if (!SceneRegistry::Find(to)) {
        state.SkipWithError(("scene " + to + " is not in this build").c_str());
        return;
    }
    OffscreenTarget target(BenchSession::kWidth, BenchSession::kHeight);
    for (int i = 0; i < 10; ++i) s.engine().Tick(BenchSession::kDt);
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.engine().LoadScene(to);
        s.engine().Tick(BenchSession::kDt);
        s.engine().Render(target.renderer());
        target.renderer().Present();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        times.push_back(t);
        state.PauseTiming();
        s.engine().LoadScene(from);
        s.engine().Tick(BenchSession::kDt);
        state.ResumeTiming();
    }
    state.counters["first_ms"] = times.empty() ? 0 : times.front() * 1e3;
    if (times.size() > 1) times.erase(times.begin());
    state.counters["median_ms"] = Median(times) * 1e3;
    state.SetLabel(from + " -> " + to);
}
} // namespace

namespace {
void TickRuns(benchmark::internal::Benchmark* b) { b->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond); }
void RenderRuns(benchmark::internal::Benchmark* b) { b->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond); }
void SwitchRuns(benchmark::internal::Benchmark* b) { b->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond); }
} // namespace

BENCHMARK_CAPTURE(Tick, Empty, std::string("BenchEmpty"), 0)->Apply(TickRuns);
BENCHMARK_CAPTURE(Render, Empty, std::string("BenchEmpty"), 0)->Apply(RenderRuns);
BENCHMARK_CAPTURE(Tick, StartScreen_1, std::string("StartScreen"), 1)->Apply(TickRuns);
BENCHMARK_CAPTURE(Tick, StartScreen_6, std::string("StartScreen"), 6)->Apply(TickRuns);
BENCHMARK_CAPTURE(Render, StartScreen_1, std::string("StartScreen"), 1)->Apply(RenderRuns);
BENCHMARK_CAPTURE(Render, StartScreen_6, std::string("StartScreen"), 6)->Apply(RenderRuns);
BENCHMARK_CAPTURE(Tick, GameBombs_1, std::string("GameBombs"), 1)->Apply(TickRuns);
BENCHMARK_CAPTURE(Tick, GameBombs_6, std::string("GameBombs"), 6)->Apply(TickRuns);
BENCHMARK_CAPTURE(Render, GameBombs_1, std::string("GameBombs"), 1)->Apply(RenderRuns);
BENCHMARK_CAPTURE(Render, GameBombs_6, std::string("GameBombs"), 6)->Apply(RenderRuns);
BENCHMARK_CAPTURE(SceneSwitch, StartScreen_to_GameBombs, std::string("StartScreen"), std::string("GameBombs"))
    ->Apply(SwitchRuns);
BENCHMARK_CAPTURE(SceneSwitch, GameBombs_to_StartScreen, std::string("GameBombs"), std::string("StartScreen"))
    ->Apply(SwitchRuns);
