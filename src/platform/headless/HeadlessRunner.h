#pragma once
// Runs the engine with no display at all: fixed frame times, every frame rendered into an offscreen
// surface, the last one optionally written as PNG. With the same seed and the same frames a run
// draws the same pixels. While it lives, the runner's own HeadlessDisplay (its size the current
// mode) is Display::Current().
#include <memory>

#include "HeadlessRunOptions.h"
#include "OffscreenTarget.h"
#include "platform/display/HeadlessDisplay.h"

class Engine;
class StartupClock;

class HeadlessRunner {
public:
    HeadlessRunner(int width, int height);

    bool ok() const { return target_.ok(); }
    OffscreenTarget& target() { return target_; }
    HeadlessDisplay& display() { return display_; }

    // One frame: Tick(dt), render, hand the frame to pending capture requests.
    void Step(Engine& engine, float dt);
    // Runs options.frames frames (fewer when Display::Quit is called), logging the time to the
    // first frame when a clock is given. Returns the exit code: 0, or 1 when the target is unusable
    // or the screenshot cannot be written.
    int Run(Engine& engine, const HeadlessRunOptions& options, const StartupClock* clock = nullptr);

private:
    OffscreenTarget target_;
    HeadlessDisplay display_;
    double realTime_ = 0;
};
