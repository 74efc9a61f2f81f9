/*
 * Builds the bait window as one tree and hands the BaitView component the pieces it changes later:
 * three groups of reward objects, the fill of the progress bar and the watch button. The component
 * is added before the panel because the helpers write straight into its fields, and the content is
 * switched off once everything hangs in place. Clicks travel back through a checked reference to
 * the view. When a main screen is given, it also gets the countdown badge, the link that opens the
 * window and its bait button made visible.
 */
#include "scenes/BaitViewPrefab.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/BaitRecover.h"
#include "fishing/BaitView.h"
#include "fishing/MainView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "ui/GrayscaleController.h"

namespace {

using eng::Vec2;
using FishingUi::Art;

constexpr Vec2 kReward{250, 330};

// Puts the grey switch on the image's own object and returns that object, so the caller can
// collect it in the list the view keeps for each reward.
eng::GameObject* Grey(eng::Image* image) {
    auto* g = image->gameObject()->AddComponent<GrayscaleController>();
    g->image = image;
    return image->gameObject();
}

// One reward card: the bait picture, the amount and the advert mark; every piece turns grey.
std::vector<eng::Ref<eng::GameObject>> Reward(eng::GameObject* panel, int index, const std::string& amount) {
    std::vector<eng::Ref<eng::GameObject>> items;
    // Index 0, 1 and 2 give x = -280, 0 and 280. With cards 250 wide this leaves 30 between
    // neighbours.
    const float x = (static_cast<float>(index) - 1) * 280;
    eng::Image* card =
        UiBuild::Picture(panel, fmt::format("Part{0}", index + 1), UiSkin::PanelInner(), kReward, {x, 60});
    items.emplace_back(Grey(card));
    items.emplace_back(
        Grey(FishingUi::Icon(card->gameObject(), "Bait", Art("Image/ui/icon_bait"), {150, 150}, {0, 50})));
    items.emplace_back(Grey(
        FishingUi::Icon(card->gameObject(), "Advert", Art("Image/ui/icon_advert"), {70, 70}, {-80, 125})));
    // The label stays out of the returned list, which holds the card, the bait and the advert
    // mark, in that order.
    eng::Text* label = UiBuild::Label(card->gameObject(), "Amount", amount, 50, UiSkin::kTitle, {230, 80},
                                      {0, -90}, eng::TextAnchor::MiddleCenter, true);
    if (amount.empty()) FishingUi::Localise(label, "baitunlimited");
    return items;
}

// The fill is as large as its back and is revealed from one side by fillAmount, so 0.5 shows 410
// of the 820 units. It starts at 0 and is left to the view through `fill`. Neither image takes
// raycasts, so the bar doesn't catch taps.
void Bar(eng::GameObject* panel, BaitView& view) {
    eng::Image* back = UiBuild::Picture(panel, "Bar", nullptr, {820, 44}, {0, -170}, {0.2f, 0.25f, 0.35f, 1});
    back->raycastTarget = false;
    eng::Image* fill = UiBuild::Picture(back->gameObject(), "Fill", nullptr, {820, 44}, {}, FishingUi::kGold);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    view.fill = fill;
}

void Buttons(eng::GameObject* panel, BaitView& view) {
    // The handlers hold a Ref and test it on each click, because a button's listener may outlive
    // the view it was built for.
    eng::Ref<BaitView> self(&view);
    eng::Text* watchText = nullptr;
    eng::Button* watch = UiBuild::SkinButton(panel, "BtnConform", UiSkin::ButtonMain(), "", {520, 150},
                                             {0, -320}, &watchText, 48);
    if (watchText) FishingUi::Localise(watchText, "baitwatch");
    FishingUi::Icon(watch->gameObject(), "Advert", Art("Image/ui/icon_advert"), {70, 70}, {-200, 0});
    watch->onClick.AddListener([self] {
        if (self) self->ClickConform();
    });
    watch->gameObject()->AddComponent<UiPop>();
    view.btnConform = watch->gameObject();

    eng::Button* close = FishingUi::RoundButton(panel, "BtnClose", Art("Image/ui/icon_close"), 110);
    // Pinned to the panel's upper right corner and pulled 20 inwards on both axes.
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    close->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
}

// The countdown badge beside the main screen's bait counter.
void Badge(MainView& main) {
    // Falls back to the screen's own object when it has no content object set.
    eng::GameObject* parent = main.content ? main.content.Get() : main.gameObject();
    eng::Image* badge = FishingUi::Pill(parent, "BaitRecover", {200, 64});
    FishingUi::Pin(badge->gameObject(), {0, 1}, {862, -60});
    // The text starts at the countdown for baitRecoverTime, so the badge shows a time from the
    // start; BaitRecover gets the label through tRecover below.
    eng::Text* label = UiBuild::Label(badge->gameObject(), "Text",
                                      BaitRecover::CountdownText(BaitRecover::baitRecoverTime), 34, eng::Color::White(),
                                      {184, 54}, {}, eng::TextAnchor::MiddleCenter, true);
    auto* recover = badge->gameObject()->AddComponent<BaitRecover>();
    recover->tRecover = label;
}

}  // namespace

BaitView* BaitViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "BaitCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "BaitView");
    auto* view = root->AddComponent<BaitView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, {940, 860}, {0, 0});
    FishingUi::Localise(UiBuild::Label(p, "Title", "", 64, UiSkin::kTitle, {600, 100}, {0, 350},
                                       eng::TextAnchor::MiddleCenter, true),
                        "baittitle");
    FishingUi::Localise(UiBuild::Label(p, "Tip", "", 36, UiSkin::kInk, {800, 60}, {0, 268}), "baittip");
    // The index sets the card's place from left to right, so part1 to part3 must keep this order
    // to match what the player sees.
    view->part1 = Reward(p, 0, "+10");
    view->part2 = Reward(p, 1, "+20");
    view->part3 = Reward(p, 2, "");  // "unlimited", localised
    Bar(p, *view);
    Buttons(p, *view);
    view->content->SetActive(false);

    if (main) {
        Badge(*main);
        // Opens through the static Show, so the link holds no pointer to this view.
        main->links.openBait = [] { BaitView::Show(); };
        // The bait button waits hidden until its window exists.
        if (eng::GameObject* button = UiBuild::FindDeep(main->gameObject(), "BtnBait")) button->SetActive(true);
    }
    return view;
}
