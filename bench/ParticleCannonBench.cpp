// Cost of one frame of Particle cannon at 1920x1080, headless, with 1 and 6 players: the median Tick
// while the default scripted play taps the field (taps in a player's band put their reflector) and
// the cannon shoots, and the median render of a running round with several particles in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FrameMeasure.h"
#include "minigames/arcade/particlecannon/GameParticleCannon.h"
#include "minigames/arcade/particlecannon/Particle.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// Drawn with this many particles in flight, or more.
constexpr int kParticlesToDraw = 4;

const GameParticleCannon* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameParticleCannon>() : nullptr;
}

int InFlight(Engine& engine) {
    const GameParticleCannon* g = Game(engine);
    if (!g) return 0;
    return static_cast<int>(std::count_if(g->particles.begin(), g->particles.end(),
                                          [](const ParticleCannon::Particle* p) { return p->object()->activeSelf(); }));
}

bool ManyParticles(Engine& engine) {
    const GameParticleCannon* g = Game(engine);
    return g && g->GetGameState() == RUNNING && InFlight(engine) >= kParticlesToDraw;
}

void Particles(benchmark::State& state, Engine& engine) { state.counters["particles"] = InFlight(engine); }

void Tick(benchmark::State& state, int players) {
    FrameMeasure::Tick(state, "GameParticleCannon", players, FrameMeasure::kWarmUpFrames, &Particles);
}

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, "GameParticleCannon", players, FrameMeasure::kWarmUpFrames, &Particles, &ManyParticles);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameParticleCannon_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameParticleCannon_6, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameParticleCannon_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameParticleCannon_6, 6)->Apply(FrameMeasure::RenderRuns);
