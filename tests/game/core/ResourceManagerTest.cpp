/*
 * Checks how the resource manager finds, shares and forgets assets, against real files written
 * into a temporary folder and templates registered by the tests. The fixture makes that folder the
 * only asset root and resets the manager around each test, since manager, roots and templates are
 * shared by the whole process. Keys are paths without an extension. The tests follow an entry
 * through its life: a miss, a shared hit, an entry whose asset has gone, and a load after
 * everything was unloaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TempDir.h"
#include "core/ResourceManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AssetFiles.h"

using namespace std::string_literals;

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::SetRoots({dir.Path()});
        ResourceManager::ResetForTests();
    }
    // The manager is reset before the templates are cleared, so that it holds no entry for a
    // template that is gone.
    void TearDown() override {
        ResourceManager::ResetForTests();
        eng::Assets::ResetRoots();
        eng::Templates::Clear();
    }
    static ResourceManager& Res() { return ResourceManager::Single(); }

    TempDir dir;
    eng::World world;
};

// Pairs one kind of asset with its loader and a way to create it, so the same sequence of miss,
// create and hit runs for each kind.
struct Kind {
    const char* key;
    std::function<bool(const std::string&)> load;  // found?
    std::function<bool(const std::string&)> make;  // puts the asset in place
};

}  // namespace

TEST_F(ResourceManagerTest, AMissIsLoggedEveryTimeAndFoundOnceTheAssetExists) {
    const std::string root = dir.Path() + "/";
    const std::vector<Kind> kinds = {
        {"Image/prop/meat", [](auto& k) { return Res().LoadSprite(k) != nullptr; },
         [&](auto& k) { return assetfiles::WritePng(root + k + ".png", 2, 2); }},
        {"Image/bg", [](auto& k) { return Res().LoadTexture(k) != nullptr; },
         [&](auto& k) { return assetfiles::WritePng(root + k + ".png", 2, 2); }},
        {"Sound/Bell", [](auto& k) { return Res().LoadAudioClip(k) != nullptr; },
         [&](auto& k) { return assetfiles::WriteWav(root + k + ".wav"); }},
        {"csv/def/Config", [](auto& k) { return Res().LoadTextAsset(k) != nullptr; },
         [&](auto& k) {
             return eng::Files::MakeDirs(root + "csv/def") && eng::Files::WriteAll(root + k + ".csv", "x");
         }},
        {"prefab/other/food_1", [](auto& k) { return Res().LoadObject(k) != nullptr; },
         [](auto& k) {
             eng::Templates::Register(k, [](eng::GameObject&) {});
             return true;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.key);
        eng::LogCapture log;
        EXPECT_FALSE(kind.load(kind.key));
        EXPECT_FALSE(kind.load(kind.key));
        // Two failed loads must give two lines, so a miss is not remembered. That is also why the
        // load succeeds once the asset has been made.
        EXPECT_EQ(log.Count(std::string("没有找到资源：") + kind.key), 2);
        ASSERT_TRUE(kind.make(kind.key));
        EXPECT_TRUE(kind.load(kind.key));
        // The count is still 2 after the successful load, so a hit logs no miss.
        EXPECT_EQ(log.Count("没有找到资源："), 2);
    }
    // Each kind has its own map and adds one entry, 5 in all.
    EXPECT_EQ(
        Res().sps.size() + Res().pics.size() + Res().audios.size() + Res().texts.size() + Res().objs.size(),
        5u);
}

TEST_F(ResourceManagerTest, LiveAssetsAreSharedAndUnloadedOnesAreLoadedAgain) {
    ASSERT_TRUE(assetfiles::WritePng(dir / "Image/head/head_1.png", 1, 1));
    ASSERT_TRUE(assetfiles::WriteWav(dir / "Sound/Coin.wav"));
    // The s suffix makes a std::string with its full length. As a plain C string the text would
    // end at the zero byte and lose "tail". The line ends and the UTF-8 bytes must come back
    // unchanged too.
    const std::string table = "id,name\r\n1,\xE9\xB1\xBC\r\n\0tail"s;
    ASSERT_TRUE(eng::Files::MakeDirs(dir / "csv/0"));
    ASSERT_TRUE(eng::Files::WriteAll(dir / "csv/0/FishConfig.txt", table));

    auto sprite = Res().LoadSprite("Image/head/head_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Res().LoadSprite("Image/head/head_1"), sprite);
    // The sprite and the plain texture of one key share the same texture object, so the picture is
    // not held twice.
    EXPECT_EQ(Res().LoadTexture("Image/head/head_1"), sprite->texture());
    auto clip = Res().LoadAudioClip("Sound/Coin");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Coin");
    EXPECT_EQ(Res().LoadAudioClip("Sound/Coin"), clip);
    auto text = Res().LoadTextAsset("csv/0/FishConfig");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), table);

    // A cached entry whose asset went away (its last user let it go) is dropped and loaded again.
    std::weak_ptr<eng::AudioClip> was = clip;
    // The cache holds clips weakly and this was the last owner, so the clip dies here. Its entry
    // stays in the map, expired, until the next load of that key replaces it.
    clip.reset();
    ASSERT_TRUE(was.expired());
    ASSERT_EQ(Res().audios.count("Sound/Coin"), 1u);
    auto fresh = Res().LoadAudioClip("Sound/Coin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(Res().audios.at("Sound/Coin").expired());

    // Unloaded: what users still hold stays usable, and the next load reads the file again.
    ASSERT_TRUE(assetfiles::WritePng(dir / "Image/head/head_1.png", 3, 2));
    // The picture on disk is now 3 wide, but the sprite held since before still reports 1. After
    // Dispose has emptied the maps, the next load reads the file and gets 3.
    Res().Dispose();
    EXPECT_TRUE(Res().sps.empty() && Res().texts.empty() && Res().audios.empty());
    EXPECT_EQ(sprite->rect().w, 1);
    auto reloaded = Res().LoadSprite("Image/head/head_1");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->rect().w, 3);
}

TEST_F(ResourceManagerTest, ATemplateIsCachedWhileRegisteredAndDroppedWhenItGoes) {
    eng::Templates::Register("prefab/knife/knife_1", [](eng::GameObject&) {});
    // The pointer does not own the template; the registry does. With no name given at
    // registration, the last part of the key is used.
    const eng::Template* knife = Res().LoadObject("prefab/knife/knife_1");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->name, "knife_1");
    EXPECT_EQ(Res().LoadObject("prefab/knife/knife_1"), knife);

    // The template ends with the registry's entry, so knife must not be read from here on. The
    // manager has to notice this by itself, return null and drop its entry instead of handing out
    // the old pointer.
    eng::Templates::Clear();
    eng::LogCapture log;
    EXPECT_EQ(Res().LoadObject("prefab/knife/knife_1"), nullptr);
    EXPECT_EQ(Res().objs.count("prefab/knife/knife_1"), 0u);
    EXPECT_TRUE(log.Contains("没有找到资源：prefab/knife/knife_1"));

    eng::Templates::Register(
        "prefab/knife/knife_1", [](eng::GameObject&) {}, "KnifeTwo");
    const eng::Template* again = Res().LoadObject("prefab/knife/knife_1");
    ASSERT_NE(again, nullptr);
    // The new name proves that this is the second registration and not a leftover of the first.
    EXPECT_EQ(again->name, "KnifeTwo");
}
