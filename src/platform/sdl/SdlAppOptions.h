#pragma once
#include <string>

// How the windowed game runs.
struct SdlAppOptions {
    std::string title = "Vornask";
    int width = 1280, height = 720;  // window size in points
    int maxFrames = 0;               // end after this many frames; 0 = until quit
    // Writes the frame with this number (1 = the first) as PNG; 0 = none.
    int screenshotAfterFrames = 0;
    std::string screenshotPath;
};
