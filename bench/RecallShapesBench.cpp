// Cost of one frame of Recall shapes at 1920x1080, headless, with 1 and 6 players: the median Tick
// while the round is played (random taps over the table, so pieces are found and missed) and the
// median render, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameRecallShapes_1, std::string("GameRecallShapes"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameRecallShapes_6, std::string("GameRecallShapes"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameRecallShapes_1, std::string("GameRecallShapes"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameRecallShapes_6, std::string("GameRecallShapes"), 6)->Apply(FrameMeasure::RenderRuns);
