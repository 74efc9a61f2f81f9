#include "scenes/UnlockViewPrefab.h"

#include "engine/ui/Image.h"
#include "fishing/MainView.h"
#include "fishing/ResultView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"
#include "screens/UnlockView.h"

namespace {

eng::GameObject* Picture(eng::GameObject* content, const char* name, const char* path) {
    eng::Image* glow = UiBuild::Picture(content, name, UiSkin::PanelInner(), {260, 260});
    glow->raycastTarget = false;
    eng::Image* icon = FishingUi::Icon(glow->gameObject(), "Icon", FishingUi::Art(path), {200, 200});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    return glow->gameObject();
}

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
    view->unlockObjs.emplace_back(Picture(content, "Light", kLightPicture));
    view->unlockObjs.emplace_back(Picture(content, "Sinker", kSinkerPicture));
    content->SetActive(false);

    if (main) main->links.checkUnlock = CheckUnlock;
    if (result) result->checkUnlock = CheckUnlock;
    return view;
}
