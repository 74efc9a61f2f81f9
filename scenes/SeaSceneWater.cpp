#include <fmt/format.h>

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/CameraFollow.h"
#include "fishing/DeapLines.h"
#include "fishing/WaveAnim.h"
#include "scenes/SeaSceneParts.h"

namespace SeaSceneParts {
namespace {

using eng::Color;
using eng::GameObject;

constexpr float kSeaWidth = 2 * kSeaHalfWidth;
constexpr float kSkyScale = 1.35f;
constexpr float kSurfaceDepth = 24;  // world units the surface water picture is stretched over
constexpr float kDeepDepth = 36;
constexpr float kAbyssEnlarge = 5.0f;
constexpr int kMarkMetres = 100;  // one depth marker line every 100 m

std::string AreaArt(int area, const char* name) {
    return fmt::format("Image/scene/{0}/{1}", area, name);
}

// The sky picture once over the boat, as wide as the screen shows above water, and mirrored
// copies beside it (seen only when the camera swings out near the surface) so the seams match.
void Sky(GameObject* sea, int area) {
    auto sky = Art(AreaArt(area, "sky"), {0.5f, 0});
    if (!sky) return;
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    const float halfHeight =
        aspect > CameraFollow::kWideAspect ? CameraFollow::kWideSize : CameraFollow::kTallSize;
    const float scale = std::max(kSkyScale, (2 * halfHeight * aspect + 1) / sky->size().x);
    const float width = sky->size().x * scale;
    for (int i = -2; i <= 2; ++i) {
        auto* r =
            SpriteObject(sea, fmt::format("Sky{}", i), sky, {i * width, kSurfaceY + 0.2f, 0}, kOrderSky);
        r->transform().SetLocalScale({scale, scale, 1});
        r->SetFlipX(i % 2 != 0);
    }
}

// A layer of water from `top` down: the picture stretched to `height` (its colours are soft
// vertical gradients), repeated across the sea.
float Layer(GameObject* sea, int area, const char* name, float top, float height, Color fallback) {
    auto sprite = Art(AreaArt(area, name));
    if (sprite) {
        eng::SpriteRenderer* r =
            TiledObject(sea, name, sprite, {0, top - height / 2, 0}, kSeaWidth, 0, kOrderSea, fallback);
        const eng::Vec3 s = r->transform().localScale();
        r->transform().SetLocalScale({s.x, height / sprite->size().y, 1});
    } else {
        SpriteObject(sea, name, nullptr, {0, top - height / 2, 0}, kOrderSea, fallback, {kSeaWidth, height});
    }
    return top - height;
}

// The deep water darkens towards the sea bed: one wide line, its colour running from clear to the
// shade, with a point every few units so that no piece of it is huge.
void Shade(GameObject* sea, float top, float bottom, Color shade) {
    GameObject* go = GameObject::Create("DeepShade", sea);
    auto* line = go->AddComponent<eng::LineRenderer>();
    std::vector<eng::Vec3> points;
    for (float y = top; y > bottom; y -= 8) points.push_back({0, y, 0});
    points.push_back({0, bottom, 0});
    line->SetPositions(std::move(points));
    line->SetWidth(kSeaWidth);
    line->SetStartColor({shade.r, shade.g, shade.b, 0});
    line->SetEndColor(shade);
    line->SetSortingOrder(kOrderSeaShade);
}

void SeaBed(GameObject* sea, int area, float bedY, Color rock) {
    auto bed = Art(AreaArt(area, "seabed"), {0.5f, 0});
    const float bedHeight = bed ? bed->size().y : 2.5f;
    TiledObject(sea, "SeaBed", bed, {0, bedY - bedHeight * 0.35f, 0}, kSeaWidth, 0, kOrderSeaBed, rock);
    // Under the sand picture the ground goes on in the sand's own colour.
    SpriteObject(sea, "Ground", nullptr, {0, bedY - bedHeight * 0.35f - 4, 0}, kOrderSeaBed,
                 ColorAt(bed, 0.5f, 0.97f, rock), {kSeaWidth, 8});
    static const float spots[] = {-21, -13.5f, -6, 3.5f, 11, 19.5f};
    for (size_t i = 0; i < std::size(spots); ++i) {
        auto* r = SpriteObject(sea, fmt::format("BedRock{}", i),
                               Art(AreaArt(area, fmt::format("rock_{}", i % 3 + 1).c_str()), {0.5f, 0.05f}),
                               {spots[i], bedY + 0.1f, 0}, kOrderRock);
        const float s = 0.8f + 0.15f * static_cast<float>(i % 3);
        r->transform().SetLocalScale({s, s, 1});
        r->SetFlipX(i % 2 == 1);
    }
}

void Waves(eng::Scene& scene, int area) {
    auto sprite = Art(AreaArt(area, "waves"), {0.5f, 1});
    if (!sprite) return;
    const float tile = sprite->size().x;
    // The crest of the picture sits about a fifth of the way down from its top.
    const float crest = sprite->size().y * 0.22f;
    struct Strip {
        const char* name;
        float top;
        int order;
        Color tint;
        float speed;
    } strips[] = {{"WavesBack", kSurfaceY + 0.45f, kOrderWaveBack, {0.82f, 0.95f, 1, 0.9f}, 0.04f},
                  {"WavesFront", kSurfaceY + crest, kOrderWaveFront, Color::White(), 0.06f}};
    for (const Strip& s : strips) {
        GameObject* go = scene.CreateObject(s.name);
        auto* r = TiledObject(go, "Strip", sprite, {0, s.top, 0}, kSeaWidth, 0, s.order, Color::Clear());
        r->SetColor(s.tint);
        auto* anim = go->AddComponent<WaveAnim>();
        anim->speed = s.speed;
        anim->wrap = tile;
        anim->items.push_back(r->gameObject());
    }
}

void DepthMarks(GameObject* sea, int bedMetres, Color colour) {
    GameObject* root = GameObject::Create("DeapLines", sea);
    root->transform().SetLocalPosition({0, kRodTip.y, 0});
    auto* lines = root->AddComponent<DeapLines>();
    lines->ratio = kMarkMetres * -DepthToY(1);
    for (int m = kMarkMetres; m < bedMetres; m += kMarkMetres) {
        GameObject* go = GameObject::Create(fmt::format("Line{}", m), root);
        auto* line = go->AddComponent<eng::LineRenderer>();
        line->SetUseWorldSpace(false);
        line->SetPositions({{-25, 0, 0}, {25, 0, 0}});
        line->SetWidth(0.06f);
        line->SetColor(colour);
        line->SetSortingOrder(kOrderMarks);
        // The label where the hook usually passes, so it is on screen when the line is crossed.
        eng::Canvas* canvas = eng::UIFactory::CreateWorldCanvas("Label", {300, 70}, 0.012f, go);
        canvas->transform().SetLocalPosition({-3, 0.55f, 0});
        canvas->SetSortingOrder(kOrderMarks);
        eng::UIFactory::CreateLabel(canvas->gameObject(), fmt::format("{}m", m), 48,
                                    {colour.r, colour.g, colour.b, std::min(1.0f, colour.a * 3)}, {300, 70});
        lines->lines.push_back(go);
    }
    lines->Layout();
}

}  // namespace

GameObject* BuildSea(eng::Scene& scene, int area) {
    const Palette& p = PaletteOf(area);
    GameObject* sea = scene.CreateObject("Sea");
    Sky(sea, area);
    // Turquoise under the boat, deep navy by about a hundred metres, then darker to the sea bed.
    float y = Layer(sea, area, "sea_surface", kSurfaceY, kSurfaceDepth, p.water);
    y = Layer(sea, area, "sea_deep", y, kDeepDepth, p.water);
    const int bedMetres = SeaBedDepth(area);
    const float bedY = DepthToY(static_cast<float>(bedMetres));
    TiledColumn(sea, "sea_abyss", Art(AreaArt(area, "sea_abyss")), 0, y, bedY - 4, kSeaWidth, kOrderSea,
                p.water);
    Shade(sea, y, bedY, p.abyssShade);
    SeaBed(sea, area, bedY, p.rock);
    DepthMarks(sea, bedMetres, p.marks);
    Waves(scene, area);
    return sea;
}

}  // namespace SeaSceneParts
