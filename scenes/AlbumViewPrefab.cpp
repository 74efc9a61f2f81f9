/*
 * Builds the album window in code and hands it back closed. Build first registers the card, box
 * and reward-line templates, because StarBar, List and PropBox instantiate them. It then makes a
 * canvas and the AlbumView root, and the section helpers store the objects the view works with in
 * its fields. The two pop-ups come last and hang under view->content, which has to be set by then.
 * Tap handlers hold a Ref to their component and test it before the call. When a main screen is
 * given, Wire links it to the window.
 */
#include "scenes/AlbumViewPrefab.h"

#include <fmt/format.h>

#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fishing/MainView.h"
#include "fishing/Stars.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/AlbumItem.h"
#include "screens/AlbumPropBox.h"
#include "screens/AlbumPropShow.h"
#include "screens/AlbumView.h"
#include "ui/GrayscaleController.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::LocalLabel;

// Below the counters at the top of the screen, which stay in view.
constexpr Vec2 kPanel{1000, 1500};
constexpr float kPanelY = -165;
// These heights are offsets from the middle of the 1500-high panel, whose edges lie at 750 and
// -750. The tabs reach down to 225 - 68 = 157, and the list runs from -295 + 440 = 145 to -735, so
// changing one size means moving its neighbours.
constexpr float kTitleY = 670;
constexpr float kStarsY = 585;
constexpr Vec2 kBar{800, 40};
constexpr float kBarY = 510;
constexpr Vec2 kBox{100, 100};
constexpr Vec2 kTab{290, 136};
constexpr float kTabsY = 225;
constexpr Vec2 kList{920, 880};
constexpr float kListY = -295;
constexpr Vec2 kCard{200, 236};
// Four cards of 200 take 800 of the list's 920 and leave 120 for gaps and margins; a fifth column
// would need 1000.
constexpr int kColumns = 4;
constexpr int kStarCount = 5;
constexpr float kShowHeight = 500;

Stars* StarRow(eng::GameObject* parent, float starSize, Vec2 pos) {
    // The row is one gap wider than its stars need: stars of 34 give 5 * 36 = 180, of which 5 * 34
    // + 4 * 2 = 178 are used. That still fits the 200-wide card.
    eng::GameObject* row = UiBuild::Node(parent, "Stars", {kStarCount * (starSize + 2), starSize}, pos);
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 2;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    auto* stars = row->AddComponent<Stars>();
    for (int i = 0; i < kStarCount; ++i) {
        eng::Image* star = FishingUi::Icon(row, "Star", Art("Image/ui/icon_star_full"), {starSize, starSize});
        // A controller of its own lets one star be greyed without the others. The list keeps the
        // stars in row order.
        star->gameObject()->AddComponent<GrayscaleController>()->image = star;
        stars->stars.emplace_back(star->gameObject());
    }
    return stars;
}

// An entry card: the picture over its stars; the whole card takes the tap.
void BuildItem(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kCard);
    auto* bg = root.AddComponent<eng::Image>();
    bg->sprite = UiSkin::PanelInner();
    bg->type = eng::Image::Type::Sliced;
    auto* item = root.AddComponent<AlbumItem>();
    // The same sprite is stored for the item and shown from the start, so a card that has not been
    // filled yet shows the unknown picture.
    item->unkonwn = Art("Image/fish/unknown");
    item->icon = FishingUi::Icon(&root, "Icon", item->unkonwn, {176, 150}, {0, 26});
    // The 150-high picture centred at 26 ends at -49, and these stars span -67 to -101, inside a
    // card that ends at -118.
    item->star = StarRow(&root, 34, {0, -84});
    auto* button = root.AddComponent<eng::Button>();
    button->targetGraphic = bg;
    eng::Ref<AlbumItem> self(item);
    button->onClick.AddListener([self] {
        if (self) self->ClickShow();
    });
}

// A reward box: its picture (greyed while out of reach) and the stars it needs underneath.
void BuildBox(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kBox);
    auto* picture = root.AddComponent<eng::Image>();
    picture->preserveAspect = true;
    root.AddComponent<GrayscaleController>()->image = picture;
    root.AddComponent<eng::Button>()->targetGraphic = picture;
    // The pill spans -36 to -76 while the box ends at -50, so it covers the lowest 14 of the
    // picture and hangs 26 below it.
    FishingUi::Pill(&root, "Need", {76, 40}, {0, -56});
    // On the pill, but the box's own child: the view looks it up by name.
    UiBuild::Label(&root, "text", "0", 28, eng::Color::White(), {70, 36}, {0, -56},
                   eng::TextAnchor::MiddleCenter, true);
}

// One reward of the preview: the prop's picture and the amount.
void BuildLine(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta({260, 84});
    // PropBox finds these two children by name, so Icon and Text have to be renamed in both places
    // or not at all.
    FishingUi::Icon(&root, "Icon", nullptr, {76, 76}, {-76, 0});
    UiBuild::Label(&root, "Text", "0", 44, UiSkin::kTitle, {150, 70}, {48, 0}, eng::TextAnchor::MiddleLeft,
                   true);
}

void RegisterTemplates() {
    // The checks let Build run more than once: a path that is already registered keeps its
    // template.
    if (!eng::Templates::Has(AlbumViewPrefab::kItemPath))
        eng::Templates::Register(AlbumViewPrefab::kItemPath, BuildItem);
    if (!eng::Templates::Has(AlbumViewPrefab::kBoxPath))
        eng::Templates::Register(AlbumViewPrefab::kBoxPath, BuildBox);
    if (!eng::Templates::Has(AlbumViewPrefab::kLinePath))
        eng::Templates::Register(AlbumViewPrefab::kLinePath, BuildLine);
}

void StarBar(eng::GameObject* panel, AlbumView& view) {
    eng::Image* count = FishingUi::Pill(panel, "StarCount", {220, 76}, {0, kStarsY});
    // The star ends at -62 + 32 = -30, just where the 120-wide number box centred at 30 begins.
    FishingUi::Icon(count->gameObject(), "Star", Art("Image/ui/icon_star_full"), {64, 64}, {-62, 2});
    view.tStarNum = UiBuild::Label(count->gameObject(), "Text", "0", 44, FishingUi::kGold, {120, 64}, {30, 0},
                                   eng::TextAnchor::MiddleCenter, true);

    eng::Image* track = UiBuild::Picture(panel, "Bar", Art("Image/ui/progress_frame"), kBar, {0, kBarY});
    track->type = eng::Image::Type::Simple;
    eng::Image* fill = UiBuild::Picture(track->gameObject(), "Fill", Art("Image/ui/progress_fill"), kBar);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = eng::Image::Left;
    // Empty until the view writes the real share. The fill has the track's size, so 0.5 would
    // cover half the bar.
    fill->fillAmount = 0;
    view.progressStar = fill;

    // Boxes stand along the bar, so the box row is as wide as the bar.
    eng::GameObject* boxes = UiBuild::Node(panel, "Boxes", kBar, {0, kBarY});
    view.boxParent = boxes;
    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(AlbumViewPrefab::kBoxPath), boxes);
    // This copy is a pattern for the view, not a reward; left active, it would show as a box that
    // needs 0 stars.
    templ->SetActive(false);
    view.boxItem = templ;
    view.boxPrefab = AlbumViewPrefab::kBoxPath;
    // Index 0 is the closed box and 1 the open one.
    view.spBoxs[0] = Art("Image/ui/box_closed");
    view.spBoxs[1] = Art("Image/ui/box_open");
}

// The first record of a collection lends its picture to the tab.
std::string TabPicture(int collection) {
    ConfigInit* config = ConfigInit::Instance();
    // Without a config the tabs get no picture and nothing here tries again, so the config has to
    // be there before Build runs.
    if (!config) return "";
    const int area = config->Area();
    for (const ConfigPtr<IFishConfig>& fish : config->FishConfigs()) {
        const bool debris = fish->type == static_cast<int>(GameConfig::FishType::SeaFood);
        const bool plain = fish->type == static_cast<int>(GameConfig::FishType::Fish);
        // The perfect collection falls under the plain case and borrows the same fish as the fish
        // tab; Tabs tells the two apart with a small star. Records of other types are passed over.
        if ((collection == AlbumView::kDebris && debris) || (collection != AlbumView::kDebris && plain))
            return fish->IconPath(area);
    }
    return "";
}

void Tabs(eng::GameObject* panel, AlbumView& view) {
    view.spSelect[0] = UiSkin::Load("Image/ui/tab", 30);
    view.spSelect[1] = UiSkin::Load("Image/ui/tab_selected", 30);
    struct Tab {
        int collection;
        const char* caption;
        float x;
    };
    const Tab tabs[] = {{AlbumView::kFish, "album_fish", -310},
                        {AlbumView::kDebris, "album_debris", 0},
                        {AlbumView::kPerfect, "album_perfect", 310}};
    // Sized by the perfect id and indexed by id minus one, so the collection ids must run from 1
    // up to kPerfect.
    view.btnTypes.resize(AlbumView::kPerfect);
    eng::Ref<AlbumView> self(&view);
    for (const Tab& tab : tabs) {
        // With centres 310 apart and a width of 290 the tabs keep a gap of 20. They all start with
        // the unselected sprite.
        eng::Image* bg = UiBuild::Picture(panel, fmt::format("Tab_{0}", tab.collection), view.spSelect[0],
                                          kTab, {tab.x, kTabsY});
        auto* button = bg->gameObject()->AddComponent<eng::Button>();
        button->targetGraphic = bg;
        // The handler needs a copy of the number, because the tabs array is gone once this
        // function returns.
        const int index = tab.collection;
        button->onClick.AddListener([self, index] {
            if (self) self->ClickType(index);
        });
        eng::GameObject* b = bg->gameObject();
        FishingUi::Icon(b, "Icon", Art(TabPicture(tab.collection)), {84, 64}, {-96, 4});
        if (tab.collection == AlbumView::kPerfect)
            FishingUi::Icon(b, "Star", Art("Image/ui/icon_star_full"), {44, 44}, {-68, -22});
        FishingUi::Localise(UiBuild::Label(b, "Caption", "", 36, UiSkin::kInk, {180, 100}, {42, 2},
                                           eng::TextAnchor::MiddleCenter, true),
                            tab.caption);
        view.btnTypes[tab.collection - 1] = bg;
    }
}

void List(eng::GameObject* panel, AlbumView& view) {
    eng::Image* frame = UiBuild::Picture(panel, "List", UiSkin::PanelInner(), kList, {0, kListY});
    frame->pixelsPerUnitMultiplier = 0.8f;
    eng::GameObject* grid = FishingUi::ScrollGrid(frame->gameObject(), kCard, {16, 18}, {8, 14}, kColumns);

    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(AlbumViewPrefab::kItemPath), grid);
    // The pattern card sits in the same grid as the entries, so it has to be inactive or it would
    // show up as an unknown fish.
    templ->SetActive(false);
    view.item = templ->GetComponent<AlbumItem>();
    view.itemPrefab = AlbumViewPrefab::kItemPath;
}

// A pop-up layer over the whole window; a tap anywhere on it calls `close`.
eng::GameObject* Layer(eng::GameObject* content, const std::string& name, const std::string& maskName,
                       eng::Color dim, std::function<void()> close) {
    eng::GameObject* layer = UiBuild::Cover(content, name);
    eng::Image* mask = UiBuild::Backdrop(layer, maskName, dim);
    mask->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(std::move(close));
    // The layer is returned active; both callers hide it once its contents are in place.
    return layer;
}

void PropBox(eng::GameObject* content, AlbumView& view) {
    eng::Ref<AlbumView> self(&view);
    // The handler goes through view.albumPropBox because the component is added after the layer
    // exists; the field is filled at the end of this function. The mask is almost clear, so the
    // window stays in sight while the mask takes the tap.
    eng::GameObject* layer = Layer(content, "PropBox", "BoxMask", {0, 0, 0, 0.01f}, [self] {
        if (self && self->albumPropBox) self->albumPropBox->ClickClose();
    });
    auto* box = layer->AddComponent<AlbumPropBox>();
    eng::GameObject* pos = UiBuild::Node(layer, "Pos", {10, 10});
    box->pos = pos;
    // Under the box, pointing up at it.
    eng::GameObject* grid = UiBuild::Node(pos, "Grid", {300, 120});
    // With the pivot on the top edge, the grid's top stays 66 below Pos and extra reward lines
    // make it grow downwards.
    UiBuild::Place(grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -66}, {300, 120});
    // The panel picture on a child of its own: on the grid it would set the grid's height.
    eng::Image* bg = UiBuild::Backdrop(grid, "Bg", eng::Color::White());
    bg->sprite = UiSkin::Panel();
    bg->type = eng::Image::Type::Sliced;
    bg->raycastTarget = false;
    // Otherwise the layout group would count the background as a row and stack the reward lines
    // after it.
    bg->gameObject()->AddComponent<eng::LayoutElement>()->ignoreLayout = true;
    auto* layout = grid->AddComponent<eng::VerticalLayoutGroup>();
    layout->padding = {20, 20, 22, 22};
    layout->spacing = 6;
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    grid->AddComponent<eng::ContentSizeFitter>()->verticalFit =
        eng::ContentSizeFitter::FitMode::PreferredSize;
    box->grid = grid;
    eng::GameObject* line = eng::Instantiate(*eng::Templates::Find(AlbumViewPrefab::kLinePath), grid);
    line->SetActive(false);
    box->item = line;
    box->itemPrefab = AlbumViewPrefab::kLinePath;
    // Both pointers lead into the hidden pattern line, not into the copies made from it.
    box->itemIcon = line->transform().Find("Icon")->gameObject().GetComponent<eng::Image>();
    box->itemText = line->transform().Find("Text")->gameObject().GetComponent<eng::Text>();
    view.albumPropBox = box;
    layer->SetActive(false);
}

// A node stretched across the detail panel with `margin` at each side.
eng::GameObject* Across(eng::GameObject* panel, const std::string& name, float y, float height,
                        float margin) {
    eng::GameObject* node = UiBuild::Node(panel, name, {});
    // The anchors span the panel's width, so the size holds what is taken off it: on the 600-wide
    // detail panel a margin of 40 gives a row of 600 - 80 = 520. The row follows if the panel's
    // width changes.
    UiBuild::Place(node, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-2 * margin, height});
    return node;
}

void PropShow(eng::GameObject* content, AlbumView& view) {
    eng::Ref<AlbumView> self(&view);
    eng::GameObject* layer = Layer(content, "PropShow", "ShowMask", UiSkin::kDim, [self] {
        if (self && self->albumPropShow) self->albumPropShow->ClickClose();
    });
    auto* show = layer->AddComponent<AlbumPropShow>();
    eng::Image* mes =
        UiBuild::Picture(layer, "Mes", UiSkin::Panel(), {kShowHeight * 1.2f, kShowHeight}, {0, 80});
    mes->raycastTarget = false;
    eng::GameObject* m = mes->gameObject();
    show->mes = m;
    // The rows are packed closely in a panel that reaches from 250 to -250: the name ends at 142
    // and the picture starts at 140, the stars end at -79 and the text starts at -78. A taller row
    // means shifting those below it.
    show->tName = UiBuild::Label(Across(m, "NameRow", 180, 76, 40), "Name", "", 52, UiSkin::kTitle, {}, {},
                                 eng::TextAnchor::MiddleCenter, true);
    // The label is made without a size and then stretched over its row, so the row alone decides
    // how much room the text has. The picture and the description below are handled the same way.
    UiBuild::Place(show->tName->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    eng::GameObject* iconRow = Across(m, "IconRow", 55, 170, 50);
    show->unknown = Art("Image/fish/unknown");
    show->fishIcon = FishingUi::Icon(iconRow, "Icon", show->unknown, {});
    UiBuild::Place(show->fishIcon->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    show->star = StarRow(m, 46, {0, -56});
    show->tMes = UiBuild::Label(Across(m, "MesRow", -106, 56, 30), "Mes", "", 38, UiSkin::kInk, {}, {},
                                eng::TextAnchor::MiddleCenter, true);
    UiBuild::Place(show->tMes->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    eng::Image* coin = FishingUi::Pill(m, "CoinRow", {220, 56}, {0, -160});
    FishingUi::Icon(coin->gameObject(), "Coin", Art("Image/ui/coin"), {50, 50}, {-64, 0});
    show->coinLabel = UiBuild::Label(coin->gameObject(), "Text", "0", 38, FishingUi::kGold, {130, 52},
                                     {26, 0}, eng::TextAnchor::MiddleCenter, true);
    view.albumPropShow = show;
    layer->SetActive(false);
}

void Wire(MainView& main, AlbumView& view) {
    // Captures nothing, since AlbumView::Open is called on the class, so this link holds no
    // pointer to the view.
    main.links.openAlbum = [] { AlbumView::Open(); };
    main.blockingViews.emplace_back(&view);
    // The album button waits hidden until its window exists.
    if (eng::GameObject* button = UiBuild::FindDeep(main.gameObject(), "BtnAlbum")) button->SetActive(true);
}

}  // namespace

AlbumView* AlbumViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    RegisterTemplates();
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "AlbumCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "AlbumView");
    auto* view = root->AddComponent<AlbumView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel, {0, kPanelY});
    LocalLabel(p, "Title", "albumtitle", 64, UiSkin::kTitle, {600, 100}, {0, kTitleY});
    StarBar(p, *view);
    Tabs(p, *view);
    List(p, *view);

    eng::Button* close = FishingUi::RoundButton(p, "BtnClose", Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    eng::Ref<AlbumView> self(view);
    close->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
    // The pop-ups go under the content and not the panel, so their masks cover the whole window
    // and they are hidden along with it.
    PropBox(view->content.Get(), *view);
    PropShow(view->content.Get(), *view);
    // Hiding just the content leaves the root and its AlbumView component active, so the component
    // is still there to show it again.
    view->content->SetActive(false);
    // Without a main screen the window is still built, but no button is linked to it here.
    if (main) Wire(*main, *view);
    return view;
}
