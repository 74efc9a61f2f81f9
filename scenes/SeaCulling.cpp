/*
 * Enables renderers whose world box meets the main camera's view and disables the rest. AddTree
 * measures each box once, and LateUpdate compares those stored boxes with the current view, so a
 * renderer that moves afterwards is still judged by its old place. The enabled flag of registered
 * renderers belongs to this class: a value set elsewhere is overwritten on the next pass.
 */
#include "scenes/SeaCulling.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace {
// Boxes that merely touch count as overlapping.
bool Overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// World box of a renderer that does not move; false for kinds whose box is not known here.
bool BoxOf(eng::Renderer* r, eng::Rect& box) {
    if (auto* sprite = dynamic_cast<eng::SpriteRenderer*>(r)) {
        box = sprite->bounds();
        return box.width > 0 || box.height > 0;
    }
    if (auto* line = dynamic_cast<eng::LineRenderer*>(r)) {
        if (line->positionCount() == 0) return false;
        const eng::Affine toWorld = line->useWorldSpace() ? eng::Affine{} : line->transform().LocalToWorld();
        eng::Vec2 lo = toWorld.Apply(line->GetPosition(0).xy()), hi = lo;
        for (const eng::Vec3& p : line->positions()) {
            const eng::Vec2 w = toWorld.Apply(p.xy());
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        // Points mark the line's middle, so half the larger width is added around them: 0 to 4 at
        // width 0.2 becomes -0.1 to 4.1.
        const float pad = std::max(line->startWidth(), line->endWidth()) / 2;
        box = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
        return true;
    }
    return false;
}
}  // namespace

void SeaCulling::AddTree(eng::GameObject* root) {
    std::vector<eng::Renderer*> found;
    root->GetComponentsInChildren(found, true);
    for (eng::Renderer* r : found) {
        eng::Rect box;
        // Renderers without a known box are not registered, so their enabled flag is left alone.
        if (BoxOf(r, box)) items_.push_back({r, box});
    }
}

void SeaCulling::LateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 at = cam->transform().position().xy();
    const eng::Vec2 half = cam->halfExtents() + eng::Vec2{margin, margin};
    const eng::Rect view{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y};
    drawn_ = 0;
    for (Item& item : items_) {
        eng::Renderer* r = item.renderer.Get();
        if (!r) continue;
        const bool show = Overlaps(view, item.box);
        if (r->enabled() != show) r->SetEnabled(show);
        drawn_ += show;
    }
}
