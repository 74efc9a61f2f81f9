#pragma once
// Turns the scene into one draw list per frame, in the Render phase of its world.
//
// Every world has one, made and ended with it (World::renderPipeline()); it also keeps the world's
// cameras. Backends read `drawList()` after World::Step and draw it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/internal/DrawList.h"

namespace eng {

class Camera;
class Renderer;
class World;

struct RenderStats {
    int renderers = 0;  // renderers drawn this frame (over all cameras)
    int cameras = 0;
    size_t triangles = 0;
    size_t commands = 0;
};

class RenderPipeline {
public:
    explicit RenderPipeline(World& world);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // The pipeline of the current world.
    static RenderPipeline& Current();

    // Builds the frame now for a screen of Screen::width() × Screen::height() pixels.
    void Build();
    const DrawList& drawList() const { return list_; }
    const RenderStats& stats() const { return stats_; }

    // The world's cameras in creation order (Camera keeps itself here).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void AddCamera(Camera* c) { cameras_.push_back(c); }
    void RemoveCamera(Camera* c) { std::erase(cameras_, c); }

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
    World& world_;
    std::vector<Camera*> cameras_;
    int systemId_ = 0;
};

}  // namespace eng
