#include <fmt/format.h>

#include <algorithm>

#include "data/GameData.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/OnMouseAction.h"
#include "fishing/PlayerMove.h"
#include "fishing/SkinManager.h"
#include "fishing/SpriteAnim.h"
#include "fishing/Tourist.h"
#include "scenes/RodLook.h"
#include "scenes/SeaSceneParts.h"
#include "scenes/SkinTemplates.h"
#include "scenes/UiSkin.h"

namespace SeaSceneParts {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// The hull picture: deck at 62 % of its height from the top, water line a little above the keel.
constexpr float kHullScale = SkinTemplates::kHullScale;
constexpr float kDeckFromTop = 0.62f;
constexpr float kWaterFromTop = 0.86f;
// Spots along the deck (x from the boat's centre): fishing at the stern, scraping and feeding
// towards the bow.
constexpr float kFishingX = -3.5f;
constexpr float kScrapeX = 1.0f;
constexpr float kFeedX = 3.3f;
constexpr float kSignInboard = 1.2f;
// High enough that the sign's label, at the bottom of its bob, stays above the customer's name.
constexpr float kSignY = 3.6f;
constexpr Vec2 kZoneSize{1.0f, 2.0f};
constexpr float kTapHeight = 3.2f;

constexpr Color kWood{0.76f, 0.53f, 0.33f, 1};
constexpr Color kWoodDark{0.36f, 0.24f, 0.16f, 1};

int Clamped(int id, int lo, int hi) {
    return std::clamp(id, lo, hi);
}

// A bob up and down forever: signs and pointers that ask for a tap.
void Bob(GameObject* go, float height, float seconds) {
    const float y = go->transform().localPosition().y;
    eng::Tweens::LocalMoveY(go->transform(), y + height, seconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

GameObject* Zone(GameObject* deck, const char* name, float x, PlayerMove* player, int index, float tapWidth) {
    GameObject* zone = GameObject::Create(name, deck);
    zone->transform().SetLocalPosition({x, 0, 0});
    auto* box = zone->AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(kZoneSize);
    box->SetOffset({0, kZoneSize.y / 2});

    GameObject* tap = GameObject::Create("Tap", zone);
    tap->SetLayer(eng::Layers::kIgnoreRaycast);
    auto* tapBox = tap->AddComponent<eng::BoxCollider2D>();
    tapBox->SetIsTrigger(true);
    tapBox->SetSize({tapWidth, kTapHeight});
    tapBox->SetOffset({0, kTapHeight / 2});
    auto* action = tap->AddComponent<OnMouseAction>();
    eng::Ref<PlayerMove> walker = player;
    action->onDown = [walker, index] {
        if (walker) walker->ClickMoveTo(index);
    };
    return zone;
}

// A flat box with a darker rim, from plain quads (the small table of the scraping spot).
void Slab(GameObject* parent, const char* name, Vec2 center, Vec2 size, Color fill, int order) {
    constexpr float rim = 0.05f;
    SpriteObject(parent, fmt::format("{}Rim", name), nullptr, {center.x, center.y, 0}, order, kWoodDark,
                 {size.x + 2 * rim, size.y + 2 * rim});
    SpriteObject(parent, name, nullptr, {center.x, center.y, 0}, order + 1, fill, size);
}

void ScrapeTable(GameObject* deck) {
    GameObject* table = GameObject::Create("ScrapeTable", deck);
    table->transform().SetLocalPosition({kScrapeX + 0.35f, 0, 0});
    const int order = kOrderBoat + 2;
    Slab(table, "LegLeft", {-0.7f, 0.42f}, {0.14f, 0.84f}, kWood, order);
    Slab(table, "LegRight", {0.7f, 0.42f}, {0.14f, 0.84f}, kWood, order);
    Slab(table, "Top", {0, 0.9f}, {1.9f, 0.16f}, kWood, order + 2);
    const int knife = Clamped(GameData::Single().KnifeLevel(), 1, 8);
    auto* r = SpriteObject(table, "Knife", Art(fmt::format("Image/scene/knife_{}", knife)), {0.05f, 1.16f, 0},
                           order + 4);
    r->transform().SetLocalScale({0.42f, 0.42f, 1});
}

void Rod(GameObject* boat, float deckY) {
    GameObject* rod = GameObject::Create("Rod", boat);
    auto* line = rod->AddComponent<eng::LineRenderer>();
    line->SetPositions({{kFishingX - 0.35f, deckY + 0.9f, 0}, kRodTip});
    line->SetStartWidth(0.12f);
    line->SetEndWidth(0.05f);
    line->SetSortingOrder(kOrderPlayer + 1);
    rod->AddComponent<RodLook>();  // the colour of the rod level held
}

// The sign over the customer spot (feed or help) with its text under it.
void FeedSign(GameObject* deck, PlayerMove* player) {
    GameObject* sign = GameObject::Create("FeedSign", deck);
    // A little inboard of the spot, so its label stays clear of the screen buttons at the edge.
    sign->transform().SetLocalPosition({kFeedX - kSignInboard, kSignY, 0});
    auto* back = SpriteObject(sign, "Back", Art("Image/ui/button_round"), {}, kOrderSign);
    back->transform().SetLocalScale({0.8f, 0.8f, 1});
    auto* icon = SpriteObject(sign, "Icon", nullptr, {}, kOrderSign + 1);
    icon->transform().SetLocalScale({0.55f, 0.55f, 1});
    player->feedIcon = icon;

    eng::Canvas* canvas = eng::UIFactory::CreateWorldCanvas("FeedText", {170, 64}, 0.01f, sign);
    canvas->transform().SetLocalPosition({0, -0.95f, 0});
    canvas->SetSortingOrder(kOrderSign + 2);
    // A dark capsule under the text keeps it readable on every sky.
    eng::Image* pill =
        eng::UIFactory::CreateImage(canvas->gameObject(), "Pill", {170, 64}, UiSkin::TipPill());
    pill->type = eng::Image::Type::Sliced;
    eng::Text* text = eng::UIFactory::CreateLabel(canvas->gameObject(), "", 40, Color::White(), {160, 64});
    text->fontStyle = eng::FontStyle::Bold;
    player->tFeed = text;
    player->SetFeedIcon(Art("Image/ui/icon_meat"), 3);
    Bob(sign, 0.18f, 0.8f);
}

PlayerMove* Player(GameObject* deck) {
    GameObject* go = GameObject::Create("Player", deck);
    go->SetLayer(eng::Layers::NameToLayer("Player"));
    go->transform().SetLocalPosition({kFishingX, 0, 0});
    auto* body = go->AddComponent<eng::Rigidbody2D>();
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    auto* trigger = go->AddComponent<eng::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({0.5f, 1.6f});
    trigger->SetOffset({0, 0.8f});
    auto* move = go->AddComponent<PlayerMove>();

    const int role = Clamped(GameData::Single().RoleId(), 0, 6);
    const std::string path = fmt::format("Image/scene/player_{}", role);
    auto* icon = SpriteObject(go, "Role", Art(path, {0.5f, 0}), {}, kOrderPlayer);
    auto* anim = icon->gameObject()->AddComponent<SpriteAnim>();
    anim->icon = icon;
    // Walking bobs the figure: the second frame is the same picture sitting a little lower.
    anim->anims.push_back({"idle", 0, false, {icon->sprite()}});
    anim->anims.push_back({"walk", 0.12f, false, {icon->sprite(), Art(path, {0.5f, 0.035f})}});
    anim->nowName = "idle";
    move->roleIcon = icon;
    move->spriteAnim = anim;
    return move;
}

GameObject* Pointer(GameObject* parent, const char* name, Vec2 at, const char* iconPath) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    if (iconPath) {
        auto* bubble =
            SpriteObject(go, "Bubble", Art("Image/ui/button_round"), {0, 0.95f, 0}, kOrderSign + 3);
        bubble->transform().SetLocalScale({0.7f, 0.7f, 1});
        auto* icon = SpriteObject(go, "Icon", Art(iconPath), {0, 0.95f, 0}, kOrderSign + 4);
        icon->transform().SetLocalScale({0.5f, 0.5f, 1});
    }
    auto* arrow = SpriteObject(go, "Arrow", Art("Image/ui/icon_arrow_right"), {}, kOrderSign + 5);
    arrow->transform().SetLocalRotation(-90);
    arrow->transform().SetLocalScale({0.6f, 0.6f, 1});
    Bob(go, 0.3f, 0.45f);
    return go;
}

Tourist* Tutorial(GameObject* deck) {
    GameObject* go = GameObject::Create("Tourist", deck);
    auto* tourist = go->AddComponent<Tourist>();
    tourist->part1 = Pointer(go, "part1", {kFishingX, 3.1f}, nullptr);
    // A little higher than the others: clear of the feed sign's label beside it.
    tourist->part2 = Pointer(go, "part2", {kScrapeX, 3.3f}, nullptr);
    // Over the feed sign, which stands inboard of the spot: at the spot itself the pointer would
    // sit against the bag doubling's caption at the screen's edge.
    tourist->part3 = Pointer(go, "part3", {kFeedX - kSignInboard, kSignY + 1.15f}, nullptr);
    tourist->part4 = Pointer(go, "part4", {-1.2f, 3.1f}, "Image/ui/icon_shop");
    return tourist;
}

}  // namespace

Boat BuildBoat(eng::Scene& scene, int /*area*/) {
    Boat boat;
    boat.root = scene.CreateObject("Boat");

    const int ship = Clamped(GameData::Single().ShipId(), 0, 6);
    auto hullArt = Art(fmt::format("Image/scene/boat_{}", ship));
    const float hullHeight = (hullArt ? hullArt->size().y : 3.125f) * kHullScale;
    const float hullY = kSurfaceY + (kWaterFromTop - 0.5f) * hullHeight;
    const float deckY = hullY + (0.5f - kDeckFromTop) * hullHeight;
    // The skin manager swaps the hull and the figure for the ones in use when the screen starts.
    GameObject* shipParent = GameObject::Create("ShipParent", boat.root);
    shipParent->transform().SetLocalPosition({0, hullY, 0});
    auto* hull = SpriteObject(shipParent, "Hull", hullArt, {}, kOrderBoat);
    hull->transform().SetLocalScale({kHullScale, kHullScale, 1});

    GameObject* deck = GameObject::Create("Deck", boat.root);
    deck->transform().SetLocalPosition({0, deckY, 0});
    boat.player = Player(deck);
    boat.player->colliderFishing = Zone(deck, "colliderFishing", kFishingX, boat.player, 1, 2.4f);
    boat.player->colliderScrape = Zone(deck, "colliderScrape", kScrapeX, boat.player, 2, 2.0f);
    boat.player->colliderFeed = Zone(deck, "colliderFeed", kFeedX, boat.player, 3, 2.0f);
    ScrapeTable(deck);
    FeedSign(deck, boat.player);
    Rod(boat.root, deckY);

    boat.customerPoint = GameObject::Create("CustomerPoint", deck);
    // The customer stands on a rock in the water just off the feeding spot, in front of the hull:
    // beyond the bow the screen's button column would cover it.
    boat.customerPoint->transform().SetLocalPosition({kFeedX - 1.45f, kSurfaceY - deckY + 0.25f, 0});
    boat.hookPoint = GameObject::Create("HookPoint", boat.root);
    boat.hookPoint->transform().SetLocalPosition(kRodTip);
    boat.cameraPoint = GameObject::Create("CameraPoint", boat.root);
    boat.cameraPoint->transform().SetLocalPosition({0, kCameraPointY, 0});
    boat.tourist = Tutorial(deck);

    SkinTemplates::RegisterAll();
    auto* skins = boat.root->AddComponent<SkinManager>();
    skins->shipParent = shipParent;
    skins->currentShip = hull->gameObject();
    skins->roleParent = boat.player->gameObject();
    skins->currentRole = boat.player->roleIcon->gameObject();
    skins->playerMove = boat.player;
    return boat;
}

}  // namespace SeaSceneParts
