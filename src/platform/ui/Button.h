#pragma once
// A control that runs onClick when a press on it is released over it (see EventSystem).
#include "Selectable.h"
#include "UiEvent.h"

class Button : public ComponentBase<Button, Selectable> {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};
