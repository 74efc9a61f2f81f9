/*
 * Generates the scene's pictures in memory, wraps them in sprites and leaves small components to
 * move things every frame. The outlined pictures are painted from signed distance functions, the
 * sea and the waves by plain loops. The scene builder names the sorting layers and makes the
 * camera first, because the sprites refer to those names and both the sea and the darkness hang on
 * the camera. At run time the hook drives three other objects: the line, the darkness material and
 * its overlay.
 */
#include "engine/samples/SampleSprites.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"

namespace eng::samples {
namespace {

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0) {}
    void Set(int x, int y, Color c) {
        // No bounds check: x and y must lie inside w and h, as the loops that call this ensure.
        // The pixel is replaced, not blended, so a later shape wins over an earlier one.
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        uint32_t v = c.ToRGBA8();
        p[0] = v >> 24, p[1] = (v >> 16) & 0xff, p[2] = (v >> 8) & 0xff, p[3] = v & 0xff;
    }
    std::shared_ptr<Texture> Make(const char* name) const { return Texture::Create(w, h, px.data(), name); }
};

// Fills where `dist` (a signed distance in pixels, negative inside) is below 0, with an outline.
void Shape(Canvas& c, Color fill, Color edge, const std::function<float(float, float)>& dist) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float d = dist(x + 0.5f, y + 0.5f);
            if (d > 1) continue;
            Color col = d > -2.5f ? edge : Color::Lerp(fill, Color::White(), 0.35f * (1 - y / float(c.h)));
            // Coverage replaces the colour's own alpha: d = 0.25 gives 0.75, and d at or below 0
            // is opaque, which softens the edge over one pixel.
            col.a = Clamp01(1 - d);
            c.Set(x, y, col);
        }
}

std::shared_ptr<Texture> FishPicture() {
    Canvas c(128, 64);
    // An ellipse round (54, 32) with radii 46 and 24. The normalised length is scaled back by 24,
    // so it is a true pixel distance straight up and down but a shorter one towards the nose,
    // where the rim comes out wider.
    auto body = [](float x, float y) {
        float dx = (x - 54) / 46, dy = (y - 32) / 24;
        return (std::sqrt(dx * dx + dy * dy) - 1) * 24;
    };
    auto tail = [](float x, float y) {  // a triangle opening to the right
        float spread = (x - 88) * 0.75f;
        return std::max({88 - x, x - 126, std::fabs(y - 32) - spread});
    };
    // The smaller of two distances joins the shapes, as the largest of three cut out the tail. The
    // body reaches x = 100 and the tail starts at 88, so they merge along the middle with no rim
    // between them.
    Shape(c, Color::White(), {0.25f, 0.25f, 0.3f, 1},
          [&](float x, float y) { return std::min(body(x, y), tail(x, y)); });
    Shape(c, Color::Black(), Color::Black(), [](float x, float y) { return std::hypot(x - 26, y - 26) - 5; });
    return c.Make("sample fish");
}

std::shared_ptr<Texture> ScalePicture() {
    Canvas c(32, 32);
    Shape(c, Color::White(), {0.6f, 0.6f, 0.65f, 1},
          [](float x, float y) { return std::hypot(x - 16, y - 16) - 14; });
    return c.Make("sample scale");
}

std::shared_ptr<Texture> SeaPicture() {
    Canvas c(4, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x)
            c.Set(x, y, Color::Lerp({0.25f, 0.85f, 0.85f}, {0.03f, 0.1f, 0.3f}, y / 63.0f));
    return c.Make("sample sea");
}

std::shared_ptr<Texture> WavePicture() {
    Canvas c(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // One full sine over the 64 columns, so the right edge meets the left when the picture
            // repeats; the crest runs between rows 5 and 11.
            float crest = 8 + 3 * std::sin(x / 64.0f * 2 * kPi);
            if (y >= crest) c.Set(x, y, {1, 1, 1, 0.35f});
        }
    auto t = c.Make("sample wave");
    t->SetWrap(TextureWrap::Repeat);
    return t;
}

// Swims left and right, turning at the edges; the picture faces left, so it mirrors going right.
class Swimmer : public Component {
public:
    float speed = 1, limit = 4;
    void Update() override {
        Vec3 p = transform().position();
        p.x += speed * Time::deltaTime();
        // The sign comes from the side, not from a flip: a fish still past the edge next frame,
        // say at 4.05 and then 4.02, keeps heading inward instead of jittering.
        if (std::fabs(p.x) > limit) speed = p.x > 0 ? -std::fabs(speed) : std::fabs(speed);
        transform().SetPosition(p);
        if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetFlipX(speed > 0);
    }
};

// The hook wanders; the line follows it from the rod tip and the darkness clears around it.
class Hook : public Component {
public:
    LineRenderer* line = nullptr;
    Material* darkness = nullptr;
    Transform* overlay = nullptr;
    void Update() override {
        float t = Time::time();
        transform().SetPosition({2.8f * std::sin(t * 0.7f), -1.5f + 4.5f * std::sin(t * 0.45f), 0});
        Vec3 p = transform().position();
        if (line) line->SetPositions({{0.5f, 7.5f, 0}, p});
        if (Camera* cam = Camera::main(); cam && darkness) {
            Vec2 half = cam->halfExtents();  // the overlay covers the view at any aspect
            if (overlay) overlay->SetLocalScale({2 * half.x, 2 * half.y, 1});
            // Viewport coordinates run from 0 to 1 across the view; clamping holds the circle's
            // centre at the border if the hook leaves it.
            Vec3 v = cam->WorldToViewportPoint(p);
            darkness->SetFloat("_CenterX", Clamp01(v.x));
            darkness->SetFloat("_CenterY", Clamp01(v.y));
            // Deeper is darker: alpha is 0.37 at y = 3 and 0.91 at y = -6, the two ends of the
            // hook's swing.
            darkness->SetColor("_Color", {1, 1, 1, Clamp01(0.55f - p.y * 0.06f)});
        }
    }
};

// Scrolls a material's texture, wrapping the offset into -1..1.
class Scroller : public Component {
public:
    Vec2 speed{0.1f, 0};
    Material* material = nullptr;
    void LateUpdate() override {
        if (!material) return;
        Vec2 o = material->GetTextureOffset("_MainTex") + speed * Time::deltaTime();
        // Under Repeat wrap an offset of 1 looks the same as 0, so the reset hardly shows and the
        // offset stays small.
        if (std::fabs(o.x) > 1) o.x = 0;
        material->SetTextureOffset("_MainTex", o);
    }
};

SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vec3 pos, const char* layer,
                          GameObject* parent = nullptr) {
    auto* sr = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    // A world position, even under a parent; callers that want a fixed place on the camera set the
    // local position afterwards.
    sr->transform().SetPosition(pos);
    sr->SetSortingLayerName(layer);
    return sr;
}

void BuildBackground(GameObject* camera) {
    SpriteDef def;
    def.pixelsPerUnit = 4;  // 4×64 pixels → 1×16 units
    auto* sea = AddSprite("sea", Sprite::Create(SeaPicture(), def), {0, 0, 0}, "Background", camera);
    // The camera stands at z -10, so 10 ahead of it is world z 0. Scaled, the sea is 10 × 16.8
    // units, a little more than the 16 units the view is high.
    sea->transform().SetLocalPosition({0, 0, 10});
    sea->transform().SetLocalScale({10, 1.05f, 1});
    def.pixelsPerUnit = 16;  // 4×1 units
    auto* wave = AddSprite("waves", Sprite::Create(WavePicture(), def), {0, 6.5f, 0}, "Background");
    wave->transform().SetLocalScale({2.5f, 1, 1});
    wave->SetSortingOrder(1);
    wave->SetSharedMaterial(Material::Create("Custom/Scroll"));
    wave->gameObject()->AddComponent<Scroller>()->material = wave->material();
}

void BuildFish() {
    SpriteDef def;
    def.pixelsPerUnit = 80;
    auto fish = Sprite::Create(FishPicture(), def);
    const Color tints[] = {{1, 0.55f, 0.3f}, {1, 0.85f, 0.3f}, {0.5f, 0.8f, 1}, {0.9f, 0.5f, 0.9f}};
    for (int i = 0; i < 10; ++i) {
        // Rows run from y = 5.5 down to -5.3. All ten fish share one white-bodied sprite, which is
        // what lets the tint show as their colour.
        auto* sr = AddSprite("fish", fish, {Random::Shared().Range(-4.0f, 4.0f), 5.5f - i * 1.2f, 0}, "Fish");
        sr->SetColor(tints[i % 4]);
        sr->SetSortingOrder(i);
        float s = 0.7f + 0.1f * (i % 4);
        sr->transform().SetLocalScale({s, s, 1});
        auto* swim = sr->gameObject()->AddComponent<Swimmer>();
        swim->speed = (i % 2 ? 1 : -1) * Random::Shared().Range(0.6f, 1.6f);
    }
}

void BuildScales() {
    auto* map = GameObject::Create("scales")->AddComponent<Tilemap>();
    map->transform().SetPosition({-3, -7.2f, 0});
    map->SetCellSize({0.5f, 0.5f});
    map->SetSortingLayerName("Fish");
    auto tile = std::make_shared<Tile>();
    SpriteDef def;
    def.pixelsPerUnit = 56;  // a little larger than a cell, so the scales overlap
    tile->sprite = Sprite::Create(ScalePicture(), def);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            Vec3Int cell{x, y, 0};
            map->SetTile(cell, tile);
            // One offset serves red and green, so a scale gets lighter or darker as a whole: red
            // stays within 0.4 to 0.7, green within 0.6 to 0.9.
            float j = Random::Shared().Range(-0.15f, 0.15f);
            map->SetColor(cell, {Clamp01(0.55f + j), Clamp01(0.75f + j), 0.85f, 1});
            map->SetTransformMatrix(cell, Affine::TRS({}, Random::Shared().Range(-1.0f, 1.0f) * 60, {1, 1}));
        }
}

void BuildHookAndDarkness(GameObject* camera) {
    auto* hookObj = GameObject::Create("hook");
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetWidth(0.04f);
    line->SetColor({0.95f, 0.95f, 0.9f, 0.9f});
    line->SetSortingLayerName("Fish");
    auto* trail = hookObj->AddComponent<TrailRenderer>();
    trail->SetTime(0.8f);
    trail->SetStartWidth(0.25f);
    trail->SetStartColor({1, 1, 1, 0.6f});
    trail->SetEndColor({1, 1, 1, 0});
    trail->SetSortingLayerName("Fish");

    // The overlay covers the view (it rides on the camera); its clear circle follows the hook.
    SpriteDef def;
    def.pixelsPerUnit = 1;
    auto* overlay = AddSprite("deepLight", Sprite::Create(Texture::White(), def), {}, "Overlay", camera);
    // One unit ahead of the camera is world z -9, nearer than the sprites at z 0.
    overlay->transform().SetLocalPosition({0, 0, 1});
    overlay->SetSharedMaterial(Material::Create("Custom/Darkness"));
    Material* dark = overlay->material();
    dark->SetFloat("_Radius", 0.12f);

    auto* hook = hookObj->AddComponent<Hook>();
    hook->line = line;
    hook->darkness = dark;
    hook->overlay = &overlay->transform();
}

}  // namespace

void BuildSampleSprites(Scene&) {
    // Listed from back to front. Every layer name used by the builders below has to be in this
    // list, so it is set before them.
    SortingLayers::Set({"Background", "Default", "Fish", "Overlay"});
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(8);
    cam->SetBackgroundColor({0.1f, 0.4f, 0.55f, 1});
    BuildBackground(camObj);
    BuildFish();
    BuildScales();
    BuildHookAndDarkness(camObj);
}

}  // namespace eng::samples
