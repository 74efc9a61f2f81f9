#pragma once
// Base of the components that place their children (active children with a RectTransform that
// do not ignore layout, in sibling order). The layout pass measures bottom-up (CalculateLayout)
// and places top-down (SetLayout); see LayoutRebuilder.
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace eng {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutSource {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    Vec2 PreferredSize() const override { return preferred_; }
    // Measures the children; their own sizes are final when this runs.
    virtual void CalculateLayout() = 0;
    // Places the children inside this rectangle.
    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }
    // 0, 0.5 or 1 along an axis from childAlignment (horizontal: left→right, vertical: top→bottom).
    float AlignmentFactor(bool vertical) const;

    Vec2 preferred_;
};

}  // namespace eng
