#pragma once
// Plays the game with game controllers. Each frame it takes the pads' events and:
//  - keeps the seats (PadSeats) in step with the pads connected and the number of players;
//  - while a minigame round runs with one button per seat (SeatButtons), turns a pad's main button
//    into that seat's button: a finger goes down on the button when the pad's button goes down and
//    comes up when it comes up, so a held button (gas) is held too;
//  - anywhere else (the start screen, the round dialogs) moves a menu focus with the D-pad or the
//    left stick and presses the focused control with the main button (again a finger, so the press
//    takes the interface's own path); B and Back are the back key; Y steps to the next free seat.
//    While a round of another minigame runs, the focus shows (and A and B work) only once a pad
//    moved it, so a stray press never leaves a game played by touch; Back always goes back;
//  - shows the pads' seats on a small panel (PadOverlay) for a few seconds after they change, and
//    always in menus, with a frame round the focused control.
// A finger put down in one frame takes part from the next one on; the router asks for that frame at
// once, so a waiting window wakes for it.
#include <vector>

#include "PadSeats.h"
#include "platform/core/EngineService.h"
#include "platform/core/Geometry.h"
#include "platform/core/PadEvents.h"

class Engine;
class PadOverlay;
class Scene;

class PadRouter : public EngineService {
public:
    // The device ids of the pads' fingers lie far above those of any touch device.
    static constexpr int64_t FINGER_BASE = int64_t{1} << 40;
    static constexpr float PANEL_SHOWN_SEC = 3;

    explicit PadRouter(Engine& engine);

    void EndFrame() override;

    const PadSeats& seats() const { return seats_; }
    // The scene's overlay, once a pad has been connected in it.
    PadOverlay* overlay() const { return overlay_; }
    // Whether the pads play the current scene's seats rather than its menus.
    bool InPlay() const;
    // Whether the menu focus is shown (and the main button presses it).
    bool FocusShown() const;

    // Called by the overlay when its scene goes.
    void OverlayGone(const PadOverlay* overlay);

private:
    struct Held {
        int pad = 0;
        int64_t finger = 0;
        Vector2 at;
    };
    void Handle(const PadEvent& e);
    void Pressed(int pad, PadButton b);
    void PutFingerDown(int pad, Vector2 at);
    void LiftFinger(int pad, bool cancel);
    void SeatsChanged();
    void Refresh();

    Engine& engine_;
    PadSeats seats_;
    std::vector<Held> held_;
    PadOverlay* overlay_ = nullptr;
    bool RoundRuns() const;

    int version_ = 0;
    // A pad moved the focus during the running round (of a minigame without seat buttons).
    bool focusMovedInRound_ = false;
    float panelUntil_ = 0;
};
