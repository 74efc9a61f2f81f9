#pragma once
// Pointer events of the UI. A component receives an event by deriving from the matching handler
// interface; the event system sends it to the first object, from the element under the pointer up
// through its parents, that has a component handling it (so a button's label passes taps to the
// button). Positions are screen pixels with the origin at the bottom-left corner, y up.
#include "engine/core/Object.h"

namespace eng {

class Camera;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise the touch's finger id
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;  // wheel, in lines
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a potential-drag handler may start drags at once
    int clickCount = 0;
    float clickTime = 0;              // unscaled seconds of the last click
    Ref<GameObject> pointerEnter;     // the element under the pointer
    Ref<GameObject> pointerPress;     // the object that received the press
    Ref<GameObject> rawPointerPress;  // the element under the pointer at press time
    Ref<GameObject> pointerDrag;      // the object receiving drag events
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and a release on the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Asked before a touch is given to an element on the same object; false lets it pass through to
// what lies below. `eventCamera` is null for overlay canvases.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) = 0;
};

}  // namespace eng
