/*
 * Rebuilds both columns from GameData whenever the window is shown. Show stores the wanted type
 * and calls InitUI, which clears the old entries, fills the columns through InitFish or InitFood
 * and then decides on the empty notice. MakeEntry records what it creates in leftObjs or
 * rightObjs, and Clear uses those lists to destroy the entries again.
 */
#include "processing/InventoryView.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"

namespace {

// May return null, and the callers differ: InitFish skips such a fish, while InitFood still lists
// the piece.
ConfigPtr<IFishConfig> FishRecord(int id) {
    ConfigInit* config = ConfigInit::Instance();
    return config ? config->GetFishConfigData(id) : nullptr;
}

// Decides the column: true sends an entry to the left, false to the right.
bool IsCatchFish(const IFishConfig& fish) {
    return fish.type == static_cast<int>(GameConfig::FishType::Fish) ||
           fish.type == static_cast<int>(GameConfig::FishType::ActivityFish);
}

// One entry of the fish window; fish is never null, because InitFish drops ids without a record
// first.
struct Group {
    ConfigPtr<IFishConfig> fish;
    int count = 0;
};

}  // namespace

void InventoryView::Awake() {
    RegisterInstance();
}

void InventoryView::OnDestroy() {
    UnregisterInstance();
}

// A size of 1.5 gives 240; 0.3 gives 48, raised to 100; 3 gives 480, cut to 400.
float InventoryView::EntryHeight(float size) {
    return std::clamp(size * kHeightPerSize, kMinHeight, kMaxHeight);
}

void InventoryView::Show(InventoryType sType) {
    showType = sType;
    // Hidden but not removed, because MakeEntry still needs their parents to place new entries.
    if (leftItem) leftItem->gameObject()->SetActive(false);
    if (rightItem) rightItem->gameObject()->SetActive(false);
    AnimPopupShow();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("UIClick");
    InitUI();
}

void InventoryView::Hide() {
    AnimPopupHide();
}

void InventoryView::InitUI() {
    if (titleLabel) titleLabel->SetText(LocalInit::Get(showType == InventoryType::Fish ? "fish" : "food"));
    Clear();
    if (showType == InventoryType::Fish)
        InitFish();
    else
        InitFood();
    if (emptyLabel) {
        // Checked after filling, so it reflects the entries really made, not the contents of the
        // bag.
        const bool empty = leftObjs.empty() && rightObjs.empty();
        emptyLabel->SetText(LocalInit::Get(showType == InventoryType::Fish ? "nofish" : "nomeat"));
        if (eng::GameObject* back = emptyLabel->gameObject()->parent()) back->SetActive(empty);
    }
}

// Must run before each refill, or the old entries would stay beside the new ones. An entry may
// already be gone, hence the test before Destroy.
void InventoryView::Clear() {
    for (auto* list : {&leftObjs, &rightObjs}) {
        for (auto& entry : *list)
            if (entry) eng::Destroy(entry->gameObject());
        list->clear();
    }
}

// Returns null when the placeholder or template is missing, or when the new object has no
// InventoryItem. Callers then stop filling, since the next entry would use the same set-up.
InventoryItem* InventoryView::MakeEntry(bool left) {
    const eng::Ref<InventoryItem>& where = left ? leftItem : rightItem;
    const auto* templ = eng::Templates::Find(left ? leftItemPrefab : rightItemPrefab);
    if (!where || !templ) {
        eng::Log::Error("InventoryView: entry template missing");
        return nullptr;
    }
    eng::GameObject* obj = eng::Instantiate(*templ, where->gameObject()->parent());
    obj->SetActive(true);
    InventoryItem* item = obj->GetComponent<InventoryItem>();
    if (item) (left ? leftObjs : rightObjs).emplace_back(item);
    return item;
}

void InventoryView::InitFish() {
    // Grouped by id, in order of first appearance.
    std::vector<Group> left, right;
    for (const FishData& entry : GameData::Single().FishDatas()) {
        ConfigPtr<IFishConfig> fish = FishRecord(entry.id);
        if (!fish) {
            eng::Log::Warning(fmt::format("InventoryView: no fish record for id {}", entry.id));
            continue;
        }
        std::vector<Group>& groups = IsCatchFish(*fish) ? left : right;
        // Bag ids 3, 7, 3 become two groups, 3 with a count of 2 and then 7 with 1, shown as "X2"
        // and "X1".
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return g.fish->id == entry.id; });
        if (found == groups.end())
            groups.push_back({fish, 1});
        else
            ++found->count;
    }
    const int area = AreaManager::single().CurrentArea;
    ResourceManager& res = ResourceManager::Single();
    for (const Group& g : left) {
        InventoryItem* item = MakeEntry(true);
        if (!item) return;
        eng::RectTransform& rect = eng::RectTransform::Of(*item->gameObject());
        // Only the height follows the fish's size; the width stays as the template set it.
        // Right-hand entries are not resized.
        rect.SetSizeDelta({rect.sizeDelta().x, EntryHeight(g.fish->size)});
        item->RefreshUI(fmt::format("X{0}", g.count), res.LoadSprite(g.fish->IconPath(area)));
    }
    for (const Group& g : right) {
        InventoryItem* item = MakeEntry(false);
        if (!item) return;
        item->RefreshUI(fmt::format("X{0}", g.count), res.LoadSprite(g.fish->IconPath(area)));
    }
}

// Gives every piece its own entry, because quality differs from piece to piece. A piece without a
// fish record goes to the right column, and one loaded picture is shared by all.
void InventoryView::InitFood() {
    std::shared_ptr<eng::Sprite> meat = ResourceManager::Single().LoadSprite(kMeatPicture);
    for (const FishData& piece : GameData::Single().FishMeats()) {
        ConfigPtr<IFishConfig> fish = FishRecord(piece.id);
        InventoryItem* item = MakeEntry(fish && IsCatchFish(*fish));
        if (!item) return;
        item->RefreshUI(fmt::format("{0}", piece.value), meat);
    }
}
