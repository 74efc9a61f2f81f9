#pragma once
// A scroll view: dragging moves `content` inside `viewport` (put a RectMask2D on the viewport to
// clip it) along the enabled axes, with inertia after release and an elastic pull back when the
// content is dragged past its edge. Normalized positions run 0 … 1; vertical 1 is the top.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // own rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the pull back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel line
    UIEvent<Vec2> onValueChanged;     // the normalized position

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* View() const;
    // Both in the viewport's local space.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move so it covers the view as well as it can, after a move.
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalized(float v, int axis);
    void SetContentPosition(Vec2 p);
    bool ContentParentPoint(Vec2 screen, Vec2& local) const;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace eng
