// Cost of one frame of Reaction at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the round is played by taps and the median render of the scattered shapes, the target and the bar.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameReaction_1, std::string("GameReaction"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameReaction_6, std::string("GameReaction"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameReaction_1, std::string("GameReaction"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameReaction_6, std::string("GameReaction"), 6)->Apply(FrameMeasure::RenderRuns);
