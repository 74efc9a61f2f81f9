#pragma once
// Routes pointers to the UI of its world (every world has one: World::eventSystem()). Each frame, before the components' Update, it
// lays out the canvases, reads the pointers from Input and sends the events of PointerEvents.h.
// A press goes to the top-most element under the pointer (canvases by draw order, then hierarchy
// order: whatever is drawn last is on top); only that element is hit, so a panel over a button
// swallows the tap. Moving a pressed pointer more than dragThreshold pixels starts a drag when an
// object above the element handles drags; the press is then cancelled (no click), which is how a
// scroll view keeps a swipe over its buttons from clicking them.
//
// Pointer ids are those of Input: 0 is the mouse (left button) and the first finger.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

class Canvas;
class World;

class EventSystem {
public:
    // Made by `world` with it; hooks itself into the world's FixedUpdate.
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current world's event system; null with no world.
    static EventSystem* current();

    float dragThreshold = 10;  // screen pixels
    float multiClickTime = 0.3f;

    // True when the pointer is over a UI element that takes touches. pointerId -1: the mouse
    // position (pointer 0, pressed or not); otherwise a touch that is down or ended this frame.
    bool IsPointerOverGameObject(int pointerId = -1);
    // The mouse or any current touch.
    bool IsAnyPointerOverGameObject();
    // Every element under a screen point (y down), top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screen);
    GameObject* RaycastTop(Vec2 screen);

    // One bit per handler interface of PointerEvents.h that `c` implements (RectTransform caches
    // them per object, so walking up for a handler costs no casts).
    static uint32_t HandlerBits(const Component* c);

    // Reads Input and dispatches this frame's pointer events (the frame system calls it).
    void Process();
    // Canvases in draw order, bottom first.
    std::vector<Canvas*> SortedCanvases() const;
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;  // objects that got Enter, element first
    };
    void Press(Pointer& p, Vec2 pos);
    void Move(Pointer& p, Vec2 pos);
    void Release(Pointer& p, Vec2 pos);
    void UpdateHover(Pointer& p, GameObject* element);
    void ProcessScroll();

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    int systemId_ = 0;
};

}  // namespace eng
