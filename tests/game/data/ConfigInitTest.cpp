/*
 * Drives ConfigInit frame by frame and watches which table it asks for and when its callback runs.
 * A text source set on the loader stands in for the asset files and records every path, so the
 * order and pace of the load can be compared exactly. Init reads the first table at once, and
 * later frames of the world do the rest, so nothing finishes without calls to Frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/ConfigInit.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// A world holding the loader, fed from a few table texts; every path asked for is recorded.
struct ConfigInitTest : ::testing::Test {
    eng::World world;
    eng::LogCapture log;
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
    ConfigInit* loader = nullptr;

    void SetUp() override {
        loader = eng::GameObject::Create("ConfigInit")->AddComponent<ConfigInit>();
        loader->SetTextSource([this](const std::string& path) {
            asked.push_back(path);
            auto it = texts.find(path);
            // A path that is not listed gives empty text, which the loader treats as a missing
            // table: it reports it and goes on.
            return it == texts.end() ? std::string() : it->second;
        });
    }
    void Frame() { world.Step(1 / 60.f); }
};

TEST_F(ConfigInitTest, LoadsOneTablePerFrameThenCallsBack) {
    texts["csv/def/MapConfig"] = "h\r\n0,0,0,0,a\r\n1,1,0,100,b\r\n";
    texts["csv/2/RodConfig"] = "h\r\n1,1,10,2,30,40\r\n2,1,10,2,35,50\r\n";
    texts["csv/2/Config"] = "h\r\ndefBait,9\r\n";
    texts["csv/def/ShipConfig"] = "h\r\n0,1,0,0,0,free\r\n";
    int called = 0;
    loader->Init(2, [&] { ++called; });
    EXPECT_TRUE(log.Contains("开始加载配置文件"));
    EXPECT_EQ(asked.size(), 1u);  // "Config" at once, the rest one per frame
    EXPECT_EQ(loader->gameConfig.defBait, 9);
    // One path was asked for by Init itself, so after frame n the list holds n + 1 entries, 13
    // after the twelfth frame.
    for (int frame = 1; frame <= 12; ++frame) {
        Frame();
        EXPECT_EQ(asked.size(), static_cast<size_t>(frame + 1));
    }
    // ShipConfig is the last table, so its record appears with the next frame and not before.
    EXPECT_EQ(loader->GetShipConfigData(0), nullptr);
    Frame();
    EXPECT_EQ(asked.size(), 14u);
    EXPECT_TRUE(loader->GetShipConfigData(0));
    EXPECT_EQ(called, 0);  // 0.1 s after the last table
    // At 60 frames a second, 5 frames are about 0.083 s, short of the 0.1 s pause; the 3 after
    // them make 0.133 s and pass it.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(called, 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(log.Contains("配置表初始化完成！"));

    std::vector<std::string> expected;
    for (auto& name : ConfigTables::LoadOrder()) expected.push_back(ConfigTables::AssetPath(name, 2));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(asked[1], "csv/def/MapConfig");
    EXPECT_EQ(asked[2], "csv/2/FishConfig");
    EXPECT_EQ(loader->MapCount(), 1);
    EXPECT_EQ(loader->MaxRodLevel(), 2);
    // Missing tables are reported and the load still completes.
    EXPECT_TRUE(log.Contains("配置表FishConfig没有内容"));
}

TEST_F(ConfigInitTest, ANewInitRestartsTheLoadAndOnlyTheNewestCallbackRuns) {
    int first = 0, second = 0;
    loader->Init(0, [&] { ++first; });
    // Init and five frames ask for six tables, which fill asked[0] to asked[5]. The restart
    // therefore shows at asked[6], where the second load begins again with Config, now for area 1.
    for (int i = 0; i < 5; ++i) Frame();
    loader->Init(1, [&] { ++second; });
    // 40 frames are more than the remaining tables and the pause need, so an old callback that was
    // still pending would have run by now.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(loader->Area(), 1);
    EXPECT_EQ(asked.back(), "csv/def/ShipConfig");
    EXPECT_EQ(asked[6], "csv/1/Config");
}

TEST_F(ConfigInitTest, ASecondCopyDestroysItself) {
    // Held by a Ref because it turns false once the object is destroyed; a raw pointer would
    // dangle.
    eng::Ref<ConfigInit> copy = eng::GameObject::Create("Copy")->AddComponent<ConfigInit>();
    Frame();
    EXPECT_EQ(ConfigInit::Instance(), loader);
    EXPECT_FALSE(copy);
}

TEST_F(ConfigInitTest, ShippedTablesLoadThroughTheAssets) {
    // Without a text source the loader goes back to reading the real assets.
    loader->SetTextSource(nullptr);
    bool done = false;
    loader->Init(1, [&] { done = true; });
    // The bound of 30 frames keeps a load that never completes from hanging the test.
    for (int i = 0; i < 30 && !done; ++i) Frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(loader->Errors().empty());
    EXPECT_TRUE(loader->GetFishConfigData(12031));
    EXPECT_EQ(loader->MapCount(), 2);
}

}  // namespace
