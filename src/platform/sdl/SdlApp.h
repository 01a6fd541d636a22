#pragma once
// The windowed game: SDL video with a resizable HiDPI window, a renderer (hardware with vsync when
// there is one, software otherwise), the display service and the main loop that pumps events into
// the engine, ticks it with the real frame time and presents.
//
// Video, events and timers are started, game controllers once the first frame is shown: audio is
// opened by the AudioDevice on its own, and no haptic subsystem is ever started.
#include <SDL.h>

#include <functional>
#include <memory>

#include "FrameTimeHistogram.h"
#include "SdlAppOptions.h"
#include "platform/core/Geometry.h"

class Engine;
class SdlRenderer;
class SdlDisplay;
class StartupClock;

class SdlApp {
public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window and installs the display service; false, with "No display available: ..."
    // logged, when there is no display.
    bool OpenWindow(const SdlAppOptions& options);
    // Makes the renderer for the open window: the longest step of start-up with a software OpenGL
    // (tens of milliseconds), which the caller may overlap with work of its own that touches no
    // video function. False, with the reason logged, when no renderer can be made.
    bool OpenRenderer();
    // Both of the above.
    bool Open(const SdlAppOptions& options) { return OpenWindow(options) && OpenRenderer(); }
    // The window's drawable size in pixels, known before the renderer is (normally its output size).
    Vector2 windowPixels() const;
    float dpi() const;

    // Runs frames until the window is closed, Display::Quit is called or maxFrames have run.
    // Returns the exit code: 0, or 1 when the requested screenshot could not be written.
    // `afterFirstFrame`, when set, runs once the first frame is on the screen: start-up work the
    // first picture need not wait for (opening the sound device).
    int Run(Engine& engine, const StartupClock& clock, const std::function<void()>& afterFirstFrame = {});

    // The longest frame time handed to Tick: a stall (a dragged window, a debugger) is one long
    // frame, not a burst of catching up.
    static constexpr float kMaxFrameSeconds = 0.1f;

    // Times between the frames presented so far.
    const FrameTimeHistogram& frameTimes() const { return frameTimes_; }

private:
    struct WindowDeleter { void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); } };
    float FrameBudgetSeconds() const;

    SdlAppOptions options_;
    bool sdlStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Destroyed before the window they draw into and describe.
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlDisplay> display_;
    FrameTimeHistogram frameTimes_;
};
