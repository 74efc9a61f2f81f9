/*
 * Holds a value in a range and keeps the fill and handle anchors in step with it. Pointer
 * positions become a fraction of the track in UpdateDrag, then a value in SetNormalizedValue.
 * Value changes end in Set, which clamps, stores, moves the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::Start() {
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The range may run backwards, but std::clamp needs its bounds in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::nearbyint(v) : v;  // halves to the even neighbour
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Clamps the old value to the new range and notifies if that moves it: 5 becomes 3 in a range
    // of 0 to 3.
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Compared after clamping, so dragging on past an end raises no further events. Listeners run
    // last and see the new value and anchors.
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (std::fabs(max_ - min_) < 1e-6f) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Lerp(min_, max_, Clamp01(v)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto with = [axis](Vec2 v, float a) { return axis == 0 ? Vec2{a, v.y} : Vec2{v.x, a}; };
    if (RectTransform* fill = fillRect.Get()) {
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; across the axis it
        // fills its parent.
        Vec2 lo = with({0, 0}, reversed() ? 1 - n : 0);
        Vec2 hi = with({1, 1}, reversed() ? 1 : n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float a = reversed() ? 1 - n : n;
        handle->SetAnchors(with({0, 0}, a), with({1, 1}, a));
    }
}

RectTransform* Slider::ClickRect() const {
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
        if (r && r->parentRect()) return r->parentRect();
    return gameObject()->GetComponent<RectTransform>();
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;  // the value follows from the first pixel
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    grabOffset_ = {};
    RectTransform* handle = handleRect.Get();
    Vec2 local;
    if (handle && handle->ScreenToLocal(e.position, local) && handle->rect().Contains(local)) {
        grabOffset_ = local - handle->rect().Center();
        return;  // grabbed the handle: the value changes only when it moves
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ClickRect();
    Vec2 local;
    if (!area || !area->ScreenToLocal(e.position, local)) return;
    // Turns the pointer position into the wanted handle centre; the offset is zero unless the
    // press landed on the handle.
    local -= grabOffset_;
    Rect r = area->rect();
    float len = vertical() ? r.height : r.width;
    if (len <= 0) return;
    float t = Clamp01(vertical() ? (local.y - r.y) / len : (local.x - r.x) / len);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace eng
