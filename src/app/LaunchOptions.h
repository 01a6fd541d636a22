#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool listScenes = false;        // --list-scenes: print the registered scenes and exit
    bool headless = false;
    std::string scene;              // empty: Launcher::DefaultScene()
    int frames = 0;                 // 0: a headless run ends after kDefaultHeadlessFrames, or with its script or
                                    // monkey; a window runs until closed
    std::string screenshotPath;     // --screenshot: the last headless frame
    int screenshotAfterFrames = 0;  // --screenshot-after-frames N FILE: frame N of a windowed run
    std::string screenshotAfterPath;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    int width = 1280, height = 720;
    std::string replayPath;         // --replay: a play script to run
    std::string recordPath;         // --record: where to write the input as a play script
    std::string configUrl;          // --config-url: the remote configuration's address for this run
    bool noAdverts = false;         // --no-adverts
    int monkeyFrames = 0;           // --monkey N: N frames of random input, then exit

    static constexpr int kDefaultHeadlessFrames = 60;
};
