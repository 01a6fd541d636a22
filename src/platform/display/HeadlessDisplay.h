#pragma once
// A display with no screen behind it: a fixed list of modes, a density, and the last requested mode
// and full-screen state remembered, so that code that changes the display can run and be checked
// without one.
#include "Display.h"

class HeadlessDisplay : public Display {
public:
    // 1280x720 and 1920x1080 at 60 Hz, the larger one current, 96 dpi.
    HeadlessDisplay();
    // `modes` are sorted smallest first; `current` need not be among them.
    HeadlessDisplay(std::vector<Resolution> modes, Resolution current, float dpi);

    const std::vector<Resolution>& resolutions() const override { return modes_; }
    Resolution currentResolution() const override { return current_; }
    float dpi() const override { return dpi_; }
    bool fullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    void SetResolution(int width, int height, bool fullScreen) override;

    // The window size last asked for with SetResolution (0x0 before any).
    Resolution requestedSize() const { return requested_; }

private:
    std::vector<Resolution> modes_;
    Resolution current_;
    Resolution requested_;
    float dpi_;
    bool fullScreen_ = false;
};
