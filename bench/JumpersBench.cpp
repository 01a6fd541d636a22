// Cost of one frame of Jumpers at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the round is played by taps on the field (jumpers jump and land, the platforms drift, bounce, sink
// and come back above, points and deaths come, ended rounds are restarted) and the median render
// of a running round.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "framework/GameState.h"
#include "minigames/arcade/jumpers/GameJumpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {
bool Running(Engine& engine) {
    const auto* g = engine.activeScene() ? engine.activeScene()->FindComponent<GameJumpers>() : nullptr;
    return g && g->GetGameState() == RUNNING;
}
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players, FrameMeasure::kWarmUpFrames, {}, Running);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameJumpers_1, std::string("GameJumpers"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameJumpers_6, std::string("GameJumpers"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameJumpers_1, std::string("GameJumpers"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameJumpers_6, std::string("GameJumpers"), 6)->Apply(FrameMeasure::RenderRuns);
