// Cost of one frame of Maze at 1920x1080, headless, with 1 and 6 players (the median Tick while
// the round is played by taps and the median render), and of the largest maze the scene allows
// (25 x 25 tiles, six mice): its frames and the search of all its shortest paths, which runs once
// per round while the start dialog shows and never during play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchSession.h"
#include "FrameMeasure.h"
#include "minigames/strategy/maze/GameMaze.h"
#include "minigames/strategy/maze/MazeScene.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"

namespace {
const bool registered = SceneRegistry::Add("GameMazeLargest", [](Scene& scene) {
    MazeScene::Build(scene, GameMaze::MAX_TILES_PER_SIDE);
});

void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}

// One round's search of every shortest path (a Dijkstra run from every tile).
void PathSearch(benchmark::State& state, const std::string& scene) {
    BenchSession s(scene, 6);
    if (FrameMeasure::Skip(state, s, scene)) return;
    GameMaze* game = s.engine().activeScene()->MainCamera()->object()->GetComponent<GameMaze>();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game->CalculateAllShortestPathsInMaze();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["tiles"] = static_cast<double>(game->Field().Tiles().size());
    state.SetLabel(scene + ", all shortest paths of one maze");
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameMaze_1, std::string("GameMaze"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameMaze_6, std::string("GameMaze"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameMaze_1, std::string("GameMaze"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameMaze_6, std::string("GameMaze"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameMazeLargest_6, std::string("GameMazeLargest"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameMazeLargest_6, std::string("GameMazeLargest"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(PathSearch, GameMaze, std::string("GameMaze"))->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PathSearch, GameMazeLargest, std::string("GameMazeLargest"))
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
