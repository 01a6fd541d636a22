#pragma once
// Starts the program's services and runs the chosen scene, in a window or headless.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "LaunchOptions.h"

class Engine;
class InputRecorder;
class Monkey;
class ScriptPlayer;
class SdlApp;
class StartupClock;

class Launcher {
public:
    // The process exit code: 0 after a normal run, 1 when the run failed (no display, a screenshot
    // not written, a script that cannot be read), 2 for an unknown scene, 3 when the run went to
    // its end but lines of its script were bad or failed.
    static int Run(const LaunchOptions& options, const StartupClock& clock);
    // --list-scenes: every registered scene, one a line.
    static void ListScenes(std::FILE* out);
    // "StartScreen" when the program has one, else "EngineCheck".
    static std::string DefaultScene();

    // --seed, else VORNASK_SEED (`envSeed`, may be null; a bad value is ignored with a warning),
    // else 1 for headless runs (reproducible by default) and a fresh seed for windowed ones.
    static uint64_t ResolveSeed(const LaunchOptions& options, const char* envSeed);

    static constexpr int kScriptErrorsExitCode = 3;

private:
    // The input drivers a run asked for, attached to its engine as services.
    struct Drivers {
        InputRecorder* recorder = nullptr;
        ScriptPlayer* player = nullptr;
        Monkey* monkey = nullptr;
        bool ok = true;  // false: a script that cannot be read
    };
    static Drivers AttachDrivers(Engine& engine, const LaunchOptions& options, uint64_t seed);
    // The exit code after the frames have run, from the run's own code and the drivers.
    static int Finish(const Drivers& drivers, int runExitCode);
    static void StartServices(const LaunchOptions& options);
    static int RunHeadless(const LaunchOptions& options, uint64_t seed, const StartupClock& clock);
    static int RunWindowed(const LaunchOptions& options, uint64_t seed, const StartupClock& clock);
    // Opens the renderer and, at the same time, loads `scene` and runs its first Tick; false when
    // there is no renderer.
    static bool FirstFrameWhileRendererOpens(SdlApp& app, Engine& engine, const std::string& scene,
                                             ScriptPlayer* player);
};
