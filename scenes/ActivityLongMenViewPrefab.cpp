/*
 * Assembles the window where collected scales are fired at a picture, stage by stage, for rewards.
 * Build registers the templates first, because the picture section instantiates one of them, then
 * fills the stage list and lets one helper for each section of the panel create widgets and store
 * them in the view. Presses and clicks return to the view through a tested eng::Ref. On the
 * scraping screen a separate counter pill is built that carries the collecting hook, and the area
 * gets a callback that shows the window.
 */
#include "scenes/ActivityLongMenViewPrefab.h"

#include <fmt/format.h>

#include "activities/ActivityLongLinScrape.h"
#include "core/ResourceManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/Area1.h"
#include "processing/ScrapeView.h"
#include "scenes/FishingUi.h"
#include "scenes/SkinTemplates.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::LocalLabel;
using Reward = ActivityLongMenView::RewardType;

constexpr Vec2 kPanel{1000, 1560};
constexpr float kPanelY = -90;
constexpr Vec2 kPicture{880, 668};
// Shared by the picture, the arrows and the start point of the flying scales, so they move
// together.
constexpr float kPictureY = 230;
constexpr Vec2 kAction{380, 140};
// Height of both action buttons; the hint hands and the flight's start are derived from it as
// well.
constexpr float kActionY = -640;
constexpr Vec2 kLinSize{84, 84};
constexpr float kPreviewScale = 0.33f;
constexpr const char* kLinPicture = "Image/activity/longmen/lin";

// A pointing hand, turned towards its target and created hidden; the returned object is what the
// view switches on as a hint.
eng::GameObject* Hand(eng::GameObject* parent, const std::string& name, Vec2 pos, float turn) {
    eng::Image* hand = FishingUi::Icon(parent, name, Art("Image/ui/hand"), {120, 120}, pos);
    hand->transform().SetLocalRotation(turn);
    hand->gameObject()->SetActive(false);
    return hand->gameObject();
}

// Fills the root object it is given, as a template builder. Raycasts are off so that a scale lying
// over other widgets does not catch their taps.
void BuildLin(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kLinSize);
    auto* image = root.AddComponent<eng::Image>();
    image->sprite = Art(kLinPicture);
    image->raycastTarget = false;
}

void BuildAdd(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta({160, 70});
    UiBuild::Label(&root, "Text", "+1", 48, FishingUi::kGold, {160, 70}, {}, eng::TextAnchor::MiddleCenter, true);
}

void StagePicture(eng::GameObject* panel, ActivityLongMenView& view) {
    // 24 larger than the picture in each direction, which leaves a border of 12 on every side.
    eng::Image* frame = UiBuild::Picture(panel, "Frame", UiSkin::PanelInner(), kPicture + Vec2{24, 24}, {0, kPictureY});
    // This picture and AnimGrid have the same size and parent, so they cover each other exactly.
    // This one has no sprite yet, only a muted tint.
    view.animDef = UiBuild::Picture(frame->gameObject(), "AnimDef", nullptr, kPicture, {}, {0.5f, 0.53f, 0.64f, 1});
    view.animDef->raycastTarget = false;
    view.animGrid = UiBuild::Picture(frame->gameObject(), "AnimGrid", nullptr, kPicture);
    view.animGrid->raycastTarget = false;
    // Kept in the view for its own use; neither picture is given the material here.
    view.gridMaterial = eng::Material::Create("Custom/Grid", "LongMenGrid");
    eng::GameObject* grid = UiBuild::Node(frame->gameObject(), "LinParent", kPicture);
    view.linParent = grid;
    // The template found is dereferenced directly, so kLinPath must be registered before this
    // runs, which Build does at its start. The view gets both a ready instance and the path it
    // came from.
    view.lin = eng::Instantiate(*eng::Templates::Find(ActivityLongMenViewPrefab::kLinPath), grid);
    view.linPrefab = ActivityLongMenViewPrefab::kLinPath;
    // Fired scales fly up from the fire button, below the picture.
    eng::GameObject* start = UiBuild::Node(grid, "AnimStart", {10, 10});
    eng::RectTransform& rt = eng::RectTransform::Of(*start);
    // Anchored to the grid's top left corner, so the position is counted from there: x is -220 +
    // 440 = 220 and y is -640 - (230 + 334) = -1204, far below the picture. The -220 must stay
    // equal to the x of BtnShoot, or the scales would start beside the button.
    rt.SetAnchors({0, 1}, {0, 1});
    // The fire button's middle, from the picture's top left corner.
    rt.SetAnchoredPosition({-220 + kPicture.x / 2, kActionY - (kPictureY + kPicture.y / 2)});
    view.animStart = start;
}

void Arrows(eng::GameObject* panel, ActivityLongMenView& view) {
    eng::Ref<ActivityLongMenView> self(&view);
    eng::Button* left = FishingUi::RoundButton(panel, "BtnLeft", Art("Image/ui/icon_arrow_left"), 110, {-440, kPictureY});
    eng::Button* right = FishingUi::RoundButton(panel, "BtnRight", Art("Image/ui/icon_arrow_right"), 110, {440, kPictureY});
    left->onClick.AddListener([self] {
        if (self) self->ClickLeft();
    });
    right->onClick.AddListener([self] {
        if (self) self->ClickRight();
    });
    view.btnLeft = left->gameObject();
    view.btnRight = right->gameObject();
    // Placed 40 left of the right arrow's middle and 110 below it; the left arrow has no hint.
    view.handNext = Hand(panel, "HandNext", {400, kPictureY - 110}, 60);
}

void Progress(eng::GameObject* panel, ActivityLongMenView& view) {
    eng::Slider* slider = eng::UIFactory::CreateSlider(panel, {640, 48});
    // Pins the slider to the panel's middle with an offset, so that it lies on the same line, y
    // -160, as the percent label to its right.
    UiBuild::Place(slider->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, -160}, {640, 48});
    // The bar takes a fraction from 0 to 1, while the percentage is a separate text that has to be
    // updated along with it.
    slider->SetRange(0, 1);
    slider->SetInteractable(false);
    if (slider->handleRect) slider->handleRect->gameObject()->SetActive(false);  // a read-out, not a control
    view.progress = slider;
    view.tProgress = UiBuild::Label(panel, "Percent", "0%", 48, FishingUi::kWarm, {180, 70}, {360, -160},
                                    eng::TextAnchor::MiddleCenter, true);
}

void RewardRow(eng::GameObject* panel, ActivityLongMenView& view) {
    eng::Image* card = UiBuild::Picture(panel, "Reward", UiSkin::PanelInner(), {940, 250}, {0, -345});
    LocalLabel(card->gameObject(), "Caption", "longmen_reward", 40, UiSkin::kTitle, {220, 60}, {-330, 80});
    // The role and ship previews are drawn for the skin screen; here they sit in the card at a third.
    view.modelParent = UiBuild::Node(card->gameObject(), "ModelParent", {300, 230}, {-200, 10});
    // The scale applies to the node as well, so its 300 x 230 shows as about 99 x 76, and children
    // are laid out in the larger, unscaled units.
    view.modelParent->transform().SetLocalScale({kPreviewScale, kPreviewScale, 1});
    view.rewardIcon = FishingUi::Icon(card->gameObject(), "RewardIcon", nullptr, {150, 150}, {-200, -10});
    view.tReward = UiBuild::Label(card->gameObject(), "RewardCount", "", 56, FishingUi::kWarm, {260, 80},
                                  {10, -10}, eng::TextAnchor::MiddleLeft, true);
    view.tTxt = UiBuild::Label(panel, "StageText", "", 40, UiSkin::kInk, {900, 110}, {0, -510},
                               eng::TextAnchor::MiddleCenter, true);
}

void Buttons(eng::GameObject* panel, ActivityLongMenView& view) {
    eng::Ref<ActivityLongMenView> self(&view);
    eng::Text* shootText = nullptr;
    eng::Button* shoot =
        UiBuild::SkinButton(panel, "BtnShoot", UiSkin::ButtonMain(), "", kAction, {-220, kActionY}, &shootText, 48);
    shoot->pressFeedback = true;
    // Firing follows the finger going down and coming up, not a finished click, so this button has
    // an EventTrigger and no onClick listener. The pointer data is not used.
    auto* trigger = shoot->gameObject()->AddComponent<eng::EventTrigger>();
    trigger->onDown = [self](eng::PointerEventData&) {
        if (self) self->PressDown();
    };
    trigger->onUp = [self](eng::PointerEventData&) {
        if (self) self->PressUp();
    };
    view.btnShoot = shoot;
    view.tShoot = shootText;
    view.pressImage = shoot->gameObject()->GetComponent<eng::Image>();
    // Uses the Image just stored in pressImage, so that assignment has to come first.
    auto* shootGrey = shoot->gameObject()->AddComponent<GrayscaleController>();
    shootGrey->image = view.pressImage;
    view.shootGray = shootGrey;
    // Both hint hands sit 110 right of their button's middle and 70 below it: -220 + 110 = -110
    // here, and 220 + 110 = 330 for HandGet.
    view.handShoot = Hand(panel, "HandShoot", {-110, kActionY - 70}, 30);

    eng::Text* getText = nullptr;
    eng::Button* get =
        UiBuild::SkinButton(panel, "BtnGet", UiSkin::ButtonMain(), "", kAction, {220, kActionY}, &getText, 48);
    get->gameObject()->AddComponent<UiPop>();
    get->onClick.AddListener([self] {
        if (self) self->ClickGet();
    });
    view.btnGet = get;
    view.tGet = getText;
    auto* getGrey = get->gameObject()->AddComponent<GrayscaleController>();
    getGrey->image = get->gameObject()->GetComponent<eng::Image>();
    view.getGray = getGrey;
    view.handGet = Hand(panel, "HandGet", {330, kActionY - 70}, 30);
}

// Two helper buttons, kept together under one node so that the view can switch them as a whole
// through editorPanel. The "+100" is only a caption; the amount added is decided in
// ClickAddLonglin.
void EditorPanel(eng::GameObject* panel, ActivityLongMenView& view) {
    eng::GameObject* editor = UiBuild::Node(panel, "EditorPanel", {400, 100}, {-260, 560});
    eng::Ref<ActivityLongMenView> self(&view);
    eng::Button* add = UiBuild::SkinButton(editor, "BtnAddLonglin", UiSkin::ButtonSecondary(), "+100", {180, 90},
                                           {-100, 0}, nullptr, 36);
    add->onClick.AddListener([self] {
        if (self) self->ClickAddLonglin();
    });
    eng::Button* clear = UiBuild::SkinButton(editor, "BtnDeletData", UiSkin::ButtonSecondary(), "清除",
                                             {180, 90}, {100, 0}, nullptr, 36);
    clear->onClick.AddListener([self] {
        if (self) self->ClickDeletData();
    });
    view.editorPanel = editor;
}

// Fills one stage row. gen depends on the reward type: an amount for money and bait, such as 3000,
// but an id for the role and the ship. index picks the title and stage pictures, so it should
// follow the row's position.
ActivityLongMenView::IReward Stage(const char* name, Reward type, int x, int y, int cast, int gen, int index,
                                   float linScale, const char* text) {
    ActivityLongMenView::IReward r;
    r.name = name;
    r.rewardType = type;
    r.xCount = x;
    r.yCount = y;
    r.linCast = cast;
    r.gen = gen;
    r.title = Art(fmt::format("Image/activity/longmen/title_{0}", index));
    r.back = Art(fmt::format("Image/activity/longmen/stage_{0}", index));
    r.linScale = linScale;
    r.showTxt = text;
    return r;
}

}  // namespace

// In each row linCast is a whole multiple of the grid's cells: 100 for 4 x 5 = 20, 300 for 30, 960
// for 48 and 2400 for 80, that is 5, 10, 20 and 30 a cell. Changing one of these numbers alone can
// break the even share. linScale drops as the cells narrow, from 880 / 4 = 220 to 880 / 8 = 110.
std::vector<ActivityLongMenView::IReward> ActivityLongMenViewPrefab::Stages() {
    return {
        Stage("longmen_stage_0", Reward::money, 4, 5, 100, 3000, 0, 1.3f, "longmen_text_0"),
        Stage("longmen_stage_1", Reward::bait, 5, 6, 300, 30, 1, 1.1f, "longmen_text_1"),
        Stage("longmen_stage_2", Reward::role, 6, 8, 960, kRoleId, 2, 0.9f, "longmen_text_2"),
        Stage("longmen_stage_3", Reward::ship, 8, 10, 2400, kShipId, 3, 0.7f, "longmen_text_3"),
    };
}

ActivityLongMenView* ActivityLongMenViewPrefab::Build(eng::GameObject* canvasParent) {
    // Registered only when absent, since Build may run again and AttachScrapeHook also needs the
    // "+1" template; the two can be called in either order.
    if (!eng::Templates::Has(kLinPath)) eng::Templates::Register(kLinPath, BuildLin, "lin");
    if (!eng::Templates::Has(kAddPath)) eng::Templates::Register(kAddPath, BuildAdd, "add");
    // One role preview stands for the whole set: if it is missing, all the skin templates are
    // registered.
    if (!eng::Templates::Has(fmt::format(ActivityLongMenView::kRolePreview, kRoleId))) SkinTemplates::RegisterAll();

    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "LongMenCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "ActivityLongMenView");
    auto* view = root->AddComponent<ActivityLongMenView>();
    view->rewardCfg = Stages();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel, {0, kPanelY});
    view->title = UiBuild::Picture(p, "Title", nullptr, {640, 160}, {0, 800});
    view->tName = UiBuild::Label(view->title->gameObject(), "Name", "", 54, eng::Color::White(), {460, 90}, {0, 12},
                                 eng::TextAnchor::MiddleCenter, true);
    // The scales held, over the picture's top left corner.
    eng::Image* held = FishingUi::Pill(p, "Held", {260, 96}, {-330, 640});
    FishingUi::Icon(held->gameObject(), "Lin", Art(kLinPicture), {76, 76}, {-80, 0});
    view->tTotal = UiBuild::Label(held->gameObject(), "Total", "0", 48, eng::Color::White(), {150, 80}, {40, 0},
                                  eng::TextAnchor::MiddleCenter, true);
    StagePicture(p, *view);
    Arrows(p, *view);
    Progress(p, *view);
    RewardRow(p, *view);
    Buttons(p, *view);
    EditorPanel(p, *view);

    eng::Ref<ActivityLongMenView> self(view);
    FishingUi::CloseButton(p, [self] {
        if (self) self->ClickClose();
    });
    // Hidden last, after every section is in place; showing it is left to the view.
    view->content->SetActive(false);
    return view;
}

void ActivityLongMenViewPrefab::AttachScrapeHook(ScrapeView* scrape) {
    // content is needed as well as the screen, because the pill is built inside it.
    if (!scrape || !scrape->content) return;
    if (!eng::Templates::Has(kAddPath)) eng::Templates::Register(kAddPath, BuildAdd, "add");
    eng::GameObject* content = scrape->content.Get();
    eng::Image* pill = FishingUi::Pill(content, "LonglinPill", {240, 96}, {-380, 650});
    FishingUi::Icon(pill->gameObject(), "Lin", Art(kLinPicture), {76, 76}, {-70, 0});
    auto* hook = pill->gameObject()->AddComponent<ActivityLongLinScrape>();
    // The scales collected off a fish fly to the pill's picture.
    hook->flightIcon = Art(kLinPicture);
    // The icon's middle as a fraction of the pill's width from its left edge: it sits 70 left of
    // centre in a width of 240, so 0.5 - 0.29 is about 0.21. Change it together with the icon's
    // offset or the pill's size.
    hook->landingAt = 0.5f - 70.0f / 240;
    hook->tLonglin = UiBuild::Label(pill->gameObject(), "Count", "0", 48, eng::Color::White(), {140, 80}, {40, 0},
                                    eng::TextAnchor::MiddleCenter, true);
    // The instance starts hidden. The hook gets both it and the template's path.
    eng::GameObject* add = eng::Instantiate(*eng::Templates::Find(kAddPath), pill->gameObject());
    add->SetActive(false);
    hook->tAdd = add;
    hook->tAddPrefab = kAddPath;
    // On the fish the scale is a small world picture: 96 pixels at 240 a unit, shown twice as big.
    if (auto art = ResourceManager::Single().LoadSprite(kLinPicture)) {
        // 96 / 240 makes the scale 0.4 units wide, or 0.8 when doubled. The new sprite uses the
        // loaded texture and changes only its definition. If the picture does not load, ling is
        // not set, yet the hook is still attached below.
        eng::SpriteDef def;
        def.pixelsPerUnit = 240;
        hook->ling = eng::Sprite::Create(art->texture(), def);
    }
    // Stores the pill's object, which carries the counter and the hook component together.
    scrape->activityLongLinScrape = pill->gameObject();
}

// Overwrites any earlier openLongMen. With a null area or view nothing changes, and an empty Ref
// makes the callback do nothing.
void ActivityLongMenViewPrefab::Wire(Area1* area, ActivityLongMenView* view) {
    if (!area || !view) return;
    eng::Ref<ActivityLongMenView> ref(view);
    area->openLongMen = [ref] {
        if (ref) ref->Show();
    };
}
