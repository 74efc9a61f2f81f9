/*
 * Builds the skin screen: one panel with two tabs and two pages, roles and ships, that share the
 * same record panel code. Build first makes sure the head and preview templates are registered,
 * because the roles page creates a head from its template while it is being built. RecordPanel
 * then stores the common widgets in each page's SkinPage part, and Buttons connects them
 * afterwards. Both pages and the window content start hidden, and the main screen is linked only
 * when one is given.
 */
#include "scenes/SkinViewPrefab.h"

#include <fmt/format.h>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "scenes/FishingUi.h"
#include "scenes/SkinTemplates.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/RoleItemUI.h"
#include "screens/SkinRole.h"
#include "screens/SkinShip.h"
#include "screens/SkinView.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using FishingUi::LocalLabel;

// One key used in three places: Build registers it, RolePage creates a sample head from it, and
// SkinRole receives it as itemPrefab.
constexpr const char* kHeadPath = "prefab/skinUI/role_item";

// Below the counters at the top of the screen, which stay in view (as the shop).
constexpr Vec2 kPanel{980, 1400};
constexpr float kPanelY = -110;
constexpr Vec2 kTab{400, 130};
// Tabs are 400 wide, so centres at -210 and 210 leave a gap of 20 between them.
constexpr float kTabX = 210;
constexpr float kTabsY = 470;
constexpr Vec2 kAction{400, 140};
constexpr Vec2 kHeadCell{190, 190};
constexpr float kHeadSize = 160;

template <typename Page>
void OnClick(eng::Button* button, Page* page, void (Page::*method)()) {
    // Page is deduced from both the object and the method, so the two must name the same class. A
    // pointer to an inherited method has the base class's type, which is why Buttons passes a
    // SkinPage and not the derived page.
    eng::Ref<Page> self(page);
    button->onClick.AddListener([self, method] {
        if (self) (self.Get()->*method)();
    });
}

// One head of the grid: a white disc, the warm selection ring around it, the head and a lock.
void BuildHead(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kHeadCell);
    // A transparent image over the whole cell takes the taps. The ring and the disc are taken out
    // of hit testing, so they cannot get in its way.
    auto* hit = root.AddComponent<eng::Image>();
    hit->color = eng::Color::Clear();
    auto* button = root.AddComponent<eng::Button>();
    auto* item = root.AddComponent<RoleItemUI>();
    // Layers go from back to front. The ring is 192 across and the disc 172, so 10 units of ring
    // show on every side; the head, 160 across, goes on top.
    eng::Image* ring = UiBuild::Picture(&root, "Select", UiSkin::Dot(), {kHeadSize + 32, kHeadSize + 32}, {},
                                        FishingUi::kWarm);
    ring->raycastTarget = false;
    item->selectObj = ring->gameObject();
    eng::Image* disc = UiBuild::Picture(&root, "Disc", Art("Image/ui/button_round"),
                                        {kHeadSize + 12, kHeadSize + 12}, {}, eng::Color::White());
    disc->raycastTarget = false;
    item->head = FishingUi::Icon(&root, "Head", nullptr, {kHeadSize, kHeadSize});
    eng::Image* lock = FishingUi::Icon(&root, "Lock", Art("Image/ui/icon_lock"), {72, 72}, {58, -58});
    item->lockObj = lock->gameObject();
    eng::Ref<RoleItemUI> self(item);
    // The visible head gives the press feedback, since the image that catches the tap is clear.
    button->targetGraphic = item->head.Get();
    button->onClick.AddListener([self] {
        if (self) self->ClickItem();
    });
    root.AddComponent<UiPop>();
}

// The record's name, bonus, and the button, advert button, in-use mark or condition at `actionY`.
void RecordPanel(eng::GameObject* page, SkinPage& skin, float x, float width, float nameY, float actionY) {
    skin.tName = UiBuild::Label(page, "Name", "", 56, UiSkin::kTitle, {width, 84}, {x, nameY},
                                eng::TextAnchor::MiddleCenter, true);
    skin.tBuff = UiBuild::Label(page, "Buff", "", 42, FishingUi::kWarm, {width, 64}, {x, nameY - 80},
                                eng::TextAnchor::MiddleCenter, true);

    // This caption stays empty and is handed over as getLable for the page to fill, while the
    // advert button's text is fixed and localised here.
    eng::Text* getText = nullptr;
    eng::Button* get =
        UiBuild::SkinButton(page, "BtnGet", UiSkin::ButtonMain(), "", kAction, {x, actionY}, &getText, 50);
    get->gameObject()->AddComponent<UiPop>();
    skin.btnGet = get->gameObject();
    skin.getLable = getText;

    eng::Text* adText = nullptr;
    eng::Button* ads =
        UiBuild::SkinButton(page, "BtnAds", UiSkin::ButtonMain(), "", kAction, {x, actionY}, &adText, 44);
    ads->gameObject()->AddComponent<UiPop>();
    FishingUi::Localise(adText, "skinadclaim");
    eng::RectTransform& adLabel = eng::RectTransform::Of(*adText->gameObject());
    // Makes room for the advert icon: the caption becomes 250 wide and moves 40 right, covering
    // -85 to 165, while the icon covers -170 to -90. Only the horizontal values change.
    adLabel.SetSizeDelta({kAction.x - 150, adLabel.sizeDelta().y});
    adLabel.SetAnchoredPosition({40, adLabel.anchoredPosition().y});
    FishingUi::Icon(ads->gameObject(), "Advert", Art("Image/ui/icon_advert"), {80, 80},
                    {-kAction.x / 2 + 70, 6});
    skin.btnAds = ads->gameObject();

    // The in-use mark, the condition text and both buttons are all centred on the same point, so
    // the page has to show just one of them at a time.
    eng::Image* used = FishingUi::Pill(page, "UsedNow", {300, 96}, {x, actionY});
    LocalLabel(used->gameObject(), "Text", "skininuse", 44, eng::Color::White(), {270, 80}, {});
    skin.usedNow = used->gameObject();

    skin.tLock = UiBuild::Label(page, "Lock", "", 40, UiSkin::kInk, {width, 170}, {x, actionY},
                                eng::TextAnchor::MiddleCenter, true);
}

SkinRole* RolePage(eng::GameObject* panel) {
    eng::GameObject* page = UiBuild::Cover(panel, "SkinRole");
    auto* role = page->AddComponent<SkinRole>();

    eng::Image* card = UiBuild::Picture(page, "Preview", UiSkin::PanelInner(), {460, 560}, {-225, 110});
    role->roleParent =
        UiBuild::Node(card->gameObject(), "RoleParent", {400, SkinTemplates::kRolePreviewHeight}, {0, 0});
    RecordPanel(page, *role, 250, 420, 330, 60);

    eng::GameObject* grid = UiBuild::Node(page, "Heads", {860, 400}, {0, -420});
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->cellSize = kHeadCell;
    layout->spacing = {32, 20};
    layout->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells of 190 and three gaps of 32 make 856, which just fits the grid's width of 860. A
    // fifth column or wider spacing would spill out.
    layout->constraintCount = 4;
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    // The result of Find is dereferenced unchecked: Build must have registered the head template
    // before this page is made.
    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(kHeadPath), grid);
    // The sample stays in the grid but inactive. The page gets both the object and the template
    // path.
    templ->SetActive(false);
    role->skinItem = templ;
    role->itemPrefab = kHeadPath;
    page->SetActive(false);
    return role;
}

SkinShip* ShipPage(eng::GameObject* panel) {
    eng::GameObject* page = UiBuild::Cover(panel, "SkinShip");
    auto* ship = page->AddComponent<SkinShip>();

    eng::Image* card = UiBuild::Picture(page, "Carousel", UiSkin::PanelInner(), {900, 560}, {0, 110});
    eng::GameObject* window = UiBuild::Node(card->gameObject(), "Window", {880, 540});
    // Clips the ships to the window, so a preview sliding in or out does not show beyond the card.
    window->AddComponent<eng::RectMask2D>();
    ship->shipParent = UiBuild::Node(window, "ShipParent", {SkinTemplates::kShipPreviewWidth, 480});

    eng::Button* left =
        FishingUi::RoundButton(page, "BtnLeft", Art("Image/ui/icon_arrow_left"), 120, {-400, 110});
    eng::Button* right =
        FishingUi::RoundButton(page, "BtnRight", Art("Image/ui/icon_arrow_right"), 120, {400, 110});
    OnClick(left, ship, &SkinShip::ClickLeft);
    OnClick(right, ship, &SkinShip::ClickRight);
    ship->btnLeft = left->gameObject();
    ship->btnRight = right->gameObject();
    // Everything sits in one centred column below the carousel: name at -250, bonus at -330,
    // action at -470. The roles page puts the same panel to the right of its preview instead.
    RecordPanel(page, *ship, 0, 820, -250, -470);
    page->SetActive(false);
    return ship;
}

void Tabs(eng::GameObject* panel, SkinView& view) {
    view.btnSprite[0] = UiSkin::Load("Image/ui/tab", 30);
    view.btnSprite[1] = UiSkin::Load("Image/ui/tab_selected", 30);
    const char* captions[] = {"skintab_role", "skintab_ship"};
    eng::Ref<SkinView> self(&view);
    for (int i = 0; i < 2; ++i) {
        eng::Image* bg = UiBuild::Picture(panel, fmt::format("Tab_{0}", i), view.btnSprite[0], kTab,
                                          {(i == 0 ? -1.0f : 1.0f) * kTabX, kTabsY});
        auto* button = bg->gameObject()->AddComponent<eng::Button>();
        button->targetGraphic = bg;
        // `i` is copied, so each listener keeps its own number: 0 for the roles tab at the left, 1
        // for the ships tab.
        button->onClick.AddListener([self, i] {
            if (self) self->OnClickTable(i);
        });
        LocalLabel(bg->gameObject(), "Caption", captions[i], 48, UiSkin::kInk, {kTab.x - 40, 80}, {0, 4});
        view.btnImage.emplace_back(bg);
    }
}

void Buttons(SkinPage& page) {
    // The buttons come from RecordPanel, which stores them as plain objects, so the component is
    // looked up again here. Call this only after the page has been built.
    OnClick(page.btnGet->GetComponent<eng::Button>(), &page, &SkinPage::ClickGet);
    OnClick(page.btnAds->GetComponent<eng::Button>(), &page, &SkinPage::ClickAds);
}

}  // namespace

SkinView* SkinViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    // The checks let Build run more than once without registering the same paths again.
    if (!eng::Templates::Has(kHeadPath)) eng::Templates::Register(kHeadPath, BuildHead);
    // The preview of role 0 stands for the whole set: if it is there, all role and ship templates
    // are taken as registered.
    if (!eng::Templates::Has(SkinRole::PreviewPath(0))) SkinTemplates::RegisterAll();

    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "SkinCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "SkinView");
    auto* view = root->AddComponent<SkinView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel, {0, kPanelY});
    LocalLabel(p, "Title", "skintitle", 64, UiSkin::kTitle, {600, 100}, {0, 610});
    Tabs(p, *view);
    view->skinRole = RolePage(p);
    view->skinShip = ShipPage(p);
    Buttons(*view->skinRole);
    Buttons(*view->skinShip);

    eng::Button* close = FishingUi::RoundButton(p, "BtnClose", Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    eng::Ref<SkinView> self(view);
    close->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
    view->content->SetActive(false);

    if (main) {
        // The opener is set before the button is shown, so the button never appears without a
        // window behind it.
        main->links.openSkin = [] { SkinView::Open(); };
        main->blockingViews.emplace_back(view);
        if (eng::GameObject* button = UiBuild::FindDeep(main->gameObject(), "BtnSkin"))
            button->SetActive(true);
    }
    return view;
}
