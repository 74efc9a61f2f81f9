#pragma once
// An on/off switch: a click flips `isOn`, shows or hides `graphic` (the check mark) and runs
// onValueChanged with the new state.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() { pressFeedback = true; }

    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Start() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace eng
