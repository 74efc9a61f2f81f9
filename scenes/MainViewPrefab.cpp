/*
 * Builds the main screen's widgets in code and stores those that MainView works with in its
 * fields. Build makes the view first, then two full-size panels, one for the boat and one for
 * fishing, and a top bar of counters shared by both. Buttons call back into MainView through
 * OnClick and OnHold, which hold a guarded reference to it. The helper functions fill the view's
 * fields as they go, so MainView depends on the whole of Build having run.
 */
#include "scenes/MainViewPrefab.h"

#include <fmt/format.h>

#include "data/GameConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/MainView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::Pin;
using MoneyType = GameConfig::MoneyType;

// Anchors as fractions of the parent, x from the left and y from the bottom. Pin offsets are
// measured from that corner or edge, so something at the top right needs negative x and y to move
// inwards.
constexpr Vec2 kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0},
    kBottomRight{1, 0}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};

template <typename Fn>
void OnClick(eng::Button* b, eng::Ref<MainView> view, Fn fn) {
    // The listener keeps its own copy of the reference and tests it at the moment of the click, so
    // a button that outlives the view does nothing.
    b->onClick.AddListener([view, fn] {
        if (view) fn(*view);
    });
}

template <typename Fn>
void OnHold(eng::Button* b, eng::Ref<MainView> view, Fn fn) {
    // One handler serves both edges of a press: true on down, false on up. A handler that starts
    // something on true has to stop it on false.
    b->onDown.AddListener([view, fn] {
        if (view) fn(*view, true);
    });
    b->onUp.AddListener([view, fn] {
        if (view) fn(*view, false);
    });
}

// The text starts empty; the caller, FishingUi::Localise or MainView fills it in.
eng::Text* PillLabel(eng::GameObject* pill, const std::string& name, int fontSize, Vec2 size, Vec2 pos = {}) {
    return UiBuild::Label(pill, name, "", fontSize, FishingUi::kPillText, size, pos,
                          eng::TextAnchor::MiddleCenter, true);
}

// ---- top counters (both panels) ----

// The green "+" at the right end of the coin and bait counters: a clear button over it.
void PlusButton(eng::GameObject* counter, Vec2 counterSize, eng::Ref<MainView> view, MoneyType type) {
    // A square as wide as the counter is high, to cover the round end of the picture.
    const Vec2 size{counterSize.y, counterSize.y};
    eng::Button* plus = eng::UIFactory::CreateButton(counter, "", size);
    plus->gameObject()->SetName("Plus");
    // Alpha 0 hides the button's own background while keeping the image itself on the object.
    if (auto* bg = plus->gameObject()->GetComponent<eng::Image>()) bg->color = eng::Color{1, 1, 1, 0};
    Pin(plus->gameObject(), kRight, {-counterSize.x * 0.02f, 0});
    // Bait leads to the bait screen and every other type to the shop. TopBar asks for a plus on
    // money and bait alone.
    if (type == MoneyType::Bait)
        OnClick(plus, view, [](MainView& v) { v.ClickBait(); });
    else
        OnClick(plus, view, [](MainView& v) { v.ClickShop(); });
}

void Counter(eng::GameObject* bar, const char* picture, Vec2 pos, MoneyType type, bool withMax,
             eng::Ref<MainView> plusFor) {
    // The reference has two uses: it is the target of the plus button, and when null it means that
    // the counter has no plus at all.
    const bool hasPlus = plusFor.Get() != nullptr;
    eng::Image* bg = FishingUi::Counter(bar, picture, type, withMax, hasPlus);
    Pin(bg->gameObject(), kTopLeft, pos);
    if (hasPlus) PlusButton(bg->gameObject(), bg->rectTransform().sizeDelta(), plusFor, type);
}

void TopBar(eng::GameObject* content, MainView& view) {
    eng::GameObject* bar = UiBuild::Node(content, "TopBar", {0, 250});
    UiBuild::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 250});
    // Two rows of two, 130 apart. The first row gets the view and so a plus; the fish and meat
    // counters pass null and show their maximum instead.
    Counter(bar, "Image/ui/counter_coin", {30, -34}, MoneyType::Money, false, &view);
    Counter(bar, "Image/ui/counter_bait", {450, -34}, MoneyType::Bait, false, &view);
    Counter(bar, "Image/ui/counter_fish", {30, -164}, MoneyType::FishCount, true, nullptr);
    Counter(bar, "Image/ui/counter_meat", {450, -164}, MoneyType::FishMeatCount, true, nullptr);
}

// ---- the main panel ----

// A button of a screen that is not in the game yet: in place, hidden until its screen exists.
eng::Button* LaterButton(eng::GameObject* parent, const char* name, const char* icon, Vec2 anchor, Vec2 pos) {
    eng::Button* b = FishingUi::RoundButton(parent, name, Art(icon), 150);
    Pin(b->gameObject(), anchor, pos);
    // The object is inactive but complete: callers still attach its click handler, so showing it
    // later needs nothing more than SetActive(true).
    b->gameObject()->SetActive(false);
    return b;
}

// The right-hand column under the bag doubling; the left-hand one belongs to the area's buttons.
void LaterButtons(eng::GameObject* panel, eng::Ref<MainView> view) {
    // Each right-hand icon carries a short name on a pill over its lower edge.
    auto named = [](eng::Button* b, const char* key) {
        // The button reaches 75 below its centre and the pill spans 44 to 88 below, so the caption
        // overlaps the edge and hangs out by 13.
        eng::Image* pill = FishingUi::Pill(b->gameObject(), "Caption", {150, 44}, {0, -66});
        // With raycasts off here and on the text, a touch on the caption cannot land on either of
        // them.
        pill->raycastTarget = false;
        eng::Text* text = PillLabel(pill->gameObject(), "Text", 26, {140, 38});
        text->raycastTarget = false;
        FishingUi::Localise(text, key);
        return b;
    };
    // Settings close the column: the top right corner is where the bait countdown shows.
    OnClick(LaterButton(panel, "BtnSetting", "Image/ui/icon_settings", kTopRight, {-30, -1415}), view,
            [](MainView& v) { v.ClickSetting(); });
    // The calls are not in screen order; the y offsets are what place the buttons. From -455 down
    // to -1415 they are 160 apart, which leaves 10 between buttons of 150. A new one needs a free
    // step of that grid.
    OnClick(named(LaterButton(panel, "BtnMap", "Image/ui/icon_map", kTopRight, {-30, -935}), "maptitle"), view,
            [](MainView& v) { v.ClickMap(); });
    OnClick(named(LaterButton(panel, "BtnBait", "Image/ui/icon_bait", kTopRight, {-30, -1095}), "baittitle"), view,
            [](MainView& v) { v.ClickBait(); });
    // ClickInventory takes a plain int, hence the cast of the money type.
    OnClick(named(LaterButton(panel, "BtnInventory", "Image/ui/icon_bag", kTopRight, {-30, -1255}), "fish"), view,
            [](MainView& v) { v.ClickInventory(static_cast<int>(MoneyType::FishCount)); });
    OnClick(named(LaterButton(panel, "BtnShop", "Image/ui/icon_shop", kTopRight, {-30, -455}), "shoptitle"), view,
            [](MainView& v) { v.ClickShop(); });
    OnClick(named(LaterButton(panel, "BtnAlbum", "Image/ui/icon_album", kTopRight, {-30, -615}), "albumtitle"),
            view, [](MainView& v) { v.ClickAlbum(); });
    OnClick(named(LaterButton(panel, "BtnSkin", "Image/ui/icon_skin", kTopRight, {-30, -775}), "skintitle"), view,
            [](MainView& v) { v.ClickSkin(); });
}

void DoubleBag(eng::GameObject* panel, MainView& view) {
    eng::GameObject* root = UiBuild::Node(panel, "DoubleBag", {190, 240});
    // The group runs from 200 to 440 below the top, just clear of the first column button at 455.
    Pin(root, kTopRight, {-20, -200});
    // Raised by 36 to leave room for the caption: the button ends 116 above the centre and the
    // pill 118 below it, both inside the half height of 120.
    eng::Button* b = FishingUi::RoundButton(root, "BtnDoubleBag", Art("Image/ui/icon_bag"), 160, {0, 36});
    OnClick(b, &view, [](MainView& v) { v.ClickDoubleBag(); });
    FishingUi::Icon(b->gameObject(), "Advert", Art("Image/ui/icon_advert"), {72, 72}, {52, -48});
    // Doublings done so far, on a red badge at the corner.
    eng::Image* badge =
        UiBuild::Picture(b->gameObject(), "Count", FishingUi::BadgeDisc(), {104, 60}, {50, 62});
    badge->raycastTarget = false;
    view.tCapAdCount = UiBuild::Label(badge->gameObject(), "Text", "0/4", 34, eng::Color::White(), {92, 50},
                                      {0, 2}, eng::TextAnchor::MiddleCenter, true);
    eng::Image* pill = FishingUi::Pill(root, "Caption", {190, 60}, {0, -88});
    FishingUi::Localise(PillLabel(pill->gameObject(), "Text", 32, {170, 48}), "bagup");
    // The view gets the outer node, so hiding it takes the caption and badge away along with the
    // button.
    view.btnDoubleBag = root;
}

void ActionBar(eng::GameObject* panel, MainView& view) {
    eng::GameObject* bar = UiBuild::Node(panel, "ActionBar", {1080, 420});
    // Anchored to both bottom corners, so the width follows the parent and the x size of 0 means
    // no extra width. The bar stands 60 above the bottom edge.
    UiBuild::Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 420});

    eng::Text* label = nullptr;
    eng::Button* action =
        UiBuild::SkinButton(bar, "Action", UiSkin::ButtonMain(), "", {500, 184}, {0, -60}, &label, 66);
    action->pressedScale = 0.92f;
    OnClick(action, &view, [](MainView& v) { v.ClickGoFishing(); });
    // The label is narrowed and moved right to make room for the icon. The icon covers -204 to -76
    // and the label -70 to 210, within a button that reaches 250 each way.
    eng::RectTransform& lrt = eng::RectTransform::Of(*label->gameObject());
    lrt.SetSizeDelta({280, 110});
    lrt.SetAnchoredPosition({70, 8});
    view.action = action->gameObject();
    view.actionLabel = label;
    // No picture yet; the candidates are in view.actions, filled by Pictures.
    view.actionIcon = FishingUi::Icon(action->gameObject(), "Icon", nullptr, {128, 128}, {-140, 16});
    // Zero width and height keep the button out of sight although its object is active. Whoever
    // shows it has to scale it up; z stays 1.
    action->transform().SetLocalScale({0, 0, 1});

    eng::Button* feed = FishingUi::RoundButton(bar, "FeedWithAd", Art("Image/prop/meat"), 150, {300, 130});
    OnClick(feed, &view, [](MainView& v) { v.ClickFeedWithAd(); });
    FishingUi::Icon(feed->gameObject(), "Advert", Art("Image/ui/icon_advert"), {70, 70}, {50, -46});
    view.feedWithAd = feed->gameObject();
    // Its object starts inactive, unlike the action button, which starts at scale 0.
    feed->gameObject()->SetActive(false);

    // The walking buttons stand level with the action button. They begin 315 from the centre, 65
    // beyond its edge at 250.
    eng::Button* walkLeft =
        FishingUi::RoundButton(bar, "BtnWalkLeft", Art("Image/ui/icon_arrow_left"), 170, {-400, -60});
    OnHold(walkLeft, &view, [](MainView& v, bool down) { v.PressPlayerLeft(down); });
    eng::Button* walkRight =
        FishingUi::RoundButton(bar, "BtnWalkRight", Art("Image/ui/icon_arrow_right"), 170, {400, -60});
    OnHold(walkRight, &view, [](MainView& v, bool down) { v.PressPlayerRight(down); });
}

void EditorPanel(eng::GameObject* panel, MainView& view) {
    eng::GameObject* editor = UiBuild::Node(panel, "EditorPanel", {560, 400});
    Pin(editor, kBottom, {0, 560});
    UiBuild::Picture(editor, "Bg", UiSkin::Panel(), {560, 400});
    struct Entry {
        const char* name;
        const char* text;
        // A pointer to a MainView method, so that one loop can build and connect every button in
        // the table.
        void (MainView::*click)();
    } entries[] = {{"BtnNextCustomer", "换顾客", &MainView::ClickNextCustomer},
                   {"BtnClearFish", "清空鱼", &MainView::ClickClearFish},
                   {"BtnClearMeat", "清空肉", &MainView::ClickClearMeat},
                   {"BtnAddFish", "加鱼", &MainView::ClickAddFish}};
    // The count is written out here and must match the table. Odd entries go right and the first
    // two on top: i = 2 gives -130, -80, the lower left.
    for (int i = 0; i < 4; ++i) {
        Vec2 pos{i % 2 == 0 ? -130.0f : 130.0f, i < 2 ? 80.0f : -80.0f};
        eng::Button* b = UiBuild::SkinButton(editor, entries[i].name, UiSkin::ButtonSecondary(),
                                             entries[i].text, {240, 120}, pos, nullptr, 38);
        // The table is a local array, so the listener takes a copy of the method pointer and not a
        // reference to the entry.
        auto click = entries[i].click;
        OnClick(b, &view, [click](MainView& v) { (v.*click)(); });
    }
    view.editorPanel = editor;
}

void MainPanel(eng::GameObject* content, MainView& view) {
    eng::GameObject* panel = UiBuild::Cover(content, "MainPanel");
    // AreaRoot searches below this panel, so it finds nothing until this field is set.
    view.mainPanel = panel;

    eng::Image* depth = FishingUi::Pill(panel, "MaxDepth", {470, 92});
    // The same spot as the Line pill of the fishing panel.
    Pin(depth->gameObject(), kTopLeft, {30, -300});
    view.tMaxDepth = PillLabel(depth->gameObject(), "Text", 40, {430, 70});

    // The sea area's own buttons: a column at the left edge, shown and hidden with this panel.
    UiBuild::Cover(panel, MainViewPrefab::kAreaRoot);

    DoubleBag(panel, view);
    LaterButtons(panel, &view);
    ActionBar(panel, view);
    EditorPanel(panel, view);

    view.tVersion = UiBuild::Label(panel, "Version", "", 26, eng::Color{1, 1, 1, 0.7f}, {300, 40}, {},
                                   eng::TextAnchor::LowerLeft);
    Pin(view.tVersion->gameObject(), kBottomLeft, {20, 12});
}

// ---- the fishing panel ----

void ReadOuts(eng::GameObject* panel, MainView& view) {
    // Line ends at 30 + 420 = 450 and Catches starts at 470, so widening either pill uses up the
    // gap of 20.
    eng::Image* line = FishingUi::Pill(panel, "Line", {420, 100});
    Pin(line->gameObject(), kTopLeft, {30, -300});
    FishingUi::Icon(line->gameObject(), "Icon", Art("Image/rod/yugan_1"), {86, 86}, {-150, 2});
    view.tDepth = PillLabel(line->gameObject(), "Text", 44, {290, 74}, {40, 0});

    eng::Image* catches = FishingUi::Pill(panel, "Catches", {300, 100});
    Pin(catches->gameObject(), kTopLeft, {470, -300});
    FishingUi::Icon(catches->gameObject(), "Icon", Art("Image/hook/yugou_1"), {86, 86}, {-92, 2});
    view.tMaxFish = PillLabel(catches->gameObject(), "Text", 44, {180, 74}, {36, 0});
}

// The gauge's layout across, reference units: the tube at the right edge, the marker's strip left of
// it, and the labels' column left of that; MainView::kGaugeColumn is the share they take together.
constexpr Vec2 kGaugeSize{96, 608};
constexpr float kGaugeMargin = 28;
constexpr float kMarkerStrip = 60;
constexpr Vec2 kGaugeLabel{124, 48};
// Measured from the tube's centre to the labels' centre: 48 + 6 + 60 + 4 + 62 = 180 to the left.
constexpr float kGaugeLabelX = -(kGaugeSize.x / 2 + 6 + kMarkerStrip + 4 + kGaugeLabel.x / 2);
// From the right edge of the screen to the far side of the labels is 28 + 48 + 180 + 62 = 318
// units. If a size here grows past the share that MainView reserves, the build stops instead of
// letting the gauge overlap the play area.
static_assert(kGaugeMargin + kGaugeSize.x / 2 - kGaugeLabelX + kGaugeLabel.x / 2 <= 1080 * MainView::kGaugeColumn);

void Gauge(eng::GameObject* panel, MainView& view) {
    const Vec2 size = kGaugeSize;
    eng::GameObject* gauge = UiBuild::Node(panel, "DepthGauge", size);
    // Low on the screen: at the start of a cast the boat and its customer are still in view
    // above it, and the steering buttons below.
    Pin(gauge, kRight, {-kGaugeMargin, -320});
    // The slider serves as a display: its value places the handle, and top to bottom makes a
    // larger value sit lower, as depth does.
    auto* slider = gauge->AddComponent<eng::Slider>();
    slider->direction = eng::Slider::Direction::TopToBottom;
    slider->SetInteractable(false);
    // A slider that is not interactable takes its disabled tint; white keeps the gauge picture
    // from being dimmed.
    slider->colors.disabled = eng::Color::White();
    eng::Image* bg = UiBuild::Picture(gauge, "Background", Art("Image/ui/depth_gauge"), size);
    bg->type = eng::Image::Type::Simple;
    bg->raycastTarget = false;
    slider->targetGraphic = bg;

    // The three section marks: 500, 1000 and 1500 m, a third of the tube apart.
    const float inner = size.y - size.x * 0.8f;
    // The usable height is 608 - 76.8 = 531.2, from 265.6 above the centre to 265.6 below. With
    // the marks a third apart they fall at about 88.5, -88.5 and -265.6.
    for (int i = 0; i < 3; ++i) {
        const float depth = MainView::kMarkDepths[i];
        const float y = inner * 0.5f - inner * depth / MainView::kGaugeDepth;
        eng::Image* mark = FishingUi::Pill(gauge, fmt::format("Mark{0}", i), kGaugeLabel, {kGaugeLabelX, y});
        // The group lets a mark's pill and text fade as one, and it keeps the mark from catching
        // touches.
        mark->gameObject()->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
        PillLabel(mark->gameObject(), "Text", 28, kGaugeLabel - Vec2{14, 8})
            ->SetText(fmt::format("{0}m", static_cast<int>(depth)));
        // Added in order of depth, so the index in rightGroups matches the one in kMarkDepths.
        view.rightGroups.emplace_back(mark->gameObject()->GetComponent<eng::CanvasGroup>());
    }

    // The marker slides down a strip left of the tube; the tube's round ends are no depth.
    eng::GameObject* area = UiBuild::Node(gauge, "Handle Slide Area", {});
    // Stretched to the tube's height less 76.8, which is the same 531.2 the marks are laid out on.
    // The two must change together, or the marker will no longer meet a mark at its depth.
    UiBuild::Place(area, {0, 0}, {0, 1}, {1, 0.5f}, {-6, 0}, {kMarkerStrip, -size.x * 0.4f * 2});
    eng::GameObject* handle = UiBuild::Node(area, "Handle", {0, 0});
    eng::RectTransform::Of(*handle).SetSizeDelta({0, 60});
    FishingUi::Icon(handle, "Marker", Art("Image/ui/depth_marker"), {kMarkerStrip, 42});
    // In the column of the section marks, drawn over them as the marker passes one.
    eng::Image* depthPill =
        FishingUi::Pill(handle, "Depth", kGaugeLabel, {-(kMarkerStrip / 2 + 4 + kGaugeLabel.x / 2), 0});
    // The pill lies 30 + 4 + 62 = 96 left of the handle, whose centre is 84 left of the tube's.
    // Together that is 180, the column of the marks.
    view.tGaugeDepth = PillLabel(depthPill->gameObject(), "Text", 30, kGaugeLabel - Vec2{14, 8});
    slider->handleRect = &eng::RectTransform::Of(*handle);
    view.rightSlider = slider;

    // Comes last because the marks, the depth text and the slider are all on the view by now; it
    // puts the gauge at depth 0.
    view.RefreshRightDeep(0);
}

void Steering(eng::GameObject* panel, MainView& view) {
    // Both RoundButton calls write to this one variable, so the left arrow has to be stored in the
    // view before the right button is made.
    eng::Image* arrow = nullptr;
    eng::Button* left =
        FishingUi::RoundButton(panel, "LeftAction", Art("Image/ui/icon_arrow_left"), 230, {}, &arrow);
    Pin(left->gameObject(), kBottomLeft, {50, 80});
    left->pressFeedback = false;  // the arrow itself answers the press
    OnHold(left, &view, [](MainView& v, bool down) { v.PressLeft(down); });
    view.leftAction = left->gameObject();
    view.leftArrow = arrow;

    eng::Button* right =
        FishingUi::RoundButton(panel, "RightAction", Art("Image/ui/icon_arrow_right"), 230, {}, &arrow);
    Pin(right->gameObject(), kBottomRight, {-50, 80});
    right->pressFeedback = false;
    OnHold(right, &view, [](MainView& v, bool down) { v.PressRight(down); });
    view.rightAction = right->gameObject();
    view.rightArrow = arrow;

    eng::Image* tip = FishingUi::Pill(panel, "MoveTip", {500, 96});
    // On a 1080 wide frame the tip spans 290 to 790, and the buttons end at 280 and begin at 800.
    Pin(tip->gameObject(), kBottom, {0, 150});
    FishingUi::Localise(PillLabel(tip->gameObject(), "Text", 36, {460, 76}), "movetip");
    view.moveTip = tip->gameObject();
}

void Banner(eng::GameObject* parent, const char* name, Vec2 pos, eng::GameObject*& out, eng::Text*& title) {
    eng::GameObject* root = UiBuild::Node(parent, name, {720, 330});
    Pin(root, kCenter, pos);
    eng::Image* ribbon = UiBuild::Picture(root, "Ribbon", Art("Image/ui/banner"), {580, 190}, {0, 60});
    ribbon->type = eng::Image::Type::Simple;
    ribbon->raycastTarget = false;
    // Left empty and handed back through the reference, so that each caller can choose its own
    // text.
    title = UiBuild::Label(ribbon->gameObject(), "Title", "", 50, eng::Color::White(), {420, 76}, {0, 16},
                           eng::TextAnchor::MiddleCenter, true);
    root->AddComponent<UiPop>();
    out = root;
}

void Tips(eng::GameObject* panel, MainView& view) {
    eng::GameObject* sinker = nullptr;
    eng::Text* sinkerTitle = nullptr;
    Banner(panel, "SinkerTip", {-70, 160}, sinker, sinkerTitle);
    FishingUi::Icon(sinker, "Icon", Art("Image/sinker/yuzhui_1"), {110, 110}, {-300, 90});
    eng::Image* pill = FishingUi::Pill(sinker, "Depth", {420, 150}, {0, -110});
    // The current depth spans 22 below to 58 above the pill's centre and the range line starts 23
    // below, so a larger font in either needs new offsets.
    view.tSinkerTip = PillLabel(pill->gameObject(), "Now", 64, {380, 80}, {0, 18});
    view.tSinker =
        UiBuild::Label(pill->gameObject(), "Range", "", 32, eng::Color{1, 1, 1, 0.8f}, {380, 42}, {0, -44});
    view.sinkerTip = sinker;
    FishingUi::Localise(sinkerTitle, "sinkertip");
    // Both tips are built complete and then switched off, ready for the view to show through
    // sinkerTip and deepTip.
    sinker->SetActive(false);

    eng::GameObject* deep = UiBuild::Node(panel, "DeepTip", {900, 150});
    Pin(deep, kCenter, {0, 470});
    FishingUi::Pill(deep, "Bg", {900, 150});
    FishingUi::Icon(deep, "Icon", Art("Image/light/zhaomin_3"), {120, 120}, {-370, 4});
    FishingUi::Localise(UiBuild::Label(deep, "Text", "", 40, eng::Color{1.0f, 0.93f, 0.6f, 1}, {700, 120},
                                       {60, 0}, eng::TextAnchor::MiddleCenter, true),
                        "deeptip");
    deep->AddComponent<UiPop>();
    view.deepTip = deep;
    deep->SetActive(false);
}

void FishPanel(eng::GameObject* content, MainView& view) {
    eng::GameObject* panel = UiBuild::Cover(content, "FishPanel");
    view.fishPanel = panel;
    ReadOuts(panel, view);
    Gauge(panel, view);
    Steering(panel, view);
    Tips(panel, view);
}

void Pictures(MainView& view) {
    // Two parallel lists with one index: 1 is the rod and "cast", 2 the knife and "scrape", 3 the
    // meat and "feed", 4 "help". Entry 0 has neither picture nor name. Insert or reorder in both
    // at once.
    view.actions = {nullptr, Art("Image/rod/yugan_3"), Art("Image/knife/dao_1"), Art("Image/prop/meat"),
                    FishingUi::HelpIcon()};
    view.actionNames = {"", "cast", "scrape", "feed", "help"};
}

}  // namespace

eng::GameObject* MainViewPrefab::AreaRoot(MainView* view) {
    // Returns null for a missing view or one whose main panel is not built yet, and further down
    // when the node is not found, so callers have to check the result.
    if (!view || !view->mainPanel) return nullptr;
    eng::Transform* root = view->mainPanel->transform().Find(kAreaRoot);
    return root ? &root->gameObject() : nullptr;
}

MainView* MainViewPrefab::Build(eng::GameObject* canvasParent) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "MainCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "MainView");
    auto* view = root->AddComponent<MainView>();
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    view->content = content;
    // The top bar is created after both panels because it belongs to neither: it is their sibling
    // under the content node and stays when one of them is hidden.
    Pictures(*view);
    FishPanel(content, *view);
    MainPanel(content, *view);
    TopBar(content, *view);
    return view;
}
