#pragma once
// An on/off control: a click flips isOn, shows or hides `graphic` (the check mark) and reports the new
// value through onValueChanged.
#include "Selectable.h"
#include "UiEvent.h"

class Toggle : public ComponentBase<Toggle, Selectable> {
public:
    Graphic* graphic = nullptr;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For scene set-up and for mirroring a stored setting: nothing is reported.
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};
