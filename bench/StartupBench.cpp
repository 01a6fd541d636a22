// Time from process start to the first presented frame, measured on the real binary: the figure
// the program logs itself ("First frame presented after N ms") and the whole process's wall time,
// beside a bare SDL program that opens the same window and renderer and presents once.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {
struct ChildRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

ChildRun Spawn(const std::vector<std::string>& args) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(fds[0]);
    return run;
}

std::optional<double> LoggedFirstFrameMs(const std::string& output) {
    static const std::regex line(R"(First frame presented after ([0-9.]+) ms)");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    return std::stod(m[1].str());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void Headless(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("vornask-bench-" + std::to_string(getpid()));
    const std::vector<std::string> args = {VORNASK_BINARY, "--headless", "--frames", "1", "--data-dir", data.string()};
    std::vector<double> logged;
    for (auto _ : state) {
        std::filesystem::remove_all(data);  // a first start: nothing cached
        const auto t0 = std::chrono::steady_clock::now();
        const ChildRun run = Spawn(args);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        const auto ms = LoggedFirstFrameMs(run.output);
        if (run.exitCode != 0 || !ms) {
            state.SkipWithError(("the binary failed: " + run.output).c_str());
            break;
        }
        logged.push_back(*ms);
    }
    std::filesystem::remove_all(data);
    state.counters["first_frame_ms"] = Median(logged);
    state.SetLabel("headless; time = whole process");
}

// The game's windowed start-up and the bare window's, taken in turns so that both see the same
// load on the machine; the medians and their ratio. The game starts once with an empty cache folder
// (a first start) and then with the art its earlier start kept (every later start).
void WindowAgainstBare(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run for this one)");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / ("vornask-bench-" + std::to_string(getpid()));
    const std::vector<std::string> game = {VORNASK_BINARY, "--frames", "1", "--data-dir", data.string()};
    const std::vector<std::string> bare = {VORNASK_BARE_WINDOW};
    std::vector<double> cold, warm, floor;
    int run = 0;
    for (auto _ : state) {
        const bool first = run++ % 4 == 0;  // every fourth start a first one
        if (first) std::filesystem::remove_all(data);
        const auto t0 = std::chrono::steady_clock::now();
        const ChildRun g = Spawn(game);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        const ChildRun b = Spawn(bare);
        const auto gm = LoggedFirstFrameMs(g.output), bm = LoggedFirstFrameMs(b.output);
        if (g.exitCode != 0 || !gm || b.exitCode != 0 || !bm) {
            state.SkipWithError(("a start-up failed: " + g.output + b.output).c_str());
            break;
        }
        (first ? cold : warm).push_back(*gm);
        floor.push_back(*bm);
    }
    std::filesystem::remove_all(data);
    const double w = Median(warm), c = Median(cold), f = Median(floor);
    state.counters["first_frame_ms"] = w;
    state.counters["first_frame_cold_ms"] = c;
    state.counters["bare_first_frame_ms"] = f;
    state.counters["ratio"] = f > 0 ? w / f : 0;
    state.counters["ratio_cold"] = f > 0 ? c / f : 0;
    state.SetLabel("window against a bare SDL window, medians of runs taken in turns");
}
} // namespace

BENCHMARK(Headless)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WindowAgainstBare)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);
