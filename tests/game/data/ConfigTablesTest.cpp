/*
 * Covers ConfigTables from raw text to the records the game asks for: how cells and lines are
 * read, how lookups clamp or miss, what is reported for bad rows, and what the shop shows for
 * gear. The first tests feed short texts through LoadTable and look at the records, Errors and the
 * log. The later ones load the shipped files area by area with LoadArea and hold them to the rules
 * of the game's pacing. One ConfigTables may take several areas in turn, so some tests check what
 * survives Clear.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/ConfigTables.h"
#include "engine/core/Log.h"

namespace {

// Table text with CRLF line ends from lines written one per element.
std::string Crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\r\n";
    return text;
}

// The names are here for the reader. The loader goes by position, which is why other tests can use
// a bare "h" as their first line.
const char* kFishHeader =
    "id,type,name,rarity,star,hp,scaleCount,scaleDurability,size,icon,minDepth,maxDepth,maxCount,season,cash,"
    "appear,"
    "zh,en,linMin,linMax,linWorth";

// Five levels share one model id: levels 1 to 5 have id 1, 6 to 10 id 2, and 11 and 12 id 3. The
// length is 20 plus the level, so it differs from row to row and shows which one a lookup
// returned.
std::string RodTable(int levels) {
    std::string text = "level,id,time,speed,length,price\r\n";
    for (int l = 1; l <= levels; ++l)
        text += std::to_string(l) + "," + std::to_string((l - 1) / 5 + 1) + ",10,2.5," +
                std::to_string(20 + l) + ",100\r\n";
    return text;
}

TEST(ConfigTablesParsing, RowsFollowTheCellRules) {
    eng::LogCapture log;
    ConfigTables t;
    // A number cell may carry a note after an underscore, so "2_rare" reads as 2. The empty line
    // and the row without an id are dropped without an error, which leaves two fish from four
    // lines.
    t.LoadTable("FishConfig",
                Crlf({kFishHeader, "11001,1_fish,fish_a,2_rare,3,4,50,2,1.5,a,0,30,9,1_x,12,0.75,,,1,3,2",
                      "",                                                // empty line
                      ",1,fish_skip,1,1,1,1,1,1,s,0,1,1,1,1,1,,,0,0,0",  // no id: skipped
                      "11002,3_debris,fish_b,1,1,,0,0,1,b,5,9,1,1,7,1,,,0,0,0"}));
    ASSERT_EQ(t.FishConfigs().size(), 2u);
    auto a = t.GetFishConfigData(11001);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, 1);  // head cell "1_fish"
    EXPECT_EQ(a->rarity, 2);
    EXPECT_EQ(a->season, 1);
    EXPECT_FLOAT_EQ(a->size, 1.5f);
    EXPECT_FLOAT_EQ(a->appear, 0.75f);
    EXPECT_EQ(a->linMax, 3);
    EXPECT_EQ(a->IconPath(2), "Image/fish/2/1/a");
    auto b = t.GetFishConfigData(11002);
    EXPECT_EQ(b->type, 3);
    EXPECT_EQ(b->hp, 0);                       // an empty number cell reads 0
    EXPECT_EQ(t.FishConfigs()[1]->id, 11002);  // file order
    EXPECT_TRUE(t.Errors().empty());
}

// Rows are split at CRLF, so text with bare line feeds is refused as a whole with one error. The
// earlier value 7 must stay, although the Config text holds a line that sets defBait to 99.
TEST(ConfigTablesParsing, BareLineFeedsYieldNoRows) {
    for (const char* name : {"RodConfig", "MapConfig", "Config"}) {
        eng::LogCapture log;
        ConfigTables t;
        t.LoadTable("Config", "key,value\r\ndefBait,7\r\n");
        t.LoadTable(name, std::string("a,b,c,d,e,f\n1,1,1,1,1,1\n2,1,1,1,1,1\n") +
                              (std::string(name) == "Config" ? "defBait,99\n" : ""));
        EXPECT_EQ(t.MaxRodLevel(), 0) << name;
        // -1 means that there is no map at all; 0 would be the index of the first one.
        EXPECT_EQ(t.MapCount(), -1) << name;
        EXPECT_EQ(t.gameConfig.defBait, 7) << name;
        EXPECT_EQ(t.Errors().size(), 1u) << name;
        EXPECT_TRUE(log.Contains("CRLF")) << name;
    }
}

TEST(ConfigTablesLookups, LevelsAndSortIdsAreClamped) {
    eng::LogCapture log;
    ConfigTables t;
    t.LoadTable("RodConfig", RodTable(12));
    t.LoadTable("CustomerConfig", Crlf({"h", "5,1,1_eat,c1,10,10,0,0,10,0,0",
                                        "6,2,2_help,c2,100,50,0,0,5,3,2", "7,3,1,c3,30,40,0,0,10,0,0"}));
    // Asking for -3 gives the lowest entry and 999 the highest, which is 12 for the rods and 3 for
    // the customers. Customers are found by their sort number, so their ids 5, 6 and 7 play no
    // part.
    struct Case {
        int ask, rodLevel, sortId;
    } cases[] = {{-3, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {12, 12, 3}, {999, 12, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.GetRodConfigData(c.ask)->level, c.rodLevel) << c.ask;
        EXPECT_EQ(t.GetCustomerConfigDataBySort(c.ask)->sortId, c.sortId) << c.ask;
    }
    EXPECT_EQ(t.MaxRodLevel(), 12);
    EXPECT_EQ(t.MaxCustomerSort(), 3);
    EXPECT_EQ(t.GetCustomerConfigDataBySort(2)->endurance, 3);
    EXPECT_EQ(t.GetCustomerConfigDataBySort(2)->type, 2);
    // A clamped lookup counts as found and writes no message.
    EXPECT_FALSE(log.Contains("没有找到"));

    // An empty table clamps to nothing and says so.
    EXPECT_EQ(t.GetKnifeConfigData(4), nullptr);
    EXPECT_TRUE(log.Contains("没有找到等级为0的刀"));
}

TEST(ConfigTablesLookups, MissesLogTheirMessages) {
    eng::LogCapture log;
    ConfigTables t;
    // The lookups run while this array is being filled, so the capture has to exist before it.
    // Lookups by id name the id asked for, while those that clamp first name 0 because their table
    // is empty.
    struct Case {
        bool found;
        const char* message;
    } cases[] = {{t.GetMapConfigData(4) != nullptr, "没有找到索引为4的地图数据"},
                 {t.GetFishConfigData(99) != nullptr, "没有找到id为99的鱼数据"},
                 {t.GetPropConfigData(103) != nullptr, "没有找到103的道具"},
                 {t.GetRoleConfigData(8) != nullptr, "没有找到id为8的角色"},
                 {t.GetShipConfigData(9) != nullptr, "没有找到id为9的船"},
                 {t.GetCustomerConfigDataBySort(1) != nullptr, "没有找到sortId为0的顾客数据"},
                 {t.GetHookConfigData(1) != nullptr, "没有找到等级为0的鱼钩"},
                 {t.GetHookMatConfigData(1) != nullptr, "没有找到等级为0的鱼钩材质"},
                 {t.GetSinkerConfigData(1) != nullptr, "没有找到等级为0的鱼坠"},
                 {t.GetLightConfigData(1) != nullptr, "没有找到等级为0的照明"},
                 {t.GetRodConfigData(1) != nullptr, "没有找到等级为0的鱼竿"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.found) << c.message;
        int exact = 0;
        // Whole lines are compared, so extra words around a message would fail, and the count
        // shows that a miss is logged once.
        for (const eng::LogLine& line : log.Lines()) exact += line.text == c.message;
        EXPECT_EQ(exact, 1) << c.message;
    }
}

TEST(ConfigTablesLookups, MapCountIsTheHighestIndex) {
    ConfigTables t;
    t.LoadTable("MapConfig", Crlf({"h", "2,1,1,300,c", "0,0,0,0,a", "3,1,2,400,d", "1,1,0,100,b"}));
    EXPECT_EQ(t.MapCount(), 3);
    // Map 0 stands second in the text but comes first here, so the maps are ordered by index and
    // not by their place in the file.
    EXPECT_EQ(t.MapConfigs().begin()->second->name, "a");
    t.LoadTable("MapConfig", Crlf({"h", "0,0,0,0,a", "5,1,0,10,f"}));
    EXPECT_EQ(t.MapCount(), 5);  // the last index, not the number of maps
}

TEST(ConfigTablesParsing, StarRewardPairs) {
    ConfigTables t;
    // From the third cell on, cells form pairs of item and amount. In the second row the pair with
    // no item and amount 5 is left out, yet the pair after it is still read from the right cells.
    t.LoadTable("StarRewardConfig", Crlf({"id,condition,p1,n1,p2,n2", "7,30,101_coins,500,102_bait",
                                          "8,60,101,100,,5,102_bait,20", "9,90"}));
    const auto& boxes = t.StarRewardConfig();
    ASSERT_EQ(boxes.size(), 3u);
    using Rewards = std::vector<std::pair<int, int>>;
    EXPECT_EQ(boxes[0]->id, 7);
    EXPECT_EQ(boxes[0]->condition, 30);
    EXPECT_EQ(boxes[0]->rewards, (Rewards{{101, 500}}));             // unpaired last cell ignored
    EXPECT_EQ(boxes[1]->rewards, (Rewards{{101, 100}, {102, 20}}));  // a pair with an empty cell skipped
    // A box without any reward cells is kept as a valid row with an empty list.
    EXPECT_TRUE(boxes[2]->rewards.empty());
    EXPECT_TRUE(t.Errors().empty());
}

TEST(ConfigTablesErrors, BadRowsAreLoggedAndSkipped) {
    struct Case {
        const char* table;
        std::string text;
        const char* reason;
        int line;
    } cases[] = {
        {"RodConfig", Crlf({"h", "1,1,10,2,30,40", "2,1,10,2,35"}), "只有5列，至少需要6列", 3},
        {"HookConfig", Crlf({"h", "1,1,1,40", "2,1,2,50", "1,1,9,9"}), "键1重复", 4},
        {"MapConfig", Crlf({"h", "0,0,0,0,a", "0,1,0,0,b"}), "键0重复", 3},
        {"StarRewardConfig", Crlf({"h", "1,5,101,10", "1,9,101,20"}), "键1重复", 3},
        {"StarRewardConfig", Crlf({"h", "1,5,101,10,101_again,20"}), "奖励道具101重复", 2},
        {"Config", Crlf({"h", "defBait,12", "baitDefault,5"}), "没有名为baitDefault的设置", 3},
        {"Config", Crlf({"h", "defBait,lots"}), "设置defBait的值\"lots\"无法转换", 2},
        {"Config", Crlf({"h", "defBait,2.5"}), "设置defBait的值\"2.5\"无法转换", 2},
        {"Config", Crlf({"h", "activityLongLin,yes"}), "设置activityLongLin的值\"yes\"无法转换", 2},
        {"Config", Crlf({"h", "minLight,deep"}), "设置minLight的值\"deep\"无法转换", 2},
        {"FishConfig", "", "没有内容", 0},
        {"PropsConfig", Crlf({"h", "101,money"}), "不是已知的配置表", 0},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        ConfigTables t;
        t.LoadTable(c.table, c.text);
        // Each text holds one fault, so a second error would mean that a bad row was reported
        // twice or upset its neighbours. This is an assertion because the next line reads the
        // first entry.
        ASSERT_EQ(t.Errors().size(), 1u) << c.table << " " << c.reason;
        const std::string& e = t.Errors()[0];
        EXPECT_NE(e.find(c.table), std::string::npos) << e;
        EXPECT_NE(e.find(c.reason), std::string::npos) << e;
        if (c.line > 0) {
            EXPECT_NE(e.find("第" + std::to_string(c.line) + "行"), std::string::npos) << e;
        }
        EXPECT_TRUE(log.Contains(e));
    }
    // What was readable is kept: the first of duplicate keys, the good settings.
    ConfigTables t;
    t.LoadTable("HookConfig", Crlf({"h", "1,1,1,40", "1,1,9,9"}));
    EXPECT_EQ(t.GetHookConfigData(1)->damage, 1);
    // The duplicate hook has left an error behind; without this it would be counted with those of
    // the settings below.
    t.ClearErrors();
    // Two rows fail: the unknown name "nope" and the value "x". The good rows before and after
    // them are still applied, and 0 and -0.0 are valid numbers.
    t.LoadTable("Config",
                Crlf({"h", "defBait,12", "nope,1", "sinkerUnlock,x", "lightUnlock,0", "maxLight,-0.0"}));
    EXPECT_EQ(t.gameConfig.defBait, 12);
    EXPECT_EQ(t.Errors().size(), 2u);
}

TEST(ConfigTablesSettings, ConfigRowsSetFieldsByName) {
    ConfigTables t;
    // Cells after the value are notes, so "daily" is ignored. A row without a key or without a
    // value is skipped silently, which leaves defBait at 20 despite the last row. The switch is
    // read without regard to case.
    t.LoadTable("Config", Crlf({"key,value,note", "defBait,20,daily", "minLight,12.5", "maxLight,0.75",
                                "lightMeter,40", "lightUnlock,60", "sinkerUnlock,100",
                                "activityDuanWuDate,2026-12-24", "activityLongLin,tRUE", ",5", "defBait,"}));
    // Bound to the settings inside t, so c also shows the changes made by the later load.
    const IConfig& c = t.GameConfig();
    EXPECT_EQ(c.defBait, 20);
    EXPECT_FLOAT_EQ(c.minLight, 12.5f);
    EXPECT_FLOAT_EQ(c.maxLight, 0.75f);
    EXPECT_FLOAT_EQ(c.lightMeter, 40.f);
    EXPECT_EQ(c.lightUnlock, 60);
    EXPECT_EQ(c.sinkerUnlock, 100);
    EXPECT_EQ(c.activityDuanWuDate, "2026-12-24");
    EXPECT_TRUE(c.activityLongLin);
    EXPECT_TRUE(t.Errors().empty());

    // A later area's table only changes what it names; Clear leaves the settings alone.
    t.Clear();
    t.LoadTable("Config", Crlf({"h", "activityLongLin,false"}));
    EXPECT_FALSE(c.activityLongLin);
    EXPECT_EQ(c.defBait, 20);
}

TEST(ConfigTablesSettings, DragonBoatEndsAtMidnightStartingTheDate) {
    // The last two numbers of a time are the weekday and the milliseconds. Midnight exactly still
    // counts as running, and one millisecond later the event has ended. A date that cannot be
    // read, with a one-digit month, a leading blank, slashes or no text, counts as ended, so a
    // typing error closes the event and does not leave it open. 2028 is a leap year, so its 29
    // February is valid.
    struct Case {
        const char* date;
        eng::LocalDateTime now;
        bool ended;
    } cases[] = {
        {"2026-12-24", {2026, 12, 23, 23, 59, 59, 3, 999}, false},
        {"2026-12-24", {2026, 12, 24, 0, 0, 0, 4, 0}, false},
        {"2026-12-24", {2026, 12, 24, 0, 0, 0, 4, 1}, true},
        {"2026-12-24", {2027, 1, 1, 12, 0, 0}, true},
        {"2027-02-29", {2026, 12, 23, 12, 0, 0}, true},  // no such day
        {"2028-02-29", {2026, 12, 23, 12, 0, 0}, false},
        {"2026-1-24", {2026, 1, 1, 12, 0, 0}, true},
        {" 2026-12-24", {2026, 1, 1, 12, 0, 0}, true},
        {"2026/12/24", {2026, 1, 1, 12, 0, 0}, true},
        {"", {2026, 1, 1, 12, 0, 0}, true},
    };
    for (const Case& c : cases) {
        IConfig config;
        config.activityDuanWuDate = c.date;
        EXPECT_EQ(config.IsDuanWuEnd(c.now), c.ended)
            << c.date << " " << c.now.day << " " << c.now.millisecond;
    }
}

TEST(ConfigTablesShop, GearRecordsPresentThemselvesToTheShop) {
    ConfigTables t;
    // With 12 levels the last rod has model 3 and stands only two steps into it, so reaching the
    // top level is checked apart from a full row of pips.
    t.LoadTable("RodConfig", RodTable(12));
    t.LoadTable("HookConfig", Crlf({"h", "1,1,3,10", "5,1,8,50", "6,2,9,60", "10,2,12,100"}));
    t.LoadTable("HookMatConfig", Crlf({"h", "1,1,3,10", "7,2,6,70"}));
    t.LoadTable("KnifeConfig", Crlf({"h", "3,1,2600,2,30", "13,3,3000,6,90"}));
    t.LoadTable("SinkerConfig", Crlf({"h", "1,1,40,200", "9,2,90,900"}));
    t.LoadTable("LightConfig", Crlf({"h", "1,1,2.5,100", "10,2,10,900"}));
    // The pointers are borrowed from records that t holds, so t must live, and must not be
    // reloaded, while the cases are in use.
    struct Case {
        const IShopViewData* gear;
        int progress;
        bool max;
        std::string nameKey, icon, descKey, descValue;
    } cases[] = {
        {t.GetRodConfigData(1).get(), 1, false, "rod_1", "Image/rod/yugan_1", "rodDesc", "21 m"},
        {t.GetRodConfigData(7).get(), 2, false, "rod_2", "Image/rod/yugan_2", "rodDesc", "27 m"},
        {t.GetRodConfigData(12).get(), 2, true, "rod_3", "Image/rod/yugan_3", "rodDesc", "32 m"},
        {t.GetHookConfigData(5).get(), 5, false, "hook_1", "Image/hook/yugou_1", "hookDesc", "8"},
        {t.GetHookConfigData(6).get(), 1, false, "hook_2", "Image/hook/yugou_2", "hookDesc", "9"},
        {t.GetHookConfigData(10).get(), 5, true, "hook_2", "Image/hook/yugou_2", "hookDesc", "12"},
        {t.GetHookMatConfigData(7).get(), -1, true, "hookMat_2", "Image/hookMat/cailiao_2", "hookMatDesc",
         "6"},
        {t.GetKnifeConfigData(3).get(), 3, false, "knife_1", "Image/knife/dao_1", "knifeDesc", "2"},
        {t.GetKnifeConfigData(13).get(), 3, true, "knife_3", "Image/knife/dao_3", "knifeDesc", "6"},
        {t.GetSinkerConfigData(9).get(), 4, true, "sinker", "Image/sinker/yuzhui_2", "sinkerDesc", "90 m"},
        {t.GetLightConfigData(1).get(), 1, false, "lights", "Image/light/zhaomin_1", "lightDesc", "2.5 m"},
        {t.GetLightConfigData(10).get(), 5, true, "lights", "Image/light/zhaomin_2", "lightDesc", "10 m"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.gear, nullptr) << c.nameKey;
        // The count is the step within the model, level - (id - 1) * 5: rod level 7 with id 2
        // gives 7 - 5 = 2, and knife level 13 with id 3 gives 3. The hook material shows -1
        // because it has no pips.
        EXPECT_EQ(c.gear->Progress(), c.progress) << c.nameKey << " level " << c.gear->Level();
        // The top level is the highest row loaded, not a fixed number, so hook material 7 is at
        // its maximum in a table of two rows.
        EXPECT_EQ(c.gear->IsMaxLevel(), c.max) << c.nameKey << " level " << c.gear->Level();
        EXPECT_EQ(c.gear->NameKey(), c.nameKey);
        EXPECT_EQ(c.gear->IconPath(), c.icon);
        EXPECT_EQ(c.gear->DescKey(), c.descKey);
        EXPECT_EQ(c.gear->DescValue(), c.descValue);
    }
    EXPECT_EQ(t.GetRodConfigData(12)->Price(), 100);
    EXPECT_EQ(t.GetRodConfigData(12)->Id(), 3);
}

// ---- the shipped tables ----

std::string ReadAsset(const std::string& path) {
    // Opened in binary mode so that the CRLF line ends arrive unchanged, since the loader depends
    // on them. A file that cannot be opened gives empty text, which LoadTable then reports as a
    // table without content.
    std::ifstream in(std::string(TARNWICK_SOURCE_ASSETS) + "/" + path + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void LoadArea(ConfigTables& t, int area) {
    // Records of the area before are dropped first, so that its fish and gear do not mix with the
    // new ones. The settings stay, as Clear leaves them alone.
    t.Clear();
    for (const std::string& name : ConfigTables::LoadOrder())
        t.LoadTable(name, ReadAsset(ConfigTables::AssetPath(name, area)));
}

// A table whose level and model id disagree, up to the ends of the int range (the pip count used to
// overflow; the table fuzzer reads every gear record this way), still shows 1..5 pips.
TEST(ConfigTablesShop, PipsStayInOneToFiveWhenLevelAndModelIdDisagree) {
    // The step is held between 1 and 5 after the subtraction: 8 with id 2 gives 3, 7 with id 1
    // gives 7 and is cut to 5, and 1 with id 3 gives -9 and is raised to 1. A huge negative id
    // pushes the step far up and ends at 5.
    struct Case {
        const char* row;  // level,id,…
        int pips;
    } cases[] = {
        {"1,999999999,10,40,200", 1},  {"2147483647,-2147483648,10,40,200", 5},
        {"3,2147483647,10,40,200", 1}, {"3,-2147483648,10,40,200", 5},
        {"7,1,10,40,200", 5},          {"1,3,10,40,200", 1},
        {"8,2,10,40,200", 3},
    };
    for (const Case& c : cases) {
        ConfigTables t;
        t.LoadTable("SinkerConfig", Crlf({"level,id,depth,price", c.row}));
        // The same row serves both tables. Sinkers need four cells and ignore the fifth, while
        // rods need six, so one more is added as the price.
        t.LoadTable("RodConfig",
                    Crlf({"level,id,time,speed,length,price", (std::string(c.row) + ",1").c_str()}));
        // stoi stops at the first comma, so this is the level cell of the row.
        int level = std::stoi(c.row);
        ASSERT_NE(t.GetSinkerConfigData(level), nullptr) << c.row;
        EXPECT_EQ(t.GetSinkerConfigData(level)->Progress(), c.pips) << c.row;
        EXPECT_EQ(t.GetRodConfigData(level)->Progress(), c.pips) << c.row;
    }
}

TEST(ShippedTables, EveryAreaParsesWithoutErrors) {
    eng::LogCapture log;
    ConfigTables t;
    // The same object takes the areas in turn, as it does when a player moves on, so leftovers
    // from one area would show up in the next.
    for (int area = 0; area <= 2; ++area) {
        LoadArea(t, area);
        EXPECT_TRUE(t.Errors().empty())
            << "area " << area << ": " << (t.Errors().empty() ? "" : t.Errors()[0]);
        // Lower bounds and not exact counts, so that the shipped tables can grow without a change
        // here.
        EXPECT_GE(t.FishConfigs().size(), 26u) << area;
        EXPECT_GE(t.MaxCustomerSort(), 7) << area;
        EXPECT_GE(t.MaxRodLevel(), 30) << area;
        EXPECT_GE(t.StarRewardConfig().size(), 6u) << area;
        EXPECT_EQ(t.MapCount(), 2);
        EXPECT_FALSE(t.gameConfig.IsDuanWuEnd({2026, 12, 23, 12, 0, 0}));
        EXPECT_TRUE(t.gameConfig.activityLongLin);
    }
    // Area 0 carries the chain, the reset fish, the golden fish and the festival ingredients.
    LoadArea(t, 0);
    for (int id = 11027; id <= 11034; ++id) EXPECT_EQ(t.GetFishConfigData(id)->type, 1) << id;
    EXPECT_TRUE(t.GetFishConfigData(11015));
    // Fish of type 4 use the cash column as a counter. The exact list asks for one fish for every
    // value from 1 to 3, in file order, and no others.
    std::vector<int> counters;
    for (auto& f : t.FishConfigs())
        if (f->type == 4) counters.push_back(f->cash);
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.GetMapConfigData(0)->lockType, 0);
    EXPECT_FALSE(log.Contains("没有找到"));
}

TEST(ShippedTables, ChangingAreaKeepsTheSharedTables) {
    ConfigTables t;
    LoadArea(t, 1);
    int chests = 0;
    // Each comparison adds 1 or 0, so this counts the fish of type 5 whose linMin and linWorth are
    // both above zero.
    for (auto& f : t.FishConfigs()) chests += f->type == 5 && f->linMin > 0 && f->linWorth > 0;
    EXPECT_GT(chests, 0);
    EXPECT_TRUE(t.GetFishConfigData(12001));
    LoadArea(t, 2);
    // A first fish with an id of area 2 shows that the fish of area 1 were removed and the new
    // ones not just added behind them.
    EXPECT_EQ(t.FishConfigs().front()->id, 13001);
    EXPECT_EQ(ConfigTables::AssetPath("FishConfig", 2), "csv/2/FishConfig");
    EXPECT_EQ(ConfigTables::AssetPath("ShipConfig", 2), "csv/def/ShipConfig");
    EXPECT_EQ(t.MapCount(), 2);
    EXPECT_TRUE(t.GetRoleConfigData(0));
    EXPECT_TRUE(t.GetShipConfigData(0));
}

// The rules the pacing of a player without adverts rests on, area by area: a first customer's fee
// buys the first rod level; every level gives a longer line for a higher price; eaters pay at least
// 1.2 coins per point of hunger, later ones no less; and in area 0 the rod that takes the hook to
// area 1's depth (line past the sinker's unlock, plus the first sinker's drop) costs what about 15
// casts earn, well inside one day's 35 bait.
TEST(ShippedTables, PacingRulesHold) {
    struct Case {
        int area;
        int maxCostToNextArea;  // coins for the rod levels that reach the next area's depth; 0: not tuned
    } cases[] = {{0, 450}, {1, 0}, {2, 0}};
    ConfigTables t;
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area));
        LoadArea(t, c.area);
        const auto first = t.GetCustomerConfigDataBySort(1);
        ASSERT_TRUE(first);
        EXPECT_LE(t.GetRodConfigData(1)->price, first->cash);
        // Starts at 2 because every level is compared with the one below it. The length must
        // really grow, while the price may stay the same.
        for (int level = 2; level <= t.MaxRodLevel(); ++level) {
            EXPECT_GT(t.GetRodConfigData(level)->length, t.GetRodConfigData(level - 1)->length) << level;
            EXPECT_GE(t.GetRodConfigData(level)->price, t.GetRodConfigData(level - 1)->price) << level;
            // Sinker lookups clamp, so where rods have more levels than sinkers this compares the
            // top sinker with itself, and an equal depth passes.
            EXPECT_GE(t.GetSinkerConfigData(level)->depth, t.GetSinkerConfigData(level - 1)->depth) << level;
        }
        // Holds the rate of the eater before. It starts at 0, so the first eater is bound only by
        // the limit of 1.2.
        double perPoint = 0;
        for (const auto& customer : t.GetCustomerConfigDataList()) {
            if (customer->type == 2) continue;  // help customers pay by the share cleaned
            // The cast keeps the fraction: 12 coins for 10 points must read as 1.2, where
            // whole-number division would give 1.
            const double pay = static_cast<double>(customer->cash) / customer->degree;
            EXPECT_GE(pay, 1.2) << customer->sortId;
            EXPECT_GE(pay, perPoint) << customer->sortId;
            perPoint = pay;
        }
        // The rules above hold for every area; the cost of reaching the next one is checked only
        // where a limit is set.
        if (c.maxCostToNextArea == 0) continue;
        int condition = 0;
        // Looks for another map that is tied to this area through uniteMap and takes the depth it
        // asks for. The area's own row is left out because it may name itself. Should several maps
        // match, the one with the highest index counts.
        for (const auto& [index, map] : t.MapConfigs())
            if (map->uniteMap == c.area && index != c.area) condition = map->condition;
        // A depth of 0 would mean that no next area was found, and the search below would then
        // check nothing useful.
        ASSERT_GT(condition, 0);
        const int sinkerAt = t.gameConfig.sinkerUnlock;
        const int drop = t.GetSinkerConfigData(1)->depth;
        // The level is declared outside the loop because its final value is checked afterwards.
        int cost = 0, level = 1;
        for (; level <= t.MaxRodLevel(); ++level) {
            const int line = t.GetRodConfigData(level)->length;
            // The line must reach the sinker's unlock depth by itself before the drop counts. With
            // an unlock at 100, a drop of 40 and a goal of 120, a line of 80 would add up to 120
            // but has no sinker yet, so it takes a line of 100.
            if (line >= sinkerAt && line + drop >= condition) break;
            cost += t.GetRodConfigData(level)->price;
        }
        // If no rod reaches the depth, the loop runs out with the level one past the last, and
        // this fails instead of accepting a cost that leads nowhere.
        EXPECT_LE(level, t.MaxRodLevel());
        EXPECT_LE(cost, c.maxCostToNextArea) << "rod level " << level;
    }
}

}  // namespace
