/*
 * Translates SDL events into calls on the engine's Input, after offering each one to the gamepads.
 * Positions are converted to output pixels with y growing upwards, using the window and output
 * sizes that SetViewport stores; these must be set before positions mean anything and kept current
 * by Resize. Fingers are tracked in fingers_ from press to release under ids of its own.
 * CheckLostFingers is meant to run after the waiting events are handled, so that ordinary releases
 * have already taken their fingers off the list.
 */
#include "SdlInputTranslator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Passed to Input as the id when a finger that is not tracked moves or lifts, for example one
// still touching after CancelAll.
constexpr int64_t kNotDown = 0;
}

SdlInputTranslator::SdlInputTranslator(Engine& engine) : engine_(&engine), gamepads_(engine.input().pads()) {
    fingers_.reserve(16);
}

void SdlInputTranslator::ApplyHints() {
    // With both conversions off, one tap does not arrive as a finger and a mouse click as well.
    // SdlApp sets this before SDL_Init.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInputTranslator::SetViewport(Vector2 windowPoints, Vector2 outputPixels) {
    // Sizes that are not positive are ignored and the previous ones kept, because points_ is a
    // divisor in PointsToPixels and Resize.
    if (windowPoints.x > 0 && windowPoints.y > 0) points_ = windowPoints;
    if (outputPixels.x > 0 && outputPixels.y > 0) pixels_ = outputPixels;
}

// SDL gives fingers as fractions of the window from its top left: y 0.25 on an output 720 pixels
// high becomes 540.
Vector2 SdlInputTranslator::FingerToPixels(float x, float y) const { return {x * pixels_.x, (1 - y) * pixels_.y}; }

Vector2 SdlInputTranslator::PointsToPixels(int x, int y) const {
    // With 1280x720 points shown as 2560x1440 pixels, a click at (100, 50) becomes (200, 1340).
    const float sx = pixels_.x / points_.x, sy = pixels_.y / points_.y;
    return {static_cast<float>(x) * sx, pixels_.y - static_cast<float>(y) * sy};
}

SdlInputTranslator::TrackedFinger* SdlInputTranslator::Find(SDL_TouchID touch, SDL_FingerID finger) {
    // Both ids are compared, since two touch devices may use the same finger id.
    for (auto& f : fingers_)
        if (f.touch == touch && f.finger == finger) return &f;
    return nullptr;
}

void SdlInputTranslator::CancelAll() {
    // Input and fingers_ are cleared together; otherwise CheckLostFingers would later cancel
    // fingers that Input has already let go.
    engine_->input().CancelAll();
    fingers_.clear();
}

void SdlInputTranslator::Handle(const SDL_Event& event) {
    if (gamepads_.Handle(event)) return;
    Input& in = engine_->input();
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: CancelAll(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_TEXTINPUT: in.TextInput(event.text.text); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        in.MouseMove(PointsToPixels(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // The pointer moves first, so the press or release counts at the click's own position even
        // if no motion event came before it.
        in.MouseMove(PointsToPixels(event.button.x, event.button.y));
        in.MouseButton(event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Flipped wheels report the opposite sign, so both axes are turned back to the usual
        // direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        in.MouseWheel({flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
        break;
    }
    default: break;
    }
}

void SdlInputTranslator::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: CancelAll(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(e.data1, e.data2); break;
    default: break;
    }
}

void SdlInputTranslator::Resize(int widthPoints, int heightPoints) {
    if (window_) {
        int pw = 0, ph = 0, w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
        // When the window has a renderer, its output size replaces the window's pixel size, so
        // input is scaled to what is actually drawn.
        if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &pw, &ph);
        SetViewport({static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(pw), static_cast<float>(ph)});
    } else if (widthPoints > 0 && heightPoints > 0) {
        // Without a window to ask, the previous density is kept: if 1280 points were 2560 pixels,
        // a new width of 1000 points becomes 2000 pixels.
        const float sx = pixels_.x / points_.x, sy = pixels_.y / points_.y;
        const Vector2 points{static_cast<float>(widthPoints), static_cast<float>(heightPoints)};
        SetViewport(points, {points.x * sx, points.y * sy});
    }
    engine_->SetScreenSize(pixels_);
}

void SdlInputTranslator::HandleKey(const SDL_KeyboardEvent& e) {
    Input& in = engine_->input();
    const SDL_Keycode k = e.keysym.sym;
    // Editing keys repeat while held; the others act once per press.
    switch (k) {
    case SDLK_BACKSPACE: in.KeyDown(Key::Backspace); return;
    case SDLK_LEFT: in.KeyDown(Key::Left); return;
    case SDLK_RIGHT: in.KeyDown(Key::Right); return;
    case SDLK_UP: in.KeyDown(Key::Up); return;
    case SDLK_DOWN: in.KeyDown(Key::Down); return;
    default: break;
    }
    if (e.repeat) return;
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: in.KeyDown(Key::Back); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: in.KeyDown(Key::Enter); break;
    case SDLK_SPACE: in.KeyDown(Key::Space); break;
    case SDLK_F11: in.KeyDown(Key::FullScreen); break;
    case SDLK_p: in.KeyDown(Key::Screenshot); break;
    default: break;
    }
}

void SdlInputTranslator::HandleFinger(const SDL_TouchFingerEvent& e) {
    Input& in = engine_->input();
    const Vector2 pos = FingerToPixels(e.x, e.y);
    TrackedFinger* f = Find(e.touchId, e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (!f) {
            // Each new press takes a fresh id, so a finger id that SDL uses again is not mistaken
            // for the earlier touch.
            fingers_.push_back({e.touchId, e.fingerId, nextFingerId_++, 0});
            f = &fingers_.back();
        }
        in.FingerDown(f->id, pos);  // a repeated press of a tracked finger: Input treats it as a move
        return;
    }
    const int64_t id = f ? f->id : kNotDown;
    if (e.type == SDL_FINGERMOTION) {
        in.FingerMove(id, pos);
        return;
    }
    in.FingerUp(id, pos);
    // The entry is erased only after FingerUp has used its id; the pointer f is invalid from here
    // on.
    if (f) fingers_.erase(fingers_.begin() + (f - fingers_.data()));
}

void SdlInputTranslator::CheckLostFingers() {
    // SDL's finger lists live in its video subsystem (and crash without it).
    if (fingers_.empty() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        bool listed = false;
        const int n = SDL_GetNumTouchFingers(it->touch);
        for (int i = 0; i < n && !listed; ++i) {
            const SDL_Finger* sf = SDL_GetTouchFinger(it->touch, i);
            listed = sf && sf->id == it->finger;
        }
        // Only misses in a row count: a finger missing once and then listed again starts from 0,
        // while a second miss in succession cancels it.
        it->missedChecks = listed ? 0 : it->missedChecks + 1;
        if (it->missedChecks >= 2) {
            // Only this finger goes: the other players' fingers stay down.
            Log::Info("Input: a finger lost its release; cancelling it");
            engine_->input().FingerCancel(it->id);
            // erase returns the entry after the removed one, so the loop advances by itself only
            // in the other branch.
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
}
