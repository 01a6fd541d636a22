// Cost of one frame of Dancers at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the instructor dances and the arrows are tapped, and the median render of the floor, the dancers and the pads.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameDancers_1, std::string("GameDancers"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameDancers_6, std::string("GameDancers"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameDancers_1, std::string("GameDancers"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameDancers_6, std::string("GameDancers"), 6)->Apply(FrameMeasure::RenderRuns);
