/*
 * Resizes its own RectTransform to the minimum or preferred size that LayoutUtility reports,
 * leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace eng {

void ContentSizeFitter::Fit() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    using Axis = RectTransform::Axis;
    auto fit = [&](FitMode mode, Axis axis) {
        if (mode == FitMode::Unconstrained) return;
        float v = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                           : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, v);
    };
    // Width is set before height is measured, so a height that depends on it sees the new width.
    fit(horizontalFit, Axis::Horizontal);
    fit(verticalFit, Axis::Vertical);
}

}  // namespace eng
