/*
 * Assembles the event window from code and connects it to the two screens that lead to it. Build
 * fills the view's configuration first, then creates the panel, the tabs and both pages, each of
 * which stores its widgets in the view's fields for later refreshes. Clicks travel back to the
 * view through an eng::Ref that is tested before the call. The scraping hook and the area's
 * opening callback are attached by separate calls, each of which does nothing when given null.
 */
#include "scenes/ActivityDuanWuViewPrefab.h"

#include <fmt/format.h>

#include "activities/ActivityDuanWuScrape.h"
#include "activities/ActivityDuanWuView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/Area0.h"
#include "processing/ScrapeView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::LocalLabel;
using Prop = GameConfig::PropType;

constexpr Vec2 kPanel{1000, 1480};
constexpr float kPanelY = -120;
constexpr Vec2 kTab{400, 130};
constexpr Vec2 kOffer{460, 270};
constexpr Vec2 kOfferButton{200, 96};
constexpr Vec2 kAction{380, 130};
constexpr Vec2 kCard{220, 275};
constexpr float kPartIcon = 80;

// The ingredient pictures: rope, leaves, rice (the catches of the sunny bay).
const char* const kStuff[] = {"Image/fish/0/4/silkrope", "Image/fish/0/4/reedleaf", "Image/fish/0/4/rice"};

std::shared_ptr<eng::Sprite> Disabled() {
    return UiSkin::Load("Image/ui/button_disabled", 90);
}

// A centred label that starts empty: fixed signs such as the plus set their text at once, while
// counts are left for the view to fill.
eng::Text* Small(eng::GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, int font = 36,
                 eng::Color color = UiSkin::kTitle) {
    return UiBuild::Label(parent, name, "", font, color, size, pos, eng::TextAnchor::MiddleCenter, true);
}

// A skinned button whose label is the child "Text", as the window's refresh expects.
eng::Image* ActionButton(eng::GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, int font,
                         std::function<void()> onClick) {
    // Hands back the button's Image rather than the Button, because that picture is what the view
    // keeps. An empty onClick is allowed and adds no listener.
    eng::Button* b = UiBuild::SkinButton(parent, name, UiSkin::ButtonMain(), "", size, pos, nullptr, font);
    b->gameObject()->AddComponent<UiPop>();
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b->gameObject()->GetComponent<eng::Image>();
}

// One offer: the price parts with plus signs, an arrow, what it gives, the button and its tip.
DuiHuanChild* Offer(eng::GameObject* grid, int index) {
    // Two columns, filled left to right and then downward. x is ±(460 / 2 + 12) = ±242, which
    // leaves a gap of 24 between the cards. The integer division gives the row: index 3 is in row
    // 1 on the right, at (242, 255 - 282) = (242, -27).
    const float x = (index % 2 == 0 ? -1.0f : 1.0f) * (kOffer.x / 2 + 12);
    const float y = 255 - static_cast<float>(index / 2) * (kOffer.y + 12);
    eng::Image* card = UiBuild::Picture(grid, fmt::format("Offer_{0}", index), UiSkin::PanelInner(), kOffer, {x, y});
    auto* child = card->gameObject()->AddComponent<DuiHuanChild>();
    eng::GameObject* row = card->gameObject();
    const float partX[] = {-170, -80, 10};
    // Addresses of the three Ref fields, so that one loop can fill separately named members. Their
    // order must match kStuff and partX.
    eng::Ref<eng::GameObject>* parts[] = {&child->part1, &child->part2, &child->part3};
    for (int p = 0; p < 3; ++p) {
        eng::GameObject* part = UiBuild::Node(row, fmt::format("Part{0}", p + 1), {90, 130}, {partX[p], 50});
        FishingUi::Icon(part, "Icon", Art(kStuff[p]), {kPartIcon, kPartIcon}, {0, 18});
        // Labels are found by position: the three counts go in first, in kStuff order, and the
        // amount given follows them after the loop.
        child->labels.emplace_back(Small(part, "Count", {110, 46}, {0, -46}, 34, UiSkin::kInk));
        *parts[p] = part;
    }
    // Each plus stands midway between two parts: (-170 - 80) / 2 = -125 and (-80 + 10) / 2 = -35.
    // Its height of 68 is that of the icons, the part's 50 plus the icon's 18.
    child->addIcon1 = Small(row, "Plus1", {40, 60}, {-125, 68}, 44, UiSkin::kTitle)->gameObject();
    child->addIcon2 = Small(row, "Plus2", {40, 60}, {-35, 68}, 44, UiSkin::kTitle)->gameObject();
    child->addIcon1->GetComponent<eng::Text>()->SetText("+");
    child->addIcon2->GetComponent<eng::Text>()->SetText("+");
    Small(row, "Arrow", {60, 60}, {80, 68}, 48, FishingUi::kWarm)->SetText("→");
    child->resultIcon = FishingUi::Icon(row, "Result", nullptr, {96, 96}, {160, 68});
    child->labels.emplace_back(Small(row, "Amount", {150, 46}, {160, 4}, 36, FishingUi::kWarm));

    // SkinButton creates the caption empty and returns its widget through &label, to be kept as
    // btnLabel.
    eng::Text* label = nullptr;
    eng::Button* button =
        UiBuild::SkinButton(row, "Btn", UiSkin::ButtonMain(), "", kOfferButton, {-90, -78}, &label, 38);
    button->gameObject()->AddComponent<UiPop>();
    eng::Ref<DuiHuanChild> self(child);
    button->onClick.AddListener([self] {
        if (self) self->ClickButton();
    });
    child->btnImage = button->gameObject()->GetComponent<eng::Image>();
    child->btnLabel = label;
    child->btnTip = Small(row, "Tip", {200, 50}, {120, -78}, 32, UiSkin::kInk);
    // Index 0 is the usable look and index 1 the disabled one, the same order as btnGetSprite in
    // Build.
    child->btnSp[0] = UiSkin::ButtonMain();
    child->btnSp[1] = Disabled();
    return child;
}

// Stacks the stock, the role and the offers from top to bottom. duihuanCfg must be filled before
// this runs, since it decides how many offer cards are made; an empty one gives none.
void ExchangePage(eng::GameObject* panel, ActivityDuanWuView& view) {
    eng::GameObject* page = UiBuild::Cover(panel, "DuiHuan");
    view.duihuan = page;
    // What the player holds, rope, leaves, rice.
    eng::Image* held = UiBuild::Picture(page, "Held", UiSkin::PanelInner(), {940, 120}, {0, 410});
    // Matched with kStuff by position, so tsz counts rope, tzz leaves and tmi rice.
    eng::Ref<eng::Text>* counts[] = {&view.tsz, &view.tzz, &view.tmi};
    for (int p = 0; p < 3; ++p) {
        // Columns at -300, 0 and 300. The icon sits 60 left of its column and the count 50 right
        // of it, left-aligned so that a longer number grows away from the icon.
        const float x = -300 + 300.0f * static_cast<float>(p);
        FishingUi::Icon(held->gameObject(), fmt::format("Stuff{0}", p), Art(kStuff[p]), {100, 100}, {x - 60, 0});
        *counts[p] = UiBuild::Label(held->gameObject(), fmt::format("Held{0}", p), "0", 48, UiSkin::kInk,
                                    {140, 80}, {x + 50, 0}, eng::TextAnchor::MiddleLeft, true);
    }
    // The festival role for 20 of each.
    eng::Image* role = UiBuild::Picture(page, "Role", UiSkin::PanelInner(), {940, 210}, {0, 235});
    FishingUi::Icon(role->gameObject(), "Head", Art("Image/head/head_4"), {170, 170}, {-360, 0});
    LocalLabel(role->gameObject(), "RoleName", "role_4", 44, UiSkin::kTitle, {300, 64}, {-120, 50});
    for (int p = 0; p < 3; ++p) {
        const float x = -220 + 110.0f * static_cast<float>(p);
        FishingUi::Icon(role->gameObject(), fmt::format("Price{0}", p), Art(kStuff[p]), {64, 64}, {x, -40});
        // Fixed text, not read from a configuration, so a change of the price has to be made here
        // too.
        Small(role->gameObject(), fmt::format("PriceCount{0}", p), {60, 40}, {x + 40, -40}, 30, UiSkin::kInk)
            ->SetText("x20");
    }
    eng::Ref<ActivityDuanWuView> self(&view);
    view.btnGetRole = ActionButton(role->gameObject(), "BtnGetRole", {260, 110}, {300, 20}, 42, [self] {
        if (self) self->ClickGetRole();
    });
    view.tRoleCount = Small(role->gameObject(), "RoleCount", {260, 46}, {300, -70}, 32, UiSkin::kInk);

    eng::GameObject* grid = UiBuild::Node(page, "Offers", {940, 860}, {-0, -270});
    // Cards are appended in configuration order, which keeps duiHuanChild[i] in step with
    // duihuanCfg[i]. Six offers take three rows, at y 255, -27 and -309.
    for (size_t i = 0; i < view.duihuanCfg.size(); ++i) view.duiHuanChild.emplace_back(Offer(grid, static_cast<int>(i)));
}

// Puts the controller on the picture's own object and points it at that picture, so the caller can
// keep one handle for greying it.
GrayscaleController* Grey(eng::Image* image) {
    auto* g = image->gameObject()->AddComponent<GrayscaleController>();
    g->image = image;
    return g;
}

// The loop index serves as the card's place and as the number of its fishText picture, so it has
// to agree with the numbers 0 to 5 in Cards(). Each added card needs a picture of its own.
void CardPage(eng::GameObject* panel, ActivityDuanWuView& view, int cards) {
    eng::GameObject* page = UiBuild::Cover(panel, "JiZi");
    view.jizi = page;
    FishingUi::LocalLabel(page, "Hint", "duanwu_cardhint", 38, UiSkin::kInk, {900, 110}, {0, 400});
    for (int i = 0; i < cards; ++i) {
        // Three columns, with i % 3 - 1 giving -1, 0 or 1 steps of 220 + 60 = 280. Card 4 is in
        // the middle of the second row, at (0, 195 - 305) = (0, -110).
        const float x = (static_cast<float>(i % 3) - 1) * (kCard.x + 60);
        const float y = 195 - static_cast<float>(i / 3) * (kCard.y + 30);
        eng::Image* card = UiBuild::Picture(page, fmt::format("Card_{0}", i), Art("Image/activity/duanwu/card"), kCard,
                                            {x, y});
        // Card and lettering get separate controllers, so each can be grey on its own; both lists
        // use the same index.
        view.jiziImage.emplace_back(Grey(card));
        eng::Image* text = FishingUi::Icon(card->gameObject(), "Text",
                                           Art(fmt::format("Image/activity/duanwu/fishText_{0}", i)), {150, 150},
                                           {0, -12});
        view.jiziImage2.emplace_back(Grey(text));
    }
    eng::Image* ship = UiBuild::Picture(page, "Ship", UiSkin::PanelInner(), {940, 330}, {0, -470});
    FishingUi::Icon(ship->gameObject(), "Preview", Art("Image/ship/ship_4"), {380, 260}, {-230, 0});
    LocalLabel(ship->gameObject(), "ShipName", "ship_4", 44, UiSkin::kTitle, {340, 64}, {220, 80});
    eng::Ref<ActivityDuanWuView> self(&view);
    view.btnGetShip = ActionButton(ship->gameObject(), "BtnGetShip", kAction, {220, -40}, 46, [self] {
        if (self) self->ClickGetShip();
    });
}

void Tabs(eng::GameObject* panel, ActivityDuanWuView& view) {
    // Index 0 is the plain tab and index 1 the selected one. Both tabs start with the plain
    // sprite, and btnImage gives the view the pictures to change.
    view.btnSprite[0] = UiSkin::Load("Image/ui/tab", 30);
    view.btnSprite[1] = UiSkin::Load("Image/ui/tab_selected", 30);
    const char* captions[] = {"duanwu_tab_exchange", "duanwu_tab_cards"};
    eng::Ref<ActivityDuanWuView> self(&view);
    for (int i = 0; i < 2; ++i) {
        eng::Image* bg = UiBuild::Picture(panel, fmt::format("Tab_{0}", i), view.btnSprite[0], kTab,
                                          {(i == 0 ? -1.0f : 1.0f) * 210, 535});
        auto* button = bg->gameObject()->AddComponent<eng::Button>();
        // This Button is added to a bare picture instead of coming from SkinButton, so its graphic
        // is set by hand.
        button->targetGraphic = bg;
        // i is captured by value; by reference, both handlers would refer to a loop variable that
        // no longer exists.
        button->onClick.AddListener([self, i] {
            if (self) self->OnClickTable(i);
        });
        LocalLabel(bg->gameObject(), "Caption", captions[i], 48, UiSkin::kInk, {kTab.x - 40, 80}, {0, 4});
        view.btnImage.emplace_back(bg);
    }
}

}  // namespace

// A zero price means that ingredient is not asked for. The last row takes 8 of each and gives 8000
// money, with a limit of 1. The row's position becomes the number in "Offer_{i}", so reordering
// rows also renames the tappable objects.
std::vector<DuiHuanItem> ActivityDuanWuViewPrefab::Offers() {
    // rope, leaves, rice → amount, limit, kind
    return {
        {0, 0, 5, 5, 5, Prop::Bait},       {0, 5, 0, 600, 5, Prop::Money},
        {5, 0, 0, 10, 3, Prop::Bait},      {0, 5, 5, 2000, 3, Prop::Money},
        {5, 5, 0, 20, 2, Prop::Bait},      {8, 8, 8, 8000, 1, Prop::Money},
    };
}

// The weights add up to 44, so in a draw proportional to weight card 5 would come up 3 times in
// 44, about 7%. The length of the list also sets how many cards the window shows.
std::vector<ActivityCollectionItem> ActivityDuanWuViewPrefab::Cards() {
    // 欢 度 端 午 are common, 佳 rarer, 节 the one to hunt for.
    return {{0, 10}, {1, 10}, {2, 8}, {3, 8}, {4, 5}, {5, 3}};
}

ActivityDuanWuView* ActivityDuanWuViewPrefab::Build(eng::GameObject* canvasParent) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "DuanWuCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "ActivityDuanWuView");
    auto* view = root->AddComponent<ActivityDuanWuView>();
    // Set before the pages are built, because ExchangePage loops over it.
    view->duihuanCfg = Offers();
    view->roleId = kRoleId;
    view->shipID = kShipId;
    view->btnGetSprite[0] = UiSkin::ButtonMain();
    view->btnGetSprite[1] = Disabled();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel, {0, kPanelY});
    eng::Image* banner = UiBuild::Picture(p, "Banner", Art("Image/ui/banner"), {640, 180}, {0, 790});
    LocalLabel(banner->gameObject(), "Title", "duanwu_title", 60, eng::Color::White(), {520, 100}, {0, 10});
    view->tTimeOut = UiBuild::Label(p, "TimeOut", "", 34, UiSkin::kInk, {600, 90}, {0, 652},
                                    eng::TextAnchor::MiddleCenter, true);
    Tabs(p, *view);
    ExchangePage(p, *view);
    CardPage(p, *view, static_cast<int>(Cards().size()));

    eng::Ref<ActivityDuanWuView> self(view);
    FishingUi::CloseButton(p, [self] {
        if (self) self->ClickClose();
    });
    // Only the content is switched off; the root that carries the view stays active.
    view->content->SetActive(false);
    return view;
}

// Makes the hook a child of the scraping screen and gives it its own list of cards. Call it once
// per screen: a second call would create another hook object and replace the stored one.
void ActivityDuanWuViewPrefab::AttachScrapeHook(ScrapeView* scrape) {
    if (!scrape) return;
    eng::GameObject* hook = eng::GameObject::Create("ActivityDuanWuScrape", scrape->gameObject());
    hook->AddComponent<ActivityDuanWuScrape>()->activityCollectionItems = Cards();
    scrape->activityDuanWuScrape = hook;
}

// Replaces whatever openDuanWu held before. The callback keeps a Ref and tests it, so it does
// nothing once the window is gone.
void ActivityDuanWuViewPrefab::Wire(Area0* area, ActivityDuanWuView* view) {
    if (!area || !view) return;
    eng::Ref<ActivityDuanWuView> ref(view);
    area->openDuanWu = [ref] {
        if (ref) ref->Show();
    };
}
