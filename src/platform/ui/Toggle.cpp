/*
 * Keeps the check mark's enabled state equal to the value, updating it before listeners are told.
 */
#include "Toggle.h"

#include "Graphic.h"
#include "platform/core/CloneMap.h"

void Toggle::SetIsOn(bool on) {
    // Setting the current value again reports nothing, so a listener may safely set it back.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Remap(graphic);
}
