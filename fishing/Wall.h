#pragma once
// A rock wall under water. Its collider is tagged "Wall" on the physics layer "Wall": the hook's
// probe stops at it, and fish that touch it steer towards the nearest of its points.
#include <vector>

#include "engine/core/Object.h"

class Wall : public eng::Component {
public:
    static constexpr char kTag[] = "Wall";
    static constexpr char kLayer[] = "Wall";

    // Scene points along the wall, in order.
    std::vector<eng::Ref<eng::GameObject>> points;
};
