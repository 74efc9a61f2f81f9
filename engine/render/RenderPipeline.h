#pragma once
// Turns the scene into one draw list per frame, in the Render phase of its world.
//
// The pipeline lives on a hidden object kept across scene changes, so it ends with its world.
// Backends read `drawList()` after World::Step and draw it.
#include "engine/render/internal/DrawList.h"
#include "engine/core/Object.h"

namespace eng {

class Renderer;

struct RenderStats {
    int renderers = 0;  // renderers drawn this frame (over all cameras)
    int cameras = 0;
    size_t triangles = 0;
    size_t commands = 0;
};

class RenderPipeline final : public Component {
public:
    // The pipeline of the current world, created on first use.
    static RenderPipeline& Current();

    // Builds the frame now for a screen of Screen::width() × Screen::height() pixels.
    void Build();
    const DrawList& drawList() const { return list_; }
    const RenderStats& stats() const { return stats_; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        Renderer* renderer;
        Affine world;
        int objectLayer;
    };
    // Layer and order in the high word; far-first depth and scene order (the entry's index) low.
    struct SortKey {
        uint64_t high, low;
        bool operator<(const SortKey& o) const { return high != o.high ? high < o.high : low < o.low; }
    };
    void Gather(GameObject& go, const Affine& parent, float parentZ);
    void DrawEntries(bool overlays, const class Camera* cam, uint32_t mask);

    DrawList list_;
    std::vector<Entry> entries_;
    std::vector<SortKey> keys_;
    RenderStats stats_;
    int systemId_ = 0;
};

}  // namespace eng
