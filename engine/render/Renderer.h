#pragma once
// Base of everything the scene draws (sprites, lines, trails, tile maps, UI canvases).
//
// Each frame the render pipeline walks the loaded scenes once, computes every object's world
// matrix, gathers the active renderers and sorts them by sorting layer, then order in layer, then
// scene order (depth-first, parents before children). The pipeline is created with the world's
// first camera or renderer. Each camera draws the world renderers its
// culling mask sees; screen overlays (UI canvases) draw last, in screen pixels, sorted the same way.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/internal/DrawList.h"
#include "engine/render/Material.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;

struct RenderContext {
    DrawList& list;
    Affine worldToScreen;            // world units → screen pixels (identity for overlays)
    const Camera* camera = nullptr;  // null for overlays
    int screenWidth = 0, screenHeight = 0;
    float pixelsPerUnit = 1;  // screen pixels per world unit
};

// The named, ordered sorting layers ("Default" is always present; the first name draws first).
namespace SortingLayers {
void Set(std::vector<std::string> names);
const std::vector<std::string>& Names();
// Index in draw order; unknown names are "Default".
int IndexOf(std::string_view name);
// Bumped by Set, so renderers can cache their index.
int version();
}  // namespace SortingLayers

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    // True when `c` is a Renderer: a flag read, cheaper than dynamic_cast for the per-frame walk
    // over every component.
    static bool IsRenderer(const Component* c);

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerIndex() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The shared material (may be null: the default look).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsMaterial_ = false;
    }
    // This renderer's own copy, made from the shared one on first use.
    Material* material();

    // Screen overlays draw after every camera, in screen pixels (UI canvases in overlay mode).
    virtual bool isScreenOverlay() const { return false; }
    // Emits this renderer's triangles. `localToWorld` is this frame's cached world matrix of the
    // object (identity-based for overlays, which place themselves).
    virtual void Draw(const RenderContext& ctx, const Affine& localToWorld) = 0;

protected:
    // Draws a quad through the material (or straight when there is none).
    void DrawQuad(const RenderContext& ctx, const MaterialQuad& quad) const;

private:
    std::string sortingLayerName_ = "Default";
    mutable int cachedLayer_ = 0;
    mutable int cachedLayerVersion_ = -1;
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace eng
