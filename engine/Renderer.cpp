/*
 * Keeps the sorting layer table, a per-slot record of which components are renderers, and each
 * renderer's layer index, material and quad drawing. Replacing the table bumps a version, and a
 * renderer looks its index up again when that version differs from its cached one, so nobody has
 * to notify renderers.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RenderPipeline.h"
#include "engine/World.h"

namespace eng {
namespace {
struct LayerTable {
    std::vector<std::string> names{"Default"};
    int version = 0;
};
LayerTable& Layers() {
    static LayerTable t;
    return t;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // IndexOf falls back to "Default", so the table must contain it. {"Back", "Front"} becomes
    // {"Default", "Back", "Front"} and an unknown name gets index 0; a list that already has it
    // keeps its order.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers().names = std::move(names);
    ++Layers().version;
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& n = Layers().names;
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
    return static_cast<int>(it - n.begin());
}

int SortingLayers::version() {
    return Layers().version;
}

namespace {
// Indexed by object slot: 1 while the slot holds a Renderer.
// Never freed: renderers may outlive static destruction order.
std::vector<uint8_t>& RendererSlots() {
    static auto* slots = new std::vector<uint8_t>();
    return *slots;
}
}  // namespace

Renderer::Renderer() {
    auto& slots = RendererSlots();
    // Grows with room to spare: index 1500 on an empty table makes 2524 entries, so the following
    // slots need no new allocation.
    if (handle().index >= slots.size()) slots.resize(handle().index + 1024, 0);
    slots[handle().index] = 1;
    if (World::HasCurrent()) RenderPipeline::Current();
}

Renderer::~Renderer() {
    RendererSlots()[handle().index] = 0;
}

bool Renderer::IsRenderer(const Component* c) {
    auto& slots = RendererSlots();
    uint32_t i = c->handle().index;
    // The table grows only when a renderer is constructed, so another component's slot may lie
    // past its end.
    return i < slots.size() && slots[i];
}

void Renderer::SetSortingLayerName(std::string name) {
    auto& n = SortingLayers::Names();
    if (std::find(n.begin(), n.end(), name) == n.end())
        Log::Warningf("sorting layer '{}' does not exist; drawing on Default", name);
    sortingLayerName_ = std::move(name);
    // Table versions start at 0 and count up, so -1 forces a fresh lookup.
    cachedLayerVersion_ = -1;
}

int Renderer::sortingLayerIndex() const {
    if (cachedLayerVersion_ != SortingLayers::version()) {
        cachedLayer_ = SortingLayers::IndexOf(sortingLayerName_);
        cachedLayerVersion_ = SortingLayers::version();
    }
    return cachedLayer_;
}

Material* Renderer::material() {
    // Clones a shared material before handing it out for changes, so edits through this pointer
    // don't reach other users of the original.
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Create();
        ownsMaterial_ = true;
    }
    return material_.get();
}

void Renderer::DrawQuad(const RenderContext& ctx, const MaterialQuad& quad) const {
    if (material_)
        material_->Draw(ctx.list, quad);
    else
        ctx.list.AddQuad(quad.texture, quad.corners, quad.uvMin, quad.uvMax, quad.color, quad.blend);
}

}  // namespace eng
