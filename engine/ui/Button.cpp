#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
