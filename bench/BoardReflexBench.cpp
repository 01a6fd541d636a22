// Cost of one frame of the board minigames raced against shrinking timers (Areas, App reviewer,
// Bingo, Math) at 1920x1080, headless, with 1 and 6 players: the median Tick while the round is
// played by taps over the field (a one-player round soon ends at a wrong touch and is restarted, so
// its scheduling is measured too) and the median render, beside the empty scene of FrameBench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameMeasure.h"

namespace {
void Tick(benchmark::State& state, const std::string& scene, int players) { FrameMeasure::Tick(state, scene, players); }
void Render(benchmark::State& state, const std::string& scene, int players) {
    FrameMeasure::Render(state, scene, players);
}
} // namespace

BENCHMARK_CAPTURE(Tick, GameAreas_1, std::string("GameAreas"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameAreas_6, std::string("GameAreas"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameAreas_1, std::string("GameAreas"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameAreas_6, std::string("GameAreas"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameAppReviewer_1, std::string("GameAppReviewer"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameAppReviewer_6, std::string("GameAppReviewer"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameAppReviewer_1, std::string("GameAppReviewer"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameAppReviewer_6, std::string("GameAppReviewer"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameMath_1, std::string("GameMath"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameMath_6, std::string("GameMath"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameMath_1, std::string("GameMath"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameMath_6, std::string("GameMath"), 6)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Tick, GameBingo_1, std::string("GameBingo"), 1)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Tick, GameBingo_6, std::string("GameBingo"), 6)->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(Render, GameBingo_1, std::string("GameBingo"), 1)->Apply(FrameMeasure::RenderRuns);
BENCHMARK_CAPTURE(Render, GameBingo_6, std::string("GameBingo"), 6)->Apply(FrameMeasure::RenderRuns);
