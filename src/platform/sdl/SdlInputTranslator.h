#pragma once
// Turns SDL events into the engine's raw input. This is the one place where SDL's coordinates
// (y down, fingers normalised to the window, the mouse in window points) become the game's screen
// pixels with y from the bottom edge.
//
// Traps handled here: a finger must not also arrive as a synthetic mouse (ApplyHints, and mouse
// events from touch are dropped); a finger or the mouse button must not stay down when the window
// loses focus, is minimised or the app goes to the background; fingers SDL stops reporting without
// a release are cancelled (CheckLostFingers).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "SdlGamepads.h"
#include "platform/core/Geometry.h"

class Engine;

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(Engine& engine);

    // Call before SDL_Init.
    static void ApplyHints();

    // The window's size in points and its output in pixels (they differ on HiDPI screens).
    void SetViewport(Vector2 windowPoints, Vector2 outputPixels);
    // With a window, resizes read both sizes from SDL; without one (tests) the event's size is
    // scaled by the current pixels-per-point.
    void AttachWindow(SDL_Window* window) { window_ = window; }

    // Game-controller events go to the controllers (opened and closed as SDL reports them).
    void Handle(const SDL_Event& event);
    // Once a frame, after the frame's events: a finger that SDL no longer lists on two checks in a
    // row lost its release; the fingers are cancelled rather than released, so nothing is clicked.
    void CheckLostFingers();

    bool quitRequested() const { return quit_; }
    Vector2 outputPixels() const { return pixels_; }
    const SdlGamepads& gamepads() const { return gamepads_; }

private:
    struct TrackedFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int64_t id;
        int missedChecks;
    };
    Vector2 FingerToPixels(float x, float y) const;
    Vector2 PointsToPixels(int x, int y) const;
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e);
    void Resize(int widthPoints, int heightPoints);
    void CancelAll();
    TrackedFinger* Find(SDL_TouchID touch, SDL_FingerID finger);

    Engine* engine_;
    SDL_Window* window_ = nullptr;
    Vector2 points_{1280, 720};
    Vector2 pixels_{1280, 720};
    std::vector<TrackedFinger> fingers_;
    int64_t nextFingerId_ = 1;  // 0 stands for "not down"
    bool quit_ = false;
    SdlGamepads gamepads_;
};
