// Cost of one frame of Rows at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the round is played by taps on its cells (pieces placed, lines scored, the computer seats moving
// with one player) and the median render of the grid with its pieces.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameRows_1, std::string("GameRows"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameRows_6, std::string("GameRows"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameRows_1, std::string("GameRows"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameRows_6, std::string("GameRows"), 6)->Apply(FrameMeasure::RenderRuns);
