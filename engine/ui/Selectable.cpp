/*
 * Pointer events set the pressed and hovered flags here, and the tint is worked out afresh from
 * those flags and the current interactability. Pointer up, disabling and loss of interactability
 * end a press through Release, which undoes the scale that OnPointerDown applied.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) Release();
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::InteractableOf(*gameObject());
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The order sets the priority: disabled hides pressed, and pressed hides hovered.
    Color c = !IsInteractable() ? colors.disabled
              : pressed_        ? colors.pressed
              : hovered_        ? colors.highlighted
                                : colors.normal;
    g->SetTintColor(c);
}

void Selectable::LateUpdate() {
    // Canvas groups can change interactability without telling us.
    if (pressed_ && !IsInteractable()) Release();
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // The scaled_ guard keeps a second press without a release from shrinking twice, say to 0.95 *
    // 0.95.
    if (pressFeedback && !scaled_) {
        Vec3 s = transform().localScale();
        transform().SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
        scaled_ = true;
    }
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    Release();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    hovered_ = false;
    Release();
}

void Selectable::Release() {
    pressed_ = false;
    // Dividing undoes the factor instead of restoring a saved scale, so a change made to the scale
    // during the press survives.
    if (scaled_ && pressedScale != 0) {
        Vec3 s = transform().localScale();
        transform().SetLocalScale({s.x / pressedScale, s.y / pressedScale, s.z});
    }
    scaled_ = false;
    RefreshTint();
}

}  // namespace eng
