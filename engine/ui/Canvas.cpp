/*
 * Lays out, draws and hit-tests a UI tree, starting from its root canvas. Draw runs UpdateLayout
 * first; DrawNode then walks the hierarchy with the world matrix and group alpha handed down, and
 * EmitGraphic turns the mesh of a graphic into screen triangles for the draw list. Raycast walks
 * the same tree in the same order but does no layout itself, so it sees the placement as last laid
 * out. A nested canvas passes questions about scale, camera and coordinates on to its root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// What one Draw shares over its whole walk. The vertex buffer is cleared and refilled for each
// emitted batch, which saves allocations.
struct Canvas::DrawState {
    DrawList& list;
    Affine toScreen;
    std::vector<DrawVertex> vertices;
};

namespace {
Vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float GroupAlpha(const UIParts& parts, float alpha) {
    for (CanvasGroup* g : parts.groups)
        if (g->enabled()) alpha = g->ignoreParentGroups ? Clamp01(g->alpha) : alpha * Clamp01(g->alpha);
    return alpha;
}

// A disabled canvas does not count, so its subtree is drawn and hit with the canvas above.
bool IsOverridingCanvas(const UIParts& parts) {
    return parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting;
}

// The upright box around the four transformed corners. For a rotated rectangle it is larger than
// the rectangle itself.
Rect ScreenBounds(const Affine& toScreen, const Vec2 corners[4]) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toScreen.Apply(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // The ratios must be positive for the logarithms, so an empty screen or reference gives a
    // neutral scale.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 with
    // match 0.5 give logs 1 and -1, hence a factor of 1, where a plain average would give 1.25.
    return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

float Canvas::rasterScale() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace)
        return root->dynamicPixelsPerUnit > 0 ? root->dynamicPixelsPerUnit : 1;
    return root->scaleFactor();
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    GameObject* p = gameObject()->parent();
    // The search begins at the parent, otherwise the canvas would find itself.
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    // The lookup cannot come back null: a canvas that is not a root has a canvas above it, as
    // isRootCanvas has just checked.
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = c->gameObject()->parent()->GetComponentInParent<Canvas>();
    return const_cast<Canvas*>(c);
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    return Camera::main();
}

bool Canvas::isScreenOverlay() const {
    return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
}

Affine Canvas::WorldToScreenMatrix() const {
    // Flips y, since overlay world space is y up and the screen y down: on a screen 1920 high,
    // world y 100 is screen y 1820. ScreenToWorld has to stay the inverse of this.
    if (isScreenOverlay()) return {1, 0, 0, -1, 0, ScreenSize().y};
    Camera* cam = eventCamera();
    return cam ? cam->WorldToScreenMatrix() : Affine{};
}

bool Canvas::ScreenToWorld(Vec2 screen, Vec2& world) const {
    if (isScreenOverlay()) {
        world = {screen.x, ScreenSize().y - screen.y};
        return true;
    }
    Camera* cam = eventCamera();
    // Without a camera there is no world point, and Raycast then reports nothing.
    if (!cam) return false;
    world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    return true;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

void Canvas::Awake() {
    RectTransform::Of(*gameObject());
}

void Canvas::OnEnable() {
    gameObject()->world().eventSystem().RegisterCanvas(this);
}

void Canvas::OnDisable() {
    gameObject()->world().eventSystem().UnregisterCanvas(this);
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return rootCanvas()->UpdateLayout();
    laidOutFrame_ = gameObject()->world().time().frameCount;
    RectTransform& rt = rectTransform();
    // An overlay canvas that overrides sorting keeps its own placement and gets just the layout
    // pass.
    if (renderMode == RenderMode::ScreenSpaceOverlay && !overrideSorting) {
        // Overlay roots ignore their parents' placement: they cover the screen.
        Vec2 screen = ScreenSize();
        float s = scaleFactor();
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        // The size is in canvas units and the scale brings it back to pixels. On a 540 x 1200
        // screen with a reference width of 1080 and match 0, s is 0.5 and the size 1080 x 2400.
        rt.SetSizeDelta(screen / s);
        Vec2 centre = screen * 0.5f;
        float rotation = 0;
        Vec2 scale{s, s};
        if (const Transform* parent = transform().parent()) {  // undo the parents' placement
            centre = parent->InverseTransformPoint(centre);
            rotation = -parent->rotation();
            Vec2 ps = parent->lossyScale();
            // A parent scale near zero cannot be divided out, so that axis falls back to the plain
            // factor.
            scale = {std::fabs(ps.x) > 1e-6f ? s / ps.x : s, std::fabs(ps.y) > 1e-6f ? s / ps.y : s};
        }
        transform().SetLocalPosition({centre.x, centre.y, transform().localPosition().z});
        transform().SetLocalRotation(rotation);
        transform().SetLocalScale({scale.x, scale.y, 1});
        rt.Sync();
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void Canvas::Draw(const RenderContext& ctx, const Affine& localToWorld) {
    if (!isRootCanvas()) return;
    bool overlay = isScreenOverlay();
    // A world-space canvas is drawn for a camera and has nothing to do in a pass without one.
    if (!overlay && !ctx.camera) return;
    UpdateLayout();
    DrawState st{ctx.list, overlay ? WorldToScreenMatrix() : ctx.worldToScreen, {}};
    Affine root = overlay ? transform().LocalToWorld() : localToWorld;
    DrawNode(*gameObject(), root, 1, st);
}

void Canvas::DrawNode(GameObject& go, const Affine& world, float alpha, DrawState& st) {
    if (!go.activeSelf() || go.destroyPending()) return;
    const RectTransform* rt = go.GetComponent<RectTransform>();
    bool clipped = false;
    if (rt) {
        const UIParts& parts = rt->parts();
        // The canvas's own object is exempt, or an overriding canvas would skip itself.
        if (&go != gameObject() && IsOverridingCanvas(parts)) return;  // draws itself
        // Comes before the graphics, so a group also fades those on its own object.
        alpha = GroupAlpha(parts, alpha);
        for (Graphic* g : parts.graphics)
            if (g->enabled()) EmitGraphic(*g, world, alpha, st);
        // The clip is pushed after this object's own graphics, so it applies to the children
        // alone. The first enabled mask is enough, as all masks here share one rectangle, and a
        // single push matches the single PopClip below.
        for (RectMask2D* mask : parts.masks) {
            if (!mask->enabled()) continue;
            Vec2 corners[4];
            rt->GetLocalCorners(corners);
            Rect r = ScreenBounds(st.toScreen * world, corners);
            // Rounds outwards to whole pixels so that no partly covered pixel is cut off: a span
            // from 10.4 to 15.6 becomes 10 to 16, 6 wide.
            int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
            st.list.PushClip({x0, y0, static_cast<int>(std::ceil(r.x + r.width)) - x0,
                              static_cast<int>(std::ceil(r.y + r.height)) - y0});
            clipped = true;
            break;
        }
    }
    for (auto& child : go.children()) DrawNode(*child, world * child->transform().LocalMatrix(), alpha, st);
    if (clipped) st.list.PopClip();
}

void Canvas::EmitGraphic(Graphic& g, const Affine& world, float alpha, DrawState& st) {
    // Leaves before Populate, so an invisible graphic costs no mesh building.
    if (alpha <= 0) return;
    scratch_.Clear();
    g.Populate(scratch_, *this);
    float gray = g.GrayScale();
    Affine m = st.toScreen * world;
    for (const UIMesh::Batch& b : scratch_.batches()) {
        auto emit = [&](const Texture* tex, float a, bool desaturate) {
            st.vertices.clear();
            for (const UIVertex& v : b.vertices) {
                Color c = v.color;
                // The weighted sum is worked out from the old channels before any is overwritten.
                // Pure red becomes a grey of 0.299.
                if (desaturate) c.r = c.g = c.b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                c.a *= a;
                st.vertices.push_back(MakeVertex(m.Apply(v.position), v.uv, c));
            }
            st.list.AddTriangles(tex, st.vertices, b.indices);
        };
        // Grey-scale blends a desaturated copy (texture and tint) over the picture.
        if (gray <= 0) {
            emit(b.texture, alpha, false);
            continue;
        }
        const Texture* grey = b.texture ? b.texture->Grayscale().get() : nullptr;
        if (gray < 1) emit(b.texture, alpha, false);
        // At 0.3 the coloured picture is drawn in full and the grey copy over it with 0.3 of the
        // alpha; from 1 on, the grey copy is drawn alone.
        emit(grey, gray < 1 ? alpha * gray : alpha, true);
    }
}

void Canvas::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Vec2 world;
    if (!isRootCanvas() || !isActiveAndEnabled() || !ScreenToWorld(screen, world)) return;
    int depth = 0;
    RaycastNode(*gameObject(), screen, world, transform().LocalToWorld(), true, out, depth);
}

// Here blocks is passed by value, so a group affects just its own subtree, while depth is one
// counter shared by the whole walk.
void Canvas::RaycastNode(GameObject& go, Vec2 screen, Vec2 worldPoint, const Affine& world, bool blocks,
                         std::vector<RaycastResult>& out, int& depth) {
    if (!go.activeSelf() || go.destroyPending()) return;
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        const UIParts& parts = rt->parts();
        if (&go != gameObject() && IsOverridingCanvas(parts)) return;
        for (CanvasGroup* g : parts.groups)
            if (g->enabled())
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        // Testing in local space makes the plain rectangle test work for rotated and scaled
        // elements too.
        Vec2 local = world.Inverse().Apply(worldPoint);
        bool inside = rt->rect().Contains(local);
        for (RectMask2D* mask : parts.masks)
            if (mask->enabled() && !inside) return;  // nothing below shows here
        for (Graphic* g : parts.graphics) {
            // Counted before the tests, so graphics that are missed or disabled also use up a
            // number and a higher depth still means drawn later.
            ++depth;
            if (!blocks || !inside || !g->raycastTarget || !g->enabled()) continue;
            if (!g->IsRaycastLocationValid(screen, eventCamera())) continue;
            out.push_back({&go, g, this, depth});
        }
    }
    for (auto& child : go.children())
        RaycastNode(*child, screen, worldPoint, world * child->transform().LocalMatrix(), blocks, out, depth);
}

}  // namespace eng
