/*
 * Checks LocalTable on its own, with a fake platform and tables built in memory. Init splits the
 * text into lines, takes the first as column names and decodes the Base64 cells of the rest; Get
 * normalises the key and reads the column that cfgs assigns to the current language. Init also
 * picks that language from the platform, so a test sets the stored or device language before
 * loading. A later change of the language field takes effect through Refresh or SaveLanguage,
 * which also run the registered callbacks.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/Common.h"
#include "base/LocalTable.h"
#include "engine/core/Log.h"

namespace {

// Its state is public so that a test can choose the stored language and the device language before
// loading, and inspect what was saved.
class FakePlatform : public LocalPlatform {
public:
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto it = prefs.find(key);
        return it == prefs.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { prefs[key] = value; }
    SystemLanguage DeviceLanguage() override { return device; }
    std::optional<std::string> LoadTextAsset(const std::string& path) override {
        return path == "Local/Language" ? text : std::nullopt;
    }
    std::map<std::string, std::string> prefs;
    SystemLanguage device = SystemLanguage::English;
    std::optional<std::string> text;
};

// Base64 uses neither commas nor line ends as data characters, so a translated text may contain
// both without breaking its row.
std::string B64(const std::string& s) {
    return Common::single().ToBase64(s);
}

// key, Chinese, English; a key with a real line break; an empty cell; a single-cell line.
std::string SampleTable() {
    // Only "\r\n" ends a row, so the bare "\n" in "two\nlines" stays part of the key. The empty
    // line after the header must not count as a row.
    return "key,Chinese,English\r\n"
           "\r\n"
           "hookdesc," +
           B64("鱼钩伤害") + "," + B64("Hook power") + "\r\n" + "two\nlines," + B64("两行") + "," +
           B64("Two lines") + "\r\n" + "blank,," + B64("Blank") + "\r\n" + "lonely\r\n" + "feed," +
           B64("喂食") + "," + B64("Feed") + "\r\n";
}

// The order matters: the first item, English, is what an initial load falls back to when no item
// fits the language. Two languages share the "Chinese" column.
std::vector<LanguageItem> Languages() {
    return {{SystemLanguage::English, "English"},
            {SystemLanguage::Chinese, "Chinese"},
            {SystemLanguage::ChineseSimplified, "Chinese"}};
}

class LocalTableTest : public ::testing::Test {
protected:
    // cfgs is filled before any Init, because choosing the column during the load depends on it.
    LocalTableTest() : table(&platform) { table.cfgs = Languages(); }
    void Load() {
        bool called = false;
        table.Init(SampleTable(), [&] { called = true; });
        // Init runs its callback before it returns, so tests can look up texts straight after
        // Load.
        EXPECT_TRUE(called);
    }
    eng::LogCapture log;
    FakePlatform platform;
    LocalTable table;
};

}  // namespace

TEST_F(LocalTableTest, ParsesCrlfLinesWithBase64CellsPerColumn) {
    platform.prefs["LanguageName"] = "Chinese";
    Load();
    EXPECT_EQ(table.ColumnNames(), (std::vector<std::string>{"key", "Chinese", "English"}));
    EXPECT_TRUE(log.Contains("本地化配置：key,Chinese,English"));
    EXPECT_TRUE(log.Contains("本地加载完成"));
    EXPECT_EQ(table.LanguageName(), "Chinese");
    EXPECT_EQ(table.Get("hookdesc"), "鱼钩伤害");
    EXPECT_EQ(table.Get("feed"), "喂食");
    EXPECT_EQ(table.Get("lonely"), "");  // a single-cell line is skipped
    // The warning shows that no row was stored for this key, unlike a row whose cell is merely
    // empty.
    EXPECT_TRUE(log.Contains("本地化不包key:lonely"));
}

TEST_F(LocalTableTest, LookupsNormaliseTheKey) {
    Load();
    // Drops the messages of the load, so that the last check sees just those of the lookups.
    log.Clear();
    EXPECT_EQ(table.Get("hookDesc"), "Hook power");
    // Spaces are removed and letters lowered, which gives "hookdesc".
    EXPECT_EQ(table.Get(" Hook Desc "), "Hook power");
    // The argument holds a backslash and an n, two characters. Normalising turns them into one
    // line break, which matches the key in the table.
    EXPECT_EQ(table.Get("TWO\\nLINES"), "Two lines");
    EXPECT_EQ(LocalTable::NormaliseKey("A b\\nC"), "ab\nc");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalTableTest, MissingKeysAndColumnsGiveEmptyTextAndAWarning) {
    Load();
    log.Clear();
    EXPECT_EQ(table.Get("nosuchkey"), "");
    EXPECT_TRUE(log.Contains("本地化不包key:nosuchkey"));

    platform.prefs["LanguageName"] = "Chinese";
    table.language = SystemLanguage::Chinese;
    // Changing the field does not switch the column by itself; Refresh chooses it again.
    table.Refresh();
    log.Clear();
    EXPECT_EQ(table.Get("blank"), "");  // an empty cell: empty text, no warning
    EXPECT_TRUE(log.Lines().empty());

    // The stored language is Chinese, which this table's items do not list, so the first item,
    // French, is used. The text has no "French" column: the row exists, yet the lookup is empty
    // and warns about the column.
    LocalTable other(&platform);
    other.cfgs = {{SystemLanguage::French, "French"}};
    other.Init(SampleTable(), nullptr);
    log.Clear();
    EXPECT_EQ(other.Get("feed"), "");
    EXPECT_TRUE(log.Contains("本地化不包含类型:French"));
}

TEST_F(LocalTableTest, ADeviceLanguageWithoutAColumnFallsBackToTheFirstItemAndLogsOnce) {
    platform.device = SystemLanguage::French;
    Load();
    EXPECT_EQ(table.language, SystemLanguage::French);
    // Only the column falls back. The language field above keeps French, the value reported by the
    // device.
    EXPECT_EQ(table.LanguageName(), "English");
    EXPECT_EQ(log.Count("没有找到匹配的语言：French"), 1);
    table.Refresh();
    // A second Refresh with the same unmatched language adds no second message.
    EXPECT_EQ(log.Count("没有找到匹配的语言："), 1);
    EXPECT_EQ(table.Get("feed"), "Feed");
}

TEST_F(LocalTableTest, StoredLanguageWinsAndAnUnreadableOneFallsBack) {
    platform.device = SystemLanguage::English;
    platform.prefs["LanguageName"] = "ChineseSimplified";
    Load();
    // The stored name beats the English device, and the third item maps ChineseSimplified to the
    // "Chinese" column.
    EXPECT_EQ(table.Get("feed"), "喂食");

    platform.prefs["LanguageName"] = "Klingon";
    LocalTable other(&platform);
    other.cfgs = Languages();
    other.Init(SampleTable(), nullptr);
    // A stored name that cannot be parsed gives Afrikaans, not the device language. No item lists
    // Afrikaans, so the column is again that of the first item.
    EXPECT_EQ(other.language, SystemLanguage::Afrikaans);
    EXPECT_EQ(other.LanguageName(), "English");
    EXPECT_TRUE(log.Contains("没有找到匹配的语言：Afrikaans"));
}

TEST_F(LocalTableTest, SavingALanguageStoresItsNameAndRefreshesListeners) {
    Load();
    std::string seen;
    // The values are never read; the addresses serve as owner handles for adding and removing
    // callbacks.
    int owner = 0, other = 0;
    table.AddRefresh(&owner, [&] { seen += table.Get("feed") + ";"; });
    table.AddRefresh(&other, [&] { seen += "other;"; });
    table.RemoveRefresh(&other);
    table.language = LocalTable::GetLanguageIndex(1);
    table.SaveLanguage();
    EXPECT_EQ(platform.prefs["LanguageName"], "Chinese");
    // The callback calls Get itself and already receives the Chinese text, so the column has to be
    // switched before the callbacks run.
    EXPECT_EQ(seen, "喂食;");

    // A language without a column keeps the column in use.
    table.language = SystemLanguage::German;
    table.Refresh();
    // A column was already in use, so it stays. This differs from the first load, where an
    // unmatched language leads to the first item.
    EXPECT_EQ(table.LanguageName(), "Chinese");

    // A callback that unregisters a later one during the refresh: the later one is not called.
    table.AddRefresh(&other, [&] { seen += "late;"; });
    // Removing the owner and adding it again places it after the other one. The other callback
    // therefore runs first and adds "late;" before the owner's callback unregisters it.
    table.RemoveRefresh(&owner);
    table.AddRefresh(&owner, [&] { table.RemoveRefresh(&other); });
    seen.clear();
    table.Refresh();
    EXPECT_EQ(seen, "late;");
}

TEST_F(LocalTableTest, BadRowsAreLoggedAndTheRestLoads) {
    std::string text =
        "key,Chinese,English\r\n"
        "bad,%%%," +
        B64("fine") + "\r\n" + "wide," + B64("a") + "," + B64("b") + "," + B64("c") + "\r\n" + "feed," +
        B64("喂食") + "," + B64("Feed") + "\r\n";
    table.Init(text, nullptr);
    EXPECT_TRUE(log.Contains("not a Base64 text"));
    EXPECT_TRUE(log.Contains("more cells than columns"));
    EXPECT_EQ(table.Get("bad"), "fine");
    EXPECT_EQ(table.Get("wide"), "b");
    EXPECT_EQ(table.Get("feed"), "Feed");
}

TEST_F(LocalTableTest, ATableWithoutCrlfReadsAsAHeaderAndSaysSo) {
    // With bare "\n" ends the whole text is one line and is taken as the header, so there are no
    // rows and "feed" is not found.
    table.Init("key,Chinese,English\nfeed," + B64("喂食") + "," + B64("Feed") + "\n", nullptr);
    EXPECT_TRUE(log.Contains("no \"\\r\\n\" line ends"));
    EXPECT_EQ(table.Get("feed"), "");
}

TEST(LocalLanguageTest, LanguageIndexAndLocaleNames) {
    // The two overloads are not exact inverses: ChineseTraditional gives 1, and 1 gives Chinese.
    // French shares 0 with English, and the out-of-range index 7 also yields English.
    EXPECT_EQ(LocalTable::GetLanguageIndex(SystemLanguage::Chinese), 1);
    EXPECT_EQ(LocalTable::GetLanguageIndex(SystemLanguage::ChineseTraditional), 1);
    EXPECT_EQ(LocalTable::GetLanguageIndex(SystemLanguage::English), 0);
    EXPECT_EQ(LocalTable::GetLanguageIndex(SystemLanguage::French), 0);
    EXPECT_EQ(LocalTable::GetLanguageIndex(1), SystemLanguage::Chinese);
    EXPECT_EQ(LocalTable::GetLanguageIndex(0), SystemLanguage::English);
    EXPECT_EQ(LocalTable::GetLanguageIndex(7), SystemLanguage::English);

    // The territory decides between the Chinese scripts, with TW and HK giving the traditional one
    // and a bare "zh" the simplified one. Anything from "." or "@" on is ignored, and "-"
    // separates as well as "_".
    const std::pair<const char*, SystemLanguage> locales[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::ChineseSimplified},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : locales) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;

    EXPECT_EQ(ParseSystemLanguage("English"), SystemLanguage::English);
    EXPECT_EQ(ParseSystemLanguage(" Chinese "), SystemLanguage::Chinese);
    // Parsing trims surrounding spaces but does not ignore case.
    EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}
