/*
 * Checks where the save pass phrase comes from: the environment first, then a settings file, then
 * the value built in. The fixture clears these outside sources before and after every test,
 * because environment variables belong to the whole process. Tests that change a source call
 * Reload or UseSettingsFile before they ask for the phrase again.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/BuildSettings.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("TARNWICK_SAVE_PASSPHRASE");
        ::unsetenv("TARNWICK_SETTINGS_FILE");
        BuildSettings::UseSettingsFile("");
    }
    void TearDown() override { SetUp(); }

    std::string Built() const {
        std::string built = TARNWICK_SAVE_PASSPHRASE;
        return built.empty() ? "qmvb-58@tur" : built;  // the value the game shipped with
    }
    TempDir dir_;
};

TEST_F(BuildSettingsTest, PassPhraseDefaultsToTheShippedValue) {
    // A build that names its own settings file may take the phrase from there, so the built-in
    // default cannot be checked.
    if (!std::string(TARNWICK_SETTINGS_FILE).empty()) GTEST_SKIP() << "this build names a settings file";
    EXPECT_EQ(BuildSettings::SavePassPhrase(), Built());
}

TEST_F(BuildSettingsTest, EnvironmentWinsOverSettingsFileAndNeitherIsLogged) {
    eng::Files::WriteAll(dir_ / "settings.json", R"({"savePassPhrase":"from-the-file"})");
    eng::LogCapture log;
    BuildSettings::UseSettingsFile(dir_ / "settings.json");
    EXPECT_EQ(BuildSettings::SavePassPhrase(), "from-the-file");

    ::setenv("TARNWICK_SAVE_PASSPHRASE", "from-the-env", 1);
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::SavePassPhrase(), "from-the-env");

    // The log may say that a settings file is in use, but must not show the phrase itself.
    EXPECT_TRUE(log.Contains("settings file"));
    EXPECT_FALSE(log.Contains("from-the-file"));
    EXPECT_FALSE(log.Contains("from-the-env"));
}

TEST_F(BuildSettingsTest, BadSettingsFileIsLoggedAndIgnored) {
    // Text that is not JSON, an empty phrase and a number in place of a string all have to end at
    // the built-in value.
    const char* cases[] = {"{broken", R"({"savePassPhrase":""})", R"({"savePassPhrase":7})"};
    for (const char* content : cases) {
        eng::Files::WriteAll(dir_ / "settings.json", content);
        ::setenv("TARNWICK_SETTINGS_FILE", (dir_ / "settings.json").c_str(), 1);
        BuildSettings::Reload();
        // The capture begins after Reload, so the one message expected comes from asking for the
        // phrase.
        eng::LogCapture log;
        EXPECT_EQ(BuildSettings::SavePassPhrase(), Built()) << content;
        EXPECT_EQ(log.Count("settings.json"), 1) << content;
    }
}

}  // namespace
