#pragma once
// The screen the game shows on: its modes, its density, full screen, and quitting. A backend installs
// its own display with SetCurrent; until then (tests, headless runs) Current() is a HeadlessDisplay,
// so callers never check for null.
//
// Captures: game code asks for the next rendered frame with RequestCapture; the backend renders the
// frame, hands the pixels to DeliverCapture before presenting, and every pending callback runs once.
#include <functional>
#include <vector>

#include "Resolution.h"
#include "platform/core/Bitmap.h"

class Display {
public:
    using CaptureCallback = std::function<void(const Bitmap& frame)>;

    Display() = default;
    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Modes the screen offers, smallest first (the last is the largest); may be empty.
    virtual const std::vector<Resolution>& resolutions() const = 0;
    // The screen's own mode (not the window's size).
    virtual Resolution currentResolution() const = 0;
    virtual float dpi() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // A size that is not positive is refused with a warning.
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // Asks the program to end after the current frame.
    virtual void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void RequestCapture(CaptureCallback callback);
    bool hasCaptureRequests() const { return !captureRequests_.empty(); }
    // Runs and drops the pending callbacks (requests made by a callback wait for the next frame).
    void DeliverCapture(const Bitmap& frame);

    // Never null. SetCurrent does not take ownership; null brings back the headless default. A
    // display that is destroyed while current puts the default back itself.
    static Display& Current();
    static void SetCurrent(Display* display);

protected:
    static bool ValidSize(int width, int height);

private:
    bool quitRequested_ = false;
    std::vector<CaptureCallback> captureRequests_;
};
