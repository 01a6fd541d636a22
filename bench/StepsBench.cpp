// Cost of one frame of Steps at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the view rises over the lanes and every shown pit opens and closes on its own clock, and the median
// render of the columns, the pits, the steppers, the police line and the buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameSteps_1, std::string("GameSteps"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameSteps_6, std::string("GameSteps"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameSteps_1, std::string("GameSteps"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameSteps_6, std::string("GameSteps"), 6)->Apply(FrameMeasure::RenderRuns);
