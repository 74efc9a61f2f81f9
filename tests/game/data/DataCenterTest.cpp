/*
 * Runs the rules for saving, backing up, setting aside and recovering texts against desktop files
 * and against preference entries. The fixture picks the backend from the test parameter and hands
 * it to a DataCenter; a case saves and loads through center_, then inspects or damages the stored
 * text through Raw(). The fixture freezes the clock, so the set-aside copies of one case share a
 * timestamp. The two tests after the suite cover when preference entries reach the disk and how
 * the shared instance is tied to its folder and pass phrase.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "data/DataCenter.h"
#include "data/Encryption.h"
#include "data/FileStorageBackend.h"
#include "data/PreferenceStorageBackend.h"
#include "engine/time/Clock.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace {
const char* kPassPhrase = "qmvb-58@tur";
const char* kName = "gamedata_local.dt";
const std::string kFirst = R"({"money":10,"bait":5})";
const std::string kSecond = R"({"money":25,"bait":4})";

// Passed to LoadFileData as the test of a decrypted text. The third parse argument turns
// exceptions off, so broken JSON comes back as a discarded value. Valid JSON that is not an
// object, such as [1,2], is refused too.
bool IsJsonObject(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    return !doc.is_discarded() && doc.is_object();
}

enum class Store { Files, WebPreferences };
// GoogleTest finds this overload by argument lookup and uses it to print the parameter by name.
void PrintTo(Store s, std::ostream* os) {
    *os << (s == Store::Files ? "Files" : "WebPreferences");
}

// The same rules on both stores: desktop files and the web player's preference entries.
class DataCenterTest : public ::testing::TestWithParam<Store> {
protected:
    DataCenterTest() : prefs_(dir_.Path()), center_(prefs_, MakeBackend(), kPassPhrase) {
        eng::Clock::Set({2024, 6, 1, 12, 0, 0});
    }
    // The clock setting is shared by the whole process, so without this later tests would still
    // run at noon on 2024-06-01.
    ~DataCenterTest() override { eng::Clock::UseSystem(); }

    std::unique_ptr<StorageBackend> MakeBackend() {
        if (GetParam() == Store::Files) return std::make_unique<FileStorageBackend>(dir_.Path());
        return std::make_unique<PreferenceStorageBackend>(prefs_);
    }
    // Goes past DataCenter: what is read here is the stored text, still encrypted, and what is
    // written skips the save path.
    StorageBackend& Raw() { return center_.Backend(); }
    std::string Load() { return center_.LoadFileData(kName, true, IsJsonObject); }
    // Names of set-aside copies of `name`.
    std::vector<std::string> SetAside(const std::string& name) {
        std::vector<std::string> found;
        std::vector<std::string> all = GetParam() == Store::Files ? dir_.List() : prefs_.Keys();
        // rfind with position 0 can only match at the start, so this is a prefix test. Copies set
        // aside from the backup carry the backup's own name in front and are counted separately.
        for (auto& n : all)
            if (n.rfind(name + ".corrupt-", 0) == 0) found.push_back(n);
        return found;
    }

    // The order of these members matters: center_ is built from prefs_, and MakeBackend() uses
    // dir_ or prefs_ while center_ is being initialised. Destruction runs in reverse, so the
    // folder goes last.
    TempDir dir_;
    eng::Preferences prefs_;
    DataCenter center_;
};

TEST_P(DataCenterTest, SavesRoundTripInTheSharedFileFormat) {
    EXPECT_FALSE(center_.IsFileExist(kName));
    EXPECT_EQ(Load(), "") << "no save yet: the caller starts fresh";

    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    EXPECT_TRUE(center_.IsFileExist(kName));
    // Comparing cipher texts works because the encryption has no random part: the same text and
    // pass phrase give the same result.
    EXPECT_EQ(Raw().Read(kName), Encryption::AESEncryption(kFirst, kPassPhrase));
    EXPECT_EQ(Load(), kFirst);

    ASSERT_TRUE(center_.SaveFileData("plain.txt", "not encrypted", false));
    EXPECT_EQ(Raw().Read("plain.txt"), "not encrypted");
    EXPECT_EQ(center_.LoadFileData("plain.txt", false), "not encrypted");

    ASSERT_TRUE(center_.SaveFileData("empty.dt", "", true));
    EXPECT_EQ(Raw().Read("empty.dt"), "") << "empty text is stored as an empty entry";
    EXPECT_EQ(center_.LoadFileData("empty.dt", true), "");
}

TEST_P(DataCenterTest, EachSaveKeepsThePreviousCopyAsBackup) {
    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    EXPECT_FALSE(Raw().Exists(DataCenter::BackupName(kName)));
    ASSERT_TRUE(center_.SaveFileData(kName, kSecond, true));
    EXPECT_EQ(Raw().Read(DataCenter::BackupName(kName)), Encryption::AESEncryption(kFirst, kPassPhrase));
    EXPECT_EQ(Load(), kSecond);

    // The backup still holds kFirst here. If a load fell back to it after the delete, wiped
    // progress would return.
    center_.DeleteFile(kName);
    EXPECT_FALSE(center_.IsFileExist(kName));
    EXPECT_EQ(Load(), "") << "a deleted save does not come back from its backup";
}

TEST_P(DataCenterTest, UnreadableMainCopyIsSetAsideAndTheBackupIsRead) {
    struct Case {
        const char* what;
        std::string stored;
    };
    // The cases fail at different steps. Twenty Base64 characters decode to 15 bytes, which is not
    // a whole 16-byte block. The unfinished record decrypts well and only IsJsonObject refuses it.
    // Empty text decrypts to empty text without an error, so decryption alone cannot tell that it
    // is bad.
    const Case cases[] = {
        {"not Base64", "@@@ not base64 @@@"},
        {"cut short", Encryption::AESEncryption(kSecond, kPassPhrase).substr(0, 20)},
        {"other key", Encryption::AESEncryption(kSecond, "another-phrase")},
        {"not a record", Encryption::AESEncryption("{\"money\":25,", kPassPhrase)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
        ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));  // a good backup
        Raw().Replace(kName, c.stored, "");

        eng::LogCapture log;
        EXPECT_EQ(Load(), kFirst) << c.what;
        EXPECT_TRUE(log.Contains("is read from its backup")) << c.what;
        EXPECT_FALSE(Raw().Exists(kName)) << c.what;
        // aside.back() has to be this round's copy. All names share one timestamp, so this relies
        // on later copies being listed last.
        auto aside = SetAside(kName);
        ASSERT_FALSE(aside.empty()) << c.what;
        EXPECT_EQ(Raw().Read(aside.back()), c.stored) << c.what << ": the bad copy is kept as it was";

        // The next save neither overwrites the set-aside copy nor replaces the good backup with it.
        ASSERT_TRUE(center_.SaveFileData(kName, kSecond, true));
        EXPECT_EQ(Raw().Read(aside.back()), c.stored) << c.what;
        EXPECT_EQ(Load(), kSecond) << c.what;
        // Deleting the save leaves its set-aside copies, which add up over the rounds to the count
        // checked after the loop.
        center_.DeleteFile(kName);
    }
    // All five were set aside within the same second: none overwrote another.
    EXPECT_EQ(SetAside(kName).size(), std::size(cases));
}

TEST_P(DataCenterTest, WhenNoCopyReadsTheCallerStartsFresh) {
    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    ASSERT_TRUE(center_.SaveFileData(kName, kSecond, true));
    Raw().Replace(kName, "garbage", "");
    // This backup decrypts and is valid JSON, but an array, so it fails at a later step than the
    // main copy does.
    Raw().Replace(DataCenter::BackupName(kName), Encryption::AESEncryption("[1,2]", kPassPhrase), "");

    eng::LogCapture log;
    EXPECT_EQ(Load(), "");
    EXPECT_TRUE(log.Contains("starts fresh"));
    EXPECT_EQ(SetAside(kName).size(), 1u);
    EXPECT_EQ(SetAside(DataCenter::BackupName(kName)).size(), 1u);

    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    EXPECT_EQ(Load(), kFirst);
}

TEST_P(DataCenterTest, SavingOverAnUndecryptableCopySetsItAsideAndKeepsTheBackup) {
    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    ASSERT_TRUE(center_.SaveFileData(kName, kFirst, true));
    Raw().Replace(kName, "garbage", "");

    // No load ran since the damage, so the save itself must notice that the old copy does not
    // decrypt. Otherwise "garbage" would replace kFirst as the backup.
    ASSERT_TRUE(center_.SaveFileData(kName, kSecond, true));
    EXPECT_EQ(Raw().Read(DataCenter::BackupName(kName)), Encryption::AESEncryption(kFirst, kPassPhrase));
    ASSERT_EQ(SetAside(kName).size(), 1u);
    EXPECT_EQ(Raw().Read(SetAside(kName)[0]), "garbage");
}

TEST_P(DataCenterTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
    for (const char* name : {"../escape.dt", "sub/dir.dt", "..", "", "back\\slash", "line\nbreak"}) {
        eng::LogCapture log;
        EXPECT_FALSE(center_.SaveFileData(name, kFirst, true)) << name;
        EXPECT_EQ(center_.LoadFileData(name, true), "") << name;
        EXPECT_FALSE(center_.IsFileExist(name)) << name;
        EXPECT_TRUE(log.Contains("Refused save file name")) << name;
    }
    // This is where "../escape.dt" would have landed if the name had been joined to the folder
    // unchecked.
    EXPECT_FALSE(eng::Files::Exists(eng::Files::ParentOf(dir_.Path()) + "/escape.dt"));
}

TEST_P(DataCenterTest, PreferencesPassThroughWithBooleansAsOneAndZero) {
    center_.SetBool("HelpTip", true);
    EXPECT_EQ(center_.GetInt("HelpTip", 0), 1);
    EXPECT_TRUE(center_.GetBool("HelpTip"));
    center_.SetInt("HelpTip", 2);
    EXPECT_FALSE(center_.GetBool("HelpTip")) << "only 1 is true";
    EXPECT_FALSE(center_.GetBool("missing"));
    center_.SetFloat("MusicVolume", 0.5f);
    center_.SetString("LanguageName", "ChineseSimplified");
    ASSERT_TRUE(center_.SavePreferences());

    // A second object on the same folder sees only what SavePreferences wrote to disk, not the
    // values held in prefs_.
    eng::Preferences reopened(dir_.Path());
    EXPECT_EQ(reopened.GetFloat("MusicVolume", 0), 0.5f);
    EXPECT_EQ(reopened.GetString("LanguageName", ""), "ChineseSimplified");
    center_.DeleteKey("MusicVolume");
    EXPECT_FALSE(center_.HasKey("MusicVolume"));
}

// The returned text becomes the last part of each test's name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, DataCenterTest, ::testing::Values(Store::Files, Store::WebPreferences),
                         [](const auto& info) {
                             return info.param == Store::Files ? "Files" : "WebPreferences";
                         });

TEST(DataCenterWeb, SavesLiveOnlyInThePreferenceStoreUntilItIsSaved) {
    TempDir dir;
    {
        eng::Preferences prefs(dir.Path());
        DataCenter center(prefs, std::make_unique<PreferenceStorageBackend>(prefs), kPassPhrase);
        ASSERT_TRUE(center.SaveFileData(kName, kFirst, true));
        EXPECT_EQ(prefs.GetString(kName, ""), Encryption::AESEncryption(kFirst, kPassPhrase));
        EXPECT_TRUE(dir.List().empty()) << "no file is written for a save, and the store is not flushed";
        ASSERT_TRUE(center.SavePreferences());
    }
    // The inner block has ended, so the first store is gone and what is read below comes from this
    // one file.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"preferences.json"});
    eng::Preferences prefs(dir.Path());
    DataCenter center(prefs, std::make_unique<PreferenceStorageBackend>(prefs), kPassPhrase);
    EXPECT_TRUE(center.IsFileExist(kName));
    EXPECT_EQ(center.LoadFileData(kName, true, IsJsonObject), kFirst);

    DataCenter desktop(prefs, std::make_unique<FileStorageBackend>(dir.Path()), kPassPhrase);
    EXPECT_FALSE(desktop.IsFileExist(kName)) << "the file store does not see preference entries";
}

TEST(DataCenterInstance, UsesThePersistentDataFolderAndTheBuildPassPhrase) {
    TempDir dir;
    eng::Files::SetPersistentDataPath(dir.Path());
    eng::Preferences::Shared().UseFolder(dir.Path());
    // The reset comes after both folders are set, so that the next Instance() call works on them.
    DataCenter::ResetForTests();

    ASSERT_TRUE(DataCenter::Instance().SaveFileData("uniondata_local.dt", kFirst, true));
    eng::LogCapture log;
    EXPECT_EQ(DataCenter::Instance().LoadFileData("uniondata_local.dt", true), kFirst);
    EXPECT_TRUE(log.Contains(dir / "uniondata_local.dt")) << "the full path is logged before reading";
    auto stored = eng::Files::ReadAll(dir / "uniondata_local.dt");
    ASSERT_TRUE(stored);
    EXPECT_EQ(Encryption::TryAESDecryption(*stored, BuildSettings::SavePassPhrase()), kFirst);
    // The pass phrase must not show up in any line logged while loading.
    for (auto& line : log.Lines())
        EXPECT_EQ(line.text.find(BuildSettings::SavePassPhrase()), std::string::npos);

    DataCenter::ResetForTests();
    eng::Files::SetPersistentDataPath("");
}

}  // namespace
