#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"

namespace eng {
namespace {
bool Horizontal(RectTransform::Axis a) {
    return a == RectTransform::Axis::Horizontal;
}
}  // namespace

float LayoutUtility::GetPreferredSize(const RectTransform& rt, RectTransform::Axis axis) {
    if (auto* le = rt.gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = Horizontal(axis) ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return std::max(v, GetMinSize(rt, axis));
    }
    for (auto& c : rt.gameObject()->components())
        if (auto* src = dynamic_cast<ILayoutSource*>(c.get()); src && c->enabled()) {
            Vec2 p = src->PreferredSize();
            return std::max(Horizontal(axis) ? p.x : p.y, GetMinSize(rt, axis));
        }
    Vec2 s = rt.size();
    return Horizontal(axis) ? s.x : s.y;
}

float LayoutUtility::GetMinSize(const RectTransform& rt, RectTransform::Axis axis) {
    auto* le = rt.gameObject()->GetComponent<LayoutElement>();
    if (!le || !le->enabled()) return 0;
    return std::max(0.0f, Horizontal(axis) ? le->minWidth : le->minHeight);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, RectTransform::Axis axis) {
    auto* le = rt.gameObject()->GetComponent<LayoutElement>();
    if (!le || !le->enabled()) return 0;
    return std::max(0.0f, Horizontal(axis) ? le->flexibleWidth : le->flexibleHeight);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    auto* le = rt.gameObject()->GetComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout;
}

}  // namespace eng
