#include "Display.h"

#include <string>

#include "HeadlessDisplay.h"
#include "platform/core/Log.h"

namespace {
// The display service's state: a backend's display when one is installed, else the default. The
// pointer is constant-initialised, so displays destroyed at exit can still compare against it.
Display* installed = nullptr;

Display& Fallback() {
    static HeadlessDisplay fallback;
    return fallback;
}
} // namespace

Display::~Display() {
    if (installed == this) installed = nullptr;
}

Display& Display::Current() { return installed ? *installed : Fallback(); }

void Display::SetCurrent(Display* display) { installed = display; }

void Display::RequestCapture(CaptureCallback callback) {
    if (callback) captureRequests_.push_back(std::move(callback));
}

void Display::DeliverCapture(const Bitmap& frame) {
    std::vector<CaptureCallback> due;
    due.swap(captureRequests_);
    for (auto& cb : due) cb(frame);
}

bool Display::ValidSize(int width, int height) {
    if (width > 0 && height > 0) return true;
    Log::Warning("Display: refusing the size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
}
