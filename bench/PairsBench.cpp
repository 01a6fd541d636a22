// Cost of one frame of Pairs at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the round is played by taps on its cards (cards turn, pairs are claimed, mismatches are shown and
// turned back) and the median render of the grid with its pictures.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GamePairs_1, std::string("GamePairs"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GamePairs_6, std::string("GamePairs"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GamePairs_1, std::string("GamePairs"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GamePairs_6, std::string("GamePairs"), 6)->Apply(FrameMeasure::RenderRuns);
