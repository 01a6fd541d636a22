// Cost of one frame of Football at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the default scripted play taps the field (every tap lands in some seat's area and puts its
// reflector) and the ball bounces, and the median render of a running round with the reflectors down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FrameMeasure.h"
#include "minigames/arcade/football/GameFootball.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

namespace {
const GameFootball* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameFootball>() : nullptr;
}

int ReflectorsShown(Engine& engine) {
    const GameFootball* g = Game(engine);
    if (!g) return 0;
    return static_cast<int>(std::count_if(g->reflectors.begin(), g->reflectors.end(),
                                          [](const Collider2D* r) { return r && r->object()->activeSelf(); }));
}

// A running round in which at least two reflectors are down (one, alone).
bool InPlay(Engine& engine) {
    const GameFootball* g = Game(engine);
    return g && g->GetGameState() == RUNNING && ReflectorsShown(engine) >= std::min(2, g->GetNumPlayers());
}

void Reflectors(benchmark::State& state, Engine& engine) {
    state.counters["reflectors"] = static_cast<double>(ReflectorsShown(engine));
}

void Tick(benchmark::State& state, int players) { FrameMeasure::Tick(state, "GameFootball", players); }

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, "GameFootball", players, FrameMeasure::kWarmUpFrames, &Reflectors, &InPlay);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameFootball_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameFootball_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameFootball_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameFootball_6, 6)->Apply(FrameMeasure::RenderRuns);
