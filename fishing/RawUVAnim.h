#pragma once
// Scrolls an interface raw picture through its texture rectangle, wrapping like MaterialAnim.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class RawImage;
}

class RawUVAnim : public eng::Component {
public:
    eng::Ref<eng::RawImage> img;
    eng::Vec2 speed;  // texture units per second
    eng::Vec2 uvOffset;

    void LateUpdate() override;
};
