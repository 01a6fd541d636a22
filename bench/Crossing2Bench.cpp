// Cost of one frame of Crossing with lanes at 1920x1080, headless, with 1 and 6 players: the median
// Tick while the view rises over the moving lanes and their cars drive and loop, and the median
// render of the road, the cars, the pedestrians and the buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameCrossing2_1, std::string("GameCrossing2"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameCrossing2_6, std::string("GameCrossing2"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameCrossing2_1, std::string("GameCrossing2"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameCrossing2_6, std::string("GameCrossing2"), 6)->Apply(FrameMeasure::RenderRuns);
