/*
 * Polls the first mouse button each frame and turns it into down, up and drag callbacks for the
 * object's own colliders. Update takes the hit from HitsMe and drops it when the pointer is over
 * the interface; pressed_ and last_ carry the press from one frame to the next.
 */
#include "fishing/OnMouseAction.h"

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace {
bool PointerOverInterface() {
    eng::EventSystem* events = eng::EventSystem::current();
    return events && events->IsAnyPointerOverGameObject();
}
}  // namespace

bool OnMouseAction::HitsMe(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    eng::Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    for (eng::Collider2D* c : gameObject()->GetComponents<eng::Collider2D>())
        if (c->enabled() && c->OverlapPoint(world)) return true;
    return false;
}

void OnMouseAction::Update() {
    const bool down = eng::Input::GetMouseButtonDown(0);
    const bool up = eng::Input::GetMouseButtonUp(0);
    // Frames without a press or release end here, before the camera and collider tests.
    if (!down && !up && !pressed_) return;
    const eng::Vec2 at = eng::Input::mousePosition();
    const bool onMe = HitsMe(at) && !PointerOverInterface();
    if (down) {
        pressed_ = onMe;
        last_ = at;
        if (onMe && onDown) onDown();
    } else if (up) {
        pressed_ = false;
        if (onMe && onUp) onUp();
    } else if (!(at == last_)) {
        last_ = at;
        if (onMe && onDrag) onDrag();
    }
}
