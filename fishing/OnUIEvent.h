#pragma once
// Relays an interface element's pointer events to callbacks, each called with the element's own
// transform (list entries built in code hand their own placement to a shared handler this way).
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

class OnUIEvent : public eng::Component,
                  public eng::IPointerClickHandler,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public eng::IPointerEnterHandler,
                  public eng::IPointerExitHandler {
public:
    using Callback = std::function<void(eng::Transform& self)>;
    Callback onClick, onDown, onUp, onEnter, onExit;

    void OnPointerClick(eng::PointerEventData&) override { Relay(onClick); }
    void OnPointerDown(eng::PointerEventData&) override { Relay(onDown); }
    void OnPointerUp(eng::PointerEventData&) override { Relay(onUp); }
    void OnPointerEnter(eng::PointerEventData&) override { Relay(onEnter); }
    void OnPointerExit(eng::PointerEventData&) override { Relay(onExit); }

private:
    void Relay(const Callback& callback) {
        if (callback) callback(transform());
    }
};
