#include "scenes/ScrapeTemplates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "activities/ZongZiFish.h"
#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Tilemap.h"
#include "processing/CustomerManager.h"
#include "processing/FishScaleTile.h"
#include "processing/FishScalesTilemap.h"
#include "processing/FishTileItem.h"
#include "processing/KnifeMove.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapePaths.h"
#include "scenes/CustomerTemplates.h"

namespace {

// The fish spans this much of the stage at the model's camera size (a view 17.8 units wide).
constexpr float kFishWidth = 11;
// Close enough that the fish fills most of the width of a phone held upright.
constexpr float kFishCameraSize = 3.8f;
constexpr int kBarnacleCells = 12;
constexpr float kCustomerCameraSize = 3.4f;
constexpr float kCustomerHeight = 8;
constexpr uint8_t kOpaque = 128;
constexpr int kScalePixels = 32;
constexpr float kScaleOverlap = 1.35f;  // scales overlap their cell a little, like real ones
constexpr eng::Color kSkin{1.0f, 0.82f, 0.78f, 1};
constexpr const char* kStageSuffix = "_stage";
constexpr int kBodyOrder = 20, kScaleOrder = 21, kKnifeOrder = 30;

// The stage shows its fish big: a copy of the picture held in memory goes to the renderer at full
// size whatever the picture scale (a picture read from a file is reduced on its way there).
std::shared_ptr<eng::Sprite> FullSize(const std::shared_ptr<eng::Sprite>& sprite) {
    const std::shared_ptr<eng::Texture> tex = sprite ? sprite->texture() : nullptr;
    if (!tex || !tex->reloadable()) return sprite;
    auto copy = eng::Texture::Create(tex->width(), tex->height(), tex->pixels().data(), tex->name());
    eng::SpriteDef def;
    def.rect = sprite->rect();
    def.pivot = sprite->pivot();
    def.pixelsPerUnit = sprite->pixelsPerUnit();
    def.border = sprite->border();
    def.name = sprite->name();
    return eng::Sprite::Create(copy, def);
}

// One white scale: a disc with a darker rim and a light crescent at the top.
std::shared_ptr<eng::Texture> DrawnScale() {
    return eng::Assets::MadeTexture("ScrapeTemplates/scale", [] {
        std::vector<uint8_t> px(kScalePixels * kScalePixels * 4, 0);
        const float r = kScalePixels / 2.0f;
        for (int y = 0; y < kScalePixels; ++y)
            for (int x = 0; x < kScalePixels; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - r) / r;
                const float dy = (static_cast<float>(y) + 0.5f - r) / r;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 1) continue;
                float shade = d > 0.8f ? 0.72f : 1.0f - 0.12f * (dy + 1);
                if (dy < -0.35f && d > 0.45f && d < 0.7f) shade = 1.0f;
                const uint8_t v = static_cast<uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255);
                uint8_t* p = &px[static_cast<size_t>((y * kScalePixels + x) * 4)];
                p[0] = p[1] = p[2] = v;
                p[3] = static_cast<uint8_t>(std::clamp((1 - d) * 12, 0.0f, 1.0f) * 255);
            }
        return eng::Texture::Create(kScalePixels, kScalePixels, px.data(), "scrape_scale");
    });
}

// A tile picture of the area sized to `cell` (with `overlap`); a drawn scale when it is missing.
std::shared_ptr<eng::Sprite> TileSprite(const std::string& path, float cell, float overlap) {
    std::shared_ptr<eng::Texture> texture = ResourceManager::Single().LoadTexture(path);
    if (!texture) texture = DrawnScale();
    eng::SpriteDef def;
    def.pixelsPerUnit = static_cast<float>(texture->width()) / (cell * overlap);
    return eng::Sprite::Create(texture, def);
}

struct Mask {
    int w = 0, h = 0;
    std::vector<bool> cells;  // bottom row first
    eng::Color mean{0.6f, 0.6f, 0.6f, 1};
};

// Cells (kCellsAcross wide) whose centre falls on an opaque pixel, and the mean colour there.
Mask MaskOf(const eng::Texture& picture, int across) {
    Mask m;
    const auto& px = picture.pixels();
    const int pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0 || px.size() < static_cast<size_t>(pw * ph * 4)) return m;
    m.w = across;
    m.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(across) * ph / pw)));
    m.cells.assign(static_cast<size_t>(m.w * m.h), false);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int cy = 0; cy < m.h; ++cy)
        for (int cx = 0; cx < m.w; ++cx) {
            const int x = std::min(pw - 1, static_cast<int>((cx + 0.5f) * pw / m.w));
            const int y = std::min(ph - 1, static_cast<int>((m.h - cy - 0.5f) * ph / m.h));
            const uint8_t* p = &px[static_cast<size_t>((y * pw + x) * 4)];
            if (p[3] < kOpaque) continue;
            m.cells[static_cast<size_t>(cy * m.w + cx)] = true;
            r += p[0], g += p[1], b += p[2], ++n;
        }
    if (n > 0) {
        // Halfway to white: scales read as a pearly coat of the fish's own colour.
        const auto c = [n](double v) {
            return std::min(1.0f, 0.5f + 0.5f * static_cast<float>(v / n / 255.0));
        };
        m.mean = {c(r), c(g), c(b), 1};
    }
    return m;
}

void TileObject(eng::GameObject& object, FishTileItem::FishType type) {
    object.SetLayer(std::max(eng::Layers::NameToLayer("Tile"), 0));
    auto* box = object.AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({1, 1});
    auto* item = object.AddComponent<FishTileItem>();
    item->fishType = type;
    item->myCollider = box;
}

eng::GameObject* FindNamed(eng::GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (const auto& child : root->children())
        if (eng::GameObject* found = FindNamed(child.get(), name)) return found;
    return nullptr;
}

// Puts a picture's centre at its parent's origin, whatever the sprite's pivot.
void Centre(eng::GameObject& body, const eng::Sprite& sprite, float scale) {
    const eng::Vec2 size = sprite.size() * scale;
    body.transform().SetLocalPosition(
        {(sprite.pivot().x - 0.5f) * size.x, (sprite.pivot().y - 0.5f) * size.y, 0});
}

void BuildFishModel(eng::GameObject& root, int area, const std::string& picturePath, int cellsAcross) {
    auto* item = root.AddComponent<ScrapeItem>();
    item->trans = &root;
    item->cameraSize = kFishCameraSize;
    // The scale grid comes from the icon, whatever picture shows, so the tile counts stay the icon's.
    std::shared_ptr<eng::Sprite> icon = ResourceManager::Single().LoadSprite(picturePath);
    std::shared_ptr<eng::Texture> texture = icon ? icon->texture() : nullptr;
    if (!icon || !texture) return;
    // The stage picture is drawn at the size the stage shows it and reduced with the picture scale
    // like any file; without one the icon goes to the renderer at full size.
    std::shared_ptr<eng::Sprite> sprite = eng::Assets::LoadSprite(picturePath + kStageSuffix);
    if (!sprite) sprite = FullSize(icon);
    const float scale = kFishWidth / sprite->size().x;
    const float height = icon->size().y * kFishWidth / icon->size().x;

    eng::GameObject* body = eng::GameObject::Create("Body", &root);
    body->transform().SetLocalScale({scale, scale, 1});
    Centre(*body, *sprite, scale);
    auto* picture = body->AddComponent<eng::SpriteRenderer>();
    picture->SetSprite(sprite);
    picture->SetColor(kSkin);
    picture->SetSortingOrder(kBodyOrder);

    eng::GameObject* node = eng::GameObject::Create("Scales", &root);
    item->scale = node;
    const Mask mask = MaskOf(*texture, cellsAcross);
    if (mask.w == 0) return;
    const float cell = kFishWidth / static_cast<float>(mask.w);
    // The layer is the scale node itself (one level less for every tile to resolve), centred by the
    // model's offset.
    eng::GameObject* layer = node;
    item->offsetX = -kFishWidth / 2;
    item->offsetY = -height / 2;
    auto* map = layer->AddComponent<eng::Tilemap>();
    map->SetCellSize({cell, cell});
    map->SetColor(mask.mean);
    map->SetSortingOrder(kScaleOrder);
    auto tile = std::make_shared<FishScaleTile>();
    tile->name = "scale";
    tile->sprite = TileSprite(fmt::format("Image/scene/{0}/scale", area), cell, kScaleOverlap);
    tile->buildObject = [](eng::GameObject& object, eng::Vec3Int) {
        TileObject(object, FishTileItem::FishType::Scale);
    };
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x)
            if (mask.cells[static_cast<size_t>(y * mask.w + x)]) map->SetTile({x, y, 0}, tile);
    auto* scales = layer->AddComponent<FishScalesTilemap>();
    scales->tilemap = map;
    scales->randRotation = true;
    item->fishScalesTilemap = scales;
}

// The customer's own picture: the one its model at the feeding spot shows, else the area's first.
std::shared_ptr<eng::Sprite> CustomerPicture(int area, int id) {
    if (CustomerManager* manager = CustomerManager::Instance())
        if (Customer* c = manager->customer.Get(); c && c->customerConfig && c->customerConfig->id == id)
            if (eng::GameObject* figure = FindNamed(c->gameObject(), "Figure"))
                if (auto* picture = figure->GetComponent<eng::SpriteRenderer>(); picture && picture->sprite())
                    return picture->sprite();
    return ResourceManager::Single().LoadSprite(CustomerTemplates::PicturePath(area, id));
}

void BuildBarnacleModel(eng::GameObject& root, int area, int id) {
    auto* item = root.AddComponent<ScrapeItem>();
    item->trans = &root;
    item->cameraSize = kCustomerCameraSize;
    std::shared_ptr<eng::Sprite> sprite = FullSize(CustomerPicture(area, id));
    std::shared_ptr<eng::Texture> texture = sprite ? sprite->texture() : nullptr;
    if (!sprite || !texture) return;
    const float scale = kCustomerHeight / sprite->size().y;
    const float width = sprite->size().x * scale;

    eng::GameObject* body = eng::GameObject::Create("Body", &root);
    body->transform().SetLocalScale({scale, scale, 1});
    Centre(*body, *sprite, scale);
    auto* picture = body->AddComponent<eng::SpriteRenderer>();
    picture->SetSprite(sprite);
    picture->SetSortingOrder(kBodyOrder);

    eng::GameObject* node = eng::GameObject::Create("Scales", &root);
    item->scale = node;
    const Mask mask = MaskOf(*texture, kBarnacleCells);
    if (mask.w == 0) return;
    const float cell = width / static_cast<float>(mask.w);
    // The layer is the scale node itself (one level less for every tile to resolve), centred by the
    // model's offset.
    eng::GameObject* layer = node;
    item->offsetX = -width / 2;
    item->offsetY = -kCustomerHeight / 2;
    auto* map = layer->AddComponent<eng::Tilemap>();
    map->SetCellSize({cell, cell});
    map->SetSortingOrder(kScaleOrder);
    auto tile = std::make_shared<FishScaleTile>();
    tile->name = "barnacle";
    tile->sprite = TileSprite(fmt::format("Image/scene/{0}/barnacle", area), cell, 1.2f);
    tile->buildObject = [](eng::GameObject& object, eng::Vec3Int) {
        TileObject(object, FishTileItem::FishType::Barnacle);
    };
    // Barnacles grow in patches, not as a coat: a fixed scatter over the body.
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x)
            if (mask.cells[static_cast<size_t>(y * mask.w + x)] && (x * 7 + y * 13) % 5 < 2)
                map->SetTile({x, y, 0}, tile);
    auto* barnacles = layer->AddComponent<FishScalesTilemap>();
    barnacles->tilemap = map;
    barnacles->fishType = FishScalesTilemap::FishType::Barnacle;
    barnacles->randRotation = true;
    auto cracked = std::make_shared<eng::Tile>();
    cracked->name = "barnacle_broken";
    cracked->sprite = TileSprite(fmt::format("Image/scene/{0}/scale_broken", area), cell, 1.0f);
    barnacles->breakTile = cracked;
    item->fishScalesTilemap = barnacles;
}

void BuildKnife(eng::GameObject& root, const std::string& picturePath) {
    root.SetTag("Knife");
    root.SetLayer(std::max(eng::Layers::NameToLayer("Knife"), 0));
    auto* knife = root.AddComponent<KnifeMove>();
    knife->trans = &root;
    // The blade's edge: a narrow upright box at the pointer.
    auto* box = root.AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.25f, 1.6f});
    eng::GameObject* art = eng::GameObject::Create("Picture", &root);
    art->transform().SetLocalPosition({-0.9f, -0.9f, 0});
    art->transform().SetLocalScale({1.6f, 1.6f, 1});
    auto* picture = art->AddComponent<eng::SpriteRenderer>();
    picture->SetSprite(ResourceManager::Single().LoadSprite(picturePath));
    picture->SetSortingOrder(kKnifeOrder);
}

}  // namespace

void ScrapeTemplates::RegisterFish(int area, int id, const std::string& picture, int cellsAcross) {
    eng::Templates::Register(ScrapePaths::FishPath(area, id),
                             [area, picture, cellsAcross](eng::GameObject& root) {
                                 BuildFishModel(root, area, picture, cellsAcross);
                             });
}

// ---- the Dragon Boat activity fish: the model with the character of its word card on it

void ScrapeTemplates::RegisterActivityFish(int area, int id, const std::string& picture) {
    eng::Templates::Register(ScrapePaths::FishPath(area, id), [area, picture](eng::GameObject& root) {
        BuildFishModel(root, area, picture, kCellsAcross);
        eng::GameObject* card = eng::GameObject::Create("CollectionItem", &root);
        auto* text = card->AddComponent<eng::SpriteRenderer>();
        text->SetSortingOrder(kScaleOrder + 1);
        root.AddComponent<ZongZiFish>()->collectionItem = text;
    });
}

void ScrapeTemplates::RegisterAll() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    const int area = AreaManager::single().CurrentArea;
    for (const auto& fish : config->FishConfigs()) {
        if (fish->type == static_cast<int>(GameConfig::FishType::ActivityFish))
            RegisterActivityFish(area, fish->id, fish->IconPath(area));
        else
            RegisterFish(area, fish->id, fish->IconPath(area), kCellsAcross);
    }
    for (const auto& customer : config->GetCustomerConfigDataList()) {
        const int id = customer->id;
        eng::Templates::Register(ScrapePaths::BarnaclePath(area, id),
                                 [area, id](eng::GameObject& root) { BuildBarnacleModel(root, area, id); });
    }
    for (int level = 1; level <= config->MaxKnifeLevel(); ++level) {
        auto knife = config->GetKnifeConfigData(level);
        if (!knife) continue;
        const std::string picture = knife->IconPath();
        eng::Templates::Register(ScrapePaths::KnifePath(knife->id),
                                 [picture](eng::GameObject& root) { BuildKnife(root, picture); });
    }
}
