/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the Transform's local position in
 * step with them. Sizes are computed on demand up the parent chain; positions live in the
 * Transform and are corrected by Sync, which remembers the anchor reference point it last used.
 * The anchored position is the local position minus that point. World and screen mappings run
 * SyncChain first, since a stale ancestor displaces everything below it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

// The cached rectangle counts only while its Ref resolves and the parent object is the same; a
// missing one is looked up again on each call.
RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return nullptr;
    if (RectTransform* cached = parentRect_.Get(); cached && parentObject_ == p->handle()) return cached;
    RectTransform* rt = p->GetComponent<RectTransform>();
    parentRect_ = rt;
    parentObject_ = p->handle();
    return rt;
}

const UIParts& RectTransform::parts() const {
    const auto& list = gameObject()->components();
    Handle first = list.empty() ? Handle{} : list.front()->handle();
    Handle last = list.empty() ? Handle{} : list.back()->handle();
    if (partsValid_ && partsCount_ == list.size() && partsFirst_ == first && partsLast_ == last)
        return parts_;
    parts_ = {};
    for (auto& c : list) {
        Component* k = c.get();
        if (auto* g = dynamic_cast<Graphic*>(k)) parts_.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(k)) parts_.groups.push_back(g);
        if (auto* m = dynamic_cast<RectMask2D*>(k)) parts_.masks.push_back(m);
        if (auto* l = dynamic_cast<LayoutGroup*>(k)) parts_.layoutGroups.push_back(l);
        if (auto* f = dynamic_cast<ContentSizeFitter*>(k)) parts_.fitters.push_back(f);
        if (auto* cv = dynamic_cast<Canvas*>(k); cv && !parts_.canvas) parts_.canvas = cv;
        if (auto* le = dynamic_cast<LayoutElement*>(k); le && !parts_.layoutElement)
            parts_.layoutElement = le;
        // Both vectors grow together, so an index names the same component in each.
        if (auto* src = dynamic_cast<ILayoutSource*>(k)) {
            parts_.layoutSources.push_back(src);
            parts_.layoutSourceComponents.push_back(k);
        }
        parts_.handlers |= EventSystem::HandlerBits(k);
    }
    partsCount_ = list.size();
    partsFirst_ = first;
    partsLast_ = last;
    partsValid_ = true;
    return parts_;
}

Canvas* RectTransform::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

// The anchors take their share of the parent and sizeDelta_ is added: parent width 800, anchors
// 0.25 to 0.75 and a delta of 20 give 420. Without a parent rectangle, sizeDelta_ is the size.
Vec2 RectTransform::size() const {
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The pivot's fraction of the way between the two anchors, in the parent's local space. A parent
// 200 wide with pivot 0.5 starts at x -100; anchors 0 and 1 with an own pivot of 0.25 give -50.
Vec2 RectTransform::ComputeAnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {Lerp(lo.x, hi.x, pivot_.x), Lerp(lo.y, hi.y, pivot_.y)};
}

Vec2 RectTransform::LocalXY() const {
    return transform().localPosition().xy();
}

void RectTransform::WriteLocalXY(Vec2 p) const {
    Vec3 lp = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, lp.z});
    lastLocal_ = p;
}

bool RectTransform::StayedInWorld(Vec2 local) const {
    // lastLocal_ belongs to the old parent's space, or is already a world position when there was
    // no parent.
    Vec2 before = lastLocal_;
    if (refParent_.index != 0) {
        auto* old = dynamic_cast<GameObject*>(detail::Resolve(refParent_));
        if (!old) return true;  // the old parent is gone: nothing to compare with
        before = old->transform().TransformPoint(lastLocal_);
    }
    Vec2 now = transform().parent() ? transform().parent()->TransformPoint(local) : local;
    return Vec2::Distance(before, now) < 0.01f;
}

void RectTransform::Sync() const {
    if (!gameObject()) return;
    GameObject* parentObject = gameObject()->parent();
    Handle parent = parentObject ? parentObject->handle() : Handle{};
    Vec2 local = LocalXY();
    if (!synced_) {  // a new rectangle reads its current local position as its anchored position
        synced_ = true;
        anchorRef_ = {};
        lastLocal_ = local;
        refParent_ = parent;
    }
    // For a new rectangle anchorRef_ is zero, so a local x of 10 with a reference of 100 becomes
    // 110 and the anchored x stays 10.
    Vec2 ref = ComputeAnchorReference();
    if (parent != refParent_ && StayedInWorld(local)) {
        // Re-parented keeping its world position: the new local position is the truth.
        anchorRef_ = ref;
        lastLocal_ = local;
    } else if (!(ref == anchorRef_)) {
        // Shifting by the change of reference leaves local minus anchorRef_ unchanged. A
        // re-parenting that did not keep the world position can land here too.
        WriteLocalXY(local + ref - anchorRef_);
        anchorRef_ = ref;
    } else {
        // The reference is unchanged, so a move made through the Transform is accepted and shows
        // up in the anchored position.
        lastLocal_ = local;
    }
    refParent_ = parent;
}

void RectTransform::SyncChain() const {
    if (RectTransform* p = parentRect()) p->SyncChain();
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return LocalXY() - anchorRef_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    WriteLocalXY(anchorRef_ + v);
}

// The first Sync settles pending parent changes under the old anchors; the second moves the local
// position to the new reference. The other anchor and pivot setters use the same pair.
void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    sizeDelta_ = v;
    Sync();  // children anchored to this rectangle follow at their own next sync
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

// Moves the lower-left corner only. With pivot 0.5 and d 10, the size loses 10 and the position
// gains 5, which leaves offsetMax as it was. Both reads must come before sizeDelta_ changes.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - d;
    SetAnchoredPosition(ap + Mul(d, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + d;
    SetAnchoredPosition(ap + Mul(d, pivot_));
}

// Solves size() for the delta: parent width 800, anchors 0 to 1 and a value of 300 give -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    RectTransform* p = parentRect();
    Vec2 parentSize = p ? p->size() : Vec2{};
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

// Far edges measure inward, hence the negative position: from the right, inset 10, value 100 and
// pivot 0.5 give -60, so the right side sits at -10. The other axis is left as it was.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float a = far ? 1.0f : 0.0f;
    Vec2 amin = anchorMin_, amax = anchorMax_, ap = anchoredPosition(), sd = sizeDelta_;
    if (horizontal) {
        amin.x = amax.x = a;
        sd.x = value;
        ap.x = far ? -inset - value * (1 - pivot_.x) : inset + value * pivot_.x;
    } else {
        amin.y = amax.y = a;
        sd.y = value;
        ap.y = far ? -inset - value * (1 - pivot_.y) : inset + value * pivot_.y;
    }
    SetAnchors(amin, amax);
    sizeDelta_ = sd;
    SetAnchoredPosition(ap);
}

// A zero anchored position fits any pivot, because the reference point already lies at the pivot's
// fraction of the parent.
void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta_ = {};
    SetAnchoredPosition({});
}

void RectTransform::GetLocalCorners(Vec2 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.height};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x + r.width, r.y};
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    SyncChain();
    GetLocalCorners(out);
    Affine m = transform().LocalToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

// `local` is written only on success.
bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas();
    Vec2 world;
    if (!c || !c->ScreenToWorld(screen, world)) return false;
    SyncChain();
    local = transform().InverseTransformPoint(world);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace eng
