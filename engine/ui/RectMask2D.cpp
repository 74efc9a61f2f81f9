/*
 * Tests screen points against the sibling RectTransform; without one, no point is inside.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace eng {

bool RectMask2D::ContainsScreenPoint(Vec2 screen) const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace eng
