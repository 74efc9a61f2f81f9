/*
 * Checks the asset loader against real files: which root and extension win, what is cached, which
 * paths are refused, and how pictures behave that a manifest lists before they are on disk. The
 * fixture points Assets at two roots in a temporary folder, and the tests fill them through Write
 * and WritePng before asking for a resource. The roots and the pending manifest belong to Assets,
 * not to the fixture, so TearDown resets the roots and the tests that set a manifest finish with
 * ClearPending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/OffscreenBackend.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Two roots in a fresh folder: "source" (the repository's assets) and "generated".
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run's seed and the test's name form the folder name, which keeps the tests of one
        // run apart. The same name can return in a later run, so leftovers are removed before the
        // roots are set.
        dir = fs::temp_directory_path() /
              ("tarnwick_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Assets::SetRoots({(dir / "source").string(), (dir / "generated").string()});
    }
    void TearDown() override {
        Assets::ResetRoots();
        fs::remove_all(dir);
    }
    // The path starts with the root's folder name, or with neither root to place a file outside
    // both. Binary mode keeps "\r\n" as the two bytes given on every platform.
    void Write(const std::string& rel, const std::string& bytes) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A w×h PNG of one colour, written through the same SDL2_image the game uses.
    void WritePng(const std::string& rel, int w, int h, uint8_t red) {
        fs::create_directories((dir / rel).parent_path());
        OffscreenBackend canvas(w, h);
        DrawList list;
        // The 8-bit red is divided by 255 for the float colour and must come back as the same
        // byte: 200 becomes about 0.784 and is read as 200 again.
        list.SetClearColor({red / 255.0f, 0, 0, 1});
        canvas.Draw(list);
        ASSERT_TRUE(canvas.SaveScreenshot((dir / rel).string()));
    }
    fs::path dir;
};
}  // namespace

TEST_F(AssetsTest, SourceRootWinsOverGeneratedAndTextKeepsItsBytes) {
    const std::string table = "id,name\r\n1,\xe9\xb1\xbc\r\n2,last";  // CRLF, UTF-8, no final newline
    Write("generated/csv/0/FishConfig.csv", "generated");
    // The generated copy has other bytes, so one comparison with the table shows both that this
    // root wins and that nothing in the text was converted.
    Write("source/csv/0/FishConfig.csv", table);
    Write("generated/csv/def/Config.txt", "from the generator\n");
    auto fish = Assets::LoadText("csv/0/FishConfig");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->bytes, table);
    EXPECT_EQ(fish->name, "FishConfig");
    // This one exists only under the generated root, so the lookup has to go on past the first
    // root.
    ASSERT_NE(Assets::LoadText("csv/def/Config"), nullptr);
    EXPECT_EQ(Assets::LoadText("csv/def/Config")->text(), "from the generator\n");
    // .txt is tried before .csv in the same root.
    Write("source/csv/0/Both.csv", "csv");
    Write("source/csv/0/Both.txt", "txt");
    EXPECT_EQ(Assets::LoadText("csv/0/Both")->text(), "txt");
    EXPECT_EQ(Assets::LoadText("csv/0/Missing"), nullptr);

    Write("generated/audio/PopOff.ogg", "ogg");
    Write("source/audio/Bell.wav", "wav");
    EXPECT_EQ(Assets::FindAudio("audio/PopOff"), (dir / "generated/audio/PopOff.ogg").string());
    EXPECT_EQ(Assets::FindAudio("audio/Bell"), (dir / "source/audio/Bell.wav").string());
    EXPECT_EQ(Assets::FindAudio("audio/None"), "");

    // The length 3 is given explicitly because the literal starts with a zero byte and would
    // otherwise make an empty string. LoadBytes is asked for the name with its extension, unlike
    // LoadText.
    Write("generated/hotfix.dt", std::string("\0\x01\xff", 3));
    auto bytes = Assets::LoadBytes("hotfix.dt");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 255}));
}

TEST_F(AssetsTest, SpritesLoadFromPngWithOptionalSettingsAndAreCached) {
    // Both roots get the same picture path with different reds, 10 and 200, so the red read back
    // tells which file was used.
    WritePng("generated/Image/fish/1.png", 40, 20, 10);
    WritePng("source/Image/fish/1.png", 40, 20, 200);  // the artist's copy
    Write("source/Image/fish/1.sprite.json",
          R"({"pivot": [0, 1], "pixelsPerUnit": 20, "border": [4, 0, 4, 0]})");
    auto sprite = Assets::LoadSprite("Image/fish/1");
    ASSERT_NE(sprite, nullptr);
    // Red sits in the top byte of the packed pixel, hence the shift by 24.
    EXPECT_EQ(sprite->texture()->GetPixel(5, 5) >> 24, 200u);
    // 40×20 pixels at 20 pixels per unit make 2×1 units.
    EXPECT_EQ(sprite->size(), (Vec2{2, 1}));
    EXPECT_EQ(sprite->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(sprite->border(), (SpriteBorder{4, 0, 4, 0}));
    EXPECT_EQ(sprite->name(), "1");
    // This compares pointers: the second load must hand out the same object, not an equal one.
    EXPECT_EQ(Assets::LoadSprite("Image/fish/1"), sprite);

    WritePng("generated/Image/plain.png", 8, 8, 0);
    Write("generated/Image/plain.sprite.json", "{not json");
    // The capture has to exist before the load whose message it should catch.
    LogCapture log;
    auto plain = Assets::LoadSprite("Image/plain");
    ASSERT_NE(plain, nullptr);  // a bad settings file falls back to the defaults
    EXPECT_EQ(plain->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(log.Contains("plain.sprite.json"));

    // Here the picture itself cannot be decoded, and unlike bad settings that has no fallback: the
    // result is null, as for a missing file.
    Write("source/Image/broken.png", "not a png");
    EXPECT_EQ(Assets::LoadSprite("Image/broken"), nullptr);
    EXPECT_EQ(Assets::LoadSprite("Image/none"), nullptr);
}

// A picture made in code that prefers a file, the way the skin's panels do.
TEST_F(AssetsTest, MadeSpritesAreMadeOnceAndAgainAfterTheCacheDrops) {
    int made = 0;
    auto panel = [&] {
        // The maker runs only when the key has no cached sprite, and the counter records each run.
        // It tries the file first and paints one white pixel if there is none.
        return Assets::MadeSprite("skin/panel", [&]() -> std::shared_ptr<Sprite> {
            ++made;
            if (auto file = Assets::LoadSprite("Image/ui/panel")) return file;
            uint8_t white[4] = {255, 255, 255, 255};
            return Sprite::Create(Texture::Create(1, 1, white, "painted"), SpriteDef{});
        });
    };
    auto painted = panel();
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(panel(), painted);
    EXPECT_EQ(made, 1);

    WritePng("source/Image/ui/panel.png", 4, 4, 90);  // an artist's picture arrives
    EXPECT_EQ(panel(), painted) << "cached until the cache drops";
    Assets::ClearCache();
    auto drawn = panel();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->texture()->GetPixel(1, 1) >> 24, 90u);
    // One run made the painted sprite and one followed ClearCache; the two calls in between were
    // answered from the cache.
    EXPECT_EQ(made, 2);

    int tries = 0;
    auto missing = [&] {
        return Assets::MadeSprite("skin/none", [&] {
            ++tries;
            return std::shared_ptr<Sprite>();
        });
    };
    EXPECT_EQ(missing(), nullptr);
    EXPECT_EQ(missing(), nullptr);
    EXPECT_EQ(tries, 2) << "nothing is kept for a miss";
}

TEST_F(AssetsTest, PathsThatLeaveTheRootsAreRefused) {
    // The file really exists beside the two roots, so "../secret" would find it if the path were
    // followed. The null result therefore comes from the refusal, not from an absent file.
    Write("secret.txt", "outside");
    LogCapture log;
    for (const char* bad : {"../secret", "csv/../../secret", "/etc/passwd", "", "a\\..\\b"})
        EXPECT_EQ(Assets::LoadText(bad), nullptr) << bad;
    EXPECT_TRUE(log.Contains("refused resource path"));
    EXPECT_TRUE(Assets::IsSafePath("Image/fish/0/1/xxx"));
    // Two dots inside a name are not a step to the parent folder, so "a..b" is allowed.
    EXPECT_TRUE(Assets::IsSafePath("prefab/a..b"));
}

// The browser's later package: a picture named by the manifest but not there yet loads at the
// manifest's size, draws transparent, and shows its pixels once its file has arrived.
TEST_F(AssetsTest, PendingPictureHasItsManifestSizeAndDecodesWhenItsFileArrives) {
    std::string error;
    ASSERT_TRUE(Assets::SetPendingManifest(
        R"({"files": {"Image/sea/far.png": {"bytes": 90, "width": 30, "height": 10}}})", error))
        << error;
    EXPECT_TRUE(Assets::IsPending("Image/sea/far.png"));
    auto sprite = Assets::LoadSprite("Image/sea/far");
    ASSERT_NE(sprite, nullptr);
    const auto& tex = sprite->texture();
    EXPECT_TRUE(tex->pending());
    EXPECT_EQ(tex->width(), 30);
    EXPECT_EQ(tex->height(), 10);
    const uint32_t before = tex->version();
    EXPECT_EQ(tex->GetPixel(3, 3), 0u);  // transparent meanwhile, and asked again later
    // The result counts the pending files found on this call: 0 before the picture is written, 1
    // after it, then 0 again because its path is no longer pending.
    EXPECT_EQ(Assets::FilesArrived(), 0);  // nothing came yet
    EXPECT_TRUE(tex->pending());

    WritePng("generated/Image/sea/far.png", 30, 10, 180);
    // The sprite is not loaded again: the texture it already holds changes from pending to
    // decoded, so whoever kept it needs no new lookup.
    EXPECT_EQ(Assets::FilesArrived(), 1);
    EXPECT_FALSE(tex->pending());
    EXPECT_FALSE(Assets::IsPending("Image/sea/far.png"));
    EXPECT_NE(tex->version(), before);  // backends upload it again
    EXPECT_EQ(tex->GetPixel(3, 3) >> 24, 180u);
    EXPECT_EQ(Assets::FilesArrived(), 0);  // once only
    Assets::ClearPending();
}

TEST_F(AssetsTest, PendingManifestsThatAreNotManifestsAreRefusedWhole) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each manifest is paired with a fragment of the error it must cause, so being refused for
    // another reason fails the test. A width of 0 gets as far as the size check, while 1e30 is
    // reported like an entry with no picture size at all.
    const Case cases[] = {
        {"[1]", "a \"files\" object"},
        {R"({"files": {"/etc/x.png": {"bytes": 1, "width": 1, "height": 1}}})", "relative path"},
        {R"({"files": {"Image/a/../b.png": {"bytes": 1, "width": 1, "height": 1}}})", "relative path"},
        {R"({"files": {"Image/a.png": {"width": 1, "height": 1}}})", "\"bytes\""},
        {R"({"files": {"Image/a.png": {"bytes": 1, "width": 0, "height": 5}}})", "impossible picture size"},
        {R"({"files": {"Image/a.png": {"bytes": -4, "width": 2, "height": 5}}})", "\"bytes\""},
        {R"({"files": {"Image/a.png": {"bytes": 1, "width": 1e30, "height": 5}}})", "neither a picture"},
        {R"({"files": {"Sound/a.wav": {"bytes": 1, "format": "wav", "channels": 0, "rate": 8000, "seconds": 1}}})",
         "impossible sound header"},
        {R"({"files": {"Sound/a.wav": {"bytes": 1, "format": "mp3", "channels": 1, "rate": 8000, "seconds": 1}}})",
         "unknown sound format"},
        {R"({"files": {"Sound/a.wav": {"bytes": 1, "format": "wav"}}})", "neither a picture"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A valid manifest goes in first on every round, so the last check shows that a refusal
        // also drops the entries that were pending before it.
        ASSERT_TRUE(Assets::SetPendingManifest(R"({"files": {"Image/ok.png": {"bytes": 1, "width": 2, "height": 2}}})", error));
        EXPECT_FALSE(Assets::SetPendingManifest(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
        EXPECT_FALSE(Assets::IsPending("Image/ok.png")) << "a refused manifest leaves nothing pending";
    }
    // A pending path is only found where no root has the file: the file that is there wins.
    std::string error;
    ASSERT_TRUE(Assets::SetPendingManifest(R"({"files": {"Image/here.png": {"bytes": 1, "width": 2, "height": 2}}})", error));
    // The file is 4×4 where the manifest says 2×2, so a width of 4 proves that the size came from
    // the file.
    WritePng("source/Image/here.png", 4, 4, 60);
    auto here = Assets::LoadSprite("Image/here");
    ASSERT_NE(here, nullptr);
    EXPECT_FALSE(here->texture()->pending());
    EXPECT_EQ(here->texture()->width(), 4);
    // This path is neither on disk nor in the manifest, so no placeholder is made for it.
    EXPECT_EQ(Assets::LoadSprite("Image/elsewhere"), nullptr);
    Assets::ClearPending();
}
