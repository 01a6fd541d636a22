// Cost of one frame of TapCircles at 1920x1080, headless, with 1 and 6 players: the median Tick while
// circles pop, shrink and are tapped, and the median render of the area and its circles.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameTapCircles_1, std::string("GameTapCircles"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameTapCircles_6, std::string("GameTapCircles"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameTapCircles_1, std::string("GameTapCircles"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameTapCircles_6, std::string("GameTapCircles"), 6)->Apply(FrameMeasure::RenderRuns);
