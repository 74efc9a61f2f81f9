/*
 * Holds the player's progress in two records, one shared between sea areas and one for the current
 * area, and loads, repairs, changes and saves them. A load takes the server text if there is any,
 * else the local file, then clamps numbers and runs the daily, weekly and compatibility checks.
 * The shared record must be loaded before the area record, whose last check merges older role and
 * ship data into it. The changing methods work in memory, and SaveDirty later writes whichever
 * record differs from its last saved text.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/SeaArea.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/JsonFields.h"
#include "data/ServerAsk.h"
#include "engine/time/Clock.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kGameId = "tarnwick";
constexpr int kDuanWuOffers = 12;

// Built on first use. ResetForTests swaps the object, so references obtained from Single before
// that call dangle.
std::unique_ptr<GameData>& Holder() {
    static std::unique_ptr<GameData> single = std::make_unique<GameData>();
    return single;
}

// Counters from a save can sit anywhere in the integer range; adding to them never wraps.
int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits and then cut back: 2147483647 plus 1 stays 2147483647.
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// A save text that decrypted but is not a record of ours (not a JSON object, or without the fields
// every save of ours carries) is as unreadable as a bad cipher text: `{}` must not pass for a save.
bool IsSaveRecord(const std::string& text) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    auto j = JsonFields::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (const char* key : {"gameId", "openId"}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
    }
    return true;
}

// Brings one loaded number into [lo, hi] and logs when it had to.
class Clamper {
public:
    // Keeps only a reference to the file name, so the string must outlive the Clamper.
    explicit Clamper(const std::string& file) : file_(file) {}
    void operator()(const char* field, int& value, int lo, int hi = INT32_MAX) {
        if (hi < lo) hi = INT32_MAX;  // the table is missing: no upper bound known
        int clamped = std::clamp(value, lo, hi);
        if (clamped == value) return;
        eng::Log::Warningf("{0}: {1} {2} is out of range, clamped to {3}", file_, field, value, clamped);
        value = clamped;
    }

private:
    const std::string& file_;
};

// 32-bit float product truncated toward zero: a buff of 0.53 gives 52. Table values too large for
// an int are cut to ±10^9 (a float-to-int conversion out of range is undefined).
int BuffPercent(float buff) {
    float percent = buff * 100.0f;
    // NaN compares false with both bounds and would pass through clamp unchanged into the cast.
    if (std::isnan(percent)) return 0;
    return static_cast<int>(std::clamp(percent, -1e9f, 1e9f));
}

// Returns false and leaves out untouched when the text is empty, broken or not an object; the
// loaders then go on with the default record they have just assigned.
template <typename Record>
bool ParseInto(const std::string& text, Record& out) {
    if (text.empty()) return false;
    auto j = JsonFields::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    out.FromJson(j);
    return true;
}
}  // namespace

GameData& GameData::Single() { return *Holder(); }
void GameData::ResetForTests() { Holder() = std::make_unique<GameData>(); }

std::string GameData::UnionFileName(const std::string& openId) { return "uniondata_" + openId + ".dt"; }

// Area 0 has no number in its name, while area 2 gives the open id followed by _2.
std::string GameData::MapFileName(const std::string& openId, int area) {
    if (area <= 0) return "gamedata_" + openId + ".dt";
    return fmt::format("gamedata_{0}_{1}.dt", openId, area);
}

// Zero padding gives each day one spelling, with month 3 written as 03, because the checks compare
// dates as text.
std::string GameData::ShortDate(int year, int month, int day) {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::string GameData::Today() {
    auto now = eng::Clock::NowLocal();
    return ShortDate(now.year, now.month, now.day);
}

// Gives the date of the Monday that starts the current week, which on a Monday is today.
std::string GameData::LastMonday() {
    auto now = eng::Clock::NowLocal();
    // dayOfWeek counts from Sunday as 0, so Sunday goes back 6 days, Monday 0 and Wednesday (3)
    // goes back 2.
    int back = now.dayOfWeek == 0 ? 6 : now.dayOfWeek - 1;
    // Noon keeps the day arithmetic clear of daylight-saving hours.
    eng::LocalDateTime noon = now;
    noon.hour = 12;
    noon.minute = noon.second = noon.millisecond = 0;
    auto monday = eng::Clock::ToLocal(eng::Clock::FromLocal(noon) - back * 86400.0);
    return ShortDate(monday.year, monday.month, monday.day);
}

// The two texts are not merged or compared by age: a non-empty server text replaces the local one
// completely.
std::string GameData::Choose(const std::string& local, const std::string& server) {
    if (!server.empty()) return server;
    return local;
}

void GameData::RaiseRefresh() { EventManager::Single().InvokeEvent(EventKeys::refresh_money, std::any{}); }

// ---- loading ----

void GameData::LoadDataUnion(const std::string& serverStr) {
    dataUnion = DataUnion{};
    const std::string openId = ServerAsk::single().OpenId();
    dataUnionPath = UnionFileName(openId);
    std::string local = DataCenter::Instance().LoadFileData(dataUnionPath, true, IsSaveRecord);
    // Remembers what is on disk, not what the server sent, so a record taken from the server
    // counts as changed and SaveDirty writes it.
    savedUnion_ = local;
    ParseInto(Choose(local, serverStr), dataUnion);
    // Set after parsing so that the current account's id replaces whatever the save carried.
    dataUnion.openId = openId;
    dataUnion.gameId = kGameId;
    ClampUnion();

    if (auto* cfg = ConfigInit::Instance()) {
        const auto& maps = cfg->MapConfigs();
        // Runs from 0 through MapCount inclusive and opens the areas whose lockType is 0. AddMap
        // keeps an existing entry and its depth.
        for (int i = 0; i <= cfg->MapCount(); ++i) {
            auto it = maps.find(i);
            if (it != maps.end() && it->second && it->second->lockType == 0) AddMap(i);
        }
    }
    // Role 0 and ship 0 are the defaults, so they are owned even if a save lacks them.
    if (!Contains(dataUnion.roles, 0)) dataUnion.roles.push_back(0);
    if (!Contains(dataUnion.ships, 0)) dataUnion.ships.push_back(0);
    eng::Log::Info("互通数据：" + dataUnion.Dump());
}

// Needs the shared record in place, since CheckUnionData compares against its role, ship and
// lists.
void GameData::LoadDataMap(const std::string& serverStr) {
    dataMap = DataMap{};
    const std::string openId = ServerAsk::single().OpenId();
    dataPath = MapFileName(openId, SeaArea::current);
    std::string local = DataCenter::Instance().LoadFileData(dataPath, true, IsSaveRecord);
    savedMap_ = local;
    eng::Log::Info("本地地图数据：" + local);
    eng::Log::Info("服务地图器数据：" + serverStr);
    ParseInto(Choose(local, serverStr), dataMap);
    dataMap.openId = openId;
    dataMap.gameId = kGameId;

    // The order matters. Clamping comes first so the checks work on numbers in range, CheckDate
    // clears an old bait date before CheckBaitTime derives its flag from it, and CheckUnionData
    // comes last because it may save both records.
    ClampMap();
    CompatibilityPass();
    CheckDate();
    CheckWeek();
    CheckBagCapacity();
    CheckBaitTime();
    CheckUnionData();
    eng::Log::Info("数据处理完成！");
}

// Without loaded tables no fish is dropped, as nothing would tell which ids are known. The offer
// counts are padded with zeros to 12, and a longer list is left as it is.
void GameData::CompatibilityPass() {
    // Fish the area's table no longer lists leave the bag; meat is kept.
    if (auto* cfg = ConfigInit::Instance()) {
        std::set<int> known;
        for (const auto& f : cfg->FishConfigs())
            if (f) known.insert(f->id);
        std::erase_if(dataMap.unscaledFishes, [&known](const FishData& f) { return !known.contains(f.id); });
    }
    while (dataMap.duanWu.counts.size() < kDuanWuOffers) dataMap.duanWu.counts.push_back(0);
}

void GameData::ClampUnion() {
    Clamper clamp(dataUnionPath);
    clamp("shipId", dataUnion.shipId, 0);
    clamp("roleId", dataUnion.roleId, 0);
    for (auto& m : dataUnion.maps) clamp("maps.maxDepth", m.maxDepth, 0);
}

// Counters get a lower bound of 0 and no upper one. Levels start at 1 and end at the highest level
// in the tables.
void GameData::ClampMap() {
    Clamper clamp(dataPath);
    DataMap& m = dataMap;
    clamp("bagCapacity", m.bagCapacity, kMinBagCapacity, kMaxBagCapacity);
    // The pairs hold pointers, so the clamp writes straight into the record.
    for (auto [field, value] : {std::pair{"money", &m.money}, {"bait", &m.bait}, {"baitAds", &m.baitAds},
                                {"maxDepth", &m.maxDepth}, {"custHunger", &m.custHunger},
                                {"weekMoney", &m.weekData.weekMoney}, {"weekScale", &m.weekData.weekScale},
                                {"special.shgs", &m.special.shgs}, {"duanWu.yz", &m.duanWu.yz},
                                {"duanWu.mi", &m.duanWu.mi}, {"duanWu.sz", &m.duanWu.sz},
                                {"longMen.cnob", &m.longMen.cnob}, {"longMen.used", &m.longMen.used},
                                {"longMen.cache", &m.longMen.cache}, {"longMen.progress", &m.longMen.progress}})
        clamp(field, *value, 0);
    for (int& count : m.duanWu.counts) clamp("duanWu.counts", count, 0);
    // -1 must survive here: it marks a choice already moved to the shared record. Raised to 0, it
    // would look like a choice of its own and be merged again.
    clamp("shipId", m.shipId, -1);
    clamp("roleId", m.roleId, -1);
    auto* cfg = ConfigInit::Instance();
    // Takes a pointer to one of the table's Max methods and calls it on the loaded config; without
    // a config it returns INT32_MAX, which means no upper limit.
    auto top = [cfg](int (ConfigTables::*max)() const) { return cfg ? (cfg->*max)() : INT32_MAX; };
    clamp("knifeLevel", m.knifeLevel, 1, top(&ConfigTables::MaxKnifeLevel));
    clamp("hookLevel", m.hookLevel, 1, top(&ConfigTables::MaxHookLevel));
    clamp("rodLevel", m.rodLevel, 1, top(&ConfigTables::MaxRodLevel));
    clamp("matLevel", m.matLevel, 1, top(&ConfigTables::MaxHookMatLevel));
    clamp("sinkerLevel", m.sinkerLevel, 1, top(&ConfigTables::MaxSinkerLevel));
    clamp("lightLevel", m.lightLevel, 1, top(&ConfigTables::MaxLightLevel));
    clamp("custId", m.custId, 1, top(&ConfigTables::MaxCustomerSort));
    clamp("customerMaxIndex", m.customerMaxIndex, 1, top(&ConfigTables::MaxCustomerSort));
}

// Does its work once per local day, on the first load whose date differs from the stored one.
void GameData::CheckDate() {
    std::string today = Today();
    if (today == dataMap.dayTime) return;
    eng::Log::Info("需要重置数据!!!");
    dataMap.dayTime = today;
    dataMap.baitTime.clear();
    dataMap.baitAds = 0;
    int defBait = ConfigInit::Instance() ? ConfigInit::Instance()->GameConfig().defBait : 0;
    // Only tops up. If defBait were 20, a player with 3 would get 20 and one with 35 would keep
    // 35.
    if (dataMap.bait < defBait) dataMap.bait = defBait;
}

// Each day from Monday to Sunday yields the same key, so the weekly totals survive until the next
// Monday.
void GameData::CheckWeek() {
    std::string key = LastMonday();
    eng::Log::Info("上一个周一的日期:" + key);
    if (dataMap.weekData.weekTime == key) return;
    eng::Log::Info("周期不一致，重置本周数据");
    dataMap.weekData.weekTime = key;
    dataMap.weekData.weekMoney = 0;
    dataMap.weekData.weekScale = 0;
}

void GameData::CheckBagCapacity() {
    IsBagDouble = !dataMap.bagMaxTime.empty();
    // Only the starting size of 10 is doubled. Once it is 20 the test fails, so later loads do not
    // double it again.
    if (IsBagDouble && dataMap.bagCapacity == 10) dataMap.bagCapacity = 20;
}

void GameData::CheckBaitTime() {
    std::string today = Today();
    eng::Log::Info("当前时间：" + today + " 鱼饵广告记录时间：" + dataMap.baitTime);
    IsBaitUnlimited = today == dataMap.baitTime;
}

// Moves role and ship data from the area record into the shared one, then derives the buffs from
// the merged ids. An area role of 3 against a shared 1 makes the shared one 3; an area role of 0
// against a shared 2 leaves 2. In both cases the area's value becomes -1 so it is not merged
// again.
void GameData::CheckUnionData() {
    bool changed = false;
    if (dataMap.roleId != -1 && dataMap.roleId != dataUnion.roleId) {
        dataUnion.roleId = std::max(dataUnion.roleId, dataMap.roleId);
        dataMap.roleId = -1;
        changed = true;
    }
    // The longer list replaces the shorter one as a whole; entries are not combined.
    if (dataUnion.roles.size() < dataMap.roles.size()) {
        dataUnion.roles = dataMap.roles;
        dataMap.roles.clear();
        changed = true;
    }
    if (dataMap.shipId != -1 && dataMap.shipId != dataUnion.shipId) {
        dataUnion.shipId = std::max(dataUnion.shipId, dataMap.shipId);
        dataMap.shipId = -1;
        changed = true;
    }
    if (dataUnion.ships.size() < dataMap.ships.size()) {
        dataUnion.ships = dataMap.ships;
        dataMap.ships.clear();
        changed = true;
    }

    auto* cfg = ConfigInit::Instance();
    auto role = cfg ? cfg->GetRoleConfigData(dataUnion.roleId) : nullptr;
    auto ship = cfg ? cfg->GetShipConfigData(dataUnion.shipId) : nullptr;
    if (role && ship) {
        dataMap.buff.roleBf = BuffPercent(role->buff);
        dataMap.buff.shipBf = BuffPercent(ship->buff);
        eng::Log::Info("角色buff:" + dataMap.buff.ToJson().dump());
    } else {
        // With the role found but no ship, the role buff is still refreshed and shipBf keeps its
        // loaded value.
        if (role) dataMap.buff.roleBf = BuffPercent(role->buff);
        eng::Log::Errorf("没有找到角色或者船数据:roleid={0}、shipid={1}", dataUnion.roleId, dataUnion.shipId);
    }

    // Both records are written because values moved between them. With the shared record first, an
    // interruption between the two leaves a value in both files, not in neither.
    if (changed) {
        eng::Log::Info("互通数据需要更新，兼容后互通数据：" + dataUnion.Dump());
        SaveUnion();
        SaveData();
    }
    // Runs after the save above, so a depth changed here is left for SaveDirty or the next
    // SaveUnion.
    AddMap(SeaArea::current).maxDepth = dataMap.maxDepth;
}

// ---- saving ----

void GameData::SaveUnion() {
    std::string json = dataUnion.Dump();
    if (json.empty()) return;
    eng::Log::Info("保存互通数据……");
    // The remembered text changes only on success, so after a failed write the record still counts
    // as changed and SaveDirty tries again. The event below is raised either way.
    if (DataCenter::Instance().SaveFileData(dataUnionPath, json, true)) savedUnion_ = json;
    DataCenter::Instance().SavePreferences();
    EventManager::Single().InvokeEvent(EventKeys::union_written, json);
}

void GameData::SaveData() {
    std::string json = dataMap.Dump();
    if (json.empty()) return;
    eng::Log::Info("保存海域数据……");
    if (DataCenter::Instance().SaveFileData(dataPath, json, true)) savedMap_ = json;
    DataCenter::Instance().SavePreferences();
    // Two events go out in turn: the first carries the week's earnings, the second the full text.
    EventManager::Single().InvokeEvent(EventKeys::map_saved, dataMap.weekData.weekMoney);
    EventManager::Single().InvokeEvent(EventKeys::map_written, json);
}

// An empty path means that record has not been loaded yet, and there is nothing to compare or
// write.
void GameData::SaveDirty() {
    if (!dataUnionPath.empty() && dataUnion.Dump() != savedUnion_) SaveUnion();
    if (!dataPath.empty() && dataMap.Dump() != savedMap_) SaveData();
}

void GameData::DeleteData() {
    DataCenter& dc = DataCenter::Instance();
    // Every area's record goes, not only this one's: a kept file would bring the deleted progress
    // back once that area is opened again.
    const std::string openId = ServerAsk::single().OpenId();
    // Without tables the loop covers area 0 alone, and the deletion of dataPath below takes care
    // of the open area.
    const int areas = ConfigInit::Instance() ? ConfigInit::Instance()->MapCount() : 0;
    for (int area = 0; area <= areas; ++area) dc.DeleteFile(MapFileName(openId, area));
    dc.DeleteFile(dataUnionPath);
    dc.DeleteFile(dataPath);
    // Fresh records are a first start's: the open areas, the default role and ship, today's bait
    // (default-constructed ones would leave the player without bait or an open area until a restart).
    LoadDataUnion("");
    LoadDataMap("");
    // Saved only after both loads, because LoadDataMap also adds the current area to the shared
    // record.
    SaveData();
    SaveUnion();
    RaiseRefresh();
}

// ---- bag and meat ----

void GameData::AddFish(int fishId, bool needUnlockAlbums) {
    dataMap.unscaledFishes.push_back(FishData{fishId, 0, 0});
    RaiseRefresh();
    if (needUnlockAlbums) UnlockSeaFoodAlbums(fishId);
}

namespace {
// The address test matters when several equal fish are in the bag, since it removes the one the
// caller means. Afterwards a reference into the list no longer names the removed entry.
void RemoveEntry(std::vector<FishData>& list, const FishData& entry) {
    // Entries are values; remove the very object when the caller holds a reference into the
    // list, else the first equal one.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (&*it == &entry) {
            list.erase(it);
            return;
        }
    auto it = std::find_if(list.begin(), list.end(), [&](const FishData& f) {
        return f.id == entry.id && f.value == entry.value && f.h == entry.h;
    });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void GameData::RemoveFish(const FishData& fish) {
    RemoveEntry(dataMap.unscaledFishes, fish);
    RaiseRefresh();
}

void GameData::ClearFish() {
    dataMap.unscaledFishes.clear();
    RaiseRefresh();
}

void GameData::AddMeat(int fishId, int quality) {
    dataMap.scaledFishes.push_back(FishData{fishId, quality, 0});
    RaiseRefresh();
}

void GameData::RemoveMeat(const FishData& meat) {
    RemoveEntry(dataMap.scaledFishes, meat);
    RaiseRefresh();
}

void GameData::ClearMeat() {
    dataMap.scaledFishes.clear();
    RaiseRefresh();
}

// An id already in the album is ignored, so the list holds no duplicates from here.
void GameData::UnlockSeaFoodAlbums(int fishId) {
    if (!Contains(dataMap.albums, fishId)) dataMap.albums.push_back(fishId);
}

void GameData::AddScale(int count) { dataMap.weekData.weekScale = SaturatingAdd(dataMap.weekData.weekScale, count); }

void GameData::AddBagCapacity() {
    dataMap.bagCapacity = SaturatingAdd(dataMap.bagCapacity, 10);
    RaiseRefresh();
}

// ---- money and bait ----

void GameData::AddMoney(int count) {
    if (count == 0) return;
    int64_t sum = static_cast<int64_t>(dataMap.money) + count;
    dataMap.money = static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    if (count > 0) dataMap.weekData.weekMoney = SaturatingAdd(dataMap.weekData.weekMoney, count);
    eng::Log::Infof("获得{0}金币 {1}", count, dataMap.weekData.weekMoney);
    RaiseRefresh();
}

void GameData::SetBait(int value) {
    dataMap.bait = value;
    RaiseRefresh();
}

// Starts unlimited bait for today. The date must be stored before CheckBaitTime, which derives the
// flag by comparing it with today.
void GameData::SetBaitTime() {
    dataMap.baitTime = Today();
    dataMap.baitAds = 0;
    // Unlimited bait for the day never takes away bait the player already holds.
    if (ConfigInit* config = ConfigInit::Instance()) dataMap.bait = std::max(dataMap.bait, config->GameConfig().defBait);
    CheckBaitTime();
    RaiseRefresh();
}

// The record depth only grows. The shared entry follows if the current area has one, but none is
// created here.
void GameData::SetMaxDepth(int depth) {
    if (depth <= dataMap.maxDepth) return;
    dataMap.maxDepth = depth;
    if (auto* m = GetMap(SeaArea::current)) m->maxDepth = depth;
}

// ---- areas and activities ----

MapValue& GameData::AddMap(int id) {
    if (auto* m = GetMap(id)) return *m;
    dataUnion.maps.push_back(MapValue{id, 0});
    return dataUnion.maps.back();
}

// Null when the area has no entry. Like the reference from AddMap, the pointer must not be kept
// across an append.
MapValue* GameData::GetMap(int id) {
    for (auto& m : dataUnion.maps)
        if (m.id == id) return &m;
    return nullptr;
}

// False means the id was already held and nothing changed.
bool GameData::AddZiKa(int zikaId) {
    if (Contains(dataMap.duanWu.zika, zikaId)) return false;
    dataMap.duanWu.zika.push_back(zikaId);
    return true;
}
