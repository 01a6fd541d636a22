/*
 * Holds the mode list and the state that SetResolution changes, with no screen behind it; the
 * modes are sorted once, at construction, as the Display interface promises.
 */
#include "HeadlessDisplay.h"

#include <algorithm>

namespace {
bool Smaller(const Resolution& a, const Resolution& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
}
} // namespace

HeadlessDisplay::HeadlessDisplay()
    : HeadlessDisplay({{1280, 720, 60}, {1920, 1080, 60}}, {1920, 1080, 60}, 96) {}

// A density that is not positive becomes 96.
HeadlessDisplay::HeadlessDisplay(std::vector<Resolution> modes, Resolution current, float dpi)
    : modes_(std::move(modes)), current_(current), dpi_(dpi > 0 ? dpi : 96) {
    std::sort(modes_.begin(), modes_.end(), Smaller);
}

void HeadlessDisplay::SetResolution(int width, int height, bool fullScreen) {
    if (!ValidSize(width, height)) return;
    requested_ = {width, height, 0};
    fullScreen_ = fullScreen;
    // Only a full-screen request changes the screen's own mode, keeping its refresh rate; a
    // windowed one just updates the requested size.
    if (fullScreen) current_ = {width, height, current_.refreshRate};
}
