/*
 * Runs the language loader inside a small World, using the real text table from the source assets.
 * The "Loading" scene creates a LocalInit with an in-memory platform, Init reads the table, and
 * the static LocalInit::Get then answers by key. LocalTxt components take their text from the same
 * loader and follow it when SaveLanguage is called. The order is therefore scene first, then Init,
 * then lookups or labels. The last test leaves the World aside and checks EngineLocalPlatform
 * against the preferences store and the asset files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/EngineLocalPlatform.h"
#include "base/LocalInit.h"
#include "base/LocalTxt.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

// Binary mode keeps the "\r\n" line ends as they are in the file; the table parser splits on them.
// A file that cannot be opened gives nullopt, which differs from an empty file.
std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream in(std::string(TARNWICK_SOURCE_ASSETS) + "/" + path + ".txt", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Preferences live in a map, so a test can look at what was stored and nothing carries over to the
// next test. The device language is ChineseSimplified, which is why tests that store no language
// expect Chinese text.
class AssetPlatform : public LocalPlatform {
public:
    std::string GetString(const std::string& key, const std::string& fallback) override {
        // A lookup with find leaves the map unchanged when the key is missing; indexing would add
        // an empty entry and hide the fallback on the next read.
        auto it = prefs.find(key);
        return it == prefs.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { prefs[key] = value; }
    SystemLanguage DeviceLanguage() override { return SystemLanguage::ChineseSimplified; }
    std::optional<std::string> LoadTextAsset(const std::string& path) override { return ReadAsset(path); }
    std::map<std::string, std::string> prefs;
};

// Every key the game's screens ask for.
std::vector<std::string> GameKeys() {
    std::vector<std::string> keys = {"loadingconfiguration",
                                     "backpacklimit",
                                     "insufficientbait",
                                     "arrival",
                                     "maxdepth",
                                     "nofish",
                                     "meatreached",
                                     "feed",
                                     "help",
                                     "enjoyingfood",
                                     "nomeat",
                                     "Unlimited",
                                     "fish",
                                     "food",
                                     "pleaseclicknextone",
                                     "meathasreached",
                                     "reminder",
                                     "sure",
                                     "nextone",
                                     "completed",
                                     "barnaclecleaning",
                                     "forcevalue",
                                     "forcecustomer",
                                     "doitagain",
                                     "upgradescraper",
                                     "depthunlock",
                                     "claimedsuccessfully",
                                     "depthappear",
                                     "sinker",
                                     "lights",
                                     "rodDesc",
                                     "hookDesc",
                                     "hookMatDesc",
                                     "knifeDesc",
                                     "sinkerDesc",
                                     "lightDesc"};
    // Adds 8 x 4 = 32 keys, "rod_1" up to "knife_8".
    for (int id = 1; id <= 8; ++id)
        for (const char* gear : {"rod_", "hook_", "hookMat_", "knife_"})
            keys.push_back(gear + std::to_string(id));
    for (int id = 1; id <= 6; ++id)
        for (const char* kind : {"role_", "ship_"}) keys.push_back(kind + std::to_string(id));
    // These ids start at 0, unlike the two groups above: "zika_0" to "zika_5".
    for (int id = 0; id < 6; ++id) keys.push_back("zika_" + std::to_string(id));
    return keys;
}

// Records the texts instead of writing them to a widget, so a test can count the updates as well
// as read the last one.
class RecordingTxt : public LocalTxt {
public:
    std::vector<std::string> shown;

protected:
    bool ApplyText(TextType, const std::string& text) override {
        shown.push_back(text);
        return true;
    }
};

class LocalInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback runs on each load of the scene, so a second load creates a second
        // LocalInit. That is how the test of the duplicate gets its copy. The platform is set here
        // because Init, which the tests call later, reads through it.
        world.RegisterScene("Loading", 0, [this](eng::Scene& s) {
            auto* loader = s.CreateObject("LocalInit")->AddComponent<LocalInit>();
            loader->platform = &platform;
        });
        world.RegisterScene("Other", 1, [](eng::Scene&) {});
    }
    eng::LogCapture log;
    // Declared before the world and so destroyed after it: the loader's pointer to the platform
    // stays valid as long as the loader can exist.
    AssetPlatform platform;
    eng::World world;
};

}  // namespace

TEST_F(LocalInitTest, TheShippedTableHasEveryGameKeyInBothLanguages) {
    world.LoadScene("Loading");
    LocalInit* loader = LocalInit::Instance();
    ASSERT_NE(loader, nullptr);
    bool done = false;
    loader->Init([&] { done = true; });
    // Checked without stepping the world, so Init has to run its callback before it returns.
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("本地化配置：key,Chinese,English"));
    for (const char* language : {"ChineseSimplified", "English"}) {
        // The table has no column called ChineseSimplified; the loader's language items have to
        // lead it to the "Chinese" column.
        loader->table().language = *ParseSystemLanguage(language);
        // Setting the field comes first; SaveLanguage then stores the language and puts it into
        // use for the lookups below.
        loader->SaveLanguage();
        for (const auto& key : GameKeys())
            EXPECT_FALSE(LocalInit::Get(key).empty()) << language << " " << key;
    }
    EXPECT_EQ(platform.prefs["LanguageName"], "English");
    // This shortened prefix matches both warnings, the one for a missing key and the one for a
    // missing column, so a count of 0 means that no lookup above failed.
    EXPECT_EQ(log.Count("本地化不包"), 0);
    // The {0} placeholder comes back unfilled; putting the number in is left to the caller.
    EXPECT_EQ(LocalInit::Get("depthunlock"), "Unlocks at a max depth of {0} m");
    // The text itself ends in a colon and a space, which must survive loading because callers
    // append the number directly.
    EXPECT_EQ(LocalInit::Get("arrival") + "100m", "Depth reached: 100m");
}

TEST_F(LocalInitTest, SurvivesSceneChangesAndASecondCopyDestroysItself) {
    world.LoadScene("Loading");
    LocalInit* first = LocalInit::Instance();
    first->Init(nullptr);
    world.LoadScene("Other");
    // The step gives pending destruction from the scene change time to happen, so the check sees
    // the settled state.
    world.Step(0.016f);
    EXPECT_EQ(LocalInit::Instance(), first);
    world.LoadScene("Loading");
    world.Step(0.016f);
    EXPECT_EQ(LocalInit::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<LocalInit>(true).size(), 1u);
    // Init ran once, on the first copy. The text still being there shows that the loaded table
    // survived both scene changes.
    EXPECT_EQ(LocalInit::Get("feed"), "喂食");
}

TEST_F(LocalInitTest, AMissingTableOrLoaderGivesEmptyTextsAndTheLoadingGoesOn) {
    world.LoadScene("Loading");
    LocalInit* loader = LocalInit::Instance();
    // Has to be set before Init, which reads the path. ReadAsset finds no such file and returns
    // nullopt.
    loader->languagefile = "Local/Missing";
    bool done = false;
    loader->Init([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("没有找到资源：Local/Missing"));
    EXPECT_EQ(LocalInit::Get("feed"), "");
    // Without a table there is no "Chinese" column either, so the lookup warns about the column
    // and returns an empty text.
    EXPECT_TRUE(log.Contains("本地化不包含类型:Chinese"));

    // Destroys the loader at once rather than at a later step. The pointer must not be used
    // afterwards; the static Get has to cope with there being no loader.
    eng::DestroyImmediate(loader->gameObject());
    EXPECT_EQ(LocalInit::Get("feed"), "");
}

TEST_F(LocalInitTest, LocalTxtFollowsTheLanguageWhileActiveAndCatchesUpWhenEnabled) {
    world.LoadScene("Loading");
    LocalInit* loader = LocalInit::Instance();
    loader->Init(nullptr);
    auto* object = eng::GameObject::Create("label");
    // Switched off before the component is added, so key and uper are in place when the label is
    // first enabled and exactly one text is recorded.
    object->SetActive(false);
    auto* txt = object->AddComponent<RecordingTxt>();
    txt->key = "Feed";
    txt->uper = true;
    object->SetActive(true);
    EXPECT_EQ(txt->shown, (std::vector<std::string>{"喂食"}));

    loader->table().language = SystemLanguage::English;
    loader->SaveLanguage();
    // Nobody called the label here: SaveLanguage alone made it update. The uper flag turns the
    // English text into capitals, while it left the Chinese one as it was.
    EXPECT_EQ(txt->shown.back(), "FEED");

    object->SetActive(false);
    loader->table().language = SystemLanguage::Chinese;
    loader->SaveLanguage();
    // The switch back to Chinese happened while the object was off, so the list still holds the
    // two earlier texts. Enabling the object adds the third.
    EXPECT_EQ(txt->shown.size(), 2u);
    object->SetActive(true);
    EXPECT_EQ(txt->shown.back(), "喂食");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(txt->shown.size(), 3u) << "same language: nothing to redo";

    txt->key = "nosuchkey";
    txt->SetText();
    EXPECT_EQ(txt->shown.size(), 3u) << "an empty text leaves the widget alone";
}

TEST_F(LocalInitTest, LocalTxtWritesOnTheTextWidgetOfItsObject) {
    world.LoadScene("Loading");
    LocalInit::Instance()->Init(nullptr);
    auto* object = eng::GameObject::Create("label");
    auto* label = object->AddComponent<eng::Text>();
    auto* txt = object->AddComponent<LocalTxt>();
    txt->key = "Feed";
    // The object is active from the start and the key is set after the component was added, so the
    // text is requested by hand.
    txt->SetText();
    EXPECT_EQ(label->text(), "喂食");
    EXPECT_TRUE(label->supportRichText);
}

TEST(EngineLocalPlatformTest, KeepsTheLanguageInThePreferencesAndReadsTheShippedTable) {
    auto folder = std::filesystem::temp_directory_path() / "tarnwick_local_platform";
    // Files left by an interrupted run would make the first GetString return a stored language
    // instead of the fallback.
    std::filesystem::remove_all(folder);
    // The preferences object is shared by the whole process, so it is pointed at a temporary
    // folder before anything is written.
    eng::Preferences::Shared().UseFolder(folder.string());
    auto& platform = EngineLocalPlatform::Shared();
    EXPECT_EQ(platform.GetString("LanguageName", "English"), "English");
    platform.SetString("LanguageName", "Chinese");
    EXPECT_EQ(eng::Preferences::Shared().GetString("LanguageName"), "Chinese");

    auto table = platform.LoadTextAsset("Local/Language");
    ASSERT_TRUE(table.has_value());
    // rfind with position 0 can match only at the very start, so this is a "starts with" check. It
    // also proves that the "\r\n" was not converted on reading.
    EXPECT_EQ(table->rfind("key,Chinese,English\r\n", 0), 0u);
    // A path that climbs out of the asset folder has to give nothing, just like a name that does
    // not exist.
    EXPECT_FALSE(platform.LoadTextAsset("../CMakeLists").has_value());
    EXPECT_FALSE(platform.LoadTextAsset("Local/Nothing").has_value());

    // The shared object outlives this test, so its keys are cleared as well as the folder.
    eng::Preferences::Shared().DeleteAll();
    std::filesystem::remove_all(folder);
}
