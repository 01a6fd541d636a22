// Cost of one frame of Conveyer at 1920x1080, headless, with 1 and 6 players: the median Tick while
// the belt scrolls and random taps land on it (alone, a wrong tap ends the round and the next one
// starts), and the median render of the belt with its shapes, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameConveyer_1, std::string("GameConveyer"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameConveyer_6, std::string("GameConveyer"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameConveyer_1, std::string("GameConveyer"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameConveyer_6, std::string("GameConveyer"), 6)->Apply(FrameMeasure::RenderRuns);
