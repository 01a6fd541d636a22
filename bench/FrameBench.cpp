// Cost of one frame: the engine's Tick and the render into a 1280x720 software target. The empty
// scene is the floor that every other scene's figures are read against.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/headless/OffscreenTarget.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.f / 60.f;

void EmptyScene(Scene& scene) { scene.CreateObject("Main Camera").AddComponent<Camera>(); }
const bool registered = SceneRegistry::Add("BenchEmpty", &EmptyScene);

struct Setup {
    explicit Setup(const char* scene) : engine(Options()) {
        Log::SetEcho(false);
        engine.Service<AudioSystem>();  // as in a run: a mixer advanced every frame
        engine.LoadScene(scene);
        for (int i = 0; i < 30; ++i) engine.Tick(kDt);  // past first-frame work: the steady state
    }
    static EngineOptions Options() {
        EngineOptions o;
        o.screenSize = {kWidth, kHeight};
        return o;
    }
    Engine engine;
};

void Tick(benchmark::State& state, const char* scene) {
    Setup s(scene);
    for (auto _ : state) s.engine.Tick(kDt);
    state.SetLabel(scene);
}

void Render(benchmark::State& state, const char* scene) {
    Setup s(scene);
    OffscreenTarget target(kWidth, kHeight);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    s.engine.Render(target.renderer());  // uploads textures once, outside the timing
    target.renderer().Present();
    for (auto _ : state) {
        s.engine.Render(target.renderer());
        target.renderer().Present();  // the software renderer draws its batch here
    }
    state.SetLabel(std::string(scene) + " 1280x720 software");
}
} // namespace

BENCHMARK_CAPTURE(Tick, EmptyScene, "BenchEmpty")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Render, EmptyScene, "BenchEmpty")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tick, EngineCheck, "EngineCheck")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Render, EngineCheck, "EngineCheck")->Unit(benchmark::kMicrosecond);
