#pragma once
// Game controllers through SDL's game-controller interface: a controller is opened when SDL reports
// it added (at start-up for those already plugged in) and closed when it is removed; its buttons,
// D-pad and left stick become the engine's pad events (PadEvents). The stick counts as a direction
// press past half its travel and lets go below a third, so a stick resting near the middle neither
// flickers nor floods the game with presses.
#include <SDL.h>

#include <vector>

class PadEvents;

class SdlGamepads {
public:
    explicit SdlGamepads(PadEvents& pads);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game-controller subsystem (after SDL_Init); false, with a warning, when it cannot.
    static bool Start();

    // Handles a controller event; false for every other event.
    bool Handle(const SDL_Event& event);
    // Events a controller sends on and on (a stick never rests exactly, raw joystick reports): they
    // alone are no reason to draw a frame; what they change shows through the pad events.
    static bool IsSteadyStream(const SDL_Event& event);
    int numOpen() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        int stickX = 0, stickY = 0;  // -1, 0 or 1: the direction the stick presses
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void Axis(const SDL_ControllerAxisEvent& e);
    Pad* Find(SDL_JoystickID id);

    PadEvents* events_;
    std::vector<Pad> pads_;
};
