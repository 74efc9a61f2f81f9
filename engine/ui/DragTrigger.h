#pragma once
#include <functional>

#include "engine/ui/PointerEvents.h"

namespace eng {

// Drag events as callbacks (a knife dragged over a stage, a zoom pad).
class DragTrigger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onBeginDrag, onDrag, onEndDrag;

    void OnBeginDrag(PointerEventData& e) override {
        if (onBeginDrag) onBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (onDrag) onDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (onEndDrag) onEndDrag(e);
    }
};

}  // namespace eng
