/*
 * Measures a scene's frames in a forked child process and carries the results back to the
 * benchmark's own process. Tick and Render wrap TickHere and RenderHere in Isolated, which forks,
 * runs the body in the child and sends its label, error, counters and times through a pipe as
 * tagged lines. The parent parses these and runs its own benchmark loop to replay the times. The
 * static pointer to the child's report decides where labels, errors and times go: into the report
 * inside a child, otherwise to the benchmark state or, for times, nowhere.
 */
#include "FrameMeasure.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSession.h"
#include "platform/headless/OffscreenTarget.h"

namespace {
constexpr int kIdleFrames = 300;

// What a child process measured, on its way to the parent.
struct ChildReport {
    // In seconds, one entry per timed iteration, in the order measured.
    std::vector<double> times;
    // An empty error means that the body was not skipped.
    std::string label, error;
};
ChildReport* current = nullptr;  // set inside a child while its body runs

// The report holds one record per line, so a line break inside a label or message would cut it in
// two.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}
} // namespace

void FrameMeasure::SetLabel(benchmark::State& state, const std::string& label) {
    if (current) current->label = label;
    else state.SetLabel(label);
}

// Without a child there is nothing to pass on: the loop has already given its times to the state
// itself.
void FrameMeasure::SetTimes(const std::vector<double>& times) {
    if (current) current->times = times;
}

void FrameMeasure::SkipWithError(benchmark::State& state, const std::string& message) {
    if (current) current->error = message;
    else state.SkipWithError(message.c_str());
}

void FrameMeasure::Isolated(benchmark::State& state, const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        state.SkipWithError("no pipe for the measuring process");
        return;
    }
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ChildReport report;
        current = &report;
        body();
        // Iteration times as the manual timer got them: the loop ran on this copy of the state.
        std::ostringstream out;
        // Seventeen significant digits bring a double back unchanged from its text.
        out.precision(17);
        out << "L " << OneLine(report.label) << "\n";
        if (!report.error.empty()) out << "E " << OneLine(report.error) << "\n";
        // The value comes before the name, so the parser can split at the first space even if the
        // name has spaces of its own.
        for (const auto& [name, counter] : state.counters) out << "C " << counter.value << " " << name << "\n";
        for (const double t : report.times) out << "T " << t << "\n";
        const std::string text = out.str();
        // A pipe may accept only part of the text in one write, so the loop goes on from what was
        // taken.
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // Leaves without the exit handlers and static destructors copied from the parent, and
        // without returning into the benchmark runner.
        _exit(0);
    }
    // The parent's copy of the write end has to go, or the read below would never see the end of
    // the data.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        state.SkipWithError("cannot start the measuring process");
        return;
    }
    std::string text;
    char buf[4096];
    // Reads to the end before waiting for the child: a report larger than the pipe's capacity
    // would block the child in write while the parent waited for its exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<double> times;
    std::string label, error;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2) continue;
        const std::string rest = line.substr(2);
        switch (line[0]) {
        case 'L': label = rest; break;
        case 'E': error = rest; break;
        case 'T': times.push_back(std::stod(rest)); break;
        case 'C': {
            const size_t space = rest.find(' ');
            state.counters[rest.substr(space + 1)] = std::stod(rest.substr(0, space));
            break;
        }
        default: break;
        }
    }
    // A child that crashed or exited with another code overrides whatever error it managed to
    // report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) error = "the measuring process failed";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t i = 0;
    // The index wraps if the parent runs more iterations than the child reported: with 3 times,
    // the fifth iteration takes index 4 % 3 = 1. No times at all replay as 0, which also avoids a
    // modulo by zero.
    for (auto _ : state) state.SetIterationTime(times.empty() ? 0 : times[i++ % times.size()]);
    state.SetLabel(label);
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double FrameMeasure::Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// On true the caller must return before it loops over the state.
bool FrameMeasure::Skip(benchmark::State& state, const BenchSession& s, const std::string& scene) {
    if (s.ok()) return false;
    SkipWithError(state, "scene " + scene + " is not in this build");
    return true;
}

std::string FrameMeasure::Label(const std::string& scene, int players) {
    return players > 0 ? scene + ", " + std::to_string(players) + (players == 1 ? " player" : " players") : scene;
}

void FrameMeasure::Tick(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                        const Describe& describe) {
    Isolated(state, [&] { TickHere(state, scene, players, warmUpFrames, describe); });
}

void FrameMeasure::TickHere(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                            const Describe& describe) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(warmUpFrames);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t a = 0;
        const double t = s.PlayFrame(a, true);
        allocations += a;
        state.SetIterationTime(t);
        times.push_back(t);
        if (describe) describe(state, s.engine());
    }
    // The same scene left alone: what a frame costs in allocations once nothing happens.
    s.FinishScript();
    // These frames go uncounted, so that work left over from play stays out of the idle average.
    for (int i = 0; i < 60; ++i) s.engine().Tick(BenchSession::kDt);
    uint64_t idle = 0;
    for (int i = 0; i < kIdleFrames; ++i) {
        uint64_t a = 0;
        s.IdleFrame(a);
        idle += a;
    }
    state.counters["median_us"] = Median(times) * 1e6;
    state.counters["allocs_per_tick_play"] = static_cast<double>(allocations) / static_cast<double>(times.size());
    state.counters["allocs_per_tick_idle"] = static_cast<double>(idle) / kIdleFrames;
    SetTimes(times);
    SetLabel(state, Label(scene, players) + ", scripted play");
}

void FrameMeasure::Render(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                          const Describe& describe, const Ready& ready) {
    Isolated(state, [&] { RenderHere(state, scene, players, warmUpFrames, describe, ready); });
}

// No Tick runs once the state to draw is reached, so every timed render draws the same state of
// the game.
void FrameMeasure::RenderHere(benchmark::State& state, const std::string& scene, int players, int warmUpFrames,
                              const Describe& describe, const Ready& ready) {
    BenchSession s(scene, players);
    if (Skip(state, s, scene)) return;
    s.Play(warmUpFrames);
    if (!ready) {
        s.FinishScript();
    } else {
        int frames = 0;
        // The state is tested before each further frame, so one accepted right after the warm-up
        // is drawn as it is.
        for (; frames < kMaxFramesUntilReady && !ready(s.engine()); ++frames) s.Play(1);
        if (frames == kMaxFramesUntilReady) {
            SkipWithError(state, "scene " + scene + " never showed what its render is to be measured with");
            return;
        }
    }
    OffscreenTarget target(BenchSession::kWidth, BenchSession::kHeight);
    if (!target.ok()) {
        SkipWithError(state, "no software renderer");
        return;
    }
    if (describe) describe(state, s.engine());
    // Outside the timing: the first frame uploads the textures and sees the turned drawings, the
    // second turns the ones that stay (a copy each); from then on a frame is steady.
    for (int i = 0; i < 2; ++i) {
        s.engine().Render(target.renderer());
        target.renderer().Present();
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    // Taken after the reserve and the two untimed frames, so neither counts towards the renders.
    const uint64_t a0 = AllocationCounter::Count();
    AllocationCounter::SetTracing(true);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.engine().Render(target.renderer());
        target.renderer().Present();  // the software renderer draws its batch here
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        times.push_back(t);
    }
    AllocationCounter::SetTracing(false);
    // Read before the counters and label are set, since storing those can allocate too.
    const uint64_t allocations = AllocationCounter::Count() - a0;
    state.counters["median_us"] = Median(times) * 1e6;
    state.counters["allocs_per_render"] = static_cast<double>(allocations) / static_cast<double>(times.size());
    SetTimes(times);
    SetLabel(state, Label(scene, players) + ", 1920x1080 software");
}

// The fixed count gives child and parent loops of equal length, and manual time makes the reported
// figure the one passed to SetIterationTime.
void FrameMeasure::TickRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void FrameMeasure::RenderRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
