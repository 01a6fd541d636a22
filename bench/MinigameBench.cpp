// Cost of one frame of Squares, Castles and Runners at 1920x1080, headless, with 1 and 6 players:
// the median Tick while the round is played at its real targets and the median render, beside the
// empty scene of FrameBench.cpp. Castles plays on longer before it is measured and is drawn once
// eight armies march, so that its six seats (five of them the computer's with one player) fill the
// field; the armies during the timed ticks and in the drawing are reported beside its figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/castles/GameCastles.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// Twelve seconds of play: the computer seats have sent armies for nine of them.
constexpr int kCastlesWarmUpFrames = 720;

// Drawn with this many armies on the field, or more: about as many as the five computer seats of a
// one-player round keep marching at their busiest.
constexpr size_t kArmiesToDraw = 8;

size_t Armies(Engine& engine) {
    const Camera* camera = engine.activeScene() ? engine.activeScene()->MainCamera() : nullptr;
    const auto* game = camera ? camera->object()->GetComponent<GameCastles>() : nullptr;
    return game ? game->GetArmies().size() : 0;
}

void CountArmies(benchmark::State& state, Engine& engine) {
    state.counters["armies"] = static_cast<double>(Armies(engine));
}

bool ManyArmies(Engine& engine) { return Armies(engine) >= kArmiesToDraw; }

void Tick(benchmark::State& state, const std::string& scene, int players) {
    if (scene != "GameCastles") {
        FrameMeasure::Tick(state, scene, players);
        return;
    }
    // The armies on the field over the timed frames: their mean and their most.
    double sum = 0, most = 0, frames = 0;
    FrameMeasure::Tick(state, scene, players, kCastlesWarmUpFrames, [&](benchmark::State& s, Engine& engine) {
        const double n = static_cast<double>(Armies(engine));
        sum += n;
        most = std::max(most, n);
        s.counters["armies"] = sum / ++frames;
        s.counters["armies_most"] = most;
    });
}

void Render(benchmark::State& state, const std::string& scene, int players) {
    if (scene == "GameCastles")
        FrameMeasure::Render(state, scene, players, kCastlesWarmUpFrames, &CountArmies, &ManyArmies);
    else FrameMeasure::Render(state, scene, players);
}

} // namespace

BENCHMARK_CAPTURE(Tick, GameSquares_1, std::string("GameSquares"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameSquares_6, std::string("GameSquares"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameSquares_1, std::string("GameSquares"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameSquares_6, std::string("GameSquares"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameCastles_1, std::string("GameCastles"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameCastles_6, std::string("GameCastles"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameCastles_1, std::string("GameCastles"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameCastles_6, std::string("GameCastles"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameRunners_1, std::string("GameRunners"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameRunners_6, std::string("GameRunners"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameRunners_1, std::string("GameRunners"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameRunners_6, std::string("GameRunners"), 6)->Apply(FrameMeasure::RenderRuns);
