#pragma once
// Clips everything below it to its rectangle: drawing through the draw list's clip rectangle (the
// screen-aligned bounds, for a rotated mask), touches by rejecting points outside the rectangle.
#include "engine/core/Object.h"

namespace eng {

class RectMask2D : public Component {
public:
    // Whether a screen point (y down) is inside the mask's rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace eng
