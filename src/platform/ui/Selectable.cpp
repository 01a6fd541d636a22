/*
 * Derives a control's state from press, hover and selection flags and fades the target graphic's
 * tint to match. The callbacks only set flags; Update compares the resulting colour with the
 * current goal each time and starts a new fade when they differ. Enabling and disabling both clear
 * presses and hover, so an up or exit event that never arrives cannot leave the control stuck.
 */
#include "Selectable.h"

#include <algorithm>

#include "EventSystem.h"
#include "Graphic.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority: a control both selected and hovered reports
    // Selected, and a press hides both.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPressed()) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c;
    switch (currentState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too, and the clamp caps the result: 0.8 times 2 gives 1.
    const float m = colors.colorMultiplier;
    return {std::clamp(c.r * m, 0.f, 1.f), std::clamp(c.g * m, 0.f, 1.f), std::clamp(c.b * m, 0.f, 1.f),
            std::clamp(c.a * m, 0.f, 1.f)};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // A copy or a re-shown control starts at rest, with no fade from an old state.
    pressCount_ = 0;
    hovered_ = false;
    SnapTint();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    hovered_ = false;
    // The check keeps a control that is being disabled from clearing a selection held by another
    // one.
    if (auto* es = eventSystem(); es && es->currentSelected() == this) es->SetSelected(nullptr);
}

void Selectable::SnapTint() {
    fadeFrom_ = fadeTo_ = StateColor();
    // An elapsed time equal to the duration marks the fade as finished, so Update just holds the
    // colour.
    fadeElapsed_ = colors.fadeDuration;
    if (targetGraphic) targetGraphic->SetTint(fadeTo_);
}

void Selectable::Update() {
    const Color target = StateColor();
    if (target != fadeTo_) {
        // Starting from the tint now on the graphic keeps a fade that is interrupted halfway from
        // jumping.
        fadeFrom_ = targetGraphic ? targetGraphic->tint() : fadeTo_;
        fadeTo_ = target;
        fadeElapsed_ = 0;
    }
    if (!targetGraphic) return;
    if (colors.fadeDuration <= 0 || fadeElapsed_ >= colors.fadeDuration) {
        targetGraphic->SetTint(fadeTo_);
        return;
    }
    fadeElapsed_ += engine().time().deltaTime;
    targetGraphic->SetTint(Lerp(fadeFrom_, fadeTo_, std::min(1.f, fadeElapsed_ / colors.fadeDuration)));
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

void Selectable::OnPointerDown(const PointerEvent&) { ++pressCount_; }

// OnDisable may have reset the count while a pointer was down; its late release must not take the
// count below zero, or the next press would not register.
void Selectable::OnPointerUp(const PointerEvent&) { pressCount_ = std::max(0, pressCount_ - 1); }

EventSystem* Selectable::eventSystem() const {
    return object() && object()->scene() ? object()->scene()->FindExtension<EventSystem>() : nullptr;
}
