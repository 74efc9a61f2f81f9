#pragma once
// What a layout group or a size fitter reads from an element: a LayoutElement's values first,
// then the element's own wish (ILayoutSource), then its current size.
#include "engine/ui/RectTransform.h"

namespace eng {

class LayoutUtility {
public:
    static float GetPreferredSize(const RectTransform& rt, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rt, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rt, RectTransform::Axis axis);
    static bool IgnoresLayout(const RectTransform& rt);
};

}  // namespace eng
