#pragma once
#include <string>

// How a headless run goes: a fixed number of frames at a fixed frame time.
struct HeadlessRunOptions {
    int frames = 60;
    float dt = 1.f / 60.f;
    std::string screenshotPath;  // the last frame as PNG; empty = none
};
