/*
 * Drives the engine frame by frame with a given frame time and renders each frame into the
 * offscreen target. Run checks the target, calls Step in a loop and may save the last frame; Step
 * can also be called alone, but it uses the renderer unchecked, so ok() must hold first.
 */
#include "HeadlessRunner.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/raster/PngFile.h"
#include "platform/sdl/StartupClock.h"

namespace {
// Adds the target's size to the default modes unless one already has that width and height, so the
// current mode is always in the list.
std::vector<Resolution> ModesWith(Resolution size) {
    std::vector<Resolution> modes = HeadlessDisplay().resolutions();
    if (std::none_of(modes.begin(), modes.end(),
                     [&](const Resolution& r) { return r.width == size.width && r.height == size.height; }))
        modes.push_back(size);
    return modes;
}
} // namespace

// The display reads the target's size after clamping, so target_ has to be initialised first: a
// width of 10000 gives a mode 8192 wide.
HeadlessRunner::HeadlessRunner(int width, int height)
    : target_(width, height),
      display_(ModesWith({target_.width(), target_.height(), 60}), {target_.width(), target_.height(), 60}, 96) {
    Display::SetCurrent(&display_);
}

void HeadlessRunner::Step(Engine& engine, float dt) {
    SdlRenderer& r = target_.renderer();
    engine.SetScreenSize(r.OutputSize());
    // Summed as a double, so that many small steps don't pile up float rounding error.
    realTime_ += dt;
    engine.time().realTimeSinceStartup = static_cast<float>(realTime_);
    engine.Tick(dt);
    engine.Render(r);
    if (display_.hasCaptureRequests()) display_.DeliverCapture(r.Capture());
    r.Present();
}

int HeadlessRunner::Run(Engine& engine, const HeadlessRunOptions& options, const StartupClock* clock) {
    if (!ok()) return 1;
    // At least one frame runs, even for a count of 0 or less.
    const int frames = std::max(1, options.frames);
    const float dt = options.dt > 0 ? options.dt : 1.f / 60.f;
    for (int frame = 1; frame <= frames; ++frame) {
        Step(engine, dt);
        if (frame == 1 && clock) clock->LogFirstFrame();
        if (display_.quitRequested() && frame < frames) {
            Log::Info("Quit requested after frame " + std::to_string(frame));
            break;
        }
    }
    if (options.screenshotPath.empty()) return 0;
    // The surface still holds the last frame drawn.
    const Bitmap shot = target_.renderer().Capture();
    if (shot.Empty() || !PngFile::Save(shot, options.screenshotPath)) {
        Log::Error("The last frame could not be written to " + options.screenshotPath);
        return 1;
    }
    Log::Info("Screenshot saved to " + options.screenshotPath);
    return 0;
}
