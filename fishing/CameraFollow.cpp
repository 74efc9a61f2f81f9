/*
 * Fixes the view size and side limits once in Start, then eases towards the target in LateUpdate,
 * clamping x but not y.
 */
#include "fishing/CameraFollow.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/core/World.h"

void CameraFollow::SetupForAspect(float r) {
    if (targetCamera) targetCamera->SetOrthographicSize(r > kWideAspect ? kWideSize : kTallSize);
    // A narrow screen sees less to each side, so the camera may go further out.
    const float a = (1 - kReferenceAspect * r) * 10;
    // At 16:9 a is 0 and the limits stay; at 9:16 they widen by about 6.8 units.
    _left = left - a;
    _right = right + a;
}

void CameraFollow::Start() {
    trans = &transform();
    const int h = eng::Screen::height();
    const float r =
        h > 0 ? static_cast<float>(eng::Screen::width()) / static_cast<float>(h) : kReferenceAspect;
    SetupForAspect(r);
}

void CameraFollow::LateUpdate() {
    if (!target || !trans) return;
    const eng::Vec3 at = target->transform().position();
    // std::clamp needs ordered bounds, which min and max ensure.
    x = std::clamp(at.x, std::min(_left, _right), std::max(_left, _right));
    y = at.y;
    const float t = eng::Clamp01(speed * eng::Time::deltaTime());
    trans->SetPosition(eng::Vec3::Lerp(trans->position(), {x, y, zPoint}, t));
}
