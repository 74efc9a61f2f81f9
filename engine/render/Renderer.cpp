/*
 * Keeps the sorting layer table and the state by which a renderer is sorted and drawn. Renderers
 * store a layer name and look up its index lazily: SortingLayers::Set raises a version number, and
 * a renderer whose cached version differs searches the table again. The material is shared until
 * material() is called, after which the renderer draws with its own copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"
#include "engine/core/World.h"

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
    // A list that names "Default" keeps it where it stands; otherwise it goes first. IndexOf needs
    // it there for its fallback.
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

Renderer::Renderer() : Component(Kind::Renderer) {}

Renderer::~Renderer() = default;

bool Renderer::IsRenderer(const Component* c) {
    return c->isRenderer();
}

void Renderer::SetSortingLayerName(std::string name) {
    auto& n = SortingLayers::Names();
    if (std::find(n.begin(), n.end(), name) == n.end())
        Log::Warningf("sorting layer '{}' does not exist; drawing on Default", name);
    // An unknown name is kept, so it takes effect if a later Set adds that layer.
    sortingLayerName_ = std::move(name);
    // Versions count up from 0, so -1 forces a fresh lookup on the next read.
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
    // Later calls return the same copy until SetSharedMaterial clears the flag.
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
