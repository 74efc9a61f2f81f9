/*
 * Picks the children a group arranges and turns its anchor into alignment factors for both axes.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->destroyPending()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentFactor(bool vertical) const {
    int a = static_cast<int>(childAlignment);
    // Relies on the anchors being numbered row by row from the upper left: 5 is row 1, column 2,
    // giving 0.5 vertically and 1 horizontally.
    return static_cast<float>(vertical ? a / 3 : a % 3) * 0.5f;
}

}  // namespace eng
