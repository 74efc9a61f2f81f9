/*
 * Assembles the gear shop in code: a row of tabs above one item card, whose parts are stored in
 * ShopView and ShopContent so that later code can fill, swap and toggle them. Build creates the
 * view and controller first, then the panel, tabs and card, and runs the controller's Init once
 * all of that is in place. The card always holds both the locked and the unlocked layout;
 * switching between them is a matter of activating objects, not of rebuilding. The main screen is
 * hooked up last, and only when one is given.
 */
#include "scenes/ShopViewPrefab.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "scenes/FishingUi.h"
#include "scenes/SoftLight.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/ShopContent.h"
#include "screens/ShopController.h"
#include "screens/ShopView.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::LocalLabel;

// Below the counters at the top of the screen, which stay in view.
constexpr Vec2 kPanel{980, 1400};
constexpr float kPanelY = -110;
constexpr Vec2 kTab{150, 170};
// Tabs are 150 wide, so this step leaves a gap of 6; six of them span 5 * 156 + 150 = 930 of the
// panel's 980.
constexpr float kTabStep = 156;
constexpr float kTabsY = 445;
constexpr Vec2 kCard{920, 910};
constexpr float kCardY = -170;
constexpr int kPips = 5;

// Tab order Knife, Rod, Hook, HookMaterial, Sinker, Light: the first model's picture and a caption.
struct TabLook {
    const char* icon;
    const char* caption;
};
// The index is the tab number throughout. The size comes from ShopModel: too many entries do not
// compile, while too few would leave null pictures and captions at the end.
constexpr TabLook kTabs[ShopModel::kTabCount] = {
    {"Image/knife/dao_1", "tab_knife"},      {"Image/rod/yugan_1", "tab_rod"},
    {"Image/hook/yugou_1", "tab_hook"},      {"Image/hookMat/cailiao_1", "tab_hookmat"},
    {"Image/sinker/yuzhui_1", "tab_sinker"}, {"Image/light/zhaomin_1", "tab_light"},
};

void Tabs(eng::GameObject* panel, ShopView& view) {
    view.tabSprites[0] = UiSkin::Load("Image/ui/tab", 30);
    view.tabSprites[1] = UiSkin::Load("Image/ui/tab_selected", 30);
    for (int i = 0; i < ShopModel::kTabCount; ++i) {
        // 2.5 is the middle of the indices 0 to 5, which centres the row: tab 0 lands at -390 and
        // tab 5 at 390. Another tab count needs another middle.
        const float x = (static_cast<float>(i) - 2.5f) * kTabStep;
        eng::Image* bg = UiBuild::Picture(panel, fmt::format("Tab_{0}", i), view.tabSprites[0], kTab,
                                          {x, kTabsY}, eng::Color::White());
        auto* button = bg->gameObject()->AddComponent<eng::Button>();
        button->targetGraphic = bg;
        FishingUi::Icon(bg->gameObject(), "Icon", Art(kTabs[i].icon), {96, 96}, {0, 24});
        LocalLabel(bg->gameObject(), "Caption", kTabs[i].caption, 28, UiSkin::kInk, {kTab.x - 12, 44},
                   {0, -54});
        // No click handler is added here. Button and background are handed over in the same order,
        // so one index finds both parts of a tab.
        view.tabButtons.emplace_back(button);
        view.tabIcons.emplace_back(bg);
    }
}

void Pips(eng::GameObject* card, ShopContent& content) {
    content.progressIcons[0] = Art("Image/ui/pip");
    content.progressIcons[1] = Art("Image/ui/pip_full");
    eng::GameObject* row = UiBuild::Node(card, "Progress", {kPips * 72.0f, 64}, {0, 40});
    content.progressRow = row;
    for (int i = 0; i < kPips; ++i) {
        // Centres the pips on the row: with five of them the positions are -144, -72, 0, 72 and
        // 144. The middle follows kPips, so the count can change without touching this line.
        const float x = (static_cast<float>(i) - (kPips - 1) / 2.0f) * 72;
        content.progresses.emplace_back(
            FishingUi::Icon(row, fmt::format("Pip{0}", i), content.progressIcons[0], {56, 56}, {x, 0}));
    }
}

// What shows while the gear is open: attribute, price and the upgrade button, or the max label.
void Unlocked(eng::GameObject* card, ShopContent& content) {
    eng::GameObject* unlocked = UiBuild::Cover(card, "Unlocked");
    content.unlocked = unlocked;
    content.attLabel = UiBuild::Label(unlocked, "Att", "", 42, UiSkin::kInk, {820, 130}, {0, -70});

    eng::Image* price = FishingUi::Pill(unlocked, "Price", {300, 76}, {0, -195});
    content.pricePanel = price->gameObject();
    FishingUi::Icon(price->gameObject(), "Coin", Art("Image/ui/coin"), {60, 60}, {-105, 0});
    content.priceLabel = UiBuild::Label(price->gameObject(), "Text", "0", 40, eng::Color::White(), {190, 64},
                                        {25, 0}, eng::TextAnchor::MiddleCenter, true);

    // SkinButton hands back the caption it made through this pointer, which is why it can be
    // localised right after the call.
    eng::Text* upgradeText = nullptr;
    eng::Button* upgrade = UiBuild::SkinButton(unlocked, "BtnUpgrade", UiSkin::ButtonMain(), "", {460, 150},
                                               {0, -340}, &upgradeText, 52);
    FishingUi::Localise(upgradeText, "upgrade");
    upgrade->gameObject()->AddComponent<UiPop>();
    content.upgradeButton = upgrade->gameObject();
    // A child of the upgrade button, so it disappears with the button but can also be toggled
    // alone through adGo.
    eng::Image* ad =
        FishingUi::Icon(upgrade->gameObject(), "Advert", Art("Image/ui/icon_advert"), {76, 76}, {-165, 6});
    content.adGo = ad->gameObject();

    // Shares its space with the upgrade button: the label covers heights -345 to -235, the button
    // -415 to -265. Showing both at once would overlap them.
    eng::Text* max =
        LocalLabel(unlocked, "MaxLabel", "maxlevel", 56, FishingUi::kWarm, {700, 110}, {0, -290});
    content.maxLabel = max->gameObject();
}

void Locked(eng::GameObject* card, ShopContent& content) {
    eng::GameObject* locked = UiBuild::Cover(card, "Locked");
    content.locked = locked;
    FishingUi::Icon(locked, "Lock", Art("Image/ui/icon_lock"), {130, 130}, {0, -130});
    content.lockLabel = UiBuild::Label(locked, "LockLabel", "", 44, UiSkin::kTitle, {820, 120}, {0, -280},
                                       eng::TextAnchor::MiddleCenter, true);
    // Unlocked and Locked cover the same card. Only this one starts inactive, so a fresh card
    // shows the unlocked layout.
    locked->SetActive(false);
}

// The sinker switch: the button shows the current state and a tap flips it.
void Switch(eng::GameObject* card, ShopController& controller, ShopContent& content) {
    eng::Ref<ShopController> self(&controller);
    struct Side {
        const char* name;
        const char* key;
        bool turnsOn;
        std::shared_ptr<eng::Sprite> look;
    };
    // Both buttons sit at the same spot, so one at a time should be active. `turnsOn` is the state
    // wanted after the tap, not the one shown: BtnOn reads "sinkeron", passes false to ClickOnOff
    // and is stored as btnOn.
    const Side sides[] = {{"BtnOn", "sinkeron", false, UiSkin::ButtonMain()},
                          {"BtnOff", "sinkeroff", true, UiSkin::Load("Image/ui/button_disabled", 90)}};
    for (const Side& side : sides) {
        eng::Text* label = nullptr;
        eng::Button* b =
            UiBuild::SkinButton(card, side.name, side.look, "", {290, 104}, {295, 215}, &label, 36);
        FishingUi::Localise(label, side.key);
        // Copied out because the listener outlives `sides`, which is gone when this function
        // returns.
        const bool turnsOn = side.turnsOn;
        b->onClick.AddListener([self, turnsOn] {
            if (self) self->ClickOnOff(turnsOn);
        });
        (turnsOn ? content.btnOff : content.btnOn) = b->gameObject();
    }
}

ShopContent* Card(eng::GameObject* panel, ShopController& controller) {
    eng::Image* card = UiBuild::Picture(panel, "Content", UiSkin::PanelInner(), kCard, {0, kCardY});
    eng::GameObject* c = card->gameObject();
    auto* content = c->AddComponent<ShopContent>();
    content->nameLabel = UiBuild::Label(c, "Name", "", 56, UiSkin::kTitle, {560, 84}, {0, 380},
                                        eng::TextAnchor::MiddleCenter, true);
    // Soft light for a bought level, under the gear and its value, clear until then.
    constexpr eng::Color kBoughtLight{1.0f, 0.9f, 0.5f, 0};
    // The glows are added before the icon and the unlocked layout, so those are drawn on top of
    // them. Moving these calls further down would put the light over the gear.
    content->iconGlow = SoftLight::AddGlow(c, {480, 480}, {0, 200}, kBoughtLight);
    content->valueGlow = SoftLight::AddGlow(c, {940, 260}, {0, -70}, kBoughtLight);
    eng::Image* icon = FishingUi::Icon(c, "Icon", nullptr, ShopContent::kOtherFrame, {0, 200});
    icon->gameObject()->transform().SetLocalScale({ShopContent::kIconScale, ShopContent::kIconScale, 1});
    content->icon = icon;
    // A second picture with the same place, frame and scale as the ordinary icon, so one can stand
    // in for the other without a jump. It starts hidden.
    eng::Image* special =
        FishingUi::Icon(c, "Knife40m", Art("Image/knife/dao_8"), ShopContent::kOtherFrame, {0, 200});
    special->gameObject()->transform().SetLocalScale({ShopContent::kIconScale, ShopContent::kIconScale, 1});
    content->knifeIcon_40m = special->gameObject();
    special->gameObject()->SetActive(false);
    Pips(c, *content);
    Unlocked(c, *content);
    Locked(c, *content);
    Switch(c, controller, *content);
    return content;
}

}  // namespace

ShopView* ShopViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "ShopCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "ShopView");
    auto* view = root->AddComponent<ShopView>();
    auto* controller = root->AddComponent<ShopController>();
    controller->m_View = view;
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel, {0, kPanelY});
    LocalLabel(p, "Title", "shoptitle", 64, UiSkin::kTitle, {600, 100}, {0, 610});
    Tabs(p, *view);
    view->shopContent = Card(p, *controller);

    eng::Button* close = FishingUi::RoundButton(p, "BtnClose", Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    eng::Ref<ShopView> self(view);
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    view->content->SetActive(false);
    // Has to stay after Tabs, Card and the m_View assignment, so that everything Init may reach
    // through the view already exists.
    controller->Init();

    if (main) {
        // The lambda captures nothing and goes through the static Open, so the main screen holds
        // no pointer to this window.
        main->links.openShop = [] { ShopView::Open(); };
        // The shop button waits hidden until its window exists.
        if (eng::GameObject* button = UiBuild::FindDeep(main->gameObject(), "BtnShop"))
            button->SetActive(true);
    }
    return view;
}
