/*
 * Describes the screen under one SDL window and changes that window's size or full-screen state.
 * The mode list is a copy, filled on construction and replaced only by RefreshModes; the current
 * mode, density and full-screen state are asked of SDL at each call. Screen queries start from
 * DisplayIndex, so they concern the screen the window is on at that moment.
 */
#include "SdlDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

SdlDisplay::SdlDisplay(SDL_Window* window) : window_(window) {
    RefreshModes();
    SetCurrent(this);
}

int SdlDisplay::DisplayIndex() const {
    const int i = SDL_GetWindowDisplayIndex(window_);
    return i < 0 ? 0 : i;
}

void SdlDisplay::RefreshModes() {
    modes_.clear();
    const int index = DisplayIndex();
    const int n = SDL_GetNumDisplayModes(index);
    // On failure n is negative: the loop is skipped, the list stays empty and the warning follows
    // at the end.
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(index, i, &m) != 0) continue;
        const Resolution r{m.w, m.h, m.refresh_rate};
        // SDL may list a size and rate once per pixel format; Resolution holds no format, so those
        // would show up as duplicates.
        if (std::find(modes_.begin(), modes_.end(), r) == modes_.end()) modes_.push_back(r);
    }
    // SDL lists the largest first; callers take the last as the largest.
    std::sort(modes_.begin(), modes_.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    if (n < 0) Log::Warning(std::string("Display: cannot list the screen's modes: ") + SDL_GetError());
}

Resolution SdlDisplay::currentResolution() const {
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &m) != 0) {
        // Without a mode the window's own size stands in. Rate 0 means unknown, which SdlApp's
        // frame budget turns into 60 Hz.
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return {w, h, 0};
    }
    return {m.w, m.h, m.refresh_rate};
}

float SdlDisplay::dpi() const {
    float diagonal = 0;
    if (SDL_GetDisplayDPI(DisplayIndex(), &diagonal, nullptr, nullptr) != 0 || !std::isfinite(diagonal) ||
        diagonal <= 0)
        return kFallbackDpi;
    return diagonal;
}

bool SdlDisplay::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlDisplay::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Display: cannot change full screen: ") + SDL_GetError());
}

void SdlDisplay::SetResolution(int width, int height, bool fullScreen) {
    if (!ValidSize(width, height)) return;
    if (fullScreen) {
        // The zeroed rate and format leave that choice to SDL. The mode must be set before the
        // switch, because real full screen uses the window's display mode.
        SDL_DisplayMode want{};
        want.w = width;
        want.h = height;
        SDL_DisplayMode got;
        if (!SDL_GetClosestDisplayMode(DisplayIndex(), &want, &got) || SDL_SetWindowDisplayMode(window_, &got) != 0 ||
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
            Log::Warning("Display: cannot show " + std::to_string(width) + "x" + std::to_string(height) +
                         " full screen: " + SDL_GetError());
        return;
    }
    if (SDL_SetWindowFullscreen(window_, 0) != 0)
        Log::Warning(std::string("Display: cannot leave full screen: ") + SDL_GetError());
    // The size asked for is in pixels; SDL sizes windows in points.
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // Pixels per point: a window of 1280 points and 2560 pixels has scale 2, so a requested width
    // of 1920 pixels becomes 960 points. An unknown size counts as scale 1, avoiding a division by
    // zero.
    const float sx = pw > 0 && w > 0 ? static_cast<float>(pw) / w : 1, sy = ph > 0 && h > 0 ? static_cast<float>(ph) / h : 1;
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width / sx))),
                      std::max(1, static_cast<int>(std::lround(height / sy))));
}

void SdlDisplay::Quit() {
    Display::Quit();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
