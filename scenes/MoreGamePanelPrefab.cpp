/*
 * Assembles the window that lists other games, in a one-column and a three-column form. Build
 * first registers the two entry builders as templates, because Layout then instantiates each of
 * them inside its own scrolling grid. The window component receives the list settings, both
 * template paths and, for each form, the layout, its sample entry and its loading ring. Enabled is
 * a separate question for the caller: Build does not ask it.
 */
#include "scenes/MoreGamePanelPrefab.h"

#include "data/BuildSettings.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/MoreGamePanel.h"
#include "scenes/FishingUi.h"
#include "scenes/Spinner.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"

namespace {
using eng::GameObject;
using eng::Vec2;

// Higher than the orders of the main screen (10), the catch result (20) and the map (31), so this
// window covers them.
constexpr int kSortingOrder = 46;
constexpr Vec2 kRowCell{820, 210};
constexpr Vec2 kTileCell{250, 330};

// The play button with its advert badge ("Anim/PlayButton", "Anim/PlayButton/Ad").
void PlayButton(GameObject* anim, Vec2 size, Vec2 pos) {
    // SkinButton hands the caption back through this pointer; it is created empty and gets its
    // text from the localisation key.
    eng::Text* caption = nullptr;
    eng::Button* play = UiBuild::SkinButton(anim, "PlayButton", UiSkin::ButtonMain(), "", size, pos, &caption, 40);
    FishingUi::Localise(caption, "moregamesplay");
    play->gameObject()->AddComponent<UiPop>()->fromScale = 0.9f;
    eng::Image* ad = UiBuild::Picture(play->gameObject(), "Ad", FishingUi::Art("Image/ui/icon_advert"), {64, 64});
    // Anchored to the button's top right corner with a centred pivot, so the badge straddles the
    // corner, shifted 6 units inwards, whatever the button's size.
    UiBuild::Place(ad->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {64, 64});
}

// A row of the portrait list: icon, name, play button.
void BuildRow(GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kRowCell);
    // Across the 820 wide row, measured from its middle, the icon covers -385 to -215, the name
    // -185 to 145 and the button 160 to 380. Widening one of them means moving its neighbours.
    GameObject* anim = UiBuild::Node(&root, "Anim", kRowCell);
    UiBuild::Picture(anim, "Back", UiSkin::PanelInner(), kRowCell);
    UiBuild::Picture(anim, "Icon", nullptr, {170, 170}, {-300, 0});
    UiBuild::Label(anim, "Name", "", 46, UiSkin::kInk, {330, 120}, {-20, 0}, eng::TextAnchor::MiddleLeft, true);
    PlayButton(anim, {220, 110}, {270, 0});
}

// A tile of the landscape grid: icon, name under it, play button.
void BuildTile(GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kTileCell);
    // The tile reaches 165 units up and down from its middle. The button covers -164 to -80, so it
    // has no room to grow downwards.
    GameObject* anim = UiBuild::Node(&root, "Anim", kTileCell);
    UiBuild::Picture(anim, "Back", UiSkin::PanelInner(), kTileCell);
    UiBuild::Picture(anim, "Icon", nullptr, {170, 170}, {0, 60});
    UiBuild::Label(anim, "Name", "", 36, UiSkin::kInk, {230, 50}, {0, -45}, eng::TextAnchor::MiddleCenter, true);
    PlayButton(anim, {200, 84}, {0, -122});
}

// One layout: a scrolling grid with the hidden template and a loading ring over it.
GameObject* Layout(GameObject* panel, const char* name, Vec2 frameSize, Vec2 cell, int columns, const char* itemPath,
                   eng::Ref<GameObject>& item, eng::Ref<GameObject>& loading) {
    // Returns the layout's root and fills the two references, item with the entry made from the
    // template and loading with the ring, so one call sets up a whole form.
    GameObject* layout = UiBuild::Cover(panel, name);
    GameObject* frame = UiBuild::Node(layout, "Frame", frameSize, {0, -60});
    // The frame must hold the columns with their gaps and padding: three tiles need 3 * 250 + 2 *
    // 20 + 2 * 10 = 810 and one row needs 820 + 20 = 840, both within the 880 that Build passes.
    GameObject* grid = FishingUi::ScrollGrid(frame, cell, {20, 20}, {10, 10}, columns);
    // The result of Find is used untested, so the path must already be registered.
    item = eng::Instantiate(*eng::Templates::Find(itemPath), grid);
    // A child of the layout and not of the grid, so it neither takes up a cell nor scrolls away.
    // It shares the frame's offset of -60 and so sits over its middle.
    eng::Image* ring = UiBuild::Picture(layout, "Loading", UiSkin::Spinner(), {140, 140}, {0, -60});
    ring->gameObject()->AddComponent<Spinner>();
    loading = ring->gameObject();
    loading->SetActive(false);
    return layout;
}
}  // namespace

bool MoreGamePanelPrefab::Enabled() {
    if (!BuildSettings::Text("moreGameUrl").empty()) return true;
    // The channel build fills the panel from the channel's game list instead.
    auto channel = MoreGamePanel::channelGameList ? MoreGamePanel::channelGameList() : std::nullopt;
    return channel && !channel->empty();
}

MoreGamePanel* MoreGamePanelPrefab::Build(GameObject* canvasParent) {
    eng::Templates::Register(kItemPortrait, BuildRow, "GameItem");
    eng::Templates::Register(kItemLandscape, BuildTile, "GameItem");
    GameObject* parent = FishingUi::OwnCanvas(canvasParent, "MoreGameCanvas", kSortingOrder);
    GameObject* root = UiBuild::Cover(parent, "MoreGamePanel");
    auto* more = root->AddComponent<MoreGamePanel>();
    more->url = BuildSettings::Text("moreGameUrl");
    more->hideAppIDs = BuildSettings::TextList("moreGameHideIds");
    more->item1Prefab = kItemPortrait;
    more->item2Prefab = kItemLandscape;

    GameObject* shown = UiBuild::Cover(root, "Panel");
    more->panel = shown;
    UiBuild::Backdrop(shown, "Mask", UiSkin::kDim);
    GameObject* box = UiBuild::Picture(shown, "Box", UiSkin::Panel(), {940, 1400})->gameObject();
    box->AddComponent<UiPop>();
    eng::Text* title = UiBuild::Label(box, "Title", "", 64, UiSkin::kTitle, {640, 100}, {0, 610},
                                      eng::TextAnchor::MiddleCenter, true);
    FishingUi::Localise(title, "moregames");
    // Both forms are built whatever the screen's orientation, each with its own entry and ring, so
    // the component can change between them without rebuilding.
    more->portrait = Layout(box, "Portrait", {880, 1180}, kRowCell, 1, kItemPortrait, more->item1, more->loading1);
    more->landscape = Layout(box, "Landscape", {880, 1180}, kTileCell, 3, kItemLandscape, more->item2, more->loading2);

    eng::Ref<MoreGamePanel> self(more);
    eng::Button* close = FishingUi::RoundButton(box, "BtnClose", FishingUi::Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    return more;
}
