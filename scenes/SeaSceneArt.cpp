/*
 * Works out how deep a sea area goes and turns asset pictures into placed sprites at the scene's
 * scale. Depths in metres become world heights through DepthToY. For pictures, Art makes a sprite,
 * SpriteObject puts it on an object, TiledObject builds on that to repeat it over a span, and
 * TiledColumn stacks such spans downwards. A missing picture passes along this chain as a null
 * sprite, and a flat colour takes its place where the caller gave one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "scenes/SeaSceneParts.h"

namespace SeaSceneParts {
namespace {

// The reach of the best rod with the best sinker, metres.
int Reach(const ConfigTables& tables) {
    // A level without a config row adds 0, so a result of 0 tells SeaBedDepth that there was
    // nothing to go by.
    const auto rod = tables.GetRodConfigData(tables.MaxRodLevel());
    const auto sinker = tables.GetSinkerConfigData(tables.MaxSinkerLevel());
    return (rod ? rod->length : 0) + (sinker ? sinker->depth : 0);
}

// Reads just the two tables Reach needs into a local ConfigTables, leaving the running game's
// config untouched.
int ShippedReach(int area) {
    ConfigTables tables;
    for (const char* name : {"RodConfig", "SinkerConfig"})
        if (auto text = eng::Assets::LoadText(ConfigTables::AssetPath(name, area)))
            tables.LoadTable(name, text->text());
    return Reach(tables);
}

}  // namespace

const Palette& PaletteOf(int area) {
    // A sunny bay, a jade reef, a stormy night sea.
    static const Palette palettes[] = {
        {{0.42f, 0.76f, 0.98f, 1},
         {0.16f, 0.70f, 0.80f, 1},
         {0.02f, 0.06f, 0.20f, 0.78f},
         {0.55f, 0.42f, 0.30f, 1},
         {1, 1, 1, 0.22f}},
        {{0.62f, 0.88f, 0.80f, 1},
         {0.12f, 0.62f, 0.55f, 1},
         {0.01f, 0.10f, 0.12f, 0.80f},
         {0.34f, 0.46f, 0.38f, 1},
         {0.85f, 1, 0.9f, 0.22f}},
        {{0.09f, 0.10f, 0.24f, 1},
         {0.10f, 0.20f, 0.38f, 1},
         {0.0f, 0.01f, 0.05f, 0.85f},
         {0.24f, 0.25f, 0.32f, 1},
         {0.75f, 0.85f, 1, 0.2f}},
    };
    // Areas outside 0..2 take the nearest palette rather than reading past the array.
    return palettes[std::clamp(area, 0, 2)];
}

int SeaBedDepth(int area) {
    constexpr int kBelowReach = 30;  // metres of sea under the deepest reach
    constexpr int kFallback = 700;
    ConfigInit* config = ConfigInit::Instance();
    // The live config counts only when it belongs to this area and has finished loading; otherwise
    // the reach stays 0 and the asset tables are tried next. A rod of 400 with a sinker of 200
    // gives 630; with no usable table at all the result is 730.
    int reach = config && config->Area() == area && !config->IsLoading() ? Reach(*config) : 0;
    if (reach <= 0) reach = ShippedReach(area);
    return (reach > 0 ? reach : kFallback) + kBelowReach;
}

float DepthToY(float metres) {
    return -metres * GameStatus::depthometer;
}

std::shared_ptr<eng::Sprite> Art(const std::string& path, eng::Vec2 pivot, float enlarge) {
    auto loaded = eng::Assets::LoadSprite(path);
    if (!loaded) {
        eng::Log::Warningf("scene picture {0} not found", path);
        return nullptr;
    }
    // The loaded sprite only lends its texture and name; pivot and scale are set anew. With
    // `enlarge` 2 the density drops from 128 to 64 pixels per unit, so a 256-pixel side spans 4
    // units instead of 2.
    eng::SpriteDef def;
    def.pivot = pivot;
    def.pixelsPerUnit = kArtPixelsPerUnit / enlarge;
    def.name = loaded->name();
    return eng::Sprite::Create(loaded->texture(), def);
}

eng::Color ColorAt(const std::shared_ptr<eng::Sprite>& sprite, float u, float v, eng::Color fallback) {
    if (!sprite || !sprite->texture()) return fallback;
    const eng::PixelRect& r = sprite->rect();
    // The clamp keeps u = 1 on the last column, since u * w would land one pixel past the rect.
    const int x = r.x + std::clamp(static_cast<int>(u * static_cast<float>(r.w)), 0, r.w - 1);
    const int y = r.y + std::clamp(static_cast<int>(v * static_cast<float>(r.h)), 0, r.h - 1);
    const uint32_t rgba = sprite->texture()->GetPixel(x, y);
    // Red sits in the top byte: 0x336699ff reads as 0.2, 0.4, 0.6. The pixel's own alpha is
    // dropped and the colour returned opaque.
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), 1};
}

eng::SpriteRenderer* SpriteObject(eng::GameObject* parent, const std::string& name,
                                  std::shared_ptr<eng::Sprite> sprite, eng::Vec3 position, int order,
                                  eng::Color fallback, eng::Vec2 fallbackSize) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->SetSortingOrder(order);
    if (sprite) {
        // With neither a sprite nor a visible fallback the renderer stays empty but is still
        // returned, so a caller can fill it later, as the feed sign's icon does.
        r->SetSprite(std::move(sprite));
    } else if (fallback.a > 0) {
        eng::SpriteDef def;
        def.pixelsPerUnit = 1;
        r->SetSprite(eng::Sprite::Create(eng::Texture::White(), def));
        r->SetColor(fallback);
        go->transform().SetLocalScale({fallbackSize.x, fallbackSize.y, 1});
    }
    return r;
}

namespace {
// Repeats come in powers of two: the material's cuts then fall on exact texture coordinates (a
// coordinate a hair over 1 makes the off-screen renderer refuse the whole frame).
int Repeats(float span, float tile, bool nearest) {
    // For a span of 10 and a tile of 4, `nearest` stops at 2 (8 units, within a factor of √2 of
    // the span), while the other branch goes on to 4 (16 units) to cover it. The 1e-3 slack stops
    // a rounding error from doubling an exact fit.
    int n = 1;
    if (nearest) {
        while (n < 64 && static_cast<float>(n) * tile * 1.4142f < span) n *= 2;
    } else {
        while (n < 64 && static_cast<float>(n) * tile < span - 1e-3f) n *= 2;
    }
    return n;
}
}  // namespace

eng::SpriteRenderer* TiledObject(eng::GameObject* parent, const std::string& name,
                                 std::shared_ptr<eng::Sprite> sprite, eng::Vec3 position, float width,
                                 float height, int order, eng::Color fallback, bool fit) {
    if (!sprite) return SpriteObject(parent, name, nullptr, position, order, fallback, {width, height});
    // Read before the sprite is moved away on the next line.
    const eng::Vec2 tile = sprite->size();
    eng::SpriteRenderer* r = SpriteObject(parent, name, std::move(sprite), position, order);
    const eng::Vec2 repeats{static_cast<float>(Repeats(width, tile.x, fit)),
                            height > 0 ? static_cast<float>(Repeats(height, tile.y, fit)) : 1.0f};
    if (fit) {
        // With `fit`, a width of 10 over a tile of 4 gives scale 2.5 and two repeats of 5 units
        // each. Without it, scale equals the repeat count, so every repeat keeps its natural size
        // and the object may overshoot the span.
        r->transform().SetLocalScale({width / tile.x, height > 0 ? height / tile.y : 1.0f, 1});
    } else {
        r->transform().SetLocalScale({repeats.x, repeats.y, 1});
    }
    r->material()->SetTextureScale("_MainTex", repeats);
    return r;
}

void TiledColumn(eng::GameObject* parent, const std::string& name, const std::shared_ptr<eng::Sprite>& sprite,
                 float x, float top, float bottom, float width, int order, eng::Color fallback) {
    eng::GameObject* column = eng::GameObject::Create(name, parent);
    // Pieces of whole repeats, so the picture runs on seamlessly from one piece to the next.
    const float tile = sprite ? sprite->size().y : kPieceHeight;
    // Doubling from one tile keeps each piece a power-of-two count, which Repeats then returns
    // exactly. A tile of 6 grows to 24; from 0 down to -100 that makes five pieces, the last
    // ending at -120.
    float piece = tile;
    while (piece * 2 <= kPieceHeight) piece *= 2;
    int i = 0;
    for (float y = top; y > bottom; y -= piece, ++i)
        TiledObject(column, fmt::format("Piece{}", i), sprite, {x, y - piece / 2, 0}, width, piece, order,
                    fallback);
}

}  // namespace SeaSceneParts
