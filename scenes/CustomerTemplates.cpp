#include "scenes/CustomerTemplates.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "processing/Customer.h"
#include "processing/CustomerManager.h"
#include "scenes/SeaSceneParts.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using SeaSceneParts::Art;
using SeaSceneParts::SpriteObject;

constexpr int kAreas = 3;
constexpr int kPerArea = 8;   // customers of each area's table
constexpr float kBodyScale = 0.52f;
constexpr float kBodyHeight = 4.06f * kBodyScale;  // picture height in world units, scaled
constexpr float kRockScale = 0.6f;
constexpr float kFoodScale = 0.55f;
constexpr float kCoinScale = 0.8f;
constexpr float kCanvasUnit = 0.01f;
constexpr Vec2 kInfoSize{340, 100};
constexpr Vec2 kBarSize{180, 22};
// The label leans away from the feeding spot (on its right), so the player standing there keeps
// clear of the name and the bar.
constexpr float kInfoInboard = 0.9f;
constexpr int kOrderBody = SeaSceneParts::kOrderPlayer - 1;
constexpr int kOrderFly = SeaSceneParts::kOrderSign + 6;

// Who comes by air: birds, dragons and ghosts fly in, the rest swim up.
bool Flies(const std::string& name) {
    for (const char* word : {"gull", "pelican", "parrot", "bird", "dragon", "ghost"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// The customer record of `id`; the area's first when the table has no such id.
ConfigPtr<ICustomerConfig> RecordOf(int id) {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return nullptr;
    const auto records = config->GetCustomerConfigDataList();
    for (const auto& r : records)
        if (r && r->id == id) return r;
    return records.empty() ? nullptr : records.front();
}

// The name with the hunger above the head, and the hunger bar under it in its frame; `top` is
// the height of the figure's picture, so a tall customer does not stand over its own label.
void Info(GameObject& root, Customer& c, float top) {
    eng::Canvas* canvas = eng::UIFactory::CreateWorldCanvas("Info", kInfoSize, kCanvasUnit, &root);
    // The canvas is centred on its position: its lower edge goes just above the picture.
    canvas->transform().SetLocalPosition({-kInfoInboard, top + 0.1f + kInfoSize.y * kCanvasUnit * 0.5f, 0});
    canvas->SetSortingOrder(SeaSceneParts::kOrderSign + 2);
    GameObject* info = canvas->gameObject();
    c.info = info;

    eng::Image* namePill = eng::UIFactory::CreateImage(info, "NamePill", {330, 48}, UiSkin::TipPill());
    namePill->type = eng::Image::Type::Sliced;
    eng::RectTransform::Of(*namePill->gameObject()).SetAnchoredPosition({0, 20});
    eng::Text* name = eng::UIFactory::CreateLabel(namePill->gameObject(), "", 28, Color::White(), {310, 44});
    name->fontStyle = eng::FontStyle::Bold;
    // Long English names with a big hunger shrink to stay on one line.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 16;
    name->resizeTextMaxSize = 28;
    c.textName = name;

    eng::Image* frame = eng::UIFactory::CreateImage(info, "Bar", kBarSize + Vec2{8, 8}, UiSkin::TipPill());
    frame->type = eng::Image::Type::Sliced;
    eng::RectTransform::Of(*frame->gameObject()).SetAnchoredPosition({0, -22});
    eng::Image* fill = eng::UIFactory::CreateImage(frame->gameObject(), "Progress", kBarSize, nullptr,
                                                   Color{0.98f, 0.62f, 0.18f, 1});
    eng::RectTransform& fillRt = eng::RectTransform::Of(*fill->gameObject());
    fillRt.SetPivot({0, 0.5f});
    fillRt.SetAnchoredPosition({-kBarSize.x / 2, 0});
    c.progress = fill;
}

void BuildCustomer(GameObject& root, int area, int id) {
    auto* c = root.AddComponent<Customer>();
    const ConfigPtr<ICustomerConfig> record = RecordOf(id);
    const std::string name = record ? record->name : "";
    c->cFrom = Flies(name) ? Customer::CustomerFrom::sky : Customer::CustomerFrom::water;

    // The rock's top is where the customer stands.
    auto* rock = SpriteObject(&root, "Rock", Art(fmt::format("Image/scene/{}/rock_1", area), {0.5f, 0.46f}),
                              {}, SeaSceneParts::kOrderBoat + 1, Color{0.45f, 0.42f, 0.4f, 1}, {1.6f, 1.2f});
    rock->transform().SetLocalScale({kRockScale, kRockScale, 1});
    c->rock = rock->gameObject();

    GameObject* body = GameObject::Create("Customer", &root);
    auto* figure = SpriteObject(body, "Figure",
                                Art(CustomerTemplates::PicturePath(area, id), {0.5f, 0}),
                                {}, kOrderBody, Color{0.9f, 0.7f, 0.5f, 1}, {1.6f, 2});
    figure->transform().SetLocalScale({kBodyScale, kBodyScale, 1});
    c->customer = body;

    GameObject* feed = GameObject::Create("FeedPos", body);
    feed->transform().SetLocalPosition({-0.3f, kBodyHeight * 0.6f, 0});
    c->feedPos = feed;

    auto* effect = SpriteObject(body, "Effect", Art("Image/scene/bubble"), {-0.5f, kBodyHeight * 0.7f, 0},
                                kOrderBody + 2, Color::White(), {0.4f, 0.4f});
    effect->gameObject()->SetActive(false);
    c->effect = effect->gameObject();

    const auto& sprite = figure->sprite();
    const float top = sprite ? sprite->bounds().y + sprite->bounds().height : kBodyHeight / kBodyScale;
    Info(root, *c, std::max(top * kBodyScale, kBodyHeight * 0.5f));
}

void RegisterCustomer(int area, int id) {
    eng::Templates::Register(CustomerManager::CustomerPath(area, id),
                             [area, id](GameObject& root) { BuildCustomer(root, area, id); });
}

void RegisterFlying(const std::string& path, const std::string& picture, float scale) {
    eng::Templates::Register(path, [picture, scale](GameObject& root) {
        auto* r =
            SpriteObject(&root, "Icon", Art(picture), {}, kOrderFly, Color{1, 0.8f, 0.3f, 1}, {0.6f, 0.6f});
        r->transform().SetLocalScale({scale, scale, 1});
    });
}

}  // namespace

std::string CustomerTemplates::PicturePath(int area, int id) {
    const ConfigPtr<ICustomerConfig> record = RecordOf(id);
    return fmt::format("Image/customer/{0}/{1}", area, record ? record->name : "customer");
}

void CustomerTemplates::RegisterAll() {
    for (int area = 0; area < kAreas; ++area)
        for (int n = 1; n <= kPerArea; ++n) RegisterCustomer(area, (area + 1) * 100 + n);
    // Customers of a table that lists others still get a model in the current area.
    const int area = AreaManager::single().CurrentArea;
    if (ConfigInit* config = ConfigInit::Instance(); config && area >= 0 && area < kAreas)
        for (const auto& record : config->GetCustomerConfigDataList())
            if (!eng::Templates::Has(CustomerManager::CustomerPath(area, record->id)))
                RegisterCustomer(area, record->id);
    for (int n = 1; n <= 5; ++n)
        RegisterFlying(fmt::format("prefab/other/food_{}", n), fmt::format("Image/scene/food_{}", n),
                       kFoodScale);
    RegisterFlying(kCoinPath, "Image/ui/coin", kCoinScale);
}
