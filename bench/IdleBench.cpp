// What a still screen costs in a real window: the game is started on its own (under the virtual X
// screen `make bench` provides), left alone until it has settled, and the CPU time of all its
// threads over a few seconds is read from /proc. Rows: the start screen with the launch question,
// the start screen once the question is answered (the launcher), and a minigame's start dialog.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
constexpr double kSettleSeconds = 2.5, kMeasureSeconds = 3;

// User and system CPU seconds of the process, all threads; negative when it cannot be read.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // Fields after the command name (which may hold spaces) in parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) {
            stime = std::stod(field);
            return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
    }
    return -1;
}

void Idle(benchmark::State& state, const std::string& scene, const std::string& script) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run for this one)");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / ("vornask-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {VORNASK_BINARY, "--data-dir", data.string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    if (!script.empty()) {
        const auto path = data / "answer.txt";
        std::ofstream(path) << script;
        args.insert(args.end(), {"--replay", path.string()});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        state.SkipWithError("cannot start the game");
        return;
    }
    double percent = -1;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const double c0 = CpuSeconds(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        const double c1 = CpuSeconds(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(wall);
        if (c0 >= 0 && c1 >= 0) percent = (c1 - c0) / wall * 100;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(data);
    if (percent < 0) {
        state.SkipWithError("the game ended before it was measured");
        return;
    }
    state.counters["cpu_percent"] = percent;
    state.SetLabel("window left alone; CPU of all threads over " + std::to_string(static_cast<int>(kMeasureSeconds)) +
                   " s");
}

// Answers the launch question the way a person does, then leaves the launcher alone.
const std::string kAnswer = "wait 90\npress ButtonNumPlayers2\nwait 30\n";
} // namespace

BENCHMARK_CAPTURE(Idle, StartScreen, std::string(), std::string())
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle, Launcher, std::string(), kAnswer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle, GameSquares_StartDialog, std::string("GameSquares"), std::string())
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
