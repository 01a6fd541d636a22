#pragma once
// Starts the program's services and runs the chosen scene, in a window or headless.
#include <cstdint>
#include <string>

#include "LaunchOptions.h"

class StartupClock;

class Launcher {
public:
    // The process exit code: 0 after a normal run, 1 when the run failed (no display, a screenshot
    // not written), 2 for an unknown scene.
    static int Run(const LaunchOptions& options, const StartupClock& clock);
    // "StartScreen" when the program has one, else "EngineCheck".
    static std::string DefaultScene();

    // --seed, else VORNASK_SEED (`envSeed`, may be null; a bad value is ignored with a warning),
    // else 1 for headless runs (reproducible by default) and a fresh seed for windowed ones.
    static uint64_t ResolveSeed(const LaunchOptions& options, const char* envSeed);

private:
    static void StartServices(const LaunchOptions& options);
    static int RunHeadless(const LaunchOptions& options, uint64_t seed, const StartupClock& clock);
    static int RunWindowed(const LaunchOptions& options, uint64_t seed, const StartupClock& clock);
};
