/*
 * Checks how the player's two records, one for an area and one shared between areas, are repaired
 * on load, changed in play and written back. A case usually stores plain JSON with StoreMap or
 * StoreUnion, which encrypt it through DataCenter, then calls Load and looks at the GameData
 * singleton; StoredPlain shows what reached the disk. The singletons, the folders and the clock
 * belong to the whole process, so the fixture sets them before each test and resets them
 * afterwards. The config tables must be loaded before the records, because the default bait and
 * the list of known fish come from them.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../TempDir.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/Encryption.h"
#include "data/JsonFields.h"
#include "data/ServerAsk.h"
#include "engine/time/Clock.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/World.h"

namespace {

// 2026-12-23 is a Wednesday; its week began on Monday 2026-12-21.
constexpr const char* kWednesday = "2026-12-23T10:00:00";

class GameDataTest : public ::testing::Test {
protected:
    // The folders are set before the singletons are reset, so nothing built later points at an
    // earlier test's folder. The open id "local" is part of the save file names that the helpers
    // and cases use.
    void SetUp() override {
        eng::Log::SetConsole(false);
        eng::Files::SetPersistentDataPath(dir.Path());
        eng::Preferences::Shared().UseFolder(dir.Path());
        DataCenter::ResetForTests();
        GameData::ResetForTests();
        EventManager::ResetForTests();
        ServerAsk::single().SetOpenId("local");
        SetClock(kWednesday);
        loader = eng::GameObject::Create("ConfigInit")->AddComponent<ConfigInit>();
        LoadTables(0);
        EventManager::Single().AddListener(EventKeys::refresh_money, this, [this](const std::any&) { ++refreshes; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be dropped before the fixture is
        // destroyed.
        EventManager::ResetForTests();
        eng::Clock::UseSystem();
        DataCenter::ResetForTests();
        GameData::ResetForTests();
        eng::Files::SetPersistentDataPath("");
        eng::Preferences::Shared().UseFolder("");
        eng::Log::SetConsole(true);
    }

    // The text must be one that Parse accepts, such as "2026-12-23T10:00:00", since the result is
    // dereferenced without a check.
    static void SetClock(const char* when) { eng::Clock::Set(*eng::Clock::Parse(when)); }
    // Init reports completion through a callback, so the world is stepped until it comes, for at
    // most 120 frames, or two seconds at 60 per second. A failed ASSERT leaves only this helper,
    // but when called from SetUp it also keeps GoogleTest from running the test body.
    void LoadTables(int area) {
        bool done = false;
        loader->Init(area, [&] { done = true; });
        for (int i = 0; i < 120 && !done; ++i) world.Step(1 / 60.f);
        ASSERT_TRUE(done);
    }
    // Every save of ours carries its identifying fields; the cases give only what they are about.
    static std::string Identified(const std::string& json) {
        // Opens the object again and puts the two fields in front: {"money":5} becomes
        // {"gameId":"tarnwick","openId":"local","money":5}. For {} the comma is left out, as no
        // field follows. A text that already has a gameId is stored unchanged, so a case can
        // supply its own.
        if (json.find("\"gameId\"") != std::string::npos || json.size() < 2) return json;
        return R"({"gameId":"tarnwick","openId":"local")" + std::string(json.size() > 2 ? "," : "") + json.substr(1);
    }
    void StoreMap(const std::string& json, int area = 0) {
        DataCenter::Instance().SaveFileData(GameData::MapFileName("local", area), Identified(json), true);
    }
    void StoreUnion(const std::string& json) {
        DataCenter::Instance().SaveFileData(GameData::UnionFileName("local"), Identified(json), true);
    }
    // The shared record is loaded first because loading the area record also writes into it, for
    // example the area's maxDepth. Calling this again without GameData::ResetForTests() reuses the
    // same singleton.
    GameData& Load() {
        GameData& g = GameData::Single();
        g.LoadDataUnion("");
        g.LoadDataMap("");
        return g;
    }
    // Reads the file directly, so it sees what is on disk and not what DataCenter would recover
    // from a backup. A missing file and one that does not decrypt both give "", which can never
    // equal a Dump().
    std::string StoredPlain(const std::string& name) {
        auto text = eng::Files::ReadAll(dir / name);
        return text ? Encryption::AESDecryption(*text, "qmvb-58@tur") : "";
    }

    TempDir dir;
    eng::World world;
    ConfigInit* loader = nullptr;
    // Counts refresh_money events. Cases set it to 0 after loading, so that only their own
    // operations are counted.
    int refreshes = 0;
    int defBait() const { return loader->GameConfig().defBait; }
};

TEST_F(GameDataTest, FirstStartGivesFreshRecordsRepairedByTheLoadRulesAndSavesNothing) {
    GameData& g = Load();
    EXPECT_EQ(g.dataUnion.roles, std::vector<int>{0});
    EXPECT_EQ(g.dataUnion.ships, std::vector<int>{0});
    ASSERT_EQ(g.dataUnion.maps.size(), 1u);  // only area 0 is open from the start
    EXPECT_EQ(g.dataUnion.maps[0].id, 0);
    EXPECT_EQ(g.Bait(), defBait());
    EXPECT_EQ(g.dataMap.dayTime, "2026-12-23");
    EXPECT_EQ(g.dataMap.weekData.weekTime, "2026-12-21");
    EXPECT_EQ(g.MaxBagCapacity(), 10);
    EXPECT_EQ(g.dataMap.duanWu.counts.size(), 12u);
    EXPECT_EQ(g.dataMap.gameId, "tarnwick");
    // Loading alone must not create a save file; a preferences file is the only one tolerated
    // here.
    EXPECT_TRUE(dir.List().empty() || dir.List() == std::vector<std::string>{"preferences.json"});
    // The exact field order of both records.
    EXPECT_EQ(g.dataUnion.Dump(),
              R"({"gameId":"tarnwick","openId":"local","maps":[{"id":0,"maxDepth":0}],"shipId":0,"roleId":0,)"
              R"("roles":[0],"ships":[0]})");
    std::vector<std::string> keys;
    // The parsed value is kept in a variable because items() walks the object it is called on, and
    // a temporary would be gone before the loop's first step.
    const auto parsed = JsonFields::Json::parse(g.dataMap.Dump());
    for (auto& [k, v] : parsed.items()) keys.push_back(k);
    const std::vector<std::string> order = {
        "gameId", "openId", "timestamp", "dayTime", "bagMaxTime", "bagCapacity", "baitTime", "baitAds", "money",
        "bait", "maxDepth", "knifeLevel", "hookLevel", "rodLevel", "matLevel", "sinkerLevel", "lightLevel", "custId",
        "custHunger", "customerMaxIndex", "shipId", "roleId", "unscaledFishes", "scaledFishes", "prefect", "albums",
        "roles", "ships", "starBoxs", "special", "buff", "weekData", "duanWu", "longMen"};
    EXPECT_EQ(keys, order);
}

TEST_F(GameDataTest, LoadRulesRepairTheStoredAreaRecord) {
    struct Case {
        const char* name;
        const char* clock;
        std::string stored;
        std::function<void(GameData&)> check;
    };
    const int def = defBait();
    std::vector<Case> cases = {
        {"bag doubled from 10", kWednesday, R"({"bagMaxTime":"x","bagCapacity":10})",
         [](GameData& g) {
             // The stored mark "x" is not a date, so it is enough that bagMaxTime is set. The
             // capacity goes from 10 to 20, while the next case shows that 30 stays 30: the rule
             // is not a plain doubling.
             EXPECT_TRUE(g.IsBagDouble);
             EXPECT_EQ(g.MaxBagCapacity(), 20);
         }},
        {"bag doubled keeps 30", kWednesday, R"({"bagMaxTime":"x","bagCapacity":30})",
         [](GameData& g) { EXPECT_EQ(g.MaxBagCapacity(), 30); }},
        {"yesterday, low bait is topped up", kWednesday,
         R"({"dayTime":"2026-12-22","bait":3,"baitAds":2,"baitTime":"2026-12-22"})",
         [def](GameData& g) {
             // The bait is raised to the default, not increased by it: 3 becomes def, while def +
             // 4 in the next case is left alone. The new day also clears the advert count and the
             // unlimited bait.
             EXPECT_EQ(g.Bait(), def);
             EXPECT_EQ(g.BaitAds(), 0);
             EXPECT_EQ(g.dataMap.baitTime, "");
             EXPECT_FALSE(g.IsBaitUnlimited);
         }},
        {"yesterday, high bait stays", kWednesday, R"({"dayTime":"2026-12-22","bait":)" + std::to_string(def + 4) + "}",
         [def](GameData& g) { EXPECT_EQ(g.Bait(), def + 4); }},
        {"today, unlimited bait stays", kWednesday, R"({"dayTime":"2026-12-23","bait":0,"baitTime":"2026-12-23"})",
         [](GameData& g) {
             // With the same day stored nothing is topped up, so a bait of 0 stays 0.
             EXPECT_EQ(g.Bait(), 0);
             EXPECT_TRUE(g.IsBaitUnlimited);
         }},
        {"Sunday keeps the week", "2026-12-27T23:59:00",
         R"({"weekData":{"weekTime":"2026-12-21","weekMoney":500,"weekScale":7}})",
         [](GameData& g) { EXPECT_EQ(g.dataMap.weekData.weekMoney, 500); }},
        {"next Monday resets the week", "2026-12-28T00:01:00",
         R"({"weekData":{"weekTime":"2026-12-21","weekMoney":500,"weekScale":7}})",
         [](GameData& g) {
             // Only two minutes after the previous case's time, but past midnight into Monday, so
             // the week's sums start again. Sunday the 27th still belongs to the week of the 21st.
             EXPECT_EQ(g.dataMap.weekData.weekTime, "2026-12-28");
             EXPECT_EQ(g.dataMap.weekData.weekMoney, 0);
             EXPECT_EQ(g.dataMap.weekData.weekScale, 0);
         }},
        {"fish the table no longer lists leave the bag, meat stays", kWednesday,
         R"({"unscaledFishes":[{"id":99999},{"id":11001}],"scaledFishes":[{"id":99999,"value":40}]})",
         [](GameData& g) {
             // Fish 99999 is dropped from the unscaled fish while 11001 stays. The meat entry with
             // the same unknown id is kept, since it already has its value of 40.
             ASSERT_EQ(g.FishCount(), 1);
             EXPECT_EQ(g.FishDatas()[0].id, 11001);
             EXPECT_EQ(g.FishMeatCount(), 1);
         }},
        {"unknown and mistyped fields keep fresh values", kWednesday, R"({"money":"lots","extra":[1,2],"rodLevel":4})",
         [](GameData& g) {
             // A field of the wrong type costs only itself: money falls back to 0 while rodLevel
             // in the same record is still read.
             EXPECT_EQ(g.Money(), 0);
             EXPECT_EQ(g.RodLevel(), 4);
         }},
    };
    // The clock is set before Load because the day and week rules compare the stored dates with
    // it. The singleton is reset so that no values carry over from the case before.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.clock);
        GameData::ResetForTests();
        StoreMap(c.stored);
        c.check(Load());
    }
}

TEST_F(GameDataTest, UnionRuleMovesAnOlderRoleIdAndSavesBothRecords) {
    StoreUnion(R"({"roleId":1,"roles":[0,1]})");
    StoreMap(R"({"roleId":3,"roles":[0,1,3],"maxDepth":42})");
    GameData& g = Load();
    // The area record's 3 wins over the shared record's 1. The area field then becomes -1, which
    // marks it as moved, and the two role lists are joined without duplicates.
    EXPECT_EQ(g.RoleId(), 3);
    EXPECT_EQ(g.dataMap.roleId, -1);
    EXPECT_EQ(g.Roles(), (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(g.dataMap.roles.empty());
    EXPECT_EQ(g.GetMap(0)->maxDepth, 42);
    // Both files are in the save format; the shared one was written before the area's depth was
    // copied into its map entry (that reaches the file with the next save).
    EXPECT_EQ(StoredPlain("uniondata_local.dt"),
              R"({"gameId":"tarnwick","openId":"local","maps":[{"id":0,"maxDepth":0}],"shipId":0,"roleId":3,)"
              R"("roles":[0,1,3],"ships":[0]})");
    // The stored area record includes the -1 and the emptied role list, so the next start has no
    // old role left to move.
    EXPECT_EQ(StoredPlain("gamedata_local.dt"), g.dataMap.Dump());
}

TEST_F(GameDataTest, ASaveWrittenByAnotherProgramLoads) {
    auto fixture = eng::Files::ReadAll(std::string(TARNWICK_TEST_FIXTURES) + "/gamedata_openssl.dt");
    ASSERT_TRUE(fixture);
    // The fixture's bytes are copied as they are, without DataCenter, so the load is tested
    // against a text that this program's own encryption did not produce.
    ASSERT_TRUE(eng::Files::WriteAll(dir / "gamedata_local.dt", *fixture));
    GameData& g = Load();
    EXPECT_EQ(g.Money(), 1234);
    EXPECT_EQ(g.RodLevel(), 3);
    EXPECT_EQ(g.MaxDepth(), 88);
    EXPECT_EQ(g.FishCount(), 1);  // 99999 is not a fish of area 0
    EXPECT_EQ(g.dataMap.gameId, "tarnwick");
}

// A skin table may come from outside (a hot update): a buff too large for the per-cent int is cut
// to a bound instead of an undefined conversion.
TEST_F(GameDataTest, SkinBuffsBeyondTheIntRangeAreBounded) {
    // The tables are replaced before Load, which derives the buffs from them. 3e38 is finite even
    // as a float, whose largest value is about 3.4e38, so it is a readable number that no 32-bit
    // int can hold.
    loader->LoadTable("RoleConfig", "id,unlockType,condition,area,buff,conditionDesc\r\n0,1,0,0,3e38,a\r\n");
    loader->LoadTable("ShipConfig", "id,unlockType,condition,area,buff,conditionDesc\r\n0,1,0,0,-3e38,a\r\n");
    GameData& g = Load();
    EXPECT_EQ(g.dataMap.buff.roleBf, 1'000'000'000);
    EXPECT_EQ(g.dataMap.buff.shipBf, -1'000'000'000);
}

TEST_F(GameDataTest, ACorruptSaveIsSetAsideAndTheBackupLoads) {
    GameData& g = Load();
    g.AddMoney(300);
    g.SaveData();  // first copy
    // The second save holds 500 and pushes the copy with 300 into the backup. Once the main file
    // is overwritten, 300 is the newest amount left to recover.
    g.AddMoney(200);
    g.SaveData();  // the first copy becomes the backup
    ASSERT_TRUE(eng::Files::WriteAll(dir / "gamedata_local.dt", "this is not a save"));

    eng::LogCapture log;
    GameData::ResetForTests();
    GameData& again = Load();
    EXPECT_EQ(again.Money(), 300);
    bool setAside = false;
    for (auto& n : dir.List()) setAside |= n.find("gamedata_local.dt.corrupt-") == 0;
    EXPECT_TRUE(setAside);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(GameDataTest, MoneyBagAndMeatOperations) {
    GameData& g = Load();
    refreshes = 0;
    g.AddMoney(200);
    EXPECT_EQ(g.dataMap.weekData.weekMoney, 200);
    // Spending more than there is stops at 0. The week's sum counts income only, so it stays at
    // 200.
    g.AddMoney(-500);
    EXPECT_EQ(g.Money(), 0);
    EXPECT_EQ(g.dataMap.weekData.weekMoney, 200);
    g.AddMoney(0);  // no event
    EXPECT_EQ(refreshes, 2);

    g.AddFish(11001, true);
    g.AddFish(11001, true);
    // Two fish of one kind are two entries in the bag but a single album entry.
    EXPECT_EQ(g.Albums(), std::vector<int>{11001});
    g.RemoveFish(g.FishDatas()[0]);
    EXPECT_EQ(g.FishCount(), 1);
    g.AddMeat(11001, 75);
    EXPECT_EQ(g.FishMeats()[0].value, 75);
    g.AddBagCapacity();
    EXPECT_EQ(g.MaxBagCapacity(), 20);
    // The five events come from two AddFish calls and one each of RemoveFish, AddMeat and
    // AddBagCapacity.
    EXPECT_EQ(refreshes, 2 + 5);

    g.SetMaxDepth(50);
    g.SetMaxDepth(30);
    // The depth is a record that only grows, so 30 after 50 changes nothing, and the area's entry
    // in the shared record follows it.
    EXPECT_EQ(g.MaxDepth(), 50);
    EXPECT_EQ(g.GetMap(0)->maxDepth, 50);
    // The result tells whether the entry was new, so adding 2 again gives false.
    EXPECT_TRUE(g.AddZiKa(2));
    EXPECT_FALSE(g.AddZiKa(2));
}

TEST_F(GameDataTest, CountersFromASaveNearTheIntegerLimitNeverWrap) {
    // Each counter starts just below 2147483647: money has room for 647 more and gets 5000,
    // weekScale has room for 7 and gets 100. weekTime is the Monday of the test's week, as
    // otherwise the load would reset both weekly sums.
    StoreMap(R"({"money":2147483000,"bagCapacity":2147483645,"weekData":{"weekTime":"2026-12-21","weekMoney":2147483000,"weekScale":2147483640}})");
    GameData& g = Load();
    g.AddMoney(5000);
    g.AddScale(100);
    g.AddBagCapacity();
    EXPECT_EQ(g.Money(), INT32_MAX);
    EXPECT_EQ(g.dataMap.weekData.weekMoney, INT32_MAX);
    EXPECT_EQ(g.dataMap.weekData.weekScale, INT32_MAX);
    // The capacity itself is brought into its range at load; what is bought on top still adds.
    EXPECT_EQ(g.MaxBagCapacity(), GameData::kMaxBagCapacity + 10);
}

TEST_F(GameDataTest, FileNamesOfAreas) {
    struct Case {
        int area;
        const char* name;
    } cases[] = {{0, "gamedata_local.dt"}, {1, "gamedata_local_1.dt"}, {3, "gamedata_local_3.dt"}};
    // Area 0 has no number in its file name; other areas add theirs after an underscore.
    for (auto& c : cases) EXPECT_EQ(GameData::MapFileName("local", c.area), c.name);
    EXPECT_EQ(GameData::UnionFileName("local"), "uniondata_local.dt");
}

TEST_F(GameDataTest, DeleteDataLeavesTwoSavedFreshRecords) {
    // Area 1 is never loaded in this test, so its file can only disappear if DeleteData also
    // covers areas other than the current one.
    StoreMap(R"({"money":700,"rodLevel":9})", 1);  // another area's progress
    GameData& g = Load();
    g.AddMoney(900);
    // A bait of 3 differs from a fresh record's, so the check after the delete shows that the
    // daily bait was given again.
    g.SetBait(3);
    g.SaveData();
    g.SaveUnion();
    refreshes = 0;
    g.DeleteData();
    EXPECT_EQ(g.Money(), 0);
    EXPECT_EQ(refreshes, 1);
    // Fresh as on a first start, at once: bait for the day, area 0 open, the default role.
    EXPECT_EQ(g.Bait(), ConfigInit::Instance()->GameConfig().defBait);
    EXPECT_NE(g.GetMap(0), nullptr);
    EXPECT_EQ(g.dataUnion.roles, std::vector<int>{0});
    // Deleting ends with both fresh records on disk, equal to those in memory.
    EXPECT_EQ(StoredPlain("gamedata_local.dt"), g.dataMap.Dump());
    EXPECT_EQ(StoredPlain("uniondata_local.dt"), g.dataUnion.Dump());
    EXPECT_FALSE(eng::Files::Exists(dir / "gamedata_local_1.dt")) << "every area's record is deleted";
    // The old progress must not come back from a backup.
    GameData::ResetForTests();
    EXPECT_EQ(Load().Money(), 0);
}

}  // namespace
