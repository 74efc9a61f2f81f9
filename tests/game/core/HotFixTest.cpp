// The asset hot update end to end: the real game booted with "useHotFix" against the loopback
// update server, packages made by build/assetpack, restarts on the same data folder.
#include "core/HotFix.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/platform/AssetPackage.h"
#include "engine/platform/Files.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "ui/Tips.h"

namespace {

// The shipped global table with defBait changed.
std::string ConfigWithBait(int bait) {
    auto text = eng::Files::ReadAll(std::string(TARNWICK_SOURCE_ASSETS) + "/csv/0/Config.txt");
    std::string t = text.value_or("");
    // "defBait," is 8 characters long, so at + 8 is where the value starts, and the next comma
    // ends it. With bait 77, "defBait,50,x" becomes "defBait,77,x". The shipped table must exist
    // and hold this key with a comma after its value, or the cut positions mean nothing.
    size_t at = t.find("defBait,");
    size_t end = t.find(',', at + 8);
    return t.substr(0, at + 8) + std::to_string(bait) + t.substr(end);
}

class HotFixTest : public ::testing::Test {
protected:
    // Publishes a package of a folder holding csv/0/Config.txt with this bait, made by the tool.
    void Publish(int bait, const std::string& fingerprint) {
        // The bait is part of the folder's name, so packages with different baits are built from
        // separate sources and no file of one slips into the other.
        std::string src = site / ("src" + std::to_string(bait));
        ASSERT_TRUE(eng::Files::WriteAll(src + "/csv/0/Config.txt", ConfigWithBait(bait)));
        std::string cmd = std::string(TARNWICK_ASSETPACK_BIN) + " pack " + src + " " + (site / "hotfix.dt") + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The fingerprint is written only after the tool has succeeded, so a new fingerprint is
        // not announced for a package that was not built.
        ASSERT_TRUE(eng::Files::WriteAll(site / "info.txt", fingerprint));
    }
    std::unique_ptr<GameHarness> Start(const LoopbackServer& server, nlohmann::json extra = nlohmann::json::object()) {
        GameHarness::Options o;
        o.dataDir = data.Path();
        o.settings = {{"useHotFix", true}, {"hotUrl", server.Url()}};
        // The extra settings are merged last and win over the two above. All starts of one test
        // use the same data folder, so a second Start behaves like a restart on the same device.
        o.settings.update(extra);
        auto game = std::make_unique<GameHarness>(o);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(game->Boot());
        return game;
    }
    // The requests the server logged since the last call, without their status.
    std::vector<std::string> Requests() {
        std::vector<std::string> lines;
        std::ifstream in(log);
        // The status is whatever follows the last space, so "GET /info.txt 200" is kept as "GET
        // /info.txt".
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.rfind(' ')));
        // The whole log is read again on each call and the first seen lines are skipped. With 2
        // lines seen and 3 in the file, only the third is returned. The min keeps the iterator in
        // range should the file be shorter than before.
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(std::min(seen, lines.size())), lines.end());
        seen = lines.size();
        return fresh;
    }
    // This is polled from the first frames on, so a missing Tips object counts as no dialog.
    static bool DialogOpen() { return Tips::single() && Tips::single()->IsDialogOpen(); }
    int StoredBait() { return ConfigInit::Instance()->GameConfig().defBait; }
    std::string Device(const char* name) { return data.Path() + "/downloads/Linux/" + name; }

    TempDir site, data;
    // Members are built in the order they are declared, so site must stay above this line, which
    // uses its path.
    std::string log = site / "requests.log";
    size_t seen = 0;
};

TEST_F(HotFixTest, AFreshStartDownloadsTheNextOnlyChecksAndANewFingerprintDownloadsAgain) {
    Publish(77, "fp-1");
    LoopbackServer server("update", site.Path(), {"--request-log", log});
    ASSERT_TRUE(server.running());
    auto game = Start(server);
    // The lambda holds the game by reference and asks for the scene afresh each time, so it serves
    // all three starts.
    auto entered = [&] { return game->ActiveScene() == "FishingBoats_0"; };
    ASSERT_TRUE(game->StepUntilNet(entered, 6000));
    EXPECT_EQ(StoredBait(), 77);
    EXPECT_EQ(GameData::Single().dataMap.bait, 77) << "the fresh record takes the package's bait";
    EXPECT_TRUE(game->log().Contains("Go in game now!"));
    // The order counts: the fingerprint is asked for first, and the package only because the
    // device has none stored yet.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /info.txt", "GET /hotfix.dt"}));
    EXPECT_EQ(eng::Files::ReadAll(Device("info.txt")), "fp-1");
    EXPECT_EQ(eng::Files::ReadAll(Device("hotfix.dt")), eng::Files::ReadAll(site / "hotfix.dt"));

    game->Restart();
    ASSERT_TRUE(game->Boot());
    ASSERT_TRUE(game->StepUntilNet(entered, 6000));
    EXPECT_EQ(StoredBait(), 77) << "the stored package is loaded again";
    // The fingerprint on the device equals the server's, so the package is not fetched again. The
    // bait of 77 must then come from the stored copy.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /info.txt"}));

    // The server is still running and serves the same folder, so the next start sees the new
    // fingerprint and package.
    Publish(88, "fp-2");
    game->Restart();
    ASSERT_TRUE(game->Boot());
    ASSERT_TRUE(game->StepUntilNet(entered, 6000));
    EXPECT_EQ(StoredBait(), 88);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /info.txt", "GET /hotfix.dt"}));
    EXPECT_EQ(eng::Files::ReadAll(Device("info.txt")), "fp-2");
}

// The result is the 32 raw bytes of the digest, not hex text, because that is how it stands at the
// end of a package.
std::string Sha256(const std::string& s) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(d), n);
}
// A package of one entry whose index byte at `offset` (from the entry's start) is replaced.
std::string WithIndexByte(const std::string& path, size_t offset, char value) {
    std::string p = eng::AssetPackage::Write({{path, "x"}});
    // The index begins at byte 12, so offset 0 is the first byte of the entry. The link case
    // writes 2 there.
    p[12 + offset] = value;
    // The last 32 bytes are the checksum, which no longer fits the changed index. It is cut off
    // and computed again; otherwise the package would be refused for its checksum and the entry
    // check never reached.
    p.resize(p.size() - 32);
    return p + Sha256(p);
}

TEST_F(HotFixTest, CorruptOrHostilePackagesAreRefusedWithTheRetryDialog) {
    std::string good = eng::AssetPackage::Write({{"csv/0/Config.txt", ConfigWithBait(5)}});
    std::string flipped = good;
    // One bit changes and the checksum at the end stays as it was, so the two no longer agree.
    flipped[20] ^= 0x40;
    struct Case {
        const char* name;
        std::string package;
        const char* logHas;
    } cases[] = {
        {"bad checksum", flipped, "bad checksum"},
        {"parent folder", eng::AssetPackage::Write({{"csv/../../evil.txt", "x"}}), "leaves the package"},
        {"absolute path", eng::AssetPackage::Write({{"/tmp/evil.txt", "x"}}), "leaves the package"},
        {"link", WithIndexByte("csv/0/Config.txt", 0, 2), "not a plain file"},
        {"oversize", eng::AssetPackage::Write({{"csv/0/Config.txt", std::string(5000, 'x')}}), "larger than 4096"},
        {"truncated", good.substr(0, good.size() / 2), "bad checksum"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(eng::Files::WriteAll(site / "hotfix.dt", c.package));
        ASSERT_TRUE(eng::Files::WriteAll(site / "info.txt", std::string("fp-") + c.name));
        LoopbackServer server("update", site.Path());
        // The limit of 4096 bytes lies below the 5000 of the oversize entry. The log text expected
        // for that case names the same number, so the two must be changed together.
        auto game = Start(server, {{"hotFixMaxBytes", 4096}});
        ASSERT_TRUE(game->StepUntilNet(DialogOpen)) << c.name;
        EXPECT_EQ(Tips::single()->content->text(), HotFix::kRetryText);
        EXPECT_EQ(Tips::single()->titleTxt->text(), "Tips");
        EXPECT_EQ(Tips::single()->btnOkTxt->text(), "SURE");
        EXPECT_FALSE(Tips::single()->btnNo->gameObject()->activeSelf());
        EXPECT_TRUE(game->log().Contains(c.logHas)) << c.name;
        EXPECT_TRUE(game->log().Contains("info err："));
        EXPECT_EQ(game->ActiveScene(), "HotFix");
        // The data folder is shared by all the cases. Since a refusal leaves neither package nor
        // fingerprint behind, each case starts like a fresh device.
        EXPECT_FALSE(eng::Files::Exists(Device("hotfix.dt"))) << c.name << ": nothing refused is stored";
        EXPECT_FALSE(eng::Files::Exists(Device("info.txt"))) << c.name;
        EXPECT_FALSE(eng::Files::Exists(data.Path() + "/evil.txt"));
    }
}

// A package download that breaks off, resets, brings garbage or never ends shows the dialog and
// stores nothing.
TEST_F(HotFixTest, EveryFaultOfThePackageDownloadEndsInTheRetryDialog) {
    Publish(9, "fp-faults");
    for (const char* fault : {"truncate", "reset", "badjson", "huge"}) {
        // The fault is tied to the package's path, so the fingerprint still arrives and the
        // failure belongs to the package download alone.
        LoopbackServer server("update", site.Path(), {"--fault", fault, "--fault-path", "/hotfix.dt"});
        auto game = Start(server, {{"hotFixMaxBytes", 100000}});
        ASSERT_TRUE(game->StepUntilNet(DialogOpen)) << fault;
        EXPECT_EQ(Tips::single()->content->text(), HotFix::kRetryText) << fault;
        EXPECT_FALSE(eng::Files::Exists(Device("hotfix.dt"))) << fault;
        EXPECT_FALSE(eng::Files::Exists(Device("info.txt"))) << fault;
    }
}

TEST_F(HotFixTest, AStoredPackageThatIsRefusedLaterIsForgottenAndDownloadedAgain) {
    Publish(61, "fp-1");
    LoopbackServer server("update", site.Path(), {"--request-log", log});
    {
        auto game = Start(server);
        ASSERT_TRUE(game->StepUntilNet([&] { return game->ActiveScene() == "FishingBoats_0"; }, 6000));
    }
    // The stored copy goes bad on the device; the next check refuses it, shows the dialog and the
    // retry fetches a fresh one.
    std::string stored = *eng::Files::ReadAll(Device("hotfix.dt"));
    // Only the package is damaged. The stored fingerprint still matches the server's, so the check
    // alone would find nothing to download.
    stored[stored.size() / 2] ^= 1;
    ASSERT_TRUE(eng::Files::WriteAll(Device("hotfix.dt"), stored));
    // The result is thrown away on purpose: the call moves seen past the first start's requests,
    // so the last check counts only what follows.
    Requests();
    auto game = Start(server);
    ASSERT_TRUE(game->StepUntilNet(DialogOpen));
    // The fingerprint has to go along with the refused package. If it stayed, the retry would find
    // it equal to the server's and skip the download.
    EXPECT_FALSE(eng::Files::Exists(Device("info.txt")));
    Tips::single()->OnClickOk();
    ASSERT_TRUE(game->StepUntilNet([&] { return game->ActiveScene() == "FishingBoats_0"; }, 6000));
    EXPECT_EQ(StoredBait(), 61);
    // The first request is the start that refused the stored copy; the other two are the retry,
    // which checks again and then fetches the package.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /info.txt", "GET /info.txt", "GET /hotfix.dt"}));
}

TEST_F(HotFixTest, AServerThatIsDownShowsTheRetryDialogAndTheRetryWorksOnceItIsUp) {
    Publish(42, "fp-1");
    int port;
    std::string url;
    {
        // This server only finds a free port. It stops at the end of the block, which leaves a
        // known address where nobody answers, and the later server is given the same port.
        LoopbackServer probe("update", site.Path());
        port = probe.port();
        url = probe.Url();
    }
    GameHarness::Options o;
    o.dataDir = data.Path();
    o.settings = {{"useHotFix", true}, {"hotUrl", url}};
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilNet(DialogOpen));
    EXPECT_EQ(Tips::single()->content->text(), HotFix::kRetryText);
    EXPECT_TRUE(game.log().Contains("info err："));
    EXPECT_FALSE(game.log().Contains(url)) << "the address is a setting and stays out of the log";

    LoopbackServer server("update", site.Path(), {"--port", std::to_string(port)});
    ASSERT_TRUE(server.running());
    Tips::single()->OnClickOk();
    ASSERT_TRUE(game.StepUntilNet([&] { return game.ActiveScene() == "FishingBoats_0"; }, 6000));
    EXPECT_EQ(StoredBait(), 42);
}

TEST_F(HotFixTest, WithoutTheSwitchTheStageOnlyCountsDownAndMovesOn) {
    GameHarness game;
    ASSERT_TRUE(game.Boot("HotFix"));
    std::vector<std::string> texts;
    auto* hot = game.world().FindObjectOfType<HotFix>();
    ASSERT_NE(hot, nullptr);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The scene is checked first because the HotFix object belongs to the old scene. Once
            // that has changed, hot must not be touched any more.
            if (game.ActiveScene() != "HotFix") return true;
            const std::string& t = hot->progressText->text();
            // A text is added only when it differs from the last one, so each value shown over
            // several frames appears once and front and back are the first and last progress.
            if (!t.empty() && (texts.empty() || texts.back() != t)) texts.push_back(t);
            return false;
        },
        1000));
    EXPECT_EQ(texts.front(), "Loading(0%)...");
    EXPECT_EQ(texts.back(), "Loading(100%)...");
    EXPECT_EQ(game.ActiveScene(), "Loading");
    EXPECT_TRUE(game.log().Contains("Go in game now!"));
}

}  // namespace
