#include "SdlApp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SdlDisplay.h"
#include "SdlGamepads.h"
#include "SdlInputTranslator.h"
#include "SdlRenderer.h"
#include "StartupClock.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameGate.h"
#include "platform/core/Log.h"
#include "platform/raster/PngFile.h"

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    display_.reset();
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool SdlApp::OpenWindow(const SdlAppOptions& options) {
    options_ = options;
    SdlInputTranslator::ApplyHints();
    // Controllers come through the system's joystick devices; SDL's own HID drivers would scan the
    // USB bus in the background on top of that.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef __linux__
    // Only drivers that show something on a screen: SDL would otherwise fall back to its invisible
    // offscreen driver and "open" a window nobody sees. SDL_VIDEODRIVER still overrides this.
    // Wayland is only tried when a session for it exists (its library complains on stderr otherwise).
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("No display available: ") + SDL_GetError() + ". Use --headless to run without one.");
        return false;
    }
    sdlStarted_ = true;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        Log::Error(std::string("No display available: ") + SDL_GetError() + ". Use --headless to run without one.");
        return false;
    }
    display_ = std::make_unique<SdlDisplay>(window_.get());
    return true;
}

bool SdlApp::OpenRenderer() {
    if (!window_) return false;
    SDL_Renderer* r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info(std::string("Renderer: ") + (info.name ? info.name : "?") + (hardware ? " (hardware" : " (software") +
              (vsync ? ", vsync)" : ", no vsync)"));
    renderer_ = std::make_unique<SdlRenderer>(r);
    return true;
}

Vector2 SdlApp::windowPixels() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlApp::dpi() const { return display_ ? display_->dpi() : SdlDisplay::kFallbackDpi; }

float SdlApp::FrameBudgetSeconds() const {
    const int hz = display_ ? display_->currentResolution().refreshRate : 0;
    return 1.f / static_cast<float>(std::clamp(hz > 0 ? hz : 60, 30, 240));
}

int SdlApp::Run(Engine& engine, const StartupClock& clock, const std::function<void()>& afterFirstFrame) {
    if (!renderer_) return 1;
    SdlInputTranslator translator(engine);
    translator.AttachWindow(window_.get());
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    translator.SetViewport({static_cast<float>(w), static_cast<float>(h)}, renderer_->OutputSize());
    const bool firstTicked = options_.firstFrameTicked && engine.screenSize() == translator.outputPixels();
    engine.SetScreenSize(translator.outputPixels());

    int exitCode = 0;
    const float budget = FrameBudgetSeconds();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](Uint64 from, Uint64 to) { return static_cast<double>(to - from) / frequency; };
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 first = last;
    FrameGate gate(engine);
    Uint64 lastPresent = last;
    const auto budgetTicks = static_cast<Uint64>(static_cast<double>(budget) * frequency);
    Uint64 deadline = last;
    for (int frame = 1;; ++frame) {
        bool force = frame == 1;
        SDL_Event e;
        bool pending = false;
        if (const float wait = options_.waitWhenStill ? gate.WaitSeconds() : 0.f; wait > 0) {
            // Nothing moves: sleep until input arrives or the next routine is due. The game time of
            // the wait is ticked before the input is handed over, so the input lands in the frame it
            // arrived in and every routine runs at its time.
            pending = SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.f))) == 1;
            const Uint64 woke = SDL_GetPerformanceCounter();
            deadline = woke;
            double behind = seconds(last, woke);
            while (behind > kMaxFrameSeconds) {
                engine.time().realTimeSinceStartup = static_cast<float>(seconds(first, woke));
                engine.Tick(kMaxFrameSeconds);
                behind -= kMaxFrameSeconds;
                last += static_cast<Uint64>(kMaxFrameSeconds * frequency);
            }
        }
        while (pending || SDL_PollEvent(&e)) {
            pending = false;
            force = force || !SdlGamepads::IsSteadyStream(e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                display_->RefreshModes();
                engine.SetDpi(display_->dpi());
            }
            translator.Handle(e);
        }
        translator.CheckLostFingers();
        if (translator.quitRequested() || display_->quitRequested()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(static_cast<float>(seconds(last, now)), kMaxFrameSeconds);
        last = now;
        engine.time().realTimeSinceStartup = static_cast<float>(seconds(first, now));
        if (!(frame == 1 && firstTicked)) engine.Tick(dt);

        if (frame == options_.screenshotAfterFrames) {
            const std::string path = options_.screenshotPath;
            display_->RequestCapture([path, &exitCode](const Bitmap& shot) {
                if (!shot.Empty() && PngFile::Save(shot, path)) Log::Info("Screenshot saved to " + path);
                else exitCode = 1;
            });
        }
        // A frame that would show what is on the screen already is not drawn again.
        if (gate.ShouldDraw(force || options_.drawEveryFrame || display_->hasCaptureRequests())) {
            engine.Render(*renderer_);
            if (display_->hasCaptureRequests()) display_->DeliverCapture(renderer_->Capture());
            renderer_->Present();
            const Uint64 presented = SDL_GetPerformanceCounter();
            if (frame == 1) {
                clock.LogFirstFrame();
                // The controllers' device scan need not hold up the first picture; those plugged in
                // already are reported as added once it has run. The game plays without them too.
                SdlGamepads::Start();
                if (afterFirstFrame) afterFirstFrame();
                lastPresent = SDL_GetPerformanceCounter();
            } else {
                frameTimes_.Add(seconds(lastPresent, presented));
                lastPresent = presented;
            }
        }
        if (options_.maxFrames > 0 && frame >= options_.maxFrames) break;

        // Without a vsync that blocks (software, some virtual screens, frames not presented), hold
        // the refresh rate instead of spinning a core. Frames are due at fixed times, so a sleep that
        // ran long is made up by the next one instead of every frame drifting late.
        const Uint64 done = SDL_GetPerformanceCounter();
        deadline = std::max(deadline + budgetTicks, done);
        if (deadline - done > frequency / 1000.0)
            SDL_Delay(static_cast<Uint32>(static_cast<double>(deadline - done) * 1000.0 / frequency));
    }
    return exitCode;
}
