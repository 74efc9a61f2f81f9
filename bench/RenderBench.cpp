// Drawing benchmarks: building the frame's draw list for a full scene of sprites, and drawing it
// off-screen with the software renderer the headless build uses. Each reports the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/core/Random.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Fills four bytes per pixel, row by row: an ellipse touching the picture's edges is opaque and
// the corners outside it get alpha 0. The shade sets red and, inverted, green, so pictures of
// different shades differ in content.
std::shared_ptr<Texture> Picture(int w, int h, uint8_t shade) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Maps the pixel to about -1..1 from the centre. For w = 96, x = 0 gives -1 and x = 95
            // gives 0.98; the corner (0, 0) has 1 + 1 = 2 > 1 and comes out transparent.
            float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            bool inside = dx * dx + dy * dy <= 1;
            p[0] = shade, p[1] = static_cast<uint8_t>(255 - shade), p[2] = 200, p[3] = inside ? 255 : 0;
        }
    return Texture::Create(w, h, px.data());
}

// A sea-like scene: a full-screen background and `count` sprites, a quarter of them children of
// "fish" parents, in a few sorting orders and twelve pictures, all inside the 540×960 view.
void BuildSea(int count) {
    Screen::SetSize(540, 960);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->SetOrthographicSize(8);
    SpriteDef bgDef;
    // 40 × 64 pixels at 4 per unit make 10 × 16 units.
    bgDef.pixelsPerUnit = 4;
    auto* bg = GameObject::Create("sea")->AddComponent<SpriteRenderer>();
    bg->SetSprite(Sprite::Create(Picture(40, 64, 20), bgDef));
    // Below the fish, whose orders start at 0.
    bg->SetSortingOrder(-100);
    bg->transform().SetLocalScale({1, 1, 1});
    std::vector<std::shared_ptr<Sprite>> sprites;
    SpriteDef def;
    def.pixelsPerUnit = 100;
    // Sizes run from 96 × 48 to 184 × 92 pixels. The shade tops out at 11 * 20 = 220, so it still
    // fits a byte.
    for (int i = 0; i < 12; ++i)
        sprites.push_back(Sprite::Create(Picture(96 + i * 8, 48 + i * 4, uint8_t(i * 20)), def));
    // The fixed seed gives the same scene on every run, which keeps timings comparable. Adding or
    // reordering draws below changes the scene.
    Random rng(7);
    GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        // Every fourth object is a root and the next three hang under it: 500 sprites give 125
        // roots and 375 children.
        bool child = i % 4 != 0 && parent;
        auto* go = GameObject::Create("fish", child ? parent : nullptr);
        if (!child) parent = go;
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Needs an exclusive upper bound: index 12 would be past the end.
        sr->SetSprite(sprites[rng.Range(0, 12)]);
        sr->SetSortingOrder(rng.Range(0, 5));
        sr->SetFlipX(rng.Range(0, 2) == 1);
        sr->SetColor({rng.Range(0.5f, 1.0f), rng.Range(0.5f, 1.0f), 1, 1});
        if (child)
            go->transform().SetLocalPosition({rng.Range(-0.5f, 0.5f), rng.Range(-0.3f, 0.3f), 0});
        else
            go->transform().SetPosition({rng.Range(-4.0f, 4.0f), rng.Range(-7.5f, 7.5f), 0});
        // Children also turn with their parent, so their tilt adds to its own.
        go->transform().SetLocalRotation(rng.Range(-20.0f, 20.0f));
    }
}

void ReportMedian(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    // Puts only the middle element in place, cheaper than a full sort, and reorders the caller's
    // samples. With an even count it is the upper middle: index 2 of 4.
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    state.counters["median_us"] = us[us.size() / 2];
}

void BM_RenderBuildDrawList(benchmark::State& state) {
    World world;
    BuildSea(static_cast<int>(state.range(0)));
    RenderPipeline& pipeline = RenderPipeline::Current();
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        pipeline.Build();
        // Uses the result so that the compiler cannot drop the work.
        benchmark::DoNotOptimize(pipeline.drawList().vertices().data());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportMedian(state, us);
    // Read after the loop, so these describe the last build; nothing in the loop changes the
    // scene.
    state.counters["triangles"] = static_cast<double>(pipeline.stats().triangles);
    state.counters["commands"] = static_cast<double>(pipeline.stats().commands);
}
BENCHMARK(BM_RenderBuildDrawList)->Arg(500);

void BM_RenderDrawOffscreen(benchmark::State& state) {
    World world;
    BuildSea(static_cast<int>(state.range(0)));
    // Same size as the Screen set in BuildSea.
    OffscreenBackend screen(540, 960);
    RenderPipeline& pipeline = RenderPipeline::Current();
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The list is rebuilt every frame, so a sample covers building plus drawing.
        pipeline.Build();
        screen.Draw(pipeline.drawList());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportMedian(state, us);
}
// The unit affects only the library's own time column; median_us stays in microseconds.
BENCHMARK(BM_RenderDrawOffscreen)->Arg(500)->Unit(benchmark::kMillisecond);

// The scraping stage's scale layer: one tile map of 100×100 tiles.
void BM_RenderBuildTilemap(benchmark::State& state) {
    World world;
    Screen::SetSize(540, 960);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* map = GameObject::Create("scales")->AddComponent<Tilemap>();
    // 100 cells of 0.08 span 8 units, from -4 to 4 with the position below.
    map->SetCellSize({0.08f, 0.08f});
    map->transform().SetPosition({-4, -4, 0});
    auto tile = std::make_shared<Tile>();
    SpriteDef def;
    // 32 / 300 is about 0.107 units, wider than a cell, so neighbouring tiles overlap.
    def.pixelsPerUnit = 300;
    tile->sprite = Sprite::Create(Picture(32, 32, 90), def);
    int side = static_cast<int>(state.range(0));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) map->SetTile({x, y, 0}, tile);
    RenderPipeline& pipeline = RenderPipeline::Current();
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        pipeline.Build();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportMedian(state, us);
}
// The argument is the side: 100 gives 10,000 tiles, all sharing one Tile.
BENCHMARK(BM_RenderBuildTilemap)->Arg(100);

}  // namespace
