#pragma once
// What the player holds: the bag's fish grouped by kind with a count, or every piece of meat with
// its quality, each in two columns (catch fish on the left, everything else on the right).
//
// The engine copies templates (factories), not live objects: the entry templates are registered
// at `leftItemPrefab` and `rightItemPrefab`; `leftItem` and `rightItem` are the hidden entries that
// say where each column's entries go.
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "processing/InventoryItem.h"
#include "ui/ViewBase.h"

class InventoryView : public ViewBase, public eng::InstanceSlot<InventoryView> {
public:
    enum class InventoryType { Fish = 0, Food = 1 };

    // Height of a left-hand fish entry: the fish's size × 160, within these bounds.
    static constexpr float kHeightPerSize = 160;
    static constexpr float kMinHeight = 100;
    static constexpr float kMaxHeight = 400;
    static constexpr char kMeatPicture[] = "Image/prop/meat";

    eng::Ref<InventoryItem> leftItem, rightItem;
    std::string leftItemPrefab, rightItemPrefab;
    eng::Ref<eng::Text> titleLabel;
    eng::Ref<eng::Text> emptyLabel;  // "nothing here yet", its parent shown while both columns are empty
    std::vector<eng::Ref<InventoryItem>> leftObjs, rightObjs;
    InventoryType showType = InventoryType::Fish;

    void Awake() override;
    void OnDestroy() override;

    void Show(InventoryType sType);
    void Hide();
    void InitUI();

    static float EntryHeight(float size);

private:
    InventoryItem* MakeEntry(bool left);
    void Clear();
    void InitFish();
    void InitFood();
};
