#pragma once
// A tap target: onClick runs when a press and its release both land on the button (a drag that a
// scroll view takes over is not a click). A button that is not interactable still takes the tap,
// so nothing below it reacts, but does nothing.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() { pressFeedback = true; }

    UIEvent<> onClick;
    // Press and release, for hold-to-act buttons; only while interactable. A release follows every
    // press (also when the finger slides off or a scroll view takes the drag over).
    UIEvent<> onDown;
    UIEvent<> onUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // A click from code (keyboard shortcuts, tests); ignored when not interactable.
    void Click();
};

}  // namespace eng
