// Cost of one frame of Tap tiles at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the band scrolls and random taps land on it (alone, a wrong tap ends the round and the next one
// starts), and the median render of the band, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameTapTiles_1, std::string("GameTapTiles"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameTapTiles_6, std::string("GameTapTiles"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameTapTiles_1, std::string("GameTapTiles"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameTapTiles_6, std::string("GameTapTiles"), 6)->Apply(FrameMeasure::RenderRuns);
