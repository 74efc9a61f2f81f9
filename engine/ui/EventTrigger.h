#pragma once
// Pointer events of its element as callbacks, for code that wires behaviour without a component
// class of its own (press-and-hold buttons, relays). Empty callbacks are skipped.
#include <functional>

#include "engine/ui/PointerEvents.h"

namespace eng {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onDown, onUp, onClick, onEnter, onExit;

    void OnPointerDown(PointerEventData& e) override { Call(onDown, e); }
    void OnPointerUp(PointerEventData& e) override { Call(onUp, e); }
    void OnPointerClick(PointerEventData& e) override { Call(onClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Call(onEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Call(onExit, e); }

private:
    static void Call(const Callback& fn, PointerEventData& e) {
        if (fn) fn(e);
    }
};

}  // namespace eng
