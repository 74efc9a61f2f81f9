/*
 * Turns pointer events into the button's own events, letting Selectable update the pressed state
 * first on a press.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isPressed()) onDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base call, which may clear the pressed state.
    bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
