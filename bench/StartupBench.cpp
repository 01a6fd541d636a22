// Time from process start to the first presented frame, measured on the real binary: the figure
// the program logs itself ("First frame presented after N ms") and the whole process's wall time,
// beside a bare SDL program that opens the same window and renderer and presents once.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

enum class Program { Headless, Window, BareWindow };

void Startup(benchmark::State& state, Program program) {
    const bool windowed = program != Program::Headless;
    if (windowed && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run for this one)");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / ("vornask-bench-" + std::to_string(getpid()));
    std::vector<std::string> args = {VORNASK_BINARY, "--frames", "1", "--data-dir", data.string()};
    if (!windowed) args.insert(args.begin() + 1, "--headless");
    if (program == Program::BareWindow) args = {VORNASK_BARE_WINDOW};
    double loggedSum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const ChildRun run = Spawn(args);
        const auto t1 = std::chrono::steady_clock::now();
        const auto logged = LoggedFirstFrameMs(run.output);
        if (run.exitCode != 0 || !logged) {
            state.SkipWithError(("the binary failed: " + run.output).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        loggedSum += *logged;
    }
    std::filesystem::remove_all(data);
    if (state.iterations() > 0)
        state.counters["first_frame_ms"] = benchmark::Counter(loggedSum / static_cast<double>(state.iterations()));
    state.SetLabel(program == Program::BareWindow ? "bare SDL window, same flags; time = whole process"
                   : windowed                     ? "window; time = whole process"
                                                  : "headless; time = whole process");
}
} // namespace

BENCHMARK_CAPTURE(Startup, Headless, Program::Headless)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, BareWindow, Program::BareWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, Window, Program::Window)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
