/*
 * Builds a sample scene that exercises sprites, a tile map, a masked darkness layer, triggers and
 * the widgets. BuildScene makes the camera and the sea first, then the tiles, the sea corner and
 * the user interface. Positions are written in reference pixels and pass through World. Pictures
 * are painted in code, though the hook and the tiles prefer an asset when one loads. At run time
 * HookSway moves the hook and feeds its position to the darkness material, while TouchGlow
 * switches a fish's glow as the hook's trigger enters and leaves it.
 */
#include "scenes/GalleryScene.h"

#include <cmath>
#include <memory>

#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "scenes/GalleryUi.h"
#include "scenes/ShapePainter.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Reference pixels (bottom-left origin) to world units.
Vec3 World(float refX, float refY) {
    // The centre of the reference screen, (540, 960), becomes the world origin. The hook's start
    // (810, 330) becomes (2.7, -6.3).
    return {refX / 100 - 5.4f, refY / 100 - Gallery::kCameraHalfHeight, 0};
}

std::shared_ptr<eng::Sprite> SpriteOf(const std::shared_ptr<eng::Texture>& tex, float pixelsPerUnit) {
    eng::SpriteDef def;
    def.pixelsPerUnit = pixelsPerUnit;
    return eng::Sprite::Create(tex, def);
}

std::shared_ptr<eng::Sprite> SeaSprite() {
    ShapePainter p(54, 96);
    // A constant negative distance means inside everywhere, so the gradient fills the whole
    // picture.
    p.Fill([](Vec2) { return -1.0f; },
           ShapePainter::Vertical(Color{0.36f, 0.86f, 0.90f, 1}, Color{0.04f, 0.12f, 0.32f, 1}, 0, 96));
    return SpriteOf(p.ToTexture("gallery_sea"), 5);  // 10.8 × 19.2 units: the whole view
}

// A round-bodied fish facing left, 2 × 1.2 units.
std::shared_ptr<eng::Sprite> FishSprite(Color body, Color fin) {
    ShapePainter p(200, 120);
    const Color outline{body.r * 0.45f, body.g * 0.45f, body.b * 0.45f, 1};
    // Taking the largest distance keeps only points inside all the shapes: the overlap of two
    // thick strokes, cut off left of x = 140 and right of x = 196.
    auto tail = [](Vec2 q) {
        return std::max({ShapePainter::Segment(q, {150, 60}, {192, 22}, 2) - 24,
                         ShapePainter::Segment(q, {150, 60}, {192, 98}, 2) - 24, q.x - 196, 140 - q.x});
    };
    p.Fill(tail, outline);
    // Adding 5 to a distance shrinks the shape by 5 pixels, so the outline painted before it stays
    // visible as a border. The body is painted afterwards and hides the root of the tail.
    p.Fill([&](Vec2 q) { return tail(q) + 5; }, fin);
    p.Fill([](Vec2 q) { return ShapePainter::RoundedBox(q, {8, 14, 156, 92}, 46); }, outline);
    p.Fill(
        [](Vec2 q) {
            return ShapePainter::RoundedBox(q, {13, 19, 146, 82}, 41);
        },
        ShapePainter::Vertical(Color::Lerp(body, Color::White(), 0.35f), body, 19, 101));
    p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {44, 48}, 11); }, Color::White());
    p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {42, 48}, 6); }, Color{0.1f, 0.1f, 0.15f, 1});
    return SpriteOf(p.ToTexture("gallery_fish"), 100);
}

std::shared_ptr<eng::Sprite> HookSprite() {
    if (auto s = eng::Assets::LoadSprite("Image/scene/hook_1")) return s;
    ShapePainter p(64, 128);
    // The bend is a ring 8 pixels thick around a circle of radius 12. It is dropped above y = 92,
    // where the huge distance puts each point outside, and trimmed right of x = 33. The smaller of
    // the two distances then joins it to the stem, whose centre line meets the ring at x = 32.
    auto hook = [](Vec2 q) {
        float stem = ShapePainter::Segment(q, {32, 6}, {32, 92}, 8);
        float bend = std::fabs(ShapePainter::Circle(q, {20, 92}, 12)) - 4;
        if (q.y < 92) bend = 1e9f;
        return std::min(stem, std::max(bend, q.x - 33));
    };
    p.Fill(hook, Color{0.78f, 0.80f, 0.86f, 1});
    return SpriteOf(p.ToTexture("gallery_hook"), 100);
}

// Whatever the picture's resolution, the tile comes out 0.9 units wide, the cell size of the tile
// map. A picture 180 pixels wide is given 200 pixels per unit; the painted one has 64 / 0.9, about
// 71.
std::shared_ptr<eng::Sprite> ScaleTileSprite(bool broken) {
    if (auto s = eng::Assets::LoadSprite(broken ? "Image/scene/0/scale_broken" : "Image/scene/0/scale"))
        return SpriteOf(s->texture(), static_cast<float>(s->texture()->width()) / 0.9f);
    ShapePainter p(64, 64);
    p.Fill(
        [](Vec2 q) {
            return ShapePainter::RoundedBox(q, {2, 2, 60, 60}, 16);
        },
        broken ? Color{0.55f, 0.45f, 0.38f, 1} : Color{0.20f, 0.45f, 0.70f, 1});
    if (!broken)
        p.Fill(
            [](Vec2 q) {
                return ShapePainter::Circle(q, {32, 18}, 26);
            },
            ShapePainter::Vertical(Color{0.75f, 0.92f, 1.0f, 1}, Color{0.35f, 0.65f, 0.92f, 1}, 0, 44));
    return SpriteOf(p.ToTexture(broken ? "gallery_tile_broken" : "gallery_tile"), 64 / 0.9f);
}

eng::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sprite, Vec3 pos,
                               int order) {
    auto* sr = eng::GameObject::Create(name)->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingOrder(order);
    sr->transform().SetPosition(pos);
    return sr;
}

// Glows while anything touches its trigger.
class TouchGlow : public eng::Component {
public:
    eng::Ref<eng::GameObject> glow;
    // Touches are counted rather than kept as a flag, so when two colliders overlap the trigger
    // and one leaves, the glow stays on until the other has left too.
    void OnTriggerEnter2D(eng::Collider2D*) override { Show(++touching_); }
    void OnTriggerExit2D(eng::Collider2D*) override { Show(--touching_); }

private:
    void Show(int n) {
        if (glow) glow->SetActive(n > 0);
    }
    int touching_ = 0;
};

std::shared_ptr<eng::Sprite> GlowSprite() {
    ShapePainter p(128, 128);
    p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {64, 64}, 40); }, Color{1, 1, 1, 0.9f}, 44);
    return SpriteOf(p.ToTexture("gallery_glow"), 64);
}

// Swings the hook left and right and keeps the darkness layer's clear circle on it.
class HookSway : public eng::Component {
public:
    // The middle of the swing, which must be set after the hook is placed; left at its default,
    // the hook would swing around the world origin.
    Vec3 home;
    float amplitude = 0.9f, period = 4;
    eng::Ref<eng::SpriteRenderer> darkness;

    void Update() override {
        const float t = eng::Time::time();
        // The position is worked out from the time and `home`, not added to the last one, so no
        // error builds up. With the defaults the hook is 0.9 to the right at 1 second, back in the
        // middle at 2 and 0.9 to the left at 3.
        transform().SetPosition(home + Vec3{amplitude * std::sin(2 * eng::kPi * t / period), 0, 0});
        if (!darkness) return;
        const eng::Rect b = darkness->bounds();
        const Vec3 p = transform().position();
        // The centre is passed as a fraction of the layer's bounds, measured from the lower left
        // corner. The layer spans x from 0 to 5.4 and y from -9.2 to -3.8, so a hook at (2.7,
        // -6.3) gives 0.5 and about 0.54.
        darkness->material()->SetFloat("_CenterX", (p.x - b.x) / b.width);
        darkness->material()->SetFloat("_CenterY", (p.y - b.y) / b.height);
    }
};

void BuildTileMap() {
    auto* map = eng::GameObject::Create("TileMap")->AddComponent<eng::Tilemap>();
    map->SetCellSize({0.9f, 0.9f});
    map->transform().SetPosition(World(40, 1270));
    auto tile = std::make_shared<eng::Tile>();
    tile->name = "scale";
    tile->sprite = ScaleTileSprite(false);
    auto broken = std::make_shared<eng::Tile>();
    broken->name = "broken";
    broken->sprite = ScaleTileSprite(true);
    // The broken tiles form diagonals: (0,0) by itself, then (4,0), (3,1), (2,2) and (1,3). The
    // cells share two tile objects, so the tint and the turn below are set on the cell and leave
    // the other cells alone.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) map->SetTile({x, y, 0}, (x + y) % 4 == 0 ? broken : tile);
    // A tinted cell, a turned cell and an empty one show what a cell can carry.
    map->SetColor({1, 2, 0}, Color{0.6f, 1.0f, 0.7f, 1});
    map->SetTransformMatrix({3, 1, 0}, eng::Affine::TRS({}, 45, {0.8f, 0.8f}));
    map->SetTile({4, 3, 0}, nullptr);
}

void BuildSeaCorner() {
    // The darkness layer covers the lower right quarter; its clear circle follows the hook.
    const Vec3 centre = World(810, 310);
    auto* dark = AddSprite("Darkness", SpriteOf(eng::Texture::White(), 1), centre, 20);
    // The sliced mode lets SetSize decide how large the layer is, instead of the size of its plain
    // white picture.
    dark->SetDrawMode(eng::SpriteDrawMode::Sliced);
    dark->SetSize({5.4f, 5.4f});
    // The material is assigned before the colour and the circle's values are set, because those go
    // to whatever material the renderer holds at that moment.
    dark->SetSharedMaterial(eng::Material::Create("Custom/Darkness"));
    dark->material()->SetColor(Color{0, 0, 0, 0.82f});
    dark->material()->SetFloat("_Radius", 0.2f);
    dark->material()->SetFloat("_Softness", 0.06f);

    auto* hook = AddSprite("Hook", HookSprite(), World(Gallery::kHookRefX, Gallery::kHookRefY), 10);
    hook->gameObject()->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
    hook->gameObject()->GetComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    auto* sway = hook->gameObject()->AddComponent<HookSway>();
    sway->home = hook->transform().position();
    sway->darkness = dark;
    // The line from the hook's eye up to the surface of the corner.
    auto* line = AddSprite("Line", SpriteOf(eng::Texture::White(), 1), {}, 9);
    line->SetColor(Color{1, 1, 1, 0.7f});
    // As a child of the hook the line swings along without code of its own. Passing false keeps
    // its local values, which are set next relative to the hook.
    line->transform().SetParent(&hook->transform(), false);
    const eng::Rect hookBounds = hook->sprite()->bounds();
    // The line is placed by its middle, so half its length of 3.2 is added to the hook's top edge
    // and its lower end meets the hook.
    line->transform().SetLocalPosition({0, hookBounds.y + hookBounds.height + 1.6f, 0});
    line->transform().SetLocalScale({0.04f, 3.2f, 1});

    struct FishSpot {
        float x, y;
        Color body, fin;
        bool flip;
    };
    const FishSpot spots[] = {
        {760, 300, {1.0f, 0.62f, 0.20f, 1}, {1.0f, 0.85f, 0.35f, 1}, false},
        {920, 390, {0.45f, 0.80f, 0.40f, 1}, {0.85f, 0.95f, 0.45f, 1}, true},
        {960, 140, {0.85f, 0.35f, 0.55f, 1}, {1.0f, 0.7f, 0.8f, 1}, true},
    };
    for (const FishSpot& s : spots) {
        auto* fish = AddSprite("Fish", FishSprite(s.body, s.fin), World(s.x, s.y), 5);
        fish->SetFlipX(s.flip);
        fish->transform().SetLocalScale({0.8f, 0.8f, 1});
        auto* box = fish->gameObject()->AddComponent<eng::BoxCollider2D>();
        // The fish's scale of 0.8 applies to the collider too, so it covers 1.28 × 0.72 units in
        // the world.
        box->SetSize({1.6f, 0.9f});
        box->SetIsTrigger(true);
        auto* glow = AddSprite("Glow", GlowSprite(), {}, 4);
        glow->SetColor(Color{1.0f, 0.9f, 0.3f, 0.9f});
        glow->SetBlend(eng::BlendMode::Additive);
        glow->transform().SetParent(&fish->transform(), false);
        glow->transform().SetLocalScale({1.4f, 1.0f, 1});
        // The glow must start switched off, since TouchGlow changes it only when a touch begins or
        // ends.
        glow->gameObject()->SetActive(false);
        fish->gameObject()->AddComponent<TouchGlow>()->glow = glow->gameObject();
    }
}

void BuildScene(eng::Scene&) {
    auto* camObject = eng::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<eng::Camera>();
    // Half the view's height in world units, the same constant World subtracts; changing one
    // without the other would shift the layout off the screen's edges.
    cam->SetOrthographicSize(Gallery::kCameraHalfHeight);
    cam->SetBackgroundColor(Color{0.04f, 0.12f, 0.32f, 1});
    AddSprite("Sea", SeaSprite(), {}, -10);
    BuildTileMap();
    BuildSeaCorner();
    BuildGalleryUi();
}

}  // namespace

void RegisterGalleryScene(eng::World& world) {
    world.RegisterScene(Gallery::kSceneName, Gallery::kBuildIndex, BuildScene);
}
