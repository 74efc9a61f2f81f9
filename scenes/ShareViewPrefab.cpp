/*
 * Builds the share popup on its own canvas: a panel with localised title and body text, a share
 * button and a close button pinned to the panel's corner. ShareView carries the behaviour; the
 * buttons only forward taps to it. The content is switched off at the end, so the caller gets a
 * closed window.
 */
#include "scenes/ShareViewPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "ui/ShareView.h"

ShareView* ShareViewPrefab::Build(eng::GameObject* canvasParent, MainView*) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "ShareCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "ShareView");
    auto* view = root->AddComponent<ShareView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, {860, 620});
    eng::Text* title = UiBuild::Label(p, "Title", "", 64, UiSkin::kTitle, {640, 100}, {0, 200},
                                      eng::TextAnchor::MiddleCenter, true);
    FishingUi::Localise(title, "sharetitle");
    eng::Text* body =
        UiBuild::Label(p, "Body", "", 44, UiSkin::kInk, {720, 160}, {0, 40}, eng::TextAnchor::MiddleCenter);
    FishingUi::Localise(body, "sharebody");

    // Each listener keeps its own copy of this reference and tests it on every tap, so a tap after
    // the view is gone does nothing.
    eng::Ref<ShareView> self(view);
    eng::Text* caption = nullptr;
    eng::Button* share =
        UiBuild::SkinButton(p, "BtnShare", UiSkin::ButtonMain(), "", {420, 140}, {0, -170}, &caption, 48);
    FishingUi::Localise(caption, "sharebutton");
    share->gameObject()->AddComponent<UiPop>();
    share->onClick.AddListener([self] {
        if (self) self->ClickShare();
    });
    eng::Button* close =
        FishingUi::RoundButton(p, "BtnShareClose", FishingUi::Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    // This hides the content, not `root`, the object that carries the ShareView component.
    view->content->SetActive(false);
    return view;
}
