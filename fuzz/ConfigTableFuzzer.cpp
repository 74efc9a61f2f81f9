// A configuration table text: the first byte picks which of the fourteen tables it is read as, the
// rest is the text. Every record the table yields is then read the way the screens read it.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>

#include "base/Common.h"
#include "data/ConfigRow.h"
#include "data/ConfigTables.h"
#include "engine/time/Clock.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ReadGear(const IShopViewData* gear) {
    if (!gear) return;
    (void)gear->Progress();
    (void)gear->IsMaxLevel();
    (void)gear->IconPath();
    (void)gear->AttDesc();
    (void)gear->Name();
}

// Every lookup with one key; gear and customer lookups clamp it into their table.
void LookUp(const ConfigTables& t, int key) {
    (void)t.GetMapConfigData(key);
    if (auto fish = t.GetFishConfigData(key)) {
        (void)fish->IconPath(0);
        (void)fish->FishName();
    }
    if (auto prop = t.GetPropConfigData(key)) (void)prop->PropName();
    if (auto role = t.GetRoleConfigData(key)) (void)role->HeadPath();
    if (auto ship = t.GetShipConfigData(key)) (void)ship->Name();
    (void)t.GetCustomerConfigDataBySort(key);
    ReadGear(t.GetKnifeConfigData(key).get());
    ReadGear(t.GetRodConfigData(key).get());
    ReadGear(t.GetHookConfigData(key).get());
    ReadGear(t.GetHookMatConfigData(key).get());
    ReadGear(t.GetSinkerConfigData(key).get());
    ReadGear(t.GetLightConfigData(key).get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::Clock::Set(*eng::Clock::Parse("2026-06-19T10:00:00"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& names = ConfigTables::LoadOrder();
    const std::string& name = names[data[0] % names.size()];
    const std::string text = FuzzSupport::Text(data + 1, size - 1);

    ConfigTables tables;
    tables.LoadTable(name, text);
    (void)tables.GameConfig().IsDuanWuEnd();
    // Claimed boxes are saved by id and paid out by prop: both stay unique whatever the table says.
    std::set<int> boxes;
    for (const auto& box : tables.StarRewardConfig()) {
        FuzzSupport::Require(boxes.insert(box->id).second, "a star box id appears once");
        std::set<int> props;
        for (const auto& [prop, amount] : box->rewards)
            FuzzSupport::Require(props.insert(prop).second, "a prop appears once in a box");
    }

    // The keys the rows name, and the ends of the number range.
    for (int key : {INT_MIN, -1, 0, 1, 2, INT_MAX}) LookUp(tables, key);
    const auto lines = ConfigRow::Split(text, "\r\n");
    for (size_t i = 1; i < lines.size() && i < 256; ++i) {
        const std::string first = lines[i].substr(0, lines[i].find(','));
        LookUp(tables, Common::single().StringToInt(first));
    }
    (void)tables.GetCustomerConfigDataList();
    (void)tables.MapCount();
    return 0;
}
