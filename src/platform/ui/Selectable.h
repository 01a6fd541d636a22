#pragma once
// Base of the interface controls: interactable or not, a state (normal, highlighted under the
// mouse, pressed, selected, disabled) and a target graphic tinted with the state's colour, fading
// over colors.fadeDuration. The event system feeds presses and hover; several pointers may press one
// control at once, and it stays pressed until the last lets go.
#include "ColorBlock.h"
#include "PointerHandler.h"
#include "platform/core/Component.h"

class Graphic;
class EventSystem;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public ComponentBase<Selectable>, public PointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable = true;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // nullptr: the graphic on the same object, found in Awake

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState currentState() const;
    bool isPressed() const { return pressCount_ > 0; }
    bool isHovered() const { return hovered_; }
    bool isSelected() const { return selected_; }
    // The tint the target graphic is fading to.
    Color StateColor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

    bool HandlesPress() const override { return true; }
    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }

    // Whether a press makes this control the event system's current selection, which it keeps until
    // a press elsewhere (an input field edits while selected; a button does not stay selected).
    virtual bool KeepsSelection() const { return false; }
    virtual void OnSelect() { selected_ = true; }
    virtual void OnDeselect() { selected_ = false; }

protected:
    EventSystem* eventSystem() const;

private:
    void SnapTint();

    int pressCount_ = 0;
    bool hovered_ = false;
    bool selected_ = false;
    Color fadeFrom_, fadeTo_;
    float fadeElapsed_ = 0;
};
