// Cost of one frame of teamed castles at 1920x1080, headless: with one player stored (two seats,
// six castles) and with six (all twelve seats: six people and six computers, fifteen castles).
// Play goes on twelve seconds before the timing, so that the computer seats march; the render is
// drawn once armies march (eight with twelve seats). Seats and armies are reported beside the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/castles/GameCastlesTeamed.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
constexpr int kWarmUpFrames = 720;
// Drawn with this many armies on the field, or more: about as many as the computer seats keep
// marching at their busiest (one with one player stored, six with six).
constexpr size_t ArmiesToDraw(int players) { return players > 1 ? 8 : 2; }
const std::string kScene = "GameCastlesTeamed";

const GameCastlesTeamed* Game(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    return camera ? camera->object()->GetComponent<GameCastlesTeamed>() : nullptr;
}

size_t Armies(Engine& engine) {
    const GameCastlesTeamed* game = Game(engine);
    return game ? game->GetArmies().size() : 0;
}

void Describe(benchmark::State& state, Engine& engine) {
    const GameCastlesTeamed* game = Game(engine);
    state.counters["seats"] = game ? game->GetNumParticipatingPlayers() : 0;
    state.counters["castles"] = game ? static_cast<double>(game->GetCastles().size()) : 0;
    state.counters["armies"] = static_cast<double>(Armies(engine));
}

void Tick(benchmark::State& state, int players) {
    double sum = 0, most = 0, frames = 0;
    FrameMeasure::Tick(state, kScene, players, kWarmUpFrames, [&](benchmark::State& s, Engine& engine) {
        Describe(s, engine);
        const double n = static_cast<double>(Armies(engine));
        sum += n;
        most = std::max(most, n);
        s.counters["armies"] = sum / ++frames;
        s.counters["armies_most"] = most;
    });
}

void Render(benchmark::State& state, int players) {
    FrameMeasure::Render(state, kScene, players, kWarmUpFrames, &Describe,
                         [players](Engine& engine) { return Armies(engine) >= ArmiesToDraw(players); });
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameCastlesTeamed_1, 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameCastlesTeamed_6_twelve_seats, 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameCastlesTeamed_1, 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameCastlesTeamed_6_twelve_seats, 6)->Apply(FrameMeasure::RenderRuns);
