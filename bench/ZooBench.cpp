// Cost of one frame of Zoo at 1920x1080, headless, with 1 and 6 players: the median Tick while
// shapes come and go and random taps land on the field (alone, a missed animal ends the round and the next one
// starts), and the median render of the field, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameZoo_1, std::string("GameZoo"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameZoo_6, std::string("GameZoo"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameZoo_1, std::string("GameZoo"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameZoo_6, std::string("GameZoo"), 6)->Apply(FrameMeasure::RenderRuns);
