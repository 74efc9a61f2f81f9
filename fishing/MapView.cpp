/*
 * Shows the sea map and decides what can be done with the chosen area. Show takes the current area
 * as the selection, Init wires the spots and settles their locks, and ClickMap draws the
 * selection, ship, buttons and lock text. An area is open once GameData holds a map record for it:
 * CheckLocked adds that record when the required depth is reached, ClickAds after a rewarded
 * advert. These steps share the selection in `nowIndex`, which ClickGo takes as its destination.
 */
#include "fishing/MapView.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MapItem.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/LoadingView.h"

namespace {

// The area's name in the language in use; the table's own name when there is no translation.
std::string AreaName(const IMapConfig& map) {
    std::string text = LocalInit::Get("map_" + std::to_string(map.index));
    return text.empty() ? map.name : text;
}

}  // namespace

void MapView::Awake() {
    RegisterInstance();
}

void MapView::OnDestroy() {
    eng::Tweens::Kill(this);
    UnregisterInstance();
}

void MapView::Show() {
    // Has to come before Init, whose ClickMap(nullptr) selects whatever `nowIndex` holds; a choice
    // left from the last visit is dropped here.
    nowIndex = AreaManager::single().CurrentArea;
    AnimPopupShow();
    Init();
}

void MapView::Init() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    for (int i = 0; i <= config->MapCount(); ++i) {
        MapItem* item = Item(i);
        if (!item) continue;
        eng::Ref<MapView> self(this);
        // The handler keeps the index and looks the record up at each click. Its `record` owns the
        // data while ClickMap works with the raw pointer.
        item->clickAction = [self, i] {
            ConfigInit* c = ConfigInit::Instance();
            if (!self || !c) return;
            auto record = c->GetMapConfigData(i);
            if (record) self->ClickMap(record.get());
        };
        CheckLocked(i);
        if (auto record = config->GetMapConfigData(i)) item->SetName(AreaName(*record));
    }
    ClickMap(nullptr);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Worldmap");
}

MapItem* MapView::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[index].Get();
}

void MapView::PlaceShip(int index, bool animate) {
    MapItem* item = Item(index);
    if (!ship || !item) return;
    auto* spot = item->gameObject()->GetComponent<eng::RectTransform>();
    auto* marker = ship->GetComponent<eng::RectTransform>();
    if (!spot || !marker) return;
    const eng::Vec2 end = spot->anchoredPosition() + kShipOffset;
    // Stops a glide still under way, which would go on pulling the marker to its former goal. The
    // tween below has this view as its target, so this call and the one in OnDestroy both find it.
    eng::Tweens::Kill(this);
    if (!animate) {
        marker->SetAnchoredPosition(end);
        return;
    }
    eng::Ref<eng::GameObject> s = ship;
    eng::Tweens::To(
        [s] { return s ? s->GetComponent<eng::RectTransform>()->anchoredPosition() : eng::Vec2{}; },
        [s](eng::Vec2 v) {
            if (s) s->GetComponent<eng::RectTransform>()->SetAnchoredPosition(v);
        },
        end, kShipSeconds)
        .SetEase(eng::Ease::Linear)
        .SetTarget(this);
}

void MapView::ClickMap(const IMapConfig* map) {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    // `fallback` owns the looked-up record until the method ends; `record` is only a raw pointer
    // to it.
    auto fallback = map ? nullptr : config->GetMapConfigData(nowIndex);
    const IMapConfig* record = map ? map : fallback.get();
    if (!record) return;
    PlaceShip(record->index, map != nullptr);
    nowIndex = record->index;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (MapItem* item = Item(i)) item->SetSelect(i == nowIndex);
    nlohmann::ordered_json j = {{"index", record->index},
                                {"lockType", record->lockType},
                                {"uniteMap", record->uniteMap},
                                {"condition", record->condition},
                                {"name", record->name}};
    eng::Log::Info("点击了地图：" + j.dump());
    // Has to run before `open` is read: it may add the area's map record, and then the go button
    // shows instead of the advert button.
    CheckLocked(nowIndex);
    const bool current = nowIndex == AreaManager::single().CurrentArea;
    const bool open = GameData::Single().GetMap(nowIndex) != nullptr;
    if (btnGo) btnGo->SetActive(!current && open);
    if (btnAds) btnAds->SetActive(!current && !open);
    if (!txtLock) return;
    if (current) {
        txtLock->SetText(LocalInit::GetOr("mapcurrent", "当前海域"));
    } else if (open) {
        txtLock->SetText("");
    } else {
        auto unite = config->GetMapConfigData(record->uniteMap);
        txtLock->SetText(LocalInit::FillIn(LocalInit::GetOr("mapunlock", "{0} 深度达到 {1} 米解锁"),
                                           {unite ? AreaName(*unite) : "", std::to_string(record->condition)}));
    }
}

// Opens an area by depth when it can. With a condition of 300, a maxDepth of 299 in the required
// area keeps this one locked and 300 opens it. The new map record is saved at once, so later calls
// end at the first test.
void MapView::CheckLocked(int index) {
    MapItem* item = Item(index);
    GameData& data = GameData::Single();
    if (data.GetMap(index)) {
        if (item) item->SetLocked(false);
        return;
    }
    if (item) item->SetLocked(true);
    ConfigInit* config = ConfigInit::Instance();
    auto record = config ? config->GetMapConfigData(index) : nullptr;
    if (!record) return;
    // The depth only counts when the area it depends on is open itself.
    const MapValue* unite = data.GetMap(record->uniteMap);
    if (!unite || record->uniteMap == index || unite->maxDepth < record->condition) return;
    if (item) item->SetLocked(false);
    data.AddMap(index);
    data.SaveUnion();
}

void MapView::ClickAds() {
    eng::Ref<MapView> self(this);
    // Fixed at the click, so the reward goes to the area the advert was started for even if the
    // selection moves on meanwhile.
    const int index = nowIndex;
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self, index] {
            // The area is added and saved before the view is tested, so the reward counts even
            // when the view is gone by then.
            GameData& data = GameData::Single();
            data.AddMap(index);
            data.SaveUnion();
            if (!self) return;
            if (self->btnGo) self->btnGo->SetActive(true);
            if (self->btnAds) self->btnAds->SetActive(false);
            if (self->txtLock) self->txtLock->SetText("");
            if (MapItem* item = self->Item(index)) item->SetLocked(false);
        },
        nullptr);
}

void MapView::ClickClose() {
    AnimPopupHide();
}

void MapView::ClickGo() {
    // A copy, so the delayed call needs nothing from this view. Progress is saved before the
    // config switches to the target area, and the area manager asks for its game data only in the
    // callback handed to Init.
    const int target = nowIndex;
    if (LoadingView* loading = LoadingView::Instance()) loading->ShowWithAlpha(target);
    GameData& data = GameData::Single();
    data.SaveUnion();
    data.SaveData();
    eng::DelayedCall(
        kTravelDelay,
        [target] {
            if (ConfigInit* config = ConfigInit::Instance())
                config->Init(target, [] { AreaManager::single().GetGameData(""); });
        },
        true);
}
