/*
 * Turns the object each frame by the Z share of the normalised axis: axis (0, 1, 1) at 90 degrees
 * per second turns about 64.
 */
#include "fishing/RotateObject.h"

#include <cmath>

#include "engine/core/World.h"

void RotateObject::LateUpdate() {
    const eng::Vec3 a = rotationAxis;
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // An axis of no length has no direction and would divide by zero.
    if (length < 0.00001f) return;
    const float turn = rotationSpeed * eng::Time::deltaTime() * (a.z / length);
    if (turn == 0) return;
    eng::Transform& t = transform();
    if (useLocalSpace)
        t.SetLocalRotation(t.localRotation() + turn);
    else
        t.SetRotation(t.rotation() + turn);
}
