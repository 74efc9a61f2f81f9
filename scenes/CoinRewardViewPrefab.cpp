/*
 * Builds the coin reward window: a coin picture over a glow, a title, and two cards side by side,
 * each with a coin row, a scale row and a button underneath. Choice builds a card and returns its
 * pieces in a Card, which Build copies into the CoinRewardView fields so the view can fill in
 * amounts and hide the scale rows. The scale picture is painted in code from distance shapes,
 * while the coin comes from the art. The content is hidden last, after both buttons are wired.
 */
#include "scenes/CoinRewardViewPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/FishingUi.h"
#include "scenes/ShapePainter.h"
#include "scenes/SoftLight.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/CoinRewardView.h"

namespace {

using eng::Color;
using eng::Vec2;
using FishingUi::Art;

constexpr Vec2 kPanel{960, 900};
// Cards 430 wide centred at -230 and 230 leave 30 between them, and their outer edges at 445 stay
// inside the panel's half width of 480.
constexpr Vec2 kCard{430, 330};
constexpr float kCardX = 230;
constexpr float kCardY = -20;
constexpr Vec2 kRow{380, 96};

// A jade dragon scale: a rounded "U" with a darker rim, two growth rings and a shine, drawn here
// because no generated picture shows a single scale.
std::shared_ptr<eng::Sprite> ScaleIcon() {
    return eng::Assets::MadeSprite("CoinRewardViewPrefab/ScaleIcon", [] {
        ShapePainter p(96, 96);
        const Vec2 c{48, 40};
        // Signed distance to the outline, negative inside. The smaller of the two values joins a
        // rounded box and a circle: both span x from 10 to 86, so the sides run on into the round
        // bottom. `inset` pulls the sides, the top and the bottom inwards by the same amount.
        auto scale = [c](Vec2 q, float inset) {
            const float top =
                ShapePainter::RoundedBox(q, {10 + inset, 8 + inset, 76 - 2 * inset, 40}, 10 - inset / 2);
            return std::min(top, ShapePainter::Circle(q, c, 38 - inset));
        };
        // Sampling 4 higher moves the shape 4 down, which makes the shadow. The fills are painted
        // in order, so it has to come before the scale.
        p.Fill([&](Vec2 q) { return scale(q + Vec2{0, -4}, 0); }, Color{0.05f, 0.1f, 0.25f, 0.3f}, 5);
        p.Fill([&](Vec2 q) { return scale(q, 0); }, Color{0.05f, 0.34f, 0.26f, 1});
        // The same shape inset by 5 covers the dark fill except for a rim 5 pixels wide.
        p.Fill([&](Vec2 q) { return scale(q, 5); },
               ShapePainter::Vertical(Color{0.60f, 0.95f, 0.76f, 1}, Color{0.10f, 0.60f, 0.44f, 1}, 12, 78));
        // Growth rings: the lower halves of two smaller circles.
        for (const float r : {24.0f, 12.0f})
            p.Fill(
                [=](Vec2 q) {
                    // Turns the circle's edge into a band 5 wide; the max below then keeps only
                    // the part with y over 30. For r = 24 the point (48, 54) gives max(-2.5, -24)
                    // = -2.5 and is painted, while (48, 6) gives max(-2.5, 24) = 24 and is not.
                    const float ring = std::abs(ShapePainter::Circle(q, {c.x, c.y - 10}, r)) - 2.5f;
                    return std::max(ring, (c.y - 10) - q.y);
                },
                Color{0.05f, 0.40f, 0.30f, 0.8f});
        p.Fill([](Vec2 q) { return ShapePainter::Segment(q, {22, 20}, {40, 16}, 5); }, Color{1, 1, 1, 0.75f});
        eng::SpriteDef def;
        def.pixelsPerUnit = UiSkin::kArtPixelsPerUnit;
        def.name = "ui_dragon_scale";
        return eng::Sprite::Create(p.ToTexture(def.name), def);
    });
}

// One amount row: the picture and the number beside it, on a dark capsule.
eng::Text* AmountRow(eng::GameObject* card, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                     float y, eng::GameObject** rowOut = nullptr) {
    eng::Image* row = FishingUi::Pill(card, name, kRow, {0, y});
    // The icon is centred at -190 + 56 = -134 and ends at -96; the number's box, 250 wide around
    // 46, begins at -79, so the two don't touch.
    FishingUi::Icon(row->gameObject(), "Icon", std::move(icon), {76, 76}, {-kRow.x / 2 + 56, 0});
    eng::Text* amount =
        UiBuild::Label(row->gameObject(), "Amount", "0", 48, FishingUi::kPillText,
                       {kRow.x - 130, kRow.y - 12}, {46, 0}, eng::TextAnchor::MiddleCenter, true);
    amount->raycastTarget = false;
    if (rowOut) *rowOut = row->gameObject();
    return amount;
}

// What Build needs from a finished card. Only the scale row is kept as an object, since it is the
// one that can be hidden.
struct Card {
    eng::Text* coins;
    eng::Text* scales;
    eng::GameObject* scaleRow;
    eng::Button* button;
};

// A card of one choice: the amounts it pays and its button below.
Card Choice(eng::GameObject* panel, const std::string& name, float x, const char* buttonName,
            std::shared_ptr<eng::Sprite> buttonLook, const char* captionKey) {
    eng::Image* card = UiBuild::Picture(panel, name, UiSkin::PanelInner(), kCard, {x, kCardY});
    eng::GameObject* c = card->gameObject();
    // The rows stack in the middle of the card, so the coins alone sit centred.
    auto* layout = c->AddComponent<eng::VerticalLayoutGroup>();
    // Two rows of 96 with this gap take 226 of the card's 330. The y values passed below, 70 and
    // -60, are the same 130 apart.
    layout->spacing = 34;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    Card out{};
    out.coins = AmountRow(c, "CoinRow", Art("Image/ui/coin"), 70);
    out.scales = AmountRow(c, "LinRow", ScaleIcon(), -60, &out.scaleRow);
    eng::Text* caption = nullptr;
    // A child of the panel, not of the card, or the layout group would stack it with the rows. Its
    // centre lies at -20 - 165 - 110 = -295, which puts its top 40 below the card.
    out.button = UiBuild::SkinButton(panel, buttonName, std::move(buttonLook), "", {400, 140},
                                     {x, kCardY - kCard.y / 2 - 110}, &caption, 46);
    FishingUi::Localise(caption, captionKey);
    out.button->gameObject()->AddComponent<UiPop>();
    return out;
}

}  // namespace

CoinRewardView* CoinRewardViewPrefab::Build(eng::GameObject* canvasParent, MainView*) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "CoinRewardCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "CoinRewardView");
    auto* view = root->AddComponent<CoinRewardView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel);
    // Added before the coin at the same centre, so the coin is drawn over the glow.
    SoftLight::AddGlow(p, {520, 520}, {0, 330},
                       {FishingUi::kGold.r, FishingUi::kGold.g, FishingUi::kGold.b, 0.8f});
    FishingUi::Icon(p, "Coin", Art("Image/ui/coin"), {200, 200}, {0, 330});
    eng::Text* title = UiBuild::Label(p, "Title", "", 64, UiSkin::kTitle, {800, 100}, {0, 190},
                                      eng::TextAnchor::MiddleCenter, true);
    FishingUi::Localise(title, "rewardtitle");

    Card plain = Choice(p, "Plain", -kCardX, "BtnGet", UiSkin::ButtonSecondary(), "rewardget");
    Card tripled = Choice(p, "Tripled", kCardX, "BtnGetX3", UiSkin::ButtonMain(), "rewardx3");
    FishingUi::Icon(tripled.button->gameObject(), "Advert", Art("Image/ui/icon_advert"), {72, 72}, {-150, 6});
    view->coinNumText = plain.coins;
    view->coinNumTextX3 = tripled.coins;
    view->linNumText = plain.scales;
    view->linNumTextX3 = tripled.scales;
    // The whole rows are handed over, so hiding one takes the icon away together with its number.
    view->linObj_1 = plain.scaleRow;
    view->linObj_x3 = tripled.scaleRow;

    eng::Ref<CoinRewardView> self(view);
    plain.button->onClick.AddListener([self] {
        if (self) self->GetRewardClick();
    });
    tripled.button->onClick.AddListener([self] {
        if (self) self->GetRewardX3Click();
    });
    view->content->SetActive(false);
    return view;
}
