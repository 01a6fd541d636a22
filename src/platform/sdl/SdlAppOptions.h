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
    // While nothing changes, wait for input instead of running frames (see FrameGate). Off for runs
    // that count frames (a frame limit, a recording): their frames keep the display's pace, and only
    // unchanged pictures are left undrawn. A play script or the monkey asks for its frames itself.
    bool waitWhenStill = true;
    // Draws and presents every frame, changed or not (to measure a window that never stands still).
    bool drawEveryFrame = false;
    // The caller ran the first frame's Tick itself (while the renderer was being made), at the
    // window's size in pixels. The first frame then only draws, unless the renderer's output turned
    // out to have another size; the input that frame finds goes to the second Tick.
    bool firstFrameTicked = false;
};
