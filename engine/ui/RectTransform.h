#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta (canvas units, y up). It sits beside the object's Transform:
// the Transform's local position is the pivot's place in the parent's local space (the parent's
// pivot is the origin) and stays the one truth, so moving, scaling or rotating a UI object through
// its Transform works as for any object. When the parent's size or the anchors change, the local
// position follows so that the anchored position is kept.
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutSource;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

// The UI components of one object, sorted by kind (the UI passes visit every object every frame,
// and asking each component "are you a graphic?" costs more than the drawing).
struct UIParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<RectMask2D*> masks;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<ContentSizeFitter*> fitters;
    Canvas* canvas = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<ILayoutSource*> layoutSources;  // with their components, to check enabled()
    std::vector<Component*> layoutSourceComponents;
    uint32_t handlers = 0;  // EventSystem::HandlerBits of all components
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's rectangle, added when it has none (widgets call this instead of requiring one).
    static RectTransform& Of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Margins of the corners from their anchors (stretched elements).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Sets the size along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1) with no margins: covers the parent.
    void StretchToParent();

    // Rectangle in local space: the pivot is the origin.
    Rect rect() const;
    Vec2 size() const;
    // Corners in world space (for an overlay canvas: screen pixels, y up), in the order
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    void GetLocalCorners(Vec2 out[4]) const;

    RectTransform* parentRect() const;
    // Nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Screen pixels (y up) to this rectangle's local space; false when the canvas cannot map it.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The UI components on this object, found again only when its component list changed.
    // Callers still check enabled().
    const UIParts& parts() const;

    // Puts the local position where the anchors want it after a change of the parent's size.
    // Accessors call it; the UI pass calls it over each canvas every frame.
    void Sync() const;
    // Sync of every ancestor first, then this one: world positions are up to date afterwards.
    void SyncChain() const;

private:
    Vec2 ComputeAnchorReference() const;
    Vec2 LocalXY() const;
    // After a change of parent: whether the pivot kept its world position (SetParent with
    // worldPositionStays) rather than its local position.
    bool StayedInWorld(Vec2 local) const;
    void WriteLocalXY(Vec2 p) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // parts() cache, keyed by the component list's size and its first and last entries.
    mutable UIParts parts_;
    mutable size_t partsCount_ = 0;
    mutable Handle partsFirst_, partsLast_;
    mutable bool partsValid_ = false;
    // parentRect() cache: the parent object and its rectangle.
    mutable Handle parentObject_;
    mutable Ref<RectTransform> parentRect_;
    // Sync state: the anchor reference point the local position was last placed against.
    mutable bool synced_ = false;
    mutable Vec2 anchorRef_;
    mutable Vec2 lastLocal_;
    mutable Handle refParent_;
};

}  // namespace eng
