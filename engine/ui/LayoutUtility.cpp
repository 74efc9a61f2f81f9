/*
 * Answers size questions about one element by going through its sources in a fixed order. The
 * answers come from the component lists in parts(), and a disabled component is passed over as if
 * it were absent.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"

namespace eng {
namespace {
bool Horizontal(RectTransform::Axis a) {
    return a == RectTransform::Axis::Horizontal;
}

const LayoutElement* ElementOf(const RectTransform& rt) {
    const LayoutElement* le = rt.parts().layoutElement;
    return le && le->enabled() ? le : nullptr;
}
}  // namespace

float LayoutUtility::GetPreferredSize(const RectTransform& rt, RectTransform::Axis axis) {
    if (const LayoutElement* le = ElementOf(rt)) {
        float v = Horizontal(axis) ? le->preferredWidth : le->preferredHeight;
        // The minimum wins over a smaller wish: preferred 50 with minimum 80 gives 80. An unset,
        // negative preference moves on to the sources below.
        if (v >= 0) return std::max(v, GetMinSize(rt, axis));
    }
    const UIParts& parts = rt.parts();
    // The two lists run in parallel, index for index. The first enabled source decides alone;
    // later ones are not combined with it.
    for (size_t i = 0; i < parts.layoutSources.size(); ++i)
        if (parts.layoutSourceComponents[i]->enabled()) {
            Vec2 p = parts.layoutSources[i]->PreferredSize();
            return std::max(Horizontal(axis) ? p.x : p.y, GetMinSize(rt, axis));
        }
    // With no wish at all the current size is returned as it is, without applying the minimum.
    Vec2 s = rt.size();
    return Horizontal(axis) ? s.x : s.y;
}

float LayoutUtility::GetMinSize(const RectTransform& rt, RectTransform::Axis axis) {
    const LayoutElement* le = ElementOf(rt);
    // An unset minimum of -1 becomes 0, so callers never see the marker value.
    return le ? std::max(0.0f, Horizontal(axis) ? le->minWidth : le->minHeight) : 0;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, RectTransform::Axis axis) {
    const LayoutElement* le = ElementOf(rt);
    return le ? std::max(0.0f, Horizontal(axis) ? le->flexibleWidth : le->flexibleHeight) : 0;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    const LayoutElement* le = ElementOf(rt);
    return le && le->ignoreLayout;
}

}  // namespace eng
