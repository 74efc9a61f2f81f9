/*
 * Walks the world's active and persistent scenes, collects enabled renderers with their world
 * matrices, sorts them and has them fill one draw list. entries_ stays in walk order while the
 * smaller keys_ are sorted, each carrying the index of its entry. The sorted keys are then run
 * through once per camera and once more for overlays. Both vectors are refilled by each Build, and
 * the plain renderer pointers in entries_ are used only during it.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"

namespace eng {

RenderPipeline::RenderPipeline(World& world) : world_(world) {
    systemId_ = world.AddSystem(Phase::Render, [this] { Build(); });
}

// The system's lambda captures this, so it must leave the world before the pipeline is gone.
RenderPipeline::~RenderPipeline() { world_.RemoveSystem(systemId_); }

RenderPipeline& RenderPipeline::Current() { return World::Current().renderPipeline(); }

namespace {
// Order-preserving map of a float to an unsigned integer.
uint32_t SortableBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // Setting the sign bit lifts positives above negatives; inverting a negative reverses the
    // order of magnitudes, so -2 sorts below -1. 1.0f (0x3f800000) becomes 0xbf800000, and -1.0f
    // (0xbf800000) becomes 0x407fffff.
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

Affine LocalAffine(const Transform& t) {
    Vec3 p = t.localPosition(), s = t.localScale();
    float r = t.localRotation();
    if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};  // most objects: no trigonometry
    return Affine::TRS(p.xy(), r, {s.x, s.y});
}
}  // namespace

void RenderPipeline::Gather(GameObject& go, const Affine& parent, float parentZ) {
    // A tree without renderers (10,000 scale tiles under a tile map) is not walked.
    if (!go.activeSelf() || go.renderersInTree() == 0) return;
    const Transform& t = go.transform();
    Affine world = parent * LocalAffine(t);
    // Depth is a plain sum of local z values; a parent's scale does not change it.
    float z = parentZ + t.localPosition().z;
    for (auto& c : go.components()) {
        if (!Renderer::IsRenderer(c.get())) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (!r->enabled()) continue;
        // Flipping the top bit lets signed orders compare as unsigned: -1 becomes 0x7fffffff, 0
        // becomes 0x80000000.
        uint64_t high =
            (uint64_t(uint32_t(r->sortingLayerIndex())) << 32) | (uint32_t(r->sortingOrder()) ^ 0x80000000u);
        // Inverted, so larger z sorts first. The index below it settles ties in walk order and
        // makes each key unique, so std::sort need not be stable.
        uint64_t low = (uint64_t(~SortableBits(z)) << 32) | uint32_t(entries_.size());
        keys_.push_back({high, low});
        entries_.push_back({r, world, go.layer()});
    }
    for (auto& child : go.children()) Gather(*child, world, z);
}

void RenderPipeline::DrawEntries(bool overlays, const Camera* cam, uint32_t mask) {
    int w = list_.width(), h = list_.height();
    RenderContext ctx{
        list_, cam ? cam->WorldToScreenMatrix() : Affine{}, cam, w, h, cam ? cam->pixelsPerUnit() : 1.0f};
    for (const SortKey& k : keys_) {
        const Entry& e = entries_[k.low & 0xffffffffu];
        if (e.renderer->isScreenOverlay() != overlays) continue;
        if (!overlays && !(mask & (1u << (e.objectLayer & 31)))) continue;
        e.renderer->Draw(ctx, e.world);
        // Counted per pass: a renderer drawn for two cameras adds 2.
        ++stats_.renderers;
    }
}

void RenderPipeline::Build() {
    list_.Clear();
    list_.SetScreen(Screen::width(), Screen::height());
    stats_ = {};
    entries_.clear();
    keys_.clear();
    World& world = world_;
    if (world.rendererCount() > 0)
        for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
            for (auto& root : scene->roots()) Gather(*root, Affine{}, 0);
    // Layer, order in layer, then farther first (the camera looks down +z), then scene order.
    // A still scene arrives sorted already.
    if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());

    auto cameras = Camera::allCameras(&world);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    list_.SetClearColor(Color::Black());
    bool first = true;
    for (Camera* cam : cameras) {
        // The list has one clear colour, so only the first camera can set it. A later camera that
        // clears covers the picture so far with an opaque rectangle.
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            if (first)
                list_.SetClearColor(cam->backgroundColor());
            else
                list_.AddRectFilled(0, 0, static_cast<float>(list_.width()),
                                    static_cast<float>(list_.height()), cam->backgroundColor(),
                                    BlendMode::Opaque);
        }
        first = false;
        DrawEntries(false, cam, cam->cullingMask());
    }
    DrawEntries(true, nullptr, 0);
    stats_.cameras = static_cast<int>(cameras.size());
    stats_.triangles = list_.triangleCount();
    stats_.commands = list_.commands().size();
}

}  // namespace eng
