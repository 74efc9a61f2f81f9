#pragma once
// Base of the widgets that react to touches (Button, Toggle, Slider): the interactable switch
// (and the canvas groups above), the colour tint of `targetGraphic` for normal, pressed and
// disabled, and for tap targets (buttons, toggles) the press feedback, a scale of 0.95 while held.
#include "engine/ui/PointerEvents.h"

namespace eng {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // found on the object when not set
    bool pressFeedback = false;  // scale to pressedScale while held (on for tap targets)
    float pressedScale = 0.95f;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own switch and every canvas group above allow it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void RefreshTint();

private:
    void Release();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool scaled_ = false;
};

}  // namespace eng
