// Cost of one frame of Switchers at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the round is played by taps on the field (switchers flip between floor and ceiling, both spike
// rings slide and loop, points and deaths come, ended rounds are restarted) and the median render
// of a running round with both rings in view.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "framework/GameState.h"
#include "minigames/arcade/switchers/GameSwitchers.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {
bool Running(Engine& engine) {
    const auto* g = engine.activeScene() ? engine.activeScene()->FindComponent<GameSwitchers>() : nullptr;
    return g && g->GetGameState() == RUNNING;
}
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players, FrameMeasure::kWarmUpFrames, {}, Running);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameSwitchers_1, std::string("GameSwitchers"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameSwitchers_6, std::string("GameSwitchers"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameSwitchers_1, std::string("GameSwitchers"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameSwitchers_6, std::string("GameSwitchers"), 6)->Apply(FrameMeasure::RenderRuns);
