#pragma once
// The display of an SDL window: the modes of the screen the window is on, its density, full screen
// and window size. Installs itself as Display::Current() for its lifetime.
#include <SDL.h>

#include "platform/display/Display.h"

class SdlDisplay : public Display {
public:
    // `window` is not owned and must outlive this object.
    explicit SdlDisplay(SDL_Window* window);

    const std::vector<Resolution>& resolutions() const override { return modes_; }
    Resolution currentResolution() const override;
    float dpi() const override;
    bool fullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetResolution(int width, int height, bool fullScreen) override;
    // Also posts SDL_QUIT so that the main loop wakes and ends.
    void Quit() override;

    // Reads the screen's modes again (the window moved to another screen).
    void RefreshModes();

    static constexpr float kFallbackDpi = 96;

private:
    int DisplayIndex() const;

    SDL_Window* window_;
    std::vector<Resolution> modes_;
};
