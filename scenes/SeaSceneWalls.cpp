#include <fmt/format.h>

#include <algorithm>

#include "core/GameStatus.h"
#include "engine/Collider2D.h"
#include "engine/Layers.h"
#include "engine/SpriteRenderer.h"
#include "fishing/Wall.h"
#include "scenes/SeaSceneParts.h"

namespace SeaSceneParts {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr float kLimit = GameStatus::horizontalLimit;
constexpr float kLedgeThickness = 1.4f;
constexpr float kPointClearance = 2.8f;  // steering points this far above and below a ledge
constexpr int kFirstLedgeMetres = 45;
constexpr int kLedgeSpacingMetres = 75;
// How far each ledge reaches in from its wall, in turn (world units of the 50 wide sea).
constexpr float kReaches[] = {22.0f, 19.5f, 23.5f, 18.0f, 21.0f, 24.0f, 17.5f, 22.5f};

std::string AreaArt(int area, const std::string& name) {
    return fmt::format("Image/scene/{0}/{1}", area, name);
}

// A wall object: collider tagged "Wall" on the "Wall" layer, with its steering points.
Wall* MakeWall(GameObject* parent, const std::string& name, Vec2 center, Vec2 size,
               const std::vector<Vec2>& points) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(Wall::kTag);
    go->SetLayer(eng::Layers::NameToLayer(Wall::kLayer));
    go->transform().SetLocalPosition({center.x, center.y, 0});
    go->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    auto* wall = go->AddComponent<Wall>();
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* p = GameObject::Create(fmt::format("Point{}", i), go);
        p->transform().SetPosition({points[i].x, points[i].y, 0});
        wall->points.push_back(p);
    }
    return wall;
}

// Rock face down one side of the sea: the face picture at the limit, solid rock beyond it.
Wall* SideWall(GameObject* parent, int area, int side, float top, float bottom, Color rockFill) {
    const bool left = side < 0;
    auto face = Art(AreaArt(area, left ? "wall_left" : "wall_right"));
    const float faceWidth = face ? face->size().x : 1.9f;
    const float height = top - bottom;
    const float faceX = side * (kLimit + faceWidth * 0.3f);
    TiledObject(parent, left ? "FaceLeft" : "FaceRight", face, {faceX, (top + bottom) / 2, 0}, faceWidth,
                height, kOrderRock, rockFill);
    const Color fill = ColorAt(face, left ? 0.03f : 0.97f, 0.5f, rockFill);
    const float inner = kLimit + faceWidth * 0.75f;
    const float fillWidth = kSeaHalfWidth - inner;
    SpriteObject(parent, left ? "RockLeft" : "RockRight", nullptr,
                 {side * (inner + fillWidth / 2), (top + bottom) / 2, 0}, kOrderRock, fill,
                 {fillWidth + 0.05f, height});

    std::vector<Vec2> points;
    for (float y = top - 6; y > bottom + 4; y -= 20) points.push_back({side * (kLimit - 3), y});
    const float width = kSeaHalfWidth - kLimit;
    return MakeWall(parent, left ? "WallLeft" : "WallRight",
                    {side * (kLimit + width / 2), (top + bottom) / 2}, {width, height}, points);
}

// A shelf of rock from one side wall into the sea: rocks along its top and, upside down, along
// its underside, over a solid core.
Wall* Ledge(GameObject* parent, int area, int index, int side, float y, float reach, Color rockFill) {
    const float wallX = side * kLimit;
    const float tipX = wallX - side * reach;
    const float length = reach + 2;  // into the side wall a little
    const float centerX = (wallX + side * 2 + tipX) / 2;

    GameObject* shelf = GameObject::Create(fmt::format("LedgeArt{}", index), parent);
    shelf->transform().SetLocalPosition({centerX, y, 0});
    auto core = Art(AreaArt(area, "rock_1"));
    const Color coreColor = ColorAt(core, 0.5f, 0.88f, rockFill);
    SpriteObject(shelf, "Core", nullptr, {}, kOrderRock, coreColor, {length, kLedgeThickness});
    constexpr float step = 2.3f;
    const int count = static_cast<int>(length / step) + 1;
    for (int i = 0; i < count; ++i) {
        const float x = -length / 2 + step * (static_cast<float>(i) + 0.5f);
        const int k = (index + i) % 3 + 1;
        auto art = Art(AreaArt(area, fmt::format("rock_{}", k)), {0.5f, 0.1f});
        const float s = 0.7f + 0.08f * static_cast<float>((index * 7 + i * 3) % 4);
        auto* top =
            SpriteObject(shelf, fmt::format("Top{}", i), art, {x, kLedgeThickness * 0.3f, 0}, kOrderRock + 1);
        top->transform().SetLocalScale({s, s, 1});
        top->SetFlipX((i + index) % 2 == 0);
        auto* under = SpriteObject(shelf, fmt::format("Under{}", i), art,
                                   {x + step / 2, -kLedgeThickness * 0.3f, 0}, kOrderRock + 1);
        under->transform().SetLocalScale({s * 0.9f, s * 0.8f, 1});
        under->SetFlipY(true);
    }

    // Fish go round the tip: points over and under it and over and under the middle.
    const float inward = -side;
    const float aroundX = std::clamp(tipX + inward * 2.5f, -kLimit + 1, kLimit - 1);
    const float midX = std::clamp((wallX + tipX) / 2, -kLimit + 1, kLimit - 1);
    const float h = kLedgeThickness / 2 + kPointClearance;
    std::vector<Vec2> points{{aroundX, y + h}, {aroundX, y - h}, {midX, y + h}, {midX, y - h}};
    return MakeWall(parent, fmt::format("Ledge{}", index), {centerX, y}, {length, kLedgeThickness + 1.2f},
                    points);
}

}  // namespace

std::vector<Wall*> BuildWalls(eng::Scene& scene, int area) {
    const Palette& p = PaletteOf(area);
    GameObject* root = scene.CreateObject("Walls");
    const int bedMetres = SeaBedDepth(area);
    const float bedY = DepthToY(static_cast<float>(bedMetres));
    const float top = kSurfaceY - 0.6f;

    std::vector<Wall*> walls;
    walls.push_back(SideWall(root, area, -1, top, bedY - 4, p.rock));
    walls.push_back(SideWall(root, area, +1, top, bedY - 4, p.rock));
    int index = 0;
    for (int m = kFirstLedgeMetres; m < bedMetres - 50; m += kLedgeSpacingMetres, ++index) {
        const int side = index % 2 == 0 ? -1 : 1;
        const float reach = kReaches[static_cast<size_t>(index + area) % std::size(kReaches)];
        walls.push_back(
            Ledge(root, area, index, side, DepthToY(static_cast<float>(m)) + kRodTip.y, reach, p.rock));
    }
    std::vector<Vec2> bedPoints;
    for (float x = -20; x <= 20; x += 10) bedPoints.push_back({x, bedY + 4});
    walls.push_back(MakeWall(root, "WallSeaBed", {0, bedY - 2.5f}, {2 * kSeaHalfWidth, 6}, bedPoints));
    return walls;
}

}  // namespace SeaSceneParts
