#pragma once
// Spins its object at a steady rate. Placements here turn about Z only, so the axis's Z part
// decides the turn (its sign the direction); the default axis, up, turns nothing in the plane.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class RotateObject : public eng::Component {
public:
    float rotationSpeed = 90;  // degrees per second
    eng::Vec3 rotationAxis{0, 1, 0};
    bool useLocalSpace = true;

    void LateUpdate() override;
};
