// Cost of a frame with game controllers playing, at 1920x1080, headless: the median Tick and the heap
// allocations per Tick while the scripted play goes on and every pad presses in turn: its main button
// while a round of a one-button minigame runs (the seat's button), its D-pad on the start screen (the
// menu focus). The scripted play starts the rounds. (A hop in Crossing scores, and a score's text is
// rasterised again: those allocations are the text's, as with fingers.)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSession.h"
#include "FrameMeasure.h"
#include "framework/GameWithRounds.h"
#include "framework/PadRouter.h"
#include "platform/core/Scene.h"

namespace {
constexpr int kFramesPerPress = 6;

void PadTick(benchmark::State& state, const std::string& scene, int pads, PadButton button, PadButton other) {
    FrameMeasure::Isolated(state, [&] {
        BenchSession s(scene, pads);
        if (FrameMeasure::Skip(state, s, scene)) return;
        s.engine().Service<PadRouter>();
        PadEvents& events = s.engine().input().pads();
        for (int p = 1; p <= pads; ++p) events.Added(p);
        s.Play(FrameMeasure::kWarmUpFrames);
        std::vector<double> times;
        times.reserve(static_cast<size_t>(state.max_iterations));
        uint64_t allocations = 0, inRound = 0, framesInRound = 0;
        int frame = 0;
        // Frames of a running round, before and after: the steady state (a new round's scheduling
        // may allocate).
        auto running = [&s] {
            const auto* game = s.engine().activeScene()->FindComponent<GameWithRounds>();
            return !game || game->GetGameState() == RUNNING;
        };
        for (auto _ : state) {
            const int press = frame / kFramesPerPress, pad = 1 + press % pads;
            const PadButton b = press % 2 == 0 ? button : other;
            // Pads play the round; the script alone starts the next one.
            if (frame % kFramesPerPress == 0 && running()) events.Button(pad, b, true);
            if (frame % kFramesPerPress == kFramesPerPress / 2) events.Button(pad, b, false);
            ++frame;
            uint64_t a = 0;
            const bool wasRunning = running();
            const double t = s.PlayFrame(a);
            allocations += a;
            if (wasRunning && running()) {
                inRound += a;
                ++framesInRound;
            }
            state.SetIterationTime(t);
            times.push_back(t);
        }
        state.counters["median_us"] = FrameMeasure::Median(times) * 1e6;
        state.counters["allocs_per_tick_play"] = static_cast<double>(allocations) / static_cast<double>(times.size());
        state.counters["allocs_per_tick_in_round"] =
            framesInRound ? static_cast<double>(inRound) / static_cast<double>(framesInRound) : 0;
        FrameMeasure::SetTimes(times);
        FrameMeasure::SetLabel(state, FrameMeasure::Label(scene, pads) + ", scripted play and pads pressing");
    });
}
} // namespace

BENCHMARK_CAPTURE(PadTick, GameRunners_2, std::string("GameRunners"), 2, PadButton::South, PadButton::South)
    ->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(PadTick, GameCrossing_6, std::string("GameCrossing"), 6, PadButton::South, PadButton::South)
    ->Apply(FrameMeasure::TickRuns);
BENCHMARK_CAPTURE(PadTick, StartScreen_2, std::string("StartScreen"), 2, PadButton::Right, PadButton::Left)
    ->Apply(FrameMeasure::TickRuns);
