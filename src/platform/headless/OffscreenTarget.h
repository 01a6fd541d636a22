#pragma once
// A software SDL renderer drawing into an SDL_Surface in memory: no display and no SDL video
// subsystem needed. Headless runs, tests and benchmarks render through it.
#include <SDL.h>

#include <memory>

#include "platform/sdl/SdlRenderer.h"

class OffscreenTarget {
public:
    // Sizes below 1 or above kMaxSide are clamped with a warning. ok() is false when SDL cannot
    // make the surface or renderer (logged).
    OffscreenTarget(int width, int height);

    bool ok() const { return renderer_ != nullptr; }
    // Only when ok().
    SdlRenderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    static constexpr int kMaxSide = 8192;

private:
    struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
    int width_, height_;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SdlRenderer> renderer_;  // declared after the surface it draws into: goes first
};
