/*
 * Turns controller events into finger touches and Back key presses on the engine's input. EndFrame
 * handles the frame's events first, then matches the seat count to the stored number of players,
 * then lets Refresh bring the overlay up to date. held_ remembers the finger each pad has down, so
 * a later release or disconnect can end that touch. Seat changes end in SeatsChanged, which has
 * the panel rebuilt and shown.
 */
#include "PadRouter.h"

#include <algorithm>

#include "GameWithRounds.h"
#include "PadMenuFocus.h"
#include "PadOverlay.h"
#include "SeatButtons.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr int kMaxPadSeats = SeatButtons::MAX_SEATS;

Vector2 DirectionOf(PadButton b) {
    switch (b) {
    case PadButton::Up: return {0, 1};
    case PadButton::Down: return {0, -1};
    case PadButton::Left: return {-1, 0};
    case PadButton::Right: return {1, 0};
    default: return {0, 0};
    }
}
} // namespace

PadRouter::PadRouter(Engine& engine) : engine_(engine) { held_.reserve(16); }

// The round is read through the overlay, so until the scene has one, no round counts as running.
bool PadRouter::RoundRuns() const {
    const GameWithRounds* game = overlay_ ? overlay_->game() : nullptr;
    return game && game->GetGameState() == RUNNING;
}

bool PadRouter::InPlay() const {
    const Scene* scene = engine_.activeScene();
    const auto* buttons = scene ? scene->FindExtension<SeatButtons>() : nullptr;
    return RoundRuns() && buttons && buttons->HasButtons();
}

bool PadRouter::FocusShown() const {
    return !seats_.pads().empty() && !InPlay() && (!RoundRuns() || focusMovedInRound_);
}

// An overlay that goes after its successor was made must not clear the pointer to the new one.
void PadRouter::OverlayGone(const PadOverlay* overlay) {
    if (overlay_ == overlay) overlay_ = nullptr;
}

void PadRouter::EndFrame() {
    for (const PadEvent& e : engine_.input().pads().thisFrame()) Handle(e);
    // With an overlay still there, the work goes on after the last pad is gone, since Refresh must
    // hide the panel and the frame.
    if (seats_.pads().empty() && !overlay_) return;
    // Read every frame, so a new player count takes effect without a pad event; a stored 9 becomes
    // 6, a stored 0 becomes 1.
    const int players = std::clamp(SharedPreferences::GetInt("num_players", 2), 1, kMaxPadSeats);
    if (players != seats_.numSeats()) {
        seats_.SetNumSeats(players);
        SeatsChanged();
    }
    if (!RoundRuns()) focusMovedInRound_ = false;
    Refresh();
}

void PadRouter::Handle(const PadEvent& e) {
    switch (e.kind) {
    case PadEvent::Kind::Added:
        // Before the first pad the seat count is still 0, and Add would find no free seat.
        if (seats_.numSeats() == 0)
            seats_.SetNumSeats(std::clamp(SharedPreferences::GetInt("num_players", 2), 1, kMaxPadSeats));
        seats_.Add(e.pad);
        SeatsChanged();
        break;
    case PadEvent::Kind::Removed:
        // The touch ends here because held_ would otherwise keep the finger of a pad that is gone.
        LiftFinger(e.pad, true);
        seats_.Remove(e.pad);
        SeatsChanged();
        break;
    case PadEvent::Kind::Down: Pressed(e.pad, e.button); break;
    case PadEvent::Kind::Up:
        if (e.button == PadButton::South || e.button == PadButton::Start) LiftFinger(e.pad, false);
        break;
    }
}

void PadRouter::Pressed(int pad, PadButton b) {
    Scene* scene = engine_.activeScene();
    if (!scene) return;
    if (b == PadButton::North) {
        seats_.StepToNextFreeSeat(pad);
        SeatsChanged();
        return;
    }
    if (b == PadButton::Back) {
        engine_.input().KeyDown(Key::Back);
        return;
    }
    if (InPlay()) {
        if (b != PadButton::South) return;
        // A pad without a seat passes NO_SEAT, for which PressPoint gives nothing, so no finger
        // goes down.
        if (const auto at = scene->Extension<SeatButtons>().PressPoint(seats_.SeatOf(pad))) PutFingerDown(pad, *at);
        return;
    }
    PadMenuFocus& focus = scene->Extension<PadMenuFocus>();
    switch (b) {
    case PadButton::South:
    case PadButton::Start:
        if (FocusShown() && focus.Current()) PutFingerDown(pad, focus.FocusedRect().center());
        break;
    case PadButton::East:
        if (FocusShown()) engine_.input().KeyDown(Key::Back);
        break;
    default:
        if (const Vector2 d = DirectionOf(b); d != Vector2{0, 0}) {
            // The first move in a running round only brings the focus up where it is.
            if (FocusShown()) focus.Move(d);
            focusMovedInRound_ = RoundRuns();
            engine_.RequestFrame();
        }
        break;
    }
}

void PadRouter::PutFingerDown(int pad, Vector2 at) {
    LiftFinger(pad, true);  // one finger per pad
    // Each pad has its own finger id: pad 2 gets FINGER_BASE + 2.
    const Held h{pad, FINGER_BASE + pad, at};
    held_.push_back(h);
    engine_.input().FingerDown(h.finger, at);
    engine_.RequestFrame();
}

void PadRouter::LiftFinger(int pad, bool cancel) {
    auto it = std::find_if(held_.begin(), held_.end(), [pad](const Held& h) { return h.pad == pad; });
    if (it == held_.end()) return;
    if (cancel) engine_.input().FingerCancel(it->finger);
    else engine_.input().FingerUp(it->finger, it->at);
    held_.erase(it);
    engine_.RequestFrame();
}

void PadRouter::SeatsChanged() {
    ++version_;
    // A change at time 10 keeps the panel up until 13, even during a round.
    panelUntil_ = engine_.time().time + PANEL_SHOWN_SEC;
    engine_.RequestFrame();
}

void PadRouter::Refresh() {
    Scene* scene = engine_.activeScene();
    if (!scene) return;
    if (!overlay_) {
        if (seats_.pads().empty()) return;
        // Made in the active scene; OverlayGone has cleared the pointer if the previous one went
        // with its scene.
        overlay_ = &PadOverlay::Create(*scene, *this);
    }
    const bool connected = !seats_.pads().empty();
    overlay_->ShowSeats(seats_, version_);
    overlay_->ShowPanel(connected && (!RoundRuns() || engine_.time().time < panelUntil_));
    Selectable* focused = FocusShown() ? scene->Extension<PadMenuFocus>().Current() : nullptr;
    const Rect r = focused ? scene->Extension<PadMenuFocus>().FocusedRect() : Rect{};
    overlay_->ShowFocus(focused ? &r : nullptr);
}
