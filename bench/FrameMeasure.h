#pragma once
// The two frame measurements of a scene, shared by the benchmark files: the median Tick during
// scripted play, with the heap allocations per Tick during play and once nobody touches the game,
// and the median render at 1920x1080 into a software target, with the allocations per render.
// A scene this build lacks is skipped with a message.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class BenchSession;
class Engine;

class FrameMeasure {
public:
    static constexpr int kWarmUpFrames = 300;  // past first-frame work and into play: the steady state

    // Adds what a scene's figures need beside them (counters), from the state measured.
    using Describe = std::function<void(benchmark::State&, Engine&)>;
    // Whether the game shows what a render is to be measured with; play goes on until it does.
    using Ready = std::function<bool(Engine&)>;
    static constexpr int kMaxFramesUntilReady = 3600;

    // players 0: none stored (a scene that does not ask). `describe` sees the game after every
    // timed frame, outside the timing (Tick), or the state drawn (Render). A render is of the state after the warm-up
    // and the piece of play under way then, or, with `ready`, of the first state after the warm-up
    // that it accepts (none within kMaxFramesUntilReady frames: the benchmark is skipped).
    static void Tick(benchmark::State& state, const std::string& scene, int players,
                     int warmUpFrames = kWarmUpFrames, const Describe& describe = {});
    static void Render(benchmark::State& state, const std::string& scene, int players,
                       int warmUpFrames = kWarmUpFrames, const Describe& describe = {}, const Ready& ready = {});

    // The measurements themselves, in this process.
    static void TickHere(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                         const Describe& describe);
    static void RenderHere(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                           const Describe& describe, const Ready& ready);

    // How many frames each kind measures, timed by hand.
    static void TickRuns(benchmark::internal::Benchmark* b);
    static void RenderRuns(benchmark::internal::Benchmark* b);

    static std::string Label(const std::string& scene, int players);
    static double Median(std::vector<double> values);
    // True (and the benchmark marked skipped) when the session could not load its scene.
    static bool Skip(benchmark::State& state, const BenchSession& session, const std::string& scene);

    // Runs `body` (which loops over `state` and sets its counters) in a child process of its own, so
    // that every row starts from a fresh process, whatever ran before it (settings and caches read
    // once per process, a screen answered already); the parent replays the child's iteration times,
    // counters, label and skip message into `state`.
    static void Isolated(benchmark::State& state, const std::function<void()>& body);
    // Inside `body`: the label and the skip message for the parent to report.
    static void SetLabel(benchmark::State& state, const std::string& label);
    static void SkipWithError(benchmark::State& state, const std::string& message);
    // Inside `body`: the iteration times the parent is to report.
    static void SetTimes(const std::vector<double>& times);
};
