// Cost of one frame of Jigsaw puzzle at 1920x1080, headless, with 1 and 6 players: the median Tick
// while the round is played (taps all over the field, so tiles turn, glue and score) and the median
// render, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameJigsawPuzzle_1, std::string("GameJigsawPuzzle"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameJigsawPuzzle_6, std::string("GameJigsawPuzzle"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameJigsawPuzzle_1, std::string("GameJigsawPuzzle"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameJigsawPuzzle_6, std::string("GameJigsawPuzzle"), 6)->Apply(FrameMeasure::RenderRuns);
