/*
 * Turns the touches and wheel of Input into handler calls on game objects. Process runs once a
 * frame: it brings canvas layouts up to date, then drives a small state machine per pointer
 * through Press, Move and Release, and ends with the wheel. Each of these finds its target with a
 * raycast over the sorted canvases and climbs the parents for an object that handles the event.
 * What a press chose (pressed object, drag object, hovered chain) stays in the Pointer record
 * until the release. Handlers may destroy or disable objects, so targets are held as weak handles
 * and looked up again after calls into them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/platform/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// A bit is always passed together with its interface T. The two must match: HandlersOn tests the
// bit first and skips the casts when it is unset, so a wrong bit would hide working handlers.
enum HandlerBit : uint32_t {
    kEnter = 1u << 0,
    kExit = 1u << 1,
    kDown = 1u << 2,
    kUp = 1u << 3,
    kClick = 1u << 4,
    kInitDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kScroll = 1u << 9,
};

// Objects with a RectTransform answer from its stored mask; for others the mask is built from the
// components at each call.
uint32_t BitsOn(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->parts().handlers;
    uint32_t bits = 0;
    for (auto& c : go->components()) bits |= EventSystem::HandlerBits(c.get());
    return bits;
}

// Components of `go` handling T, as weak handles: a handler may destroy things.
template <typename T>
std::vector<Ref<Component>> HandlersOn(GameObject* go, uint32_t bit) {
    std::vector<Ref<Component>> out;
    // The mask only says that some component implements T. Whether that component is active and
    // enabled can change at any time, so it is tested per component below.
    if (!go || !(BitsOn(go) & bit)) return out;
    for (auto& c : go->components())
        if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

template <typename T>
GameObject* FindHandler(GameObject* go, uint32_t bit) {
    // An object whose handlers are all disabled counts as having none, and the search goes on to
    // its parent.
    for (GameObject* g = go; g; g = g->parent())
        if (!HandlersOn<T>(g, bit).empty()) return g;
    return nullptr;
}

template <typename T, typename Call>
bool Execute(GameObject* go, uint32_t bit, Call call) {
    // The list is fixed before the first call, and each entry is checked again just before its
    // turn, because an earlier handler may have destroyed or disabled it. The result is true when
    // handlers were found, even if none was left to run.
    auto handlers = HandlersOn<T>(go, bit);
    for (auto& r : handlers)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<T*>(c));
    return !handlers.empty();
}

// The first object from `go` upwards that handles T gets it; that object is returned.
template <typename T, typename Call>
GameObject* ExecuteHierarchy(GameObject* go, uint32_t bit, Call call) {
    GameObject* target = FindHandler<T>(go, bit);
    if (target) Execute<T>(target, bit, call);
    return target;
}

// Position in the scene walk of the render pipeline: active scene first, then the persistent one,
// depth-first with parents before children.
std::vector<int> HierarchyPath(GameObject* go) {
    // Built from the object up to its root and then reversed. The third child of the second root
    // in the active scene collects 2, 1, 0 and returns {0, 1, 2}. Compared as vectors, a parent's
    // path is a prefix of its children's and so sorts before them.
    std::vector<int> path;
    for (GameObject* g = go; g; g = g->parent()) {
        if (g->parent()) {
            path.push_back(g->transform().GetSiblingIndex());
            continue;
        }
        Scene* scene = g->scene();
        World& w = g->world();
        int rootIndex = 0;
        if (scene) {
            auto& roots = scene->roots();
            for (size_t i = 0; i < roots.size(); ++i)
                if (roots[i].get() == g) rootIndex = static_cast<int>(i);
        }
        path.push_back(rootIndex);
        // Ends up first after the reversal, so it outweighs every index: objects of the persistent
        // scene sort after all others.
        path.push_back(scene == &w.persistentScene() ? 1 : 0);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

uint32_t EventSystem::HandlerBits(const Component* c) {
    uint32_t bits = 0;
    if (dynamic_cast<const IPointerEnterHandler*>(c)) bits |= kEnter;
    if (dynamic_cast<const IPointerExitHandler*>(c)) bits |= kExit;
    if (dynamic_cast<const IPointerDownHandler*>(c)) bits |= kDown;
    if (dynamic_cast<const IPointerUpHandler*>(c)) bits |= kUp;
    if (dynamic_cast<const IPointerClickHandler*>(c)) bits |= kClick;
    if (dynamic_cast<const IInitializePotentialDragHandler*>(c)) bits |= kInitDrag;
    if (dynamic_cast<const IBeginDragHandler*>(c)) bits |= kBeginDrag;
    if (dynamic_cast<const IDragHandler*>(c)) bits |= kDrag;
    if (dynamic_cast<const IEndDragHandler*>(c)) bits |= kEndDrag;
    if (dynamic_cast<const IScrollHandler*>(c)) bits |= kScroll;
    return bits;
}

EventSystem::EventSystem(World& world) : world_(world) {
    // After physics, before the components' Update: a tap is handled in the frame it lands.
    systemId_ = world.AddSystem(
        Phase::FixedUpdate, [this] { Process(); }, 100);
}

// The registered callback captures this, so it must not outlive the object.
EventSystem::~EventSystem() { world_.RemoveSystem(systemId_); }

EventSystem* EventSystem::current() {
    World* w = World::CurrentOrNull();
    return w ? &w->eventSystem() : nullptr;
}

void EventSystem::RegisterCanvas(Canvas* c) {
    // Registering a canvas twice keeps one entry, so it is not raycast twice.
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)) == canvases_.end())
        canvases_.push_back(c);
}

void EventSystem::UnregisterCanvas(Canvas* c) {
    // Entries whose canvas is already gone are dropped on the same occasion.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    struct Key {
        Canvas* canvas;
        bool overlay;
        int layer, order;
        float z;
        std::vector<int> path;
    };
    std::vector<Key> keys;
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The path is worked out once per canvas here, so that the comparator does not walk the
        // hierarchy at every comparison.
        keys.push_back({c, c->isScreenOverlay(), c->sortingLayerIndex(), c->sortingOrder(),
                        c->transform().position().z, HierarchyPath(c->gameObject())});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Later means on top: overlays come after the rest, then higher layer, then higher order.
        // A larger z is further back and sorts earlier. The hierarchy path decides only when all
        // of these are equal.
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (auto& k : keys) out.push_back(k.canvas);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    auto canvases = SortedCanvases();
    // Hits depend on laid-out rectangles, so a canvas not yet laid out this frame is done first;
    // one that is current costs nothing more.
    const int64_t frame = world_.time().frameCount;
    for (Canvas* c : canvases)
        if (c->laidOutFrame() != frame) c->UpdateLayout();
    // Canvases come bottom first while results are wanted top first, hence the reverse walk. Depth
    // orders hits only inside one canvas, so a deep element never beats a canvas above it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> hits;
        (*it)->Raycast(screen, hits);
        std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // Any negative id means the mouse. Other ids need a touch in this frame's Input list; without
    // one the answer is false.
    if (pointerId < 0) return RaycastTop(Input::mousePosition()) != nullptr;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    }
    return false;
}

bool EventSystem::IsAnyPointerOverGameObject() {
    if (IsPointerOverGameObject(-1)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (RaycastTop(Input::GetTouch(i).position)) return true;
    return false;
}

void EventSystem::Process() {
    // Pointers look at this frame's layout. Without one, a canvas laid out by last frame's draw
    // is left alone (the draw lays it out again, and a ray cast from game code lays out first).
    bool pointers = Input::touchCount() > 0 || !(Input::mouseScrollDelta() == Vec2{});
    // A pointer still held counts even when Input reports no touch, since it may have to be
    // released below, and that raycasts.
    for (auto& [id, p] : pointers_) pointers = pointers || p.pressed;
    const int64_t frame = world_.time().frameCount;
    // Stale means that last frame's draw did not lay the canvas out. In frame 10 a canvas laid out
    // in frame 9 is left alone, one last laid out in frame 8 is not.
    auto stale = [&](const Ref<Canvas>& r) {
        Canvas* c = r.Get();
        return c && c->laidOutFrame() < frame - 1 && c->isActiveAndEnabled() && c->isRootCanvas();
    };
    if (pointers || std::any_of(canvases_.begin(), canvases_.end(), stale))
        for (Canvas* c : SortedCanvases())
            if (pointers || c->laidOutFrame() < frame - 1) c->UpdateLayout();
    // Collects the ids reported this frame, so that pressed pointers missing from it can be
    // released after the loop.
    std::set<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        Pointer& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        switch (t.phase) {
            case TouchPhase::Began:
                // A new touch under an id that is still pressed first ends the old press where it
                // last was, so its objects get their Up before the next Down.
                if (p.pressed) Release(p, p.data.position);
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Both phases go by the position alone: a finger that has not moved sends no
                // events.
                if (p.pressed && !(t.position == p.data.position)) Move(p, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!p.pressed) Press(p, t.position);  // pressed and lifted within one frame
                Release(p, t.position);
                break;
        }
    }
    for (auto& [id, p] : pointers_)
        if (p.pressed && !seen.count(id)) Release(p, p.data.position);  // input was reset
    ProcessScroll();
}

// Compares the old chain of hovered objects with the new one, element up to root. Going from one
// button to its neighbour in the same panel sends Exit to the first and Enter to the second; the
// panel is in both chains and hears nothing. Passing null leaves everything.
void EventSystem::UpdateHover(Pointer& p, GameObject* element) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = element; g; g = g->parent()) chain.push_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    PointerEventData& d = p.data;
    for (auto& o : p.hovered)
        if (o && !contains(chain, o))
            Execute<IPointerExitHandler>(o.Get(), kExit, [&](auto& h) { h.OnPointerExit(d); });
    for (auto& o : chain)
        if (o && !contains(p.hovered, o))
            Execute<IPointerEnterHandler>(o.Get(), kEnter, [&](auto& h) { h.OnPointerEnter(d); });
    p.hovered = std::move(chain);
    d.pointerEnter = element;
}

void EventSystem::Press(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    d.position = d.pressPosition = pos;
    d.delta = d.scrollDelta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    GameObject* element = RaycastTop(pos);
    UpdateHover(p, element);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(element, kDown, [&](auto& h) { h.OnPointerDown(d); });
    // With no Down handler, the object that would take the click counts as pressed, so that
    // Release can match it and click.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(element, kClick);
    float now = Time::unscaledTime();
    bool again = pressed && d.pointerPress.Get() == pressed && now - d.clickTime < multiClickTime;
    d.clickCount = again ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = element;
    // Looked up separately from the pressed object, and often an ancestor of it, as with a button
    // inside a scroll view. The choice holds until release, wherever the pointer goes.
    d.pointerDrag = FindHandler<IDragHandler>(element, kDrag);
    // Sent before any movement. A handler that clears useDragThreshold here makes the drag begin
    // with the first move.
    if (GameObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, kInitDrag,
                                                 [&](auto& h) { h.OnInitializePotentialDrag(d); });
    p.pressed = true;
}

void EventSystem::Move(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    // The delta needs the old position, so it is taken before the position is overwritten.
    d.delta = pos - d.position;
    d.position = pos;
    UpdateHover(p, RaycastTop(pos));
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not from the last move: with a threshold of 10, three moves
    // of 4 pixels in one direction start the drag on the third, at 12. OnBeginDrag and the first
    // OnDrag then come in the same call.
    if (!d.dragging && (!d.useDragThreshold || (pos - d.pressPosition).Length() >= dragThreshold)) {
        Execute<IBeginDragHandler>(drag, kBeginDrag, [&](auto& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // The drag takes the pointer over: the pressed element is released without a click.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, kUp, [&](auto& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers called above may have destroyed the drag object.
    if ((drag = d.pointerDrag.Get())) Execute<IDragHandler>(drag, kDrag, [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    // Catches up on the last stretch first. A quick swipe that ends in this frame can therefore
    // still start its drag and cancel the click.
    if (!(pos == d.position)) Move(p, pos);
    if (GameObject* press = d.pointerPress.Get())
        Execute<IPointerUpHandler>(press, kUp, [&](auto& h) { h.OnPointerUp(d); });
    GameObject* element = RaycastTop(pos);
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(element, kClick);
    // A click needs the release to resolve to the same object as the press: lifting the finger
    // beside the button gives it Up but no Click. The press is looked up again since its Up
    // handler may have destroyed it.
    if (GameObject* press = d.pointerPress.Get(); press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, kClick, [&](auto& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, kEndDrag, [&](auto& h) { h.OnEndDrag(d); });
    // Clears the press only after Up, Click and EndDrag, whose handlers still read it from the
    // event data.
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    p.pressed = false;
    UpdateHover(p, nullptr);  // a lifted finger is over nothing
}

void EventSystem::ProcessScroll() {
    Vec2 delta = Input::mouseScrollDelta();
    if (delta == Vec2{}) return;
    // A copy, so scrolling leaves the position and press state of pointer 0 untouched. The nearest
    // object upwards that handles scrolling gets the event.
    PointerEventData d = pointers_[0].data;
    d.position = Input::mousePosition();
    d.scrollDelta = delta;
    ExecuteHierarchy<IScrollHandler>(RaycastTop(d.position), kScroll, [&](auto& h) { h.OnScroll(d); });
}

}  // namespace eng
