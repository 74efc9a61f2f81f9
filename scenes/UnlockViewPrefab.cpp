/*
 * Assembles the unlock view's object tree on its own canvas and returns the view component. Both
 * cards come from one helper and go into the view's unlockObjs, light first and sinker second. The
 * main screen and the catch result reach the view through a plain function, not through a pointer
 * to it.
 */
#include "scenes/UnlockViewPrefab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/ResultView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/SoftLight.h"
#include "scenes/UiSkin.h"
#include "screens/UnlockView.h"

namespace {

// The gear's card: a warm glow behind an inset panel with the picture, and a ribbon that names
// what was unlocked. The whole card grows, settles and flies off as one.
eng::GameObject* Picture(eng::GameObject* content, const char* name, const char* path, const char* captionKey) {
    // A null picture with zero alpha: the card itself draws nothing and serves as the common
    // parent that moves glow, panel and ribbon together.
    eng::Image* card = UiBuild::Picture(content, name, nullptr, {260, 260}, {}, {1, 1, 1, 0});
    card->raycastTarget = false;
    SoftLight::AddGlow(card->gameObject(), {560, 560}, {},
                       {FishingUi::kGold.r, FishingUi::kGold.g, FishingUi::kGold.b, 0.85f});
    eng::Image* panel = UiBuild::Picture(card->gameObject(), "Panel", UiSkin::PanelInner(), {260, 260});
    panel->raycastTarget = false;
    eng::Image* icon = FishingUi::Icon(panel->gameObject(), "Icon", FishingUi::Art(path), {200, 200});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    eng::Image* ribbon = UiBuild::Picture(card->gameObject(), "Ribbon", UiSkin::ButtonMain(), {300, 72}, {0, -160});
    ribbon->raycastTarget = false;
    eng::Text* caption = UiBuild::Label(ribbon->gameObject(), "Caption", "", 34, eng::Color::White(), {284, 60},
                                        {}, eng::TextAnchor::MiddleCenter, true);
    caption->raycastTarget = false;
    FishingUi::Localise(caption, captionKey);
    // Each card is hidden separately from `content`, so showing one needs both switched on.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

// Looks the view up at call time, so a check made while no view is registered does nothing.
void CheckUnlock() {
    if (UnlockView* view = UnlockView::Instance()) view->CheckUnlock();
}

}  // namespace

UnlockView* UnlockViewPrefab::Build(eng::GameObject* canvasParent, MainView* main, ResultView* result) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "UnlockCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "UnlockView");
    auto* view = root->AddComponent<UnlockView>();
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    view->content = content;
    view->unlockObjs.emplace_back(Picture(content, "Light", kLightPicture, "unlocklight"));
    view->unlockObjs.emplace_back(Picture(content, "Sinker", kSinkerPicture, "unlocksinker"));
    // Hides the child only; the root that carries the UnlockView component stays active.
    content->SetActive(false);

    if (main) main->links.checkUnlock = CheckUnlock;
    if (result) result->checkUnlock = CheckUnlock;
    return view;
}
