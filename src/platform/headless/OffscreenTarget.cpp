/*
 * Creates a memory surface and a software renderer over it. If either fails, the constructor logs
 * SDL's error and returns with renderer_ still null, which is what ok() tests.
 */
#include "OffscreenTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace {
// Brings a side into 1..kMaxSide: 0 becomes 1 and 9000 becomes 8192, each with a warning.
int ClampSide(int v, const char* what) {
    const int c = std::clamp(v, 1, OffscreenTarget::kMaxSide);
    if (c != v) Log::Warning(std::string("Offscreen target: ") + what + " " + std::to_string(v) + " clamped to " + std::to_string(c));
    return c;
}
} // namespace

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(ClampSide(width, "width")), height_(ClampSide(height, "height")) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) {
        Log::Error(std::string("Offscreen target: cannot create the surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_.get());
    if (!r) {
        Log::Error(std::string("Offscreen target: cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(r, surface_.get());
}
