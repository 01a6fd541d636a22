// Cost of one frame at 1920x1080, headless: the median Tick during scripted play and the median
// render into a software target, for the start screen and Bombs with 1 and 6 players, beside an
// empty scene (the floor); heap allocations per Tick and per render; and the time of a scene
// switch. A scene this build lacks is skipped with a message.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "FrameMeasure.h"
#include "InterfaceElements.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/headless/OffscreenTarget.h"

namespace {
void EmptyScene(Scene& scene) { scene.CreateObject("Main Camera").AddComponent<Camera>(); }
const bool registered = SceneRegistry::Add("BenchEmpty", &EmptyScene);

void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}

// The start screen as it opens, with the launch question over it (the screen that sits idle
// longest), drawn before anything is answered.
void RenderLaunchQuestion(benchmark::State& state) {
    FrameMeasure::Render(state, "StartScreen", 2, 0, {}, [](Engine& engine) {
        Object* o = nullptr;
        return engine.activeScene() &&
               InterfaceElements::FindShown(*engine.activeScene(), "PanelNumPlayers", o) == InterfaceElements::Lookup::Found;
    });
}

// From one scene to the next: building and waking it, its first Tick and its first render (art it
// needs rasterised and uploaded). The first switch fills the sprite cache; the median is of the
// switches after it, the first is reported on its own.
void SceneSwitchHere(benchmark::State& state, const std::string& from, const std::string& to) {
    BenchSession s(from, 6);
    if (FrameMeasure::Skip(state, s, from)) return;
    if (!SceneRegistry::Find(to)) {
        FrameMeasure::SkipWithError(state, "scene " + to + " is not in this build");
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
    FrameMeasure::SetTimes(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front() * 1e3;
    if (times.size() > 1) times.erase(times.begin());
    state.counters["median_ms"] = FrameMeasure::Median(times) * 1e3;
    FrameMeasure::SetLabel(state, from + " -> " + to);
}

void SceneSwitch(benchmark::State& state, const std::string& from, const std::string& to) {
    FrameMeasure::Isolated(state, [&] { SceneSwitchHere(state, from, to); });
}
} // namespace

namespace {
void SwitchRuns(benchmark::internal::Benchmark* b) { b->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond); }
} // namespace

BENCHMARK_CAPTURE(Tick, Empty, std::string("BenchEmpty"), 0)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, Empty, std::string("BenchEmpty"), 0)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, StartScreen_1, std::string("StartScreen"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, StartScreen_6, std::string("StartScreen"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, StartScreen_1, std::string("StartScreen"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, StartScreen_6, std::string("StartScreen"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK(RenderLaunchQuestion)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameBombs_1, std::string("GameBombs"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameBombs_6, std::string("GameBombs"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameBombs_1, std::string("GameBombs"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameBombs_6, std::string("GameBombs"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(SceneSwitch, StartScreen_to_GameBombs, std::string("StartScreen"), std::string("GameBombs"))
    ->Apply(SwitchRuns);
BENCHMARK_CAPTURE(SceneSwitch, GameBombs_to_StartScreen, std::string("GameBombs"), std::string("StartScreen"))
    ->Apply(SwitchRuns);
