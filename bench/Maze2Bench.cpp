// Cost of one frame of Maze with fish at 1920x1080, headless, with 1 and 6 players (the median Tick
// while taps send the cats about, and the median render), and of the largest maze the scene allows
// (25 x 25 tiles, six cats), whose territories are looked up again each time a cat reaches a tile.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"
#include "minigames/strategy/maze2/GameMaze2.h"
#include "minigames/strategy/maze2/Maze2Scene.h"
#include "platform/core/SceneRegistry.h"

namespace {
const bool registered = SceneRegistry::Add("GameMaze2Largest", [](Scene& scene) {
    Maze2Scene::Build(scene, GameMaze2::MAX_TILES_PER_SIDE);
});

void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameMaze2_1, std::string("GameMaze2"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameMaze2_6, std::string("GameMaze2"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameMaze2_1, std::string("GameMaze2"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameMaze2_6, std::string("GameMaze2"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameMaze2Largest_6, std::string("GameMaze2Largest"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameMaze2Largest_6, std::string("GameMaze2Largest"), 6)->Apply(FrameMeasure::RenderRuns);
