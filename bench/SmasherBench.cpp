// Cost of one frame of Smasher at 1920x1080, headless, with 1 and 6 players: the median Tick while the
// default scripted play taps the field (each tap smashes what runs under it) and the swarm grows, and
// the median render with the insect pool full, the most insects the schedule ever puts on the field,
// and the corpses of the smashed ones fading under them.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/smasher/GameSmasher.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
const GameSmasher* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameSmasher>() : nullptr;
}

void Insects(benchmark::State& state, Engine& engine) {
    const GameSmasher* g = Game(engine);
    state.counters["insects"] = g ? g->NumInsectsShown() : 0;
}

bool FullSwarm(Engine& engine) {
    const GameSmasher* g = Game(engine);
    return g && g->GetGameState() == RUNNING && g->NumInsectsShown() == g->maxInsects;
}

// Alone the round ends at the first decoy the script's taps smash, or the first own insect away:
// drawn early, with the first few insects running.
bool FirstInsects(Engine& engine) {
    const GameSmasher* g = Game(engine);
    return g && g->GetGameState() == RUNNING && g->NumInsectsShown() >= 3;
}

void Tick(benchmark::State& state, int players) {
    FrameMeasure::Tick(state, "GameSmasher", players, FrameMeasure::kWarmUpFrames, &Insects);
}

void Render(benchmark::State& state, int players) {
    if (players == 1) FrameMeasure::Render(state, "GameSmasher", players, 0, &Insects, &FirstInsects);
    else FrameMeasure::Render(state, "GameSmasher", players, FrameMeasure::kWarmUpFrames, &Insects, &FullSwarm);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameSmasher_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameSmasher_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameSmasher_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameSmasher_6, 6)->Apply(FrameMeasure::RenderRuns);
