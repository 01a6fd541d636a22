// Cost of one frame of Hunt at 1920x1080, headless, with 1 and 6 players: the median Tick while the
// default scripted play taps the field (each tap fires its area owner's bullet) and the flock grows,
// and the median render with the bird pool full, the most birds the schedule ever puts on the field.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/hunt/GameHunt.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// Past 30 running seconds a bird comes every frame while the pool has one: the pool stays full.
constexpr int kWarmUpUntilFullFlock = 60 * 32;

const GameHunt* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameHunt>() : nullptr;
}

void Birds(benchmark::State& state, Engine& engine) {
    const GameHunt* g = Game(engine);
    state.counters["birds"] = g ? g->NumBirdsShown() : 0;
}

bool FullFlock(Engine& engine) {
    const GameHunt* g = Game(engine);
    return g && g->GetGameState() == RUNNING && g->NumBirdsShown() == g->maxBirds;
}

// Alone the round lasts one turn of the bar, so its frames are measured early in the round.
int WarmUp(int players) { return players == 1 ? FrameMeasure::kWarmUpFrames : kWarmUpUntilFullFlock; }

void Tick(benchmark::State& state, int players) {
    FrameMeasure::Tick(state, "GameHunt", players, WarmUp(players), &Birds);
}

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, "GameHunt", players, FrameMeasure::kWarmUpFrames, &Birds, &FullFlock);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameHunt_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameHunt_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameHunt_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameHunt_6, 6)->Apply(FrameMeasure::RenderRuns);
