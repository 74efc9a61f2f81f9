#pragma once
// The player's progress while the game runs: the shared record (all sea areas) and the record of
// the area in play. Every screen reads and changes progress through GameData::Single().
#include <string>
#include <vector>

#include "data/DataMap.h"
#include "data/DataUnion.h"

class GameData {
public:
    static GameData& Single();
    // A fresh object for tests (records fresh, flags cleared).
    static void ResetForTests();

    std::string appVersion;
    std::string dataUnionPath;
    std::string dataPath;
    DataUnion dataUnion;
    DataMap dataMap;
    bool IsBagDouble = false;
    bool IsBaitUnlimited = false;

    // ---- loading and saving ----
    void LoadDataUnion(const std::string& serverStr);
    void LoadDataMap(const std::string& serverStr);
    void SaveUnion();
    void SaveData();
    void DeleteData();
    // Writes each record that differs from what its file held when it was last read or written
    // (the game is quitting: nothing the player gained since the last save may be lost).
    void SaveDirty();

    static std::string UnionFileName(const std::string& openId);
    static std::string MapFileName(const std::string& openId, int area);
    // The short date form of day texts: one fixed form, so a change of language never resets a day.
    static std::string ShortDate(int year, int month, int day);
    static std::string Today();
    static std::string LastMonday();

    // ---- bag and meat (each raises "refresh_money") ----
    int FishCount() const { return static_cast<int>(dataMap.unscaledFishes.size()); }
    std::vector<FishData>& FishDatas() { return dataMap.unscaledFishes; }
    void AddFish(int fishId, bool needUnlockAlbums);
    void RemoveFish(const FishData& fish);
    void ClearFish();
    int FishMeatCount() const { return static_cast<int>(dataMap.scaledFishes.size()); }
    std::vector<FishData>& FishMeats() { return dataMap.scaledFishes; }
    void AddMeat(int fishId, int quality);
    void RemoveMeat(const FishData& meat);
    void ClearMeat();
    void UnlockSeaFoodAlbums(int fishId);
    int MaxBagCapacity() const { return dataMap.bagCapacity; }
    void AddBagCapacity();

    // ---- money, bait, counters ----
    int Money() const { return dataMap.money; }
    void AddMoney(int count);
    int Bait() const { return dataMap.bait; }
    void SetBait(int value);
    int BaitAds() const { return dataMap.baitAds; }
    void SetBaitAds(int value) { dataMap.baitAds = value; }
    void SetBaitTime();
    void AddScale(int count);
    int CustId() const { return dataMap.custId; }
    void SetCustId(int v) { dataMap.custId = v; }
    int CustHunger() const { return dataMap.custHunger; }
    void SetCustHunger(int v) { dataMap.custHunger = v; }
    int CustMax() const { return dataMap.customerMaxIndex; }
    void SetCustMax(int v) { dataMap.customerMaxIndex = v; }
    int MaxDepth() const { return dataMap.maxDepth; }
    void SetMaxDepth(int depth);

    int KnifeLevel() const { return dataMap.knifeLevel; }
    void SetKnifeLevel(int v) { dataMap.knifeLevel = v; }
    int HookLevel() const { return dataMap.hookLevel; }
    void SetHookLevel(int v) { dataMap.hookLevel = v; }
    int RodLevel() const { return dataMap.rodLevel; }
    void SetRodLevel(int v) { dataMap.rodLevel = v; }
    int MatLevel() const { return dataMap.matLevel; }
    void SetMatLevel(int v) { dataMap.matLevel = v; }
    int SinkerLevel() const { return dataMap.sinkerLevel; }
    void SetSinkerLevel(int v) { dataMap.sinkerLevel = v; }
    int LightLevel() const { return dataMap.lightLevel; }
    void SetLightLevel(int v) { dataMap.lightLevel = v; }

    std::vector<int>& StarsBoxs() { return dataMap.starBoxs; }
    std::vector<int>& Albums() { return dataMap.albums; }
    std::vector<int>& Prefect() { return dataMap.prefect; }

    // ---- areas, roles, ships, activities ----
    MapValue& AddMap(int id);
    MapValue* GetMap(int id);
    int RoleId() const { return dataUnion.roleId; }
    void SetRoleId(int v) { dataUnion.roleId = v; }
    int ShipId() const { return dataUnion.shipId; }
    void SetShipId(int v) { dataUnion.shipId = v; }
    std::vector<int>& Roles() { return dataUnion.roles; }
    std::vector<int>& Ships() { return dataUnion.ships; }
    ::Buff& Buff() { return dataMap.buff; }
    ::SpecialFish& SpecialFish() { return dataMap.special; }
    ActivityDuanWu& DuanWu() { return dataMap.duanWu; }
    ActivityLongMen& LongMen() { return dataMap.longMen; }
    bool AddZiKa(int zikaId);

    // The bag is bought up to this many places (the doubled bag starts at 20).
    static constexpr int kMaxBagCapacity = 50;
    static constexpr int kMinBagCapacity = 10;

private:
    // The JSON of each record as last read from or written to its file ("" when there was none).
    std::string savedUnion_;
    std::string savedMap_;

    // Server text wins over local text; either alone is used; neither keeps the fresh record.
    static std::string Choose(const std::string& local, const std::string& server);
    void CompatibilityPass();
    // Numbers from a save outside what the rules allow (hand-edited, or written by a faulty build)
    // are brought back into range, each logged.
    void ClampUnion();
    void ClampMap();
    void CheckDate();
    void CheckWeek();
    void CheckBagCapacity();
    void CheckBaitTime();
    void CheckUnionData();
    void RaiseRefresh();
};
