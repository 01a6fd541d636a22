// Cost of one frame of Tunnel at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the view climbs, the sections go round, coins appear and the runners zig-zag, and the median render
// of the tunnel, its rock, the coins, the runners and the buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/arcade/tunnel/GameTunnel.h"
#include "platform/core/Engine.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
// Drawn while a round runs: the runners die soon under random taps, and the end dialog is the
// framework's to draw, not the tunnel's.
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players, FrameMeasure::kWarmUpFrames, {}, [](Engine& engine) {
        const GameTunnel* game = engine.activeScene() ? engine.activeScene()->FindComponent<GameTunnel>() : nullptr;
        return game && game->GetGameState() == RUNNING;
    });
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameTunnel_1, std::string("GameTunnel"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameTunnel_6, std::string("GameTunnel"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameTunnel_1, std::string("GameTunnel"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameTunnel_6, std::string("GameTunnel"), 6)->Apply(FrameMeasure::RenderRuns);
