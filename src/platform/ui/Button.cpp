/*
 * Passes a click on to onClick, but only while interactable.
 */
#include "Button.h"

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}
