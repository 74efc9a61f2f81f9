/*
 * Scrolls a content rectangle inside a view by pointer drag, wheel or normalized position. The
 * pointer handlers move the content's anchored position at once; LateUpdate then springs it back
 * into range, lets it coast, samples the drag speed and reports changes. View and content are both
 * measured in the content's parent space, and CalculateOffset compares them to find the correction
 * that closes a gap at the view's edge. velocity_ carries a drag's speed over to the frames after
 * its release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Damps a pull past the edge so that it approaches viewSize: 100 over a view of 100 gives about
// 35.5. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring step; decay approximates exp(-x), about 0.368 for x = 1. `velocity`
// carries over between calls, and an overshoot lands on the target with zero speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Everything is measured in the content's parent space, where the content's anchored position
// lives, so offsets apply to it directly.
ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    Bounds b;
    if (!v || !c || !c->gameObject()->parent()) return b;
    Vec2 corners[4];
    v->GetWorldCorners(corners);
    const Transform& parent = c->gameObject()->parent()->transform();
    b.min = b.max = parent.InverseTransformPoint(corners[0]);
    for (auto& w : corners) {
        Vec2 p = parent.InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    Bounds b;
    if (!c) return b;
    c->Sync();
    Vec2 corners[4];
    c->GetLocalCorners(corners);
    Affine m = c->transform().LocalMatrix();
    b.min = b.max = m.Apply(corners[0]);
    for (auto& k : corners) {
        Vec2 p = m.Apply(k);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // A view 100 high with content 40 high leaves 60 over: with pivot 1 all of it goes below
        // min, so the content rests against the upper edge.
        float excess = At(view.size(), axis) - At(b.size(), axis);
        if (excess <= 0) continue;
        float pivot = At(c->pivot(), axis);
        At(b.min, axis) -= excess * pivot;
        At(b.max, axis) += excess * (1 - pivot);
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds v = ViewBounds(), c = ContentBounds();
    // Bounds after the proposed move. ContentBounds fills at least the view, so at most one side
    // per axis has a gap: a view 0 to 100 with content now 20 to 320 gives an offset of -20.
    Vec2 min = c.min + delta, max = c.max + delta;
    if (horizontal) {
        float minOffset = v.min.x - min.x, maxOffset = v.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = v.min.y - min.y, maxOffset = v.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds v = ViewBounds(), c = ContentBounds();
    float hidden = At(c.size(), axis) - At(v.size(), axis);
    if (hidden <= 0.001f) return At(v.min, axis) > At(c.min, axis) + 0.001f ? 1.0f : 0.0f;
    // A view 0 to 100 over content -50 to 250 hides 200 and gives 0.25.
    return (At(v.min, axis) - At(c.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

// The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's min 50 below the
// view's. The speed is cleared so that inertia does not carry the content away again.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds v = ViewBounds(), b = ContentBounds();
    float hidden = At(b.size(), axis) - At(v.size(), axis);
    float targetMin = At(v.min, axis) - value * hidden;
    Vec2 p = c->anchoredPosition();
    float move = targetMin - At(b.min, axis);
    if (std::fabs(move) > 0.01f) {
        At(p, axis) += move;
        c->SetAnchoredPosition(p);
    }
    At(velocity_, axis) = 0;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) c->SetAnchoredPosition(p);
}

// The parent's space stays put while the content scrolls; the content's own space would move under
// the pointer.
bool ScrollRect::ContentParentPoint(Vec2 screen, Vec2& local) const {
    RectTransform* c = content.Get();
    RectTransform* parent = c ? c->parentRect() : nullptr;
    return parent && parent->ScreenToLocal(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !ContentParentPoint(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vec2 cursor;
    if (!dragging_ || !content || !ContentParentPoint(e.position, cursor)) return;
    // Measured from the drag's start, not from the last event, so the rubber band's damping does
    // not accumulate.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts overpulled content back at the edge; Elastic then returns a damped part of the
    // excess, such as 35.5 of 100.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // A single-axis view takes a stronger movement on the other axis as its own: vertical only,
    // (5, 1) becomes (0, 5).
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    // Elastic content may pass the edge here; LateUpdate brings it back.
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while the game's time scale is 0.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float from = At(position, axis);
                At(position, axis) = SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at a rate of
                // 0.1, one second leaves a tenth of the speed however it is divided into frames.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        // Speed is sampled from the content's actual movement, so clamping and rubber banding
        // count. At dt 0.02 a fifth of the new value is blended in, which smooths uneven pointer
        // input.
        Vec2 fresh = (now - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // Comparing positions also catches moves made by SetNormalized. prevPosition_ takes the value
    // read before the callback, so a listener's own move is reported at the next LateUpdate.
    if (hasPrev_ && !(now == prevPosition_)) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

}  // namespace eng
