#include <fmt/format.h>

#include <algorithm>

#include "core/GameStatus.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "fishing/Wall.h"
#include "scenes/SeaSceneParts.h"

namespace SeaSceneParts {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr float kLimit = GameStatus::horizontalLimit;
constexpr float kLedgeThickness = 2.6f;  // the two face strips back to back, rock to rock
constexpr float kPointClearance = 2.8f;  // steering points this far above and below a ledge
constexpr int kFirstLedgeMetres = 45;
constexpr int kLedgeSpacingMetres = 75;
// How far short of the centre line each ledge stops, in turn (world units). The first ledge of
// every area reaches past the rod tip, so the first deep cast has to steer; a narrow channel down
// the middle stays open to the sea bed.
constexpr float kTipGaps[] = {1.5f, 4.0f, 1.2f, 7.0f, 2.0f, 5.0f, 1.5f, 9.0f};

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
    TiledColumn(parent, left ? "FaceLeft" : "FaceRight", face, faceX, top, bottom, faceWidth, kOrderRock,
                rockFill);
    const Color fill = ColorAt(face, left ? 0.03f : 0.97f, 0.5f, rockFill);
    const float inner = kLimit + faceWidth * 0.75f;
    const float fillWidth = kSeaHalfWidth - inner;
    TiledColumn(parent, left ? "RockLeft" : "RockRight", nullptr, side * (inner + fillWidth / 2), top, bottom,
                fillWidth + 0.05f, kOrderRock, fill);

    std::vector<Vec2> points;
    for (float y = top - 6; y > bottom + 4; y -= 20) points.push_back({side * (kLimit - 3), y});
    const float width = kSeaHalfWidth - kLimit;
    return MakeWall(parent, left ? "WallLeft" : "WallRight",
                    {side * (kLimit + width / 2), (top + bottom) / 2}, {width, height}, points);
}

// A shelf of rock from one side wall into the sea: the wall's face picture turned on its side
// twice, face up along the top and face down along the underside, their rock halves overlapping,
// and a rock rounding off the tip.
Wall* Ledge(GameObject* parent, int area, int index, int side, float y, float reach, Color rockFill) {
    const float wallX = side * kLimit;
    const float tipX = wallX - side * reach;
    const float length = reach + 2;  // into the side wall a little
    const float centerX = (wallX + side * 2 + tipX) / 2;

    GameObject* shelf = GameObject::Create(fmt::format("LedgeArt{}", index), parent);
    shelf->transform().SetLocalPosition({centerX, y, 0});
    auto face = Art(AreaArt(area, "wall_left"));
    const float faceWidth = face ? face->size().x : 1.9f;
    struct Strip {
        const char* name;
        float rotation, offset;
    } strips[] = {{"Top", 90, faceWidth / 2}, {"Under", -90, -faceWidth / 2}};
    for (const Strip& st : strips) {
        auto* r = TiledObject(shelf, st.name, face, {0, st.offset, 0}, faceWidth, length, kOrderRock,
                              rockFill, true);
        r->transform().SetLocalRotation(st.rotation);
    }
    auto cap = Art(AreaArt(area, fmt::format("rock_{}", index % 3 + 1)), {0.5f, 0.1f});
    auto* tip = SpriteObject(shelf, "Tip", cap, {tipX - centerX + side * 0.6f, 0, 0}, kOrderRock + 1);
    tip->transform().SetLocalRotation(side < 0 ? -90.0f : 90.0f);
    tip->transform().SetLocalScale({0.85f, 0.7f, 1});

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

GameObject* BuildWalls(eng::Scene& scene, int area) {
    const Palette& p = PaletteOf(area);
    GameObject* root = scene.CreateObject("Walls");
    const int bedMetres = SeaBedDepth(area);
    const float bedY = DepthToY(static_cast<float>(bedMetres));
    const float top = kSurfaceY - 0.6f;

    SideWall(root, area, -1, top, bedY - 4, p.rock);
    SideWall(root, area, +1, top, bedY - 4, p.rock);
    int index = 0;
    for (int m = kFirstLedgeMetres; m < bedMetres - 50; m += kLedgeSpacingMetres, ++index) {
        const int side = index % 2 == 0 ? -1 : 1;
        const float reach = kLimit - kTipGaps[static_cast<size_t>(index + area) % std::size(kTipGaps)];
        Ledge(root, area, index, side, DepthToY(static_cast<float>(m)) + kRodTip.y, reach, p.rock);
    }
    std::vector<Vec2> bedPoints;
    for (float x = -20; x <= 20; x += 10) bedPoints.push_back({x, bedY + 4});
    MakeWall(root, "WallSeaBed", {0, bedY - 2.5f}, {2 * kSeaHalfWidth, 6}, bedPoints);
    return root;
}

}  // namespace SeaSceneParts
