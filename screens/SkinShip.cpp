/*
 * Shows one ship at a time and slides between neighbours with the left and right arrows. Init
 * collects the ship ids in ascending order and loads the ship in use; from then on a position in
 * that list stands for the selection. LoadShip sends the old preview out, brings the new one in
 * and redraws the texts and buttons through the SkinPage rules. waitAnim holds the arrows back
 * until the slide ends.
 */
#include "screens/SkinShip.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"

namespace {
void DestroyIfAlive(eng::Ref<eng::GameObject>& obj) {
    if (obj) {
        // The slide is stopped before its object is destroyed, so no tween is left moving a dead
        // transform.
        eng::Tweens::Kill(&obj->transform());
        eng::Destroy(obj.Get());
    }
    obj = nullptr;
}
}  // namespace

std::string SkinShip::PreviewPath(int id) {
    return fmt::format("prefab/shipUI/ship_{0}", id);
}

void SkinShip::OnDestroy() {
    if (oldObj) eng::Tweens::Kill(&oldObj->transform());
    if (nowObj) eng::Tweens::Kill(&nowObj->transform());
}

void SkinShip::Init() {
    // An index of -1 differs from every valid one, so LoadShip does not take the first ship as
    // already shown.
    nowIndex = -1;
    waitAnim = false;
    nowShip = nullptr;
    DestroyIfAlive(oldObj);
    DestroyIfAlive(nowObj);
    shipIds.clear();
    if (ConfigInit* config = ConfigInit::Instance())
        for (const auto& ship : config->ShipConfigs()) shipIds.push_back(ship->id);
    std::sort(shipIds.begin(), shipIds.end());
    const auto inUse = std::find(shipIds.begin(), shipIds.end(), GameData::Single().ShipId());
    // With ids 1, 2 and 5 and ship 5 in use this loads index 2. A ship that is not in the list
    // falls back to index 0.
    LoadShip(inUse == shipIds.end() ? 0 : static_cast<int>(inUse - shipIds.begin()));
    // Still -1 when the list is empty or the record was not found; the page is then drawn without
    // a ship.
    if (nowIndex < 0) RefreshUI();
}

void SkinShip::LoadShip(int index) {
    if (index == nowIndex || index < 0 || index >= static_cast<int>(shipIds.size())) return;
    ConfigInit* config = ConfigInit::Instance();
    auto record = config ? config->GetShipConfigData(shipIds[static_cast<size_t>(index)]) : nullptr;
    if (!record) return;
    // Going from index 1 to 2 is forward: the old ship leaves towards +kSlideX and the new one
    // enters from -kSlideX. The first load starts from -1 and so also counts as forward.
    const bool forward = index > nowIndex;
    // Set after the early returns, because a refused load starts no tween that would clear it and
    // the arrows would stay blocked.
    waitAnim = true;
    DestroyIfAlive(oldObj);
    oldObj = nowObj;
    nowObj = nullptr;
    if (oldObj) {
        // The callback keeps its own ref, since oldObj may point to another preview by the time
        // the slide ends.
        eng::Ref<eng::GameObject> leaving = oldObj;
        eng::Tweens::LocalMoveX(oldObj->transform(), forward ? kSlideX : -kSlideX, kSlideSeconds)
            .SetEase(eng::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([leaving] {
                if (leaving) eng::Destroy(leaving.Get());
            });
    }
    nowIndex = index;
    nowShip = record;

    eng::Ref<SkinShip> self(this);
    const eng::Template* preview = eng::Templates::Find(PreviewPath(record->id));
    if (!preview) eng::Log::Error("没有找到资源：" + PreviewPath(record->id));
    if (preview && shipParent) {
        nowObj = eng::Instantiate(*preview, shipParent.Get());
        eng::Transform& t = nowObj->transform();
        eng::Vec3 at = t.localPosition();
        // Just x is replaced, so the height and depth set in the template are kept.
        at.x = forward ? -kSlideX : kSlideX;
        t.SetLocalPosition(at);
        eng::Tweens::LocalMoveX(t, 0.0f, kSlideSeconds)
            .SetEase(eng::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self] {
                if (self) self->waitAnim = false;
            });
    } else {
        // Nothing slides in: the arrows answer again after the same time.
        eng::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, kSlideSeconds)
            .SetUpdate(true)
            .SetTarget(this)
            .OnComplete([self] {
                if (self) self->waitAnim = false;
            });
    }
    // The name, bonus and buttons change at once and do not wait for the slide.
    RefreshUI();
}

void SkinShip::RefreshUI() {
    RefreshRecord();
    if (btnLeft) btnLeft->SetActive(nowIndex > 0);
    // The cast comes before the subtraction because an unsigned 0 - 1 would wrap to a huge value.
    // With three ships the right arrow hides at index 2, and with none both arrows are hidden.
    if (btnRight) btnRight->SetActive(nowIndex >= 0 && nowIndex < static_cast<int>(shipIds.size()) - 1);
}

void SkinShip::ClickLeft() {
    if (waitAnim || nowIndex <= 0) return;
    LoadShip(nowIndex - 1);
}

void SkinShip::ClickRight() {
    if (waitAnim || nowIndex + 1 >= static_cast<int>(shipIds.size())) return;
    LoadShip(nowIndex + 1);
}

const SkinConfig* SkinShip::Shown() const {
    return nowShip.get();
}

std::string SkinShip::ShownName() const {
    return nowShip ? nowShip->Name() : "";
}

std::string SkinShip::LockKey() const {
    return nowShip ? fmt::format("ship_lock_{0}", nowShip->id) : "";
}

std::vector<int>& SkinShip::Owned() const {
    return GameData::Single().Ships();
}

int SkinShip::InUse() const {
    return GameData::Single().ShipId();
}

void SkinShip::PutToUse(int id, int percent) {
    GameData& data = GameData::Single();
    data.SetShipId(id);
    data.Buff().shipBf = percent;
    // The ship id and bonus are stored first, so listeners that read GameData see the new values.
    EventManager::Single().InvokeEvent(EventKeys::change_ship, id);
}
