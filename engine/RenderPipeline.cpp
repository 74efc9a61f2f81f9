/*
 * Builds the frame's draw list for a World. Each Build walks the active objects of the active and
 * the persistent scene, collects their enabled renderers with world matrices, sorts them, and
 * draws them once per camera, with the screen overlays last. The component registers Build in the
 * Render phase when it awakes and takes it out when destroyed.
 */
#include "engine/RenderPipeline.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace eng {

RenderPipeline& RenderPipeline::Current() {
    static Ref<RenderPipeline> cached;
    World& world = World::Current();
    // The cached pipeline counts only while it is alive and belongs to the current World;
    // otherwise it is looked up or created again.
    if (RenderPipeline* p = cached.Get(); p && &p->gameObject()->world() == &world) return *p;
    RenderPipeline* found = world.FindObjectOfType<RenderPipeline>(true);
    if (!found) {
        GameObject* go = GameObject::Create("[RenderPipeline]");
        DontDestroyOnLoad(go);
        found = go->AddComponent<RenderPipeline>();
    }
    cached = found;
    return *found;
}

void RenderPipeline::Awake() {
    systemId_ = gameObject()->world().AddSystem(Phase::Render, [this] { Build(); });
}

void RenderPipeline::OnDestroy() {
    if (systemId_) gameObject()->world().RemoveSystem(systemId_);
    systemId_ = 0;
}

void RenderPipeline::Gather(GameObject& go, const Affine& parent, float parentZ) {
    // An inactive object hides its whole subtree, while a disabled renderer below hides only
    // itself.
    if (!go.activeSelf()) return;
    const Transform& t = go.transform();
    Affine world = parent * t.LocalMatrix();
    // Depths simply add up along the parents, without their rotation or scale: 2 with a child at 1
    // gives 3.
    float z = parentZ + t.localPosition().z;
    for (auto& c : go.components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || !r->enabled()) continue;
        entries_.push_back({r, world, z, sequence_++, r->sortingLayerIndex(), r->sortingOrder(), go.layer()});
    }
    for (auto& child : go.children()) Gather(*child, world, z);
}

void RenderPipeline::DrawEntries(bool overlays, const Camera* cam, uint32_t mask) {
    int w = list_.width(), h = list_.height();
    RenderContext ctx{
        list_, cam ? cam->WorldToScreenMatrix() : Affine{}, cam, w, h, cam ? cam->pixelsPerUnit() : 1.0f};
    for (const Entry& e : entries_) {
        if (e.renderer->isScreenOverlay() != overlays) continue;
        // Layer 5 is drawn if bit 5 of the mask is set. Overlays ignore the mask.
        if (!overlays && !(mask & (1u << (e.objectLayer & 31)))) continue;
        e.renderer->Draw(ctx, e.world);
        // Counts draws, so a renderer seen by two cameras counts twice.
        ++stats_.renderers;
    }
}

void RenderPipeline::Build() {
    list_.Clear();
    list_.SetScreen(Screen::width(), Screen::height());
    stats_ = {};
    entries_.clear();
    sequence_ = 0;
    World& world = gameObject()->world();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (auto& root : scene->roots()) Gather(*root, Affine{}, 0);
    // Layer, order in layer, then farther first (the camera looks down +z), then scene order.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // Settles ties, as std::sort is not stable and equal entries could otherwise swap between
        // frames and flicker.
        return a.sequence < b.sequence;
    });

    auto cameras = world.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    list_.SetClearColor(Color::Black());
    bool first = true;
    for (Camera* cam : cameras) {
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            // Only the first camera can set the clear colour. A later one with a solid colour
            // paints over what earlier cameras drew.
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
    // Runs even without cameras, so overlays still appear then.
    DrawEntries(true, nullptr, 0);
    stats_.cameras = static_cast<int>(cameras.size());
    stats_.triangles = list_.triangleCount();
    stats_.commands = list_.commands().size();
}

}  // namespace eng
