#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::string scene;              // empty: Launcher::DefaultScene()
    int frames = 0;                 // 0: headless runs kDefaultHeadlessFrames, a window runs until closed
    std::string screenshotPath;     // --screenshot: the last headless frame
    int screenshotAfterFrames = 0;  // --screenshot-after-frames N FILE: frame N of a windowed run
    std::string screenshotAfterPath;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    int width = 1280, height = 720;

    static constexpr int kDefaultHeadlessFrames = 60;
};
