/*
 * Turns SDL controller events into pad events. Handle routes each event: an added device is opened
 * and recorded in pads_, a removed one is closed and dropped, and buttons and stick movement in
 * between are passed on only for a recorded pad. The stick is reduced to one held direction per
 * axis, stored in the Pad, so only changes of direction reach PadEvents. Start must have succeeded
 * before SDL delivers controller events.
 */
#include "SdlGamepads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PadEvents.h"

namespace {
constexpr int kPressTilt = 16384, kReleaseTilt = 10923;  // half and a third of the stick's travel

// Leaves `out` untouched when it returns false, so callers must check the result before reading
// it.
bool ToPadButton(Uint8 b, PadButton& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::Right; return true;
    default: return false;
    }
}

// -1, 0 or 1 from the axis value and the direction held so far.
int Tilt(int value, int held) {
    const int magnitude = std::abs(value);
    // With 1 held, 12000 keeps the press although it would not start one, and 10000 ends it. A
    // jump to -20000 fails the sign test and gives -1 at once, without a 0 in between.
    if (held != 0 && magnitude >= kReleaseTilt && (value < 0) == (held < 0)) return held;
    if (magnitude > kPressTilt) return value < 0 ? -1 : 1;
    return 0;
}
} // namespace

SdlGamepads::SdlGamepads(PadEvents& pads) : events_(&pads) { pads_.reserve(8); }

SdlGamepads::~SdlGamepads() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

bool SdlGamepads::Start() {
    // SDL counts subsystem starts, so returning early keeps a repeated call from adding another
    // one.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    return false;
}

SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (Find(id)) {  // SDL reports a controller once more when it was opened before the event came
        // SDL counts opens of the same device, so this gives back only the extra one; the recorded
        // pad keeps its controller.
        SDL_GameControllerClose(c);
        return;
    }
    pads_.push_back({id, c});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
    events_->Added(id);
}

void SdlGamepads::Close(SDL_JoystickID id) {
    Pad* p = Find(id);
    if (!p) return;
    // Held directions let go first, so nothing stays pressed by a pad that is gone.
    if (p->stickX != 0) events_->Button(id, p->stickX < 0 ? PadButton::Left : PadButton::Right, false);
    if (p->stickY != 0) events_->Button(id, p->stickY < 0 ? PadButton::Up : PadButton::Down, false);
    SDL_GameControllerClose(p->controller);
    // p points into pads_, so it must not be used after the erase; Removed gets the id instead.
    pads_.erase(pads_.begin() + (p - pads_.data()));
    Log::Info("Game controller disconnected");
    events_->Removed(id);
}

void SdlGamepads::Axis(const SDL_ControllerAxisEvent& e) {
    Pad* p = Find(e.which);
    if (!p) return;
    const bool x = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!x && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = x ? p->stickX : p->stickY;
    const int now = Tilt(e.value, held);
    if (now == held) return;
    // SDL's stick y grows downwards.
    const PadButton negative = x ? PadButton::Left : PadButton::Up, positive = x ? PadButton::Right : PadButton::Down;
    // The old direction is released before the new one is pressed: a flick from left to right
    // sends Left up, then Right down. Going back to the middle sends only the release.
    if (held != 0) events_->Button(p->id, held < 0 ? negative : positive, false);
    if (now != 0) events_->Button(p->id, now < 0 ? negative : positive, true);
    held = now;
}

bool SdlGamepads::IsSteadyStream(const SDL_Event& e) {
    // The range takes in every raw joystick event, buttons and device changes included. Controller
    // button and device events lie outside it, so those still cause a frame.
    return (e.type >= SDL_JOYAXISMOTION && e.type <= SDL_JOYBATTERYUPDATED) || e.type == SDL_CONTROLLERAXISMOTION ||
           e.type == SDL_CONTROLLERSENSORUPDATE || e.type == SDL_CONTROLLERTOUCHPADMOTION;
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
    // `which` is a device index in the added event but an instance id in the others, which is why
    // Open looks up the id itself.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        PadButton b;
        if (Find(e.cbutton.which) && ToPadButton(e.cbutton.button, b))
            events_->Button(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
        // Claimed even if the button has no PadButton or the pad is not open, so the caller does
        // not look at it again.
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: Axis(e.caxis); return true;
    default: return false;
    }
}
