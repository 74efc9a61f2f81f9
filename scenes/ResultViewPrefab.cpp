/*
 * Assembles the catch result window: a panel that holds either the list of caught lines or the
 * nothing-caught picture, with a banner, a depth plate and a confirm button. Build registers the
 * card template, creates the tree, stores the parts in ResultView and leaves the content hidden.
 * It also gives the view a fitToLines callback, through which Fit resizes the panel and moves its
 * named children for a number of lines. Those node names are therefore shared between Build, List
 * and Fit and must change together.
 */
#include "scenes/ResultViewPrefab.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/ResultItem.h"
#include "fishing/ResultView.h"
#include "fishing/Stars.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "ui/GrayscaleController.h"

namespace {

using eng::Vec2;
using FishingUi::Art;

constexpr Vec2 kCard{240, 350};
constexpr int kStars = 5;
constexpr int kColumns = 3;
constexpr Vec2 kSpacing{26, 26}, kPadding{16, 22};
constexpr Vec2 kPanel{940, 1300};
constexpr Vec2 kList{840, 800};  // the list at its tallest (two rows, then it scrolls)

// A badge under the card: a small picture and a number (its label's parent is the badge).
eng::Text* Badge(eng::GameObject* card, const char* name, const char* picture) {
    // The badges of a card all use this one place, so only one should show at a time. It reaches
    // down to -169, just inside the card's lower edge at -175.
    eng::Image* pill = FishingUi::Pill(card, name, {200, 62}, {0, -138});
    FishingUi::Icon(pill->gameObject(), "Icon", Art(picture), {54, 54}, {-62, 0});
    return UiBuild::Label(pill->gameObject(), "Num", "0", 38, FishingUi::kGold, {120, 50}, {24, 0},
                          eng::TextAnchor::MiddleCenter, true);
}

Stars* StarRow(eng::GameObject* card) {
    // Five stars of 44 with four gaps of 2 take 228 of the 230 units.
    eng::GameObject* row = UiBuild::Node(card, "Stars", {230, 46}, {0, -30});
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 2;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    auto* stars = row->AddComponent<Stars>();
    for (int i = 0; i < kStars; ++i) {
        eng::Image* star = FishingUi::Icon(row, "Star", Art("Image/ui/icon_star_full"), {44, 44});
        // Each star has its own grey switch, so the row can show a rating by greying single stars;
        // they are stored in the order they are laid out.
        star->gameObject()->AddComponent<GrayscaleController>()->image = star;
        stars->stars.emplace_back(star->gameObject());
    }
    return stars;
}

// Builder of the card template. Picture, name and counts are placeholders; the widgets are stored
// in ResultItem, which is how the view's code reaches them.
void BuildItem(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kCard);
    auto* bg = root.AddComponent<eng::Image>();
    bg->sprite = UiSkin::PanelInner();
    bg->type = eng::Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* item = root.AddComponent<ResultItem>();

    item->icon = FishingUi::Icon(&root, "Icon", nullptr, {200, 130}, {0, 62});
    item->star = StarRow(&root);
    item->nameLabel = UiBuild::Label(&root, "Name", "", 32, UiSkin::kInk, {226, 44}, {0, -80},
                                     eng::TextAnchor::MiddleCenter, true);
    // The card's top right corner: the right edge is at 54 + 60 = 114 of 120, and right alignment
    // makes longer counts grow to the left.
    item->tNum = UiBuild::Label(&root, "Num", "x1", 42, UiSkin::kTitle, {120, 56}, {54, 142},
                                eng::TextAnchor::MiddleRight, true);

    eng::Image* fresh = UiBuild::Picture(&root, "NewTip", FishingUi::BadgeDisc(), {104, 58}, {-68, 146});
    fresh->raycastTarget = false;
    fresh->transform().SetLocalRotation(12);
    FishingUi::Localise(UiBuild::Label(fresh->gameObject(), "Text", "", 32, eng::Color::White(), {92, 46},
                                       {0, 2}, eng::TextAnchor::MiddleCenter, true),
                        "new");
    item->newTip = fresh->gameObject();

    item->moneyLabel = Badge(&root, "Money", "Image/ui/coin");
    item->meatLabel = Badge(&root, "Meat", "Image/ui/icon_meat");
    item->dScaleLabel = Badge(&root, "DragonScale", "Image/scene/1/scale");
}

eng::GameObject* List(eng::GameObject* panel, ResultView& view) {
    eng::Image* frame = UiBuild::Picture(panel, "PanelGet", UiSkin::PanelInner(), kList, {0, -10});
    frame->pixelsPerUnitMultiplier = 0.8f;
    // Three columns need 3 * 240 + 2 * 26 + 2 * 16 = 804 units, which fits the list's width of
    // 840; a fourth would not.
    eng::GameObject* grid = FishingUi::ScrollGrid(frame->gameObject(), kCard, kSpacing, kPadding, kColumns);

    // The template must be registered before this call, as Find's result is used untested. The
    // view receives both this hidden card inside the grid and the template's path.
    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(ResultViewPrefab::kItemPath), grid);
    templ->SetActive(false);
    view.item = templ->GetComponent<ResultItem>();
    view.itemPrefab = ResultViewPrefab::kItemPath;
    return frame->gameObject();
}

eng::GameObject* Nothing(eng::GameObject* panel) {
    // Same size and place as the full list, so the panel keeps its full height when this is shown
    // instead.
    eng::GameObject* none = UiBuild::Node(panel, "PanelNo", {840, 800}, {0, -10});
    UiBuild::Picture(none, "Bg", UiSkin::PanelInner(), {840, 800})->pixelsPerUnitMultiplier = 0.8f;
    FishingUi::Icon(none, "Hook", Art("Image/scene/hook_1"), {180, 270}, {0, 130});
    FishingUi::Icon(none, "Bubble", Art("Image/scene/bubble"), {70, 70}, {90, 260});
    FishingUi::Icon(none, "Bubble2", Art("Image/scene/bubble"), {44, 44}, {130, 330});
    FishingUi::Localise(UiBuild::Label(none, "Text", "", 48, UiSkin::kInk, {720, 140}, {0, -150}), "nocatch");
    return none;
}

// The window grows with the rows of the catch, from one row to the full list, keeping its middle:
// the banner and depth at the top, the list under them, the button under the list.
void Fit(eng::GameObject* panel, int lines) {
    // Rows are rounded up and capped at two: 3 lines give 5 / 3 = 1, 4 lines give 6 / 3 = 2, and
    // 10 lines still give 2. With no lines the full height is used.
    const int rows = lines <= 0 ? 2 : std::min(2, (lines + kColumns - 1) / kColumns);
    // One row needs 350 + 44 + 24 = 418 and two need 700 + 26 + 44 + 24 = 794, just under the
    // limit of 800.
    const float list = lines <= 0 ? kList.y
                                  : std::min(kList.y, rows * kCard.y + (rows - 1) * kSpacing.y + 2 * kPadding.y + 24);
    // The panel loses exactly what the list loses: with one row it is 1300 - (800 - 418) = 918
    // high.
    const float height = kPanel.y - (kList.y - list);
    eng::RectTransform::Of(*panel).SetSizeDelta({kPanel.x, height});
    // Moves a child vertically and keeps its x; a name that is not found is skipped.
    auto place = [panel](const char* name, float y) {
        if (eng::GameObject* o = UiBuild::FindDeep(panel, name)) {
            eng::RectTransform& rt = eng::RectTransform::Of(*o);
            rt.SetAnchoredPosition({rt.anchoredPosition().x, y});
        }
    };
    // Positions count from the panel's middle. At full height top is 650, which gives the places
    // Build uses: banner 640, depth 470, button -540. With one row top is 459 and they become 449,
    // 279 and -349. The list's centre comes out at -10 in every case, because panel and list
    // shrink by the same amount.
    const float top = height / 2;
    place("Banner", top - 10);
    place("Depth", top - 180);
    if (eng::GameObject* get = UiBuild::FindDeep(panel, "PanelGet")) {
        eng::RectTransform::Of(*get).SetSizeDelta({kList.x, list});
        place("PanelGet", top - 260 - list / 2);
    }
    place("BtnOK", -top + 110);
}

}  // namespace

ResultView* ResultViewPrefab::Build(eng::GameObject* canvasParent) {
    // A path that is already registered is left alone, so building the window again keeps the
    // first template.
    if (!eng::Templates::Has(kItemPath)) eng::Templates::Register(kItemPath, BuildItem);
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "ResultCanvas", kSortingOrder);

    eng::GameObject* root = UiBuild::Cover(parent, "ResultView");
    auto* view = root->AddComponent<ResultView>();
    // This size has to agree with kPanel, from which Fit works out every other height.
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, {940, 1300}, {0, -20});
    p->AddComponent<UiPop>()->fromScale = 0.6f;

    eng::Image* ribbon = UiBuild::Picture(p, "Banner", Art("Image/ui/banner"), {700, 218}, {0, 640});
    ribbon->type = eng::Image::Type::Simple;
    ribbon->raycastTarget = false;
    FishingUi::Localise(UiBuild::Label(ribbon->gameObject(), "Title", "", 60, eng::Color::White(), {500, 90},
                                       {0, 18}, eng::TextAnchor::MiddleCenter, true),
                        "catchresult");

    eng::Image* depth = FishingUi::Pill(p, "Depth", {520, 86}, {0, 470});
    view->tMaxDepth = UiBuild::Label(depth->gameObject(), "Text", "", 40, eng::Color::White(), {480, 66}, {},
                                     eng::TextAnchor::MiddleCenter, true);

    view->panelGet = List(p, *view);
    view->panelNo = Nothing(p);
    view->panelNo->SetActive(false);

    eng::Text* okText = nullptr;
    eng::Button* ok =
        UiBuild::SkinButton(p, "BtnOK", UiSkin::ButtonMain(), "", {440, 160}, {0, -540}, &okText, 56);
    FishingUi::Localise(okText, "sure");
    eng::Ref<ResultView> self(view);
    ok->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
    ok->gameObject()->AddComponent<UiPop>();
    view->btnOK = ok->gameObject();
    // Hidden separately from the content, so showing the window does not bring up the button; the
    // view must activate it through btnOK.
    view->btnOK->SetActive(false);

    eng::Ref<eng::GameObject> panel(p);
    // The view knows the number of lines but not the layout, so it calls back here. The Ref makes
    // a call after the panel is gone do nothing.
    view->fitToLines = [panel](int lines) {
        if (panel) Fit(panel.Get(), lines);
    };
    view->content->SetActive(false);
    return view;
}
