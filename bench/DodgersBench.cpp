// Cost of one frame of Dodgers at 1920x1080, headless, with 1 and 6 players: the median Tick while the
// default scripted play taps the field (each tap makes its area owner's human jump) and the bullets
// come, and the median render with the most bullets in flight the round reaches while a human lives.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/dodgers/GameDodgers.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// Bullets every 0.3 s crossing the field in a few seconds: about this many fly at once early on.
constexpr int kBulletsToDraw = 8;

const GameDodgers* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameDodgers>() : nullptr;
}

void Bullets(benchmark::State& state, Engine& engine) {
    const GameDodgers* g = Game(engine);
    state.counters["bullets"] = g ? g->NumBulletsShown() : 0;
}

bool ManyBullets(Engine& engine) {
    const GameDodgers* g = Game(engine);
    return g && g->GetGameState() == RUNNING && g->NumBulletsShown() >= kBulletsToDraw;
}

// The humans of the scripted play are hit within seconds: the frames are measured early.
void Tick(benchmark::State& state, int players) { FrameMeasure::Tick(state, "GameDodgers", players, 60, &Bullets); }

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, "GameDodgers", players, 0, &Bullets, &ManyBullets);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameDodgers_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameDodgers_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameDodgers_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameDodgers_6, 6)->Apply(FrameMeasure::RenderRuns);
