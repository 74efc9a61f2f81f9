/*
 * Exercises the key-value store against real files, with a fresh temporary folder for each test or
 * case. Values live in memory until Save writes them to preferences.json, and a second store built
 * on the same folder shows what really reached the disk. Damaged files are written before the
 * store is built, and the log capture starts before it too, so that messages from loading are not
 * missed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/TempDir.h"

namespace {
using eng::Files;
using eng::Preferences;

TEST(Preferences, KeysHoldOneTypeAndOtherTypesReadAsTheDefault) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("AreaIndex", 2);
    prefs.SetFloat("MusicVolume", 0.25f);
    prefs.SetString("LanguageName", "English");

    EXPECT_EQ(prefs.GetInt("AreaIndex", 0), 2);
    EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 0.25f);
    EXPECT_EQ(prefs.GetString("LanguageName", ""), "English");
    // Types are not converted: the key holds a float, so an int read gives the caller's default.
    EXPECT_EQ(prefs.GetInt("MusicVolume", -1), -1);
    EXPECT_EQ(prefs.GetString("AreaIndex", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("missing", 3.5f), 3.5f);

    // Setting a key again replaces its type as well. The int read then falls back to 0 although
    // the key exists.
    prefs.SetString("AreaIndex", "now text");
    EXPECT_EQ(prefs.GetInt("AreaIndex", 0), 0);
    EXPECT_TRUE(prefs.HasKey("AreaIndex"));
    prefs.DeleteKey("AreaIndex");
    EXPECT_FALSE(prefs.HasKey("AreaIndex"));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
}

TEST(Preferences, SavedValuesComeBackExactlyAndUnsavedOnesDoNot) {
    TempDir dir;
    // The explicit length of 4 keeps the zero byte and the z after it; a plain literal would end
    // at the zero.
    const std::string notUtf8("\xff\xfe\0z", 4);
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("min", std::numeric_limits<int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<int32_t>::max());
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        prefs.SetString("chinese", "鱼饵");
        prefs.SetString("bytes", notUtf8);
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        // Set after Save and left unsaved when the block destroys the store. Its absence later
        // shows that destruction does not write.
        prefs.SetInt("unsaved", 1);
    }
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.GetFloat("tenth", 0), 0.1f);
    // NaN is unequal to itself, so EXPECT_EQ could not check this one.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0)));
    EXPECT_EQ(prefs.GetFloat("-inf", 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetString("chinese", ""), "鱼饵");
    EXPECT_EQ(prefs.GetString("bytes", ""), notUtf8);
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"preferences.json"});
}

TEST(Preferences, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // Each text fails at a different point: no content, bad syntax, an array on top, format 2,
    // format as text, values as an array, raw bytes.
    const std::string cases[] = {
        "",
        "{not json",
        "[1,2]",
        R"({"format":2,"values":{}})",
        R"({"format":"1","values":{}})",
        R"({"format":1,"values":[]})",
        std::string("\x00\x01\x02", 3),
    };
    for (const std::string& content : cases) {
        TempDir dir;
        Files::WriteAll(dir / "preferences.json", content);
        eng::LogCapture log;
        Preferences prefs(dir.Path());
        EXPECT_TRUE(prefs.Keys().empty()) << content;
        EXPECT_TRUE(log.Contains("cannot be read")) << content;

        auto names = dir.List();
        // One name in the folder means that the bad file was moved, not copied.
        ASSERT_EQ(names.size(), 1u) << content;
        EXPECT_EQ(names[0].rfind("preferences.json.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(Files::ReadAll(dir / names[0]), content);

        prefs.SetInt("AreaIndex", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(dir.Path()).GetInt("AreaIndex", 0), 1);
        EXPECT_EQ(Files::ReadAll(dir / names[0]), content) << "the set-aside copy stays as it was";
    }
}

TEST(Preferences, BadEntriesAreDroppedButTheOriginalFileIsKeptAside) {
    TempDir dir;
    // Five of the six entries must go: text in an int, 4294967296 (one past 32 bits), 2^64-1, an
    // unknown type name, and a bare 7 instead of an object.
    const std::string content = R"({"format":1,"values":{
        "good":{"type":"int","value":5},
        "text":{"type":"int","value":"5"},
        "big":{"type":"int","value":4294967296},
        "huge":{"type":"int","value":18446744073709551615},
        "kind":{"type":"double","value":1.0},
        "shape":7}})";
    Files::WriteAll(dir / "preferences.json", content);
    eng::LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"good"});
    EXPECT_TRUE(log.Contains("5 entries cannot be read"));
    auto names = dir.List();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Files::ReadAll(dir / names[1]), content);
}

TEST(Preferences, FailedSaveKeepsTheChangesForTheNextSave) {
    TempDir dir;
    // A plain file takes the folder's place, so nothing can be created beneath it and Save has to
    // fail.
    Files::WriteAll(dir / "blocked", "a file where the folder should be");
    Preferences prefs(dir / "blocked");
    prefs.SetInt("AreaIndex", 3);
    eng::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("AreaIndex", 0), 3);

    prefs.UseFolder(dir.Path());
    EXPECT_FALSE(prefs.HasKey("AreaIndex")) << "pointing the store elsewhere reloads it";
}

TEST(Preferences, SharedStoreCanBePointedAtAFolder) {
    TempDir dir;
    Preferences::Shared().UseFolder(dir.Path());
    EXPECT_EQ(Preferences::Shared().FilePath(), dir / "preferences.json");
    Preferences::Shared().SetInt("TouristKey", 0);
    ASSERT_TRUE(Preferences::Shared().Save());
    // The default is 1 because the stored value is 0; a lost key would otherwise look like a saved
    // one.
    EXPECT_EQ(Preferences(dir.Path()).GetInt("TouristKey", 1), 0);
}

}  // namespace
