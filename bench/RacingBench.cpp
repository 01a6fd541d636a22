// Cost of one frame of Racing at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the pedals are tapped, and the median render of the road, the cars and the pedals.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameRacing_1, std::string("GameRacing"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameRacing_6, std::string("GameRacing"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameRacing_1, std::string("GameRacing"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameRacing_6, std::string("GameRacing"), 6)->Apply(FrameMeasure::RenderRuns);
