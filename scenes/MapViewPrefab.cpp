/*
 * Assembles the sea map window and hands its parts to MapView, which reaches them through its own
 * fields. Build makes the canvas, the root with the MapView component and the panel, then calls
 * Spot once per area in index order and Buttons once for the panel. Spots and buttons only forward
 * clicks to their MapItem or MapView, through a Ref that is tested first. At the end it hides the
 * content and, given a main screen, connects and reveals that screen's map button.
 */
#include "scenes/MapViewPrefab.h"

#include <fmt/format.h>

#include "data/ConfigInit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/MapItem.h"
#include "fishing/MapView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "ui/GrayscaleController.h"

namespace {

using eng::Vec2;
using FishingUi::Art;

constexpr Vec2 kSea{860, 900};
constexpr Vec2 kSpot{170, 240};
// Spot centres on the sea picture, area 0 first; areas past the list wind on upwards. The
// generated chart (tools/contentgen/MapArt.cpp) keeps its water calm at these three.
constexpr Vec2 kSpots[] = {{-220, -230}, {200, -10}, {-180, 230}};

// Centre of a spot, measured from the middle of the sea picture. Past the list the x values repeat
// and y climbs 120 per area from the last listed spot: index 3 takes x -220 from spot 0 and y 230
// + 120 = 350. A negative index is not handled.
Vec2 SpotPos(int index) {
    constexpr int n = static_cast<int>(std::size(kSpots));
    if (index < n) return kSpots[index];
    return {kSpots[index % n].x, kSpots[n - 1].y + 120.0f * static_cast<float>(index - n + 1)};
}

MapItem* Spot(eng::GameObject* sea, int index) {
    eng::GameObject* node = UiBuild::Node(sea, fmt::format("Map{0}", index), kSpot, SpotPos(index));
    auto* item = node->AddComponent<MapItem>();
    // Ten units wider than the spot on each side, so it shows as a border round the island. It
    // ignores the pointer and starts off; the item switches it through selectObj.
    eng::Image* ring =
        UiBuild::Picture(node, "Select", nullptr, {kSpot.x + 20, kSpot.y + 20}, {}, {1, 0.85f, 0.3f, 0.8f});
    ring->raycastTarget = false;
    item->selectObj = ring->gameObject();
    ring->gameObject()->SetActive(false);
    // The area's loading cover stands for it on the map.
    eng::Image* island =
        FishingUi::Icon(node, "Island", Art(fmt::format("Image/loading/cover_{0}", index)), kSpot);
    // The island carries the Button, so it has to take the pointer.
    island->raycastTarget = true;
    auto* grey = island->gameObject()->AddComponent<GrayscaleController>();
    grey->image = island;
    item->grayscaleController = grey;
    auto* button = island->gameObject()->AddComponent<eng::Button>();
    eng::Ref<MapItem> self(item);
    button->onClick.AddListener([self] {
        if (self) self->ClickItem();
    });
    eng::Image* lock = FishingUi::Icon(node, "Lock", Art("Image/ui/icon_lock"), {90, 90}, {0, 20});
    item->lockObj = lock->gameObject();
    // The plate's centre lies at -240 / 2 - 40 = -160, so with its height of 60 it starts 10 units
    // below the spot's lower edge.
    eng::Image* pill = FishingUi::Pill(node, "Name", {240, 60}, {0, -kSpot.y / 2 - 40});
    item->txtName = UiBuild::Label(pill->gameObject(), "Text", "", 34, eng::Color::White(), {224, 52}, {},
                                   eng::TextAnchor::MiddleCenter, true);
    return item;
}

void Buttons(eng::GameObject* panel, MapView& view) {
    eng::Ref<MapView> self(&view);
    // One variable serves both captions: each SkinButton call sets it anew, so a caption must be
    // localised before the next button is made.
    eng::Text* label = nullptr;
    eng::Button* go =
        UiBuild::SkinButton(panel, "BtnGo", UiSkin::ButtonMain(), "", {420, 140}, {0, -560}, &label);
    if (label) FishingUi::Localise(label, "mapgo");
    go->onClick.AddListener([self] {
        if (self) self->ClickGo();
    });
    go->gameObject()->AddComponent<UiPop>();
    view.btnGo = go->gameObject();

    // Takes the same place as BtnGo, so only one of the two should be active at a time; the view
    // gets both objects to switch between them.
    eng::Button* ads =
        UiBuild::SkinButton(panel, "BtnAds", UiSkin::ButtonMain(), "", {460, 140}, {0, -560}, &label);
    if (label) FishingUi::Localise(label, "mapads");
    FishingUi::AdvertMark(ads->gameObject(), label, {70, 70}, {-170, 0});
    ads->onClick.AddListener([self] {
        if (self) self->ClickAds();
    });
    ads->gameObject()->AddComponent<UiPop>();
    view.btnAds = ads->gameObject();

    eng::Button* close = FishingUi::RoundButton(panel, "BtnClose", Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    close->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
}

}  // namespace

MapView* MapViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "MapCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "MapView");
    auto* view = root->AddComponent<MapView>();
    // Has to come before the view's content is used below, since nothing else in this method sets
    // that field.
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, {960, 1360}, {0, 0});
    FishingUi::Localise(UiBuild::Label(p, "Title", "", 64, UiSkin::kTitle, {600, 100}, {0, 600},
                                       eng::TextAnchor::MiddleCenter, true),
                        "maptitle");
    // The colour multiplies the chart, so it is white; without the chart the sea is plain blue.
    std::shared_ptr<eng::Sprite> chart = Art("Image/map/map_bg");
    eng::Image* sea = UiBuild::Picture(p, "Sea", chart, kSea, {0, 40},
                                       chart ? eng::Color::White() : eng::Color{0.2f, 0.5f, 0.75f, 1});
    const ConfigInit* config = ConfigInit::Instance();
    // Area indices run from 0 to MapCount() inclusive, hence the extra one: a count of 2 gives
    // spots 0, 1 and 2. Without a loaded config the map has no spots. The items are appended in
    // index order, so items[i] is area i.
    const int count = config ? config->MapCount() + 1 : 0;
    for (int i = 0; i < count; ++i) view->items.emplace_back(Spot(sea->gameObject(), i));
    eng::Image* ship = FishingUi::Icon(sea->gameObject(), "Ship", Art("Image/ship/ship_1"), {120, 80});
    view->ship = ship->gameObject();
    view->txtLock = UiBuild::Label(p, "TxtLock", "", 42, UiSkin::kInk, {860, 70}, {0, -450});
    Buttons(p, *view);
    // Only the content goes dark; the root with the MapView component stays active.
    view->content->SetActive(false);

    if (main) {
        // The window is looked up at each click instead of being captured, so the link holds no
        // pointer to this view and does nothing when there is no map.
        main->links.openMap = [] {
            if (MapView* map = MapView::Instance()) map->Show();
        };
        // The map button waits hidden until its window exists.
        if (eng::GameObject* button = UiBuild::FindDeep(main->gameObject(), "BtnMap")) button->SetActive(true);
    }
    return view;
}
