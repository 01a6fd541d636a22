// Cost of one frame of Chameleons at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the default scripted play taps the field (each tap shoots the nearest chameleon's tongue, which
// comes back carrying what it caught) and the swarm grows, and the median render with tongues out
// among a full swarm, the most the field ever shows.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/chameleons/GameChameleons.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
const GameChameleons* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameChameleons>() : nullptr;
}

int TonguesOut(const GameChameleons& g) {
    int n = 0;
    for (const GameChameleons::Tongue& t : g.tongues) n += t.isInsideMouth ? 0 : 1;
    return n;
}

void Describe(benchmark::State& state, Engine& engine) {
    const GameChameleons* g = Game(engine);
    state.counters["insects"] = g ? g->NumInsectsShown() : 0;
    state.counters["tongues_out"] = g ? TonguesOut(*g) : 0;
}

// Past 30 running seconds an insect comes every frame while the pool has one.
bool BusyField(Engine& engine) {
    const GameChameleons* g = Game(engine);
    return g && g->GetGameState() == RUNNING && g->NumInsectsShown() >= g->maxInsects - 2 && TonguesOut(*g) >= 1;
}

void Tick(benchmark::State& state, int players) {
    FrameMeasure::Tick(state, "GameChameleons", players, FrameMeasure::kWarmUpFrames, &Describe);
}

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, "GameChameleons", players, FrameMeasure::kWarmUpFrames, &Describe, &BusyField);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameChameleons_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameChameleons_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameChameleons_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameChameleons_6, 6)->Apply(FrameMeasure::RenderRuns);
