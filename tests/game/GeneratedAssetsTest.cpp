// The generated art and sound folder holds what screens and scenes ask for, in a form the
// engine can load: PNGs that decode at their listed size with alpha, and 44.1 kHz mono WAVs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = TARNWICK_GENERATED_ASSETS;

// One manifest entry, either a picture or a sound. A width of 0 marks a sound, and the tests below
// split the entries by that alone.
struct Listed {
    int width = 0, height = 0;  // pictures
    long samples = 0;           // sounds
};

// Maps each listed path to its sizes: a name ending in .png is followed by width and height, and
// other names by a sample count. A file that can't be opened gives an empty map, and a path listed
// twice keeps its last entry.
std::map<std::string, Listed> ReadManifest() {
    std::map<std::string, Listed> files;
    std::ifstream in(kGenerated / "manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string name;
        Listed l;
        s >> name;
        // The length check comes first because size() - 4 would wrap round for a shorter name and
        // make substr throw.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
            s >> l.width >> l.height;
        } else {
            s >> l.samples;
        }
        files[name] = l;
    }
    return files;
}

// Joins four bytes, lowest first. Going through uint8_t stops a negative char from spreading its
// sign over the higher bits, and the top byte is widened before its shift so that it can't reach
// an int's sign bit. Bytes 44 AC 00 00 (hex) give 68 + 172 * 256 = 44100. The caller makes sure
// that at + 3 lies inside the buffer.
uint32_t Le32(const std::vector<char>& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// The result is unsigned, so a caller that reads a sound sample casts it to int16_t to get its
// sign back.
uint16_t Le16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The `name` cells of an area's shipped customer table: each customer's picture is named so.
std::vector<std::string> CustomerNames(int area) {
    fs::path table = fs::path(TARNWICK_SOURCE_ASSETS) / "csv" / std::to_string(area) / "CustomerConfig.txt";
    // The .txt table is preferred and .csv is the fallback. With neither, the stream reads nothing
    // and the list stays empty.
    if (!fs::exists(table)) table.replace_extension(".csv");
    std::ifstream in(table);
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string cell;
        // Reading stops after the fourth cell, and a row with fewer cells adds no name.
        for (int i = 0; i <= 3 && std::getline(cells, cell, ','); ++i)
            if (i == 3) names.push_back(cell);
    }
    return names;
}

// The manifest is read once for the whole suite and shared through a static pointer, which is
// valid only between the suite's set-up and tear-down. Tests get it as const, so none can change
// what the next one sees.
class GeneratedAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { manifest_ = new std::map<std::string, Listed>(ReadManifest()); }
    static void TearDownTestSuite() {
        delete manifest_;
        manifest_ = nullptr;
    }
    static const std::map<std::string, Listed>& Manifest() { return *manifest_; }

private:
    static std::map<std::string, Listed>* manifest_;
};

std::map<std::string, Listed>* GeneratedAssetsTest::manifest_ = nullptr;

TEST_F(GeneratedAssetsTest, HoldsEveryPathTheGameAsksFor) {
    std::vector<std::string> expected;
    for (int n = 1; n <= 8; ++n) {
        for (const char* line : {"rod/yugan_", "hook/yugou_", "hookMat/cailiao_", "knife/dao_",
                                 "sinker/yuzhui_", "light/zhaomin_", "scene/hook_", "scene/knife_"}) {
            expected.push_back("Image/" + std::string(line) + std::to_string(n) + ".png");
        }
    }
    for (int n = 0; n <= 6; ++n) {
        for (const char* kind : {"head/head_", "role/role_", "ship/ship_", "scene/boat_", "scene/player_"}) {
            expected.push_back("Image/" + std::string(kind) + std::to_string(n) + ".png");
        }
    }
    for (int area = 0; area < 3; ++area) {
        std::string a = std::to_string(area);
        expected.push_back("Image/fish/" + a + "/5/DragonScaleChest.png");
        expected.push_back("Image/loading/cover_" + a + ".png");
        // Customer pictures follow the table, so a new row there needs a new picture here.
        for (const std::string& name : CustomerNames(area))
            expected.push_back("Image/customer/" + a + "/" + name + ".png");
        for (const char* piece :
             {"sky", "sea_surface", "sea_deep", "sea_abyss", "waves", "seabed", "stage", "scale"}) {
            expected.push_back("Image/scene/" + a + "/" + piece + ".png");
        }
    }
    // PopOff.wav is required twice, here under audio and again under Sound in the clip list.
    for (const char* p :
         {"Image/prop/money.png", "Image/prop/bait.png", "Image/prop/meat.png", "Image/fish/unknown.png",
          "Image/scene/2/lightning_1.png", "Image/ui/panel.png", "Image/ui/button_main.png",
          "Image/ui/icon_close.png", "Image/ui/progress_fill.png", "audio/PopOff.wav"}) {
        expected.push_back(p);
    }
    expected.push_back("Image/map/map_bg.png");
    for (const char* clip :
         {"AboveWater", "UnderWater", "HookSplashIn", "HookSplashOut", "FishHit",       "Walk",
          "Thunder",    "Worldmap",   "Crack",        "scrape_1",      "Perfect",       "Bell",
          "Meat",       "Money_1",    "UIClick",      "ShopOpen",      "Coin",          "ReelingDrop",
          "knife_1",    "PopOff",     "cutomerCome",  "customerEat",   "WalkAwaySplash"}) {
        expected.push_back("Sound/" + std::string(clip) + ".wav");
    }
    // Both checks are needed: a file may exist without being listed, or be listed without
    // existing. They don't stop the test, so one run reports every gap.
    for (const std::string& path : expected) {
        EXPECT_TRUE(Manifest().count(path)) << path << " is not listed";
        EXPECT_TRUE(fs::exists(kGenerated / path)) << path << " is missing";
    }
}

TEST_F(GeneratedAssetsTest, PicturesDecodeAtTheirListedSizeWithAlpha) {
    int pictures = 0;
    for (const auto& [name, listed] : Manifest()) {
        // A PNG listed without a size has width 0 too. It is passed over here and then fails the
        // RIFF check of the sound test.
        if (listed.width == 0) continue;
        ++pictures;
        SDL_Surface* s = IMG_Load((kGenerated / name).c_str());
        // Stops the test on a failed load, since the checks below read through the surface.
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, listed.width) << name;
        EXPECT_EQ(s->h, listed.height) << name;
        EXPECT_NE(s->format->Amask, 0u) << name << " has no alpha";
        EXPECT_EQ(s->w % 2, 0) << name << " is drawn at 2x, so its size is even";
        SDL_FreeSurface(s);
    }
    // Keeps the test from passing on an empty or truncated manifest, where the loop would check
    // little or nothing.
    EXPECT_GT(pictures, 200);
}

TEST_F(GeneratedAssetsTest, SoundsAreShortSoftMonoWavs) {
    for (const auto& [name, listed] : Manifest()) {
        if (listed.width != 0) continue;
        std::ifstream in(kGenerated / name, std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The header fields read below all lie within the first 44 bytes, so a shorter file ends
        // the test here.
        ASSERT_GE(b.size(), 44u) << name;
        EXPECT_EQ(std::string(b.data(), 4), "RIFF") << name;
        EXPECT_EQ(Le16(b, 20), 1) << name << " is not PCM";
        EXPECT_EQ(Le16(b, 22), 1) << name << " is not mono";
        EXPECT_EQ(Le32(b, 24), 44100u) << name;
        EXPECT_EQ(Le16(b, 34), 16) << name;
        // The data size is in bytes and a 16-bit mono sample takes two: 22050 bytes are 11025
        // samples, a quarter of a second.
        uint32_t samples = Le32(b, 40) / 2;
        EXPECT_EQ(static_cast<long>(samples), listed.samples) << name;
        // The samples must run to the very end of the file, with no further chunk after them.
        EXPECT_EQ(b.size(), 44u + samples * 2) << name;
        double seconds = samples / 44100.0;
        bool music = name == "Sound/AboveWater.wav" || name == "Sound/UnderWater.wav";
        // The two long clips last 8 to 16 seconds, which is 352800 to 705600 samples. Thunder may
        // reach 2 seconds, and the others must stay below half a second, at most 22049 samples.
        if (music) {
            EXPECT_GE(seconds, 8.0) << name;
            EXPECT_LE(seconds, 16.0) << name;
        } else if (name == "Sound/Thunder.wav") {
            EXPECT_LE(seconds, 2.0) << name;
        } else {
            EXPECT_LT(seconds, 0.5) << name;
        }
        int peak = 0;
        for (uint32_t i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Le16(b, 44 + 2 * i))));
        // With these bounds the loudest sample must lie between 3277 and 26213.
        EXPECT_LT(peak, 32767 * 0.8) << name << " is too loud";
        EXPECT_GT(peak, 32767 * 0.1) << name << " is silent";
    }
}

// Every row of the shipped fish tables has its catch picture.
TEST_F(GeneratedAssetsTest, EveryFishTableRowHasItsPicture) {
    for (int area = 0; area < 3; ++area) {
        fs::path table = fs::path(TARNWICK_SOURCE_ASSETS) / "csv" / std::to_string(area) / "FishConfig.csv";
        // Here .csv is preferred and .txt is the fallback, the reverse of the customer table. An
        // area with neither is skipped.
        if (!fs::exists(table)) table.replace_extension(".txt");
        if (!fs::exists(table)) continue;
        // Binary mode keeps the \r\n pairs as they are, because the loop below splits rows on
        // them. A lone \n stays inside its cell.
        std::ifstream in(table, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::vector<std::string>> rows;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::vector<std::string> cells;
            std::stringstream cs(line);
            std::string cell;
            while (std::getline(cs, cell, ',')) cells.push_back(cell);
            if (!line.empty()) rows.push_back(cells);
            if (end == std::string::npos) break;
            start = end + 2;
        }
        ASSERT_FALSE(rows.empty()) << table;
        // These columns are used when the first row doesn't name "type" or "icon".
        size_t typeCol = 1, iconCol = 9;
        for (size_t i = 0; i < rows[0].size(); ++i) {
            if (rows[0][i] == "type") typeCol = i;
            if (rows[0][i] == "icon") iconCol = i;
        }
        for (size_t r = 1; r < rows.size(); ++r) {
            const auto& cells = rows[r];
            // A row must reach the further of the two columns: with the defaults that takes at
            // least 10 cells.
            if (cells.empty() || cells[0].empty() || cells.size() <= std::max(typeCol, iconCol)) continue;
            const std::string& icon = cells[iconCol];
            // An icon with a slash or ".." would point outside its type's folder, so such rows are
            // not checked.
            if (icon.empty() || icon.find('/') != std::string::npos || icon.find("..") != std::string::npos)
                continue;
            // Only the part before the first underscore counts, and atoi drops leading zeros:
            // "05_2" leads to folder 5. Without an underscore find gives npos and the whole cell
            // is used.
            std::string type = cells[typeCol].substr(0, cells[typeCol].find('_'));
            std::string path = "Image/fish/" + std::to_string(area) + "/" +
                               std::to_string(std::atoi(type.c_str())) + "/" + icon + ".png";
            // Only the listing is checked here; the decode test loads the listed pictures
            // themselves. The row number counts non-empty rows, with the header as row 1.
            EXPECT_TRUE(Manifest().count(path)) << table << " row " << r + 1 << ": " << path;
        }
    }
}

}  // namespace
