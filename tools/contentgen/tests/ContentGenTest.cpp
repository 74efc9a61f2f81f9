/*
 * Checks the content generator from table parsing to finished pixels and samples. Table and name
 * lookups are tested on small inputs, while picture and sound tests fill a Catalog, pick jobs from
 * it and run them in memory. Draw stands between the two for pictures, giving back raw pixels that
 * the tests measure for overlap or colour. Thresholds take the place of stored reference images,
 * so the art may change as long as the measured property holds. The tests share no state; each
 * builds its own catalog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Canvas.h"
#include "CustomerArt.h"
#include "FishCatalog.h"
#include "FishTable.h"
#include "GearArt.h"
#include "SoundArt.h"
#include "Species.h"
#include "Wav.h"

namespace cg {
namespace {

// Binary mode keeps CRLF line ends as they are, which matters because the parser treats bare LF
// tables differently. A file that cannot be opened gives an empty string, so the row count check
// then fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FishTableTest, ReadsTheFixtureLikeTheGame) {
    // The path is joined to the macro at compile time, so CONTENTGEN_FIXTURE has to be defined as
    // a quoted string.
    FishTable t = ParseFishTable(ReadFile(CONTENTGEN_FIXTURE "/0/FishConfig.csv"), "fixture");
    // Stops the test on a wrong count, because the lines below index into the rows.
    ASSERT_EQ(t.rows.size(), 9u);  // the row without an id and the one with a path for an icon are gone
    EXPECT_EQ(t.rows[0].id, 10001);
    EXPECT_EQ(t.rows[0].type, kFish);  // "1_fish"
    EXPECT_EQ(t.rows[0].icon, "10001");
    EXPECT_EQ(t.rows[2].rarity, 2);  // "2_rare"
    EXPECT_EQ(t.rows[3].star, 5);
    EXPECT_DOUBLE_EQ(t.rows[3].size, 1.5);
    EXPECT_EQ(t.rows[4].type, kActivityFish);
    EXPECT_EQ(t.rows.back().type, kDragonScaleChest);
    // Two rows are dropped but only the one with the path as its icon leaves a warning, which must
    // quote the offending text.
    ASSERT_EQ(t.warnings.size(), 1u);
    EXPECT_NE(t.warnings[0].find("../../escape"), std::string::npos);
}

TEST(FishTableTest, FindsColumnsByHeaderElsePosition) {
    // Named header in another order.
    FishTable named = ParseFishTable("icon,star,id,type\r\nreef_a,4,7,3_x\r\n", "named");
    ASSERT_EQ(named.rows.size(), 1u);
    EXPECT_EQ(named.rows[0].icon, "reef_a");
    EXPECT_EQ(named.rows[0].id, 7);
    // The number before the underscore decides the type; the rest of the cell, here "x", does not
    // matter.
    EXPECT_EQ(named.rows[0].type, kSeaFood);
    EXPECT_EQ(named.rows[0].star, 4);
    // Header without the field names: the usual cells.
    FishTable positional =
        ParseFishTable("编号,类型,名字,稀有,星,血,鳞,耐,大小,图标\r\n5,2,n,1,3,1,1,1,0.8,pic\r\n", "pos");
    ASSERT_EQ(positional.rows.size(), 1u);
    EXPECT_EQ(positional.rows[0].icon, "pic");
    // By position the star is the fifth cell, here 3, and the icon the tenth.
    EXPECT_EQ(positional.rows[0].star, 3);
    // Bare LF lines: the game would see no rows; the art is still made, with a warning.
    FishTable lf = ParseFishTable("id,type,icon\n1,1,a\n2,1,b\n", "lf");
    EXPECT_EQ(lf.rows.size(), 2u);
    ASSERT_EQ(lf.warnings.size(), 1u);
}

TEST(FishTableTest, NumbersAndNamesFollowTheTableRules) {
    // A decimal form passes only if its value is whole: "3.0" gives 3, but "2.5" gives 0 instead
    // of being rounded. Text and empty cells give 0 too.
    const std::pair<const char*, int> ints[] = {{"12", 12}, {" 12 ", 12}, {"3.0", 3}, {"2.5", 0},
                                                {"abc", 0}, {"", 0},      {"-4", -4}};
    for (auto [cell, value] : ints) EXPECT_EQ(TableInt(cell), value) << cell;
    EXPECT_DOUBLE_EQ(TableFloat("0.75"), 0.75);
    // Refused are the empty name, the parent folder, both kinds of slash and a control character;
    // letters outside ASCII are accepted below.
    for (const char* bad : {"", "..", "a/b", "a\\b", "x\ty"}) EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    for (const char* good : {"10001", "boot", "DragonScaleChest", "鱼_1"})
        EXPECT_TRUE(IsSafeFileName(good)) << good;
}

TEST(SpeciesTest, IconNamesPickTheCreature) {
    EXPECT_EQ(LookUpSpecies("moray").family, 0);   // long
    EXPECT_EQ(LookUpSpecies("moray").variant, 1);  // eel
    EXPECT_EQ(LookUpSpecies("Stingray").creature, Creature::Ray);
    EXPECT_EQ(LookUpSpecies("seadragon").creature, Creature::Seahorse);  // not a dragon-whiskered fish
    EXPECT_TRUE(LookUpSpecies("sailfish").sail);
    // A colour word colours a species without its own colour, and only then.
    EXPECT_NEAR(LookUpSpecies("pearlred").hue, 0.99, 1e-9);
    EXPECT_NEAR(LookUpSpecies("greatwhite").hue, 0.6, 1e-9);
    // Digits alone name no species, so each field keeps its "not known" value: family -1, creature
    // None and a negative hue.
    SpeciesHint unknown = LookUpSpecies("10001");
    EXPECT_EQ(unknown.family, -1);
    EXPECT_EQ(unknown.creature, Creature::None);
    EXPECT_LT(unknown.hue, 0);
}

// A picture drawn as the generator draws it: premultiplied B, G, R, A rows of `stride` bytes.
struct Drawn {
    std::vector<unsigned char> bytes;
    // Cairo may pad rows, so this can exceed four times the width; step from row to row with it,
    // not with the width.
    int stride = 0;
};
Drawn Draw(const PictureJob& job) {
    Canvas c(job.size.width, job.size.height);
    // The seed comes from the picture's own path, so its random details do not depend on which
    // pictures were drawn before it.
    Rng rng(HashText(job.path));
    job.draw(c.Context(), job.size, rng);
    // Cairo requires a flush before pixels are read directly, or pending drawing might be absent
    // from them.
    cairo_surface_flush(c.Surface());
    const unsigned char* d = cairo_image_surface_get_data(c.Surface());
    const int stride = cairo_image_surface_get_stride(c.Surface());
    // The pixels are copied out because the canvas ends with this function.
    return {std::vector<unsigned char>(d, d + stride * job.size.height), stride};
}

TEST(FishCatalogTest, OnePictureForEveryRowAndAChestPerArea) {
    Catalog catalog;
    std::vector<std::string> notes;
    AddFishPictures(catalog, CONTENTGEN_FIXTURE, notes);
    std::vector<std::string> paths;
    for (const auto& p : catalog.Pictures()) paths.push_back(p.path);
    auto has = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); };
    for (const char* p :
         {"Image/fish/0/1/10001", "Image/fish/0/1/10004", "Image/fish/0/2/10005", "Image/fish/0/3/boot",
          "Image/fish/0/4/rope", "Image/fish/0/5/DragonScaleChest", "Image/fish/1/5/DragonScaleChest",
          "Image/fish/2/5/DragonScaleChest", "Image/fish/unknown"}) {
        EXPECT_TRUE(has(p)) << p;
    }
    // The fixture holds an icon that tries to climb out of the folder; no trace of it may reach an
    // output path.
    for (const auto& p : paths) EXPECT_EQ(p.find(".."), std::string::npos) << p;
    // Areas 1 and 2 have no fixture table: built-in list, said so in the notes.
    EXPECT_TRUE(has("Image/fish/1/1/11001"));
    // Exactly two notes, one for each area without a table; a third would mean that area 0 had not
    // used its fixture.
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                            [](const std::string& n) { return n.find("built-in") != std::string::npos; }),
              2);
    // Rarer fish are drawn larger.
    auto width = [&](const std::string& path) {
        for (const auto& p : catalog.Pictures()) {
            if (p.path == path) return p.size.width;
        }
        // A missing picture counts as width 0, so the comparison below fails if 11005 is absent;
        // 11001 was already checked above.
        return 0;
    };
    EXPECT_LT(width("Image/fish/1/1/11001"), width("Image/fish/1/1/11005"));  // same family, star 1 vs 2
}

TEST(FishCatalogTest, DrawingIsDeterministic) {
    Catalog catalog;
    std::vector<std::string> notes;
    AddFishPictures(catalog, CONTENTGEN_FIXTURE, notes);
    const PictureJob& job = catalog.Pictures()[3];
    // Each run gets a fresh canvas and a generator with the same seed, so a difference can only
    // come from state kept elsewhere.
    auto draw = [&]() {
        Canvas c(job.size.width, job.size.height);
        Rng rng(HashText(job.path));
        job.draw(c.Context(), job.size, rng);
        cairo_surface_flush(c.Surface());
        const unsigned char* d = cairo_image_surface_get_data(c.Surface());
        return std::vector<unsigned char>(d,
                                          d + cairo_image_surface_get_stride(c.Surface()) * job.size.height);
    };
    std::vector<unsigned char> a = draw(), b = draw();
    EXPECT_EQ(a, b);
    // Two blank pictures would also be equal, so this demands that something was really painted.
    EXPECT_GT(std::count_if(a.begin(), a.end(), [](unsigned char v) { return v != 0; }), 1000);
}

// A customer is drawn as what its name says, by the first creature word in it.
TEST(CustomerLookTest, NamesPickTheCreature) {
    struct Case {
        const char* name;
        // The matched word is checked besides the body because several words share one: "turtle"
        // and "turtleminister" both give Turtle. "dragonprincess" also contains "dragonprince",
        // and the longer word has to win.
        const char* word;
        CustomerBody body;
    } cases[] = {
        {"customer_oldturtle", "turtle", CustomerBody::Turtle},
        {"customer_turtleminister", "turtleminister", CustomerBody::Turtle},
        {"customer_crabsoldier", "crab", CustomerBody::Crab},
        {"customer_pirateparrot", "parrot", CustomerBody::Bird},
        {"customer_lobstergeneral", "lobster", CustomerBody::Lobster},
        {"customer_dragonprincess", "dragonprincess", CustomerBody::Dragon},
        {"customer_dragonprince", "dragonprince", CustomerBody::Dragon},
        {"customer_olddragonking", "dragonking", CustomerBody::Dragon},
        {"customer_lighthousekeeper", "keeper", CustomerBody::Person},
        {"customer_oldwhale", "whale", CustomerBody::Whale},
        {"customer_fishercat", "cat", CustomerBody::Mammal},
        {"customer_mystery", "", CustomerBody::Mammal},
    };
    for (const Case& c : cases) {
        CustomerLook look = CustomerLookOf(c.name);
        EXPECT_EQ(look.word, c.word) << c.name;
        EXPECT_EQ(look.body, c.body) << c.name;
    }
    // The third row is dropped for its path-like name, while the rows of types 1 and 2 both stay,
    // in table order.
    EXPECT_EQ(ParseCustomerNames("id,sortId,type,name\r\n101,1,1_eat,customer_seagull\r\n102,2,2_help,"
                                 "customer_oldturtle\r\n103,3,1,../x\r\n"),
              (std::vector<std::string>{"customer_seagull", "customer_oldturtle"}));
}

// Every customer of the shipped tables gets a picture, and customers of different kinds have
// different outlines: their opaque areas overlap far less than whole.
TEST(CustomerArtTest, KindsHaveTheirOwnSilhouette) {
    Catalog catalog;
    std::vector<std::string> notes;
    AddCustomerPictures(catalog, CONTENTGEN_TABLES, notes);
    // The number follows the shipped tables, so adding or removing a customer there means changing
    // it here.
    ASSERT_EQ(catalog.Pictures().size(), 24u);
    // The message is evaluated only on failure, when notes has an entry, so front() is not called
    // on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
    struct Mask {
        std::string path;
        CustomerBody body;
        std::vector<bool> solid;
    };
    std::vector<Mask> masks;
    for (const PictureJob& job : catalog.Pictures()) {
        const Drawn drawn = Draw(job);
        const unsigned char* d = drawn.bytes.data();
        const int stride = drawn.stride;
        Mask m{job.path, CustomerLookOf(job.path).body, {}};
        // Every fourth pixel; the ground shadow is faint and stays out.
        for (int y = 0; y < job.size.height; y += 4)
            for (int x = 0; x < job.size.width; x += 4) m.solid.push_back(d[y * stride + x * 4 + 3] > 160);
        masks.push_back(std::move(m));
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            // Customers with the same body may look alike, so only pairs of different kinds are
            // compared.
            if (masks[i].body == masks[j].body) continue;
            int both = 0, either = 0;
            // One index serves both masks, which relies on all customer pictures having the same
            // size.
            for (size_t k = 0; k < masks[i].solid.size(); ++k) {
                both += masks[i].solid[k] && masks[j].solid[k];
                either += masks[i].solid[k] || masks[j].solid[k];
            }
            // Shared area divided by combined area: 300 common samples out of 500 give 0.6 and
            // pass, 400 give 0.8 and fail. The max avoids dividing by zero when both masks are
            // empty.
            EXPECT_LT(static_cast<double>(both) / std::max(either, 1), 0.75)
                << masks[i].path << " and " << masks[j].path;
        }
}

// Hook materials look like their names: the first, "Iron", is grey metal, not brown wood.
TEST(GearArtTest, TheIronHookMaterialIsGreyMetal) {
    Catalog catalog;
    AddGearPictures(catalog);
    const PictureJob* iron = nullptr;
    for (const PictureJob& job : catalog.Pictures())
        if (job.path == "Image/hookMat/cailiao_1") iron = &job;
    // Must stop the test here, since the pointer is dereferenced next.
    ASSERT_NE(iron, nullptr);
    const Drawn drawn = Draw(*iron);
    const unsigned char* d = drawn.bytes.data();
    const int stride = drawn.stride;
    double chroma = 0, warm = 0;
    int n = 0;
    for (int y = 0; y < iron->size.height; ++y)
        for (int x = 0; x < iron->size.width; ++x) {
            const unsigned char* p = d + y * stride + x * 4;  // B, G, R, A (premultiplied)
            // Colours are premultiplied, so see-through pixels hold darker values that would pull
            // both averages towards zero.
            if (p[3] < 250) continue;
            // Largest minus smallest channel: 100, 110, 120 gives 20, within the limit of 24,
            // while pure grey gives 0.
            chroma += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            // Signed on purpose: bluish pixels cancel reddish ones, so only an overall warm tint
            // raises the average.
            warm += p[2] - p[0];
            ++n;
        }
    ASSERT_GT(n, 1000);
    EXPECT_LT(chroma / n, 24) << "a grey picture has little colour";
    EXPECT_LT(warm / n, 12) << "wood is warm: red well above blue";
}

// The perfect scrape's chime and sparkle play over each other: both short and soft.
TEST(SoundTest, PerfectMomentSoundsAreShortAndSoft) {
    Catalog catalog;
    AddSounds(catalog);
    // Without this count the test would pass even if both sounds were renamed or gone.
    int found = 0;
    for (const SoundJob& job : catalog.Sounds()) {
        if (job.path != "Sound/Perfect" && job.path != "Sound/Sparkle") continue;
        ++found;
        std::vector<float> s = job.make();
        EXPECT_LT(static_cast<double>(s.size()) / kSampleRate, 0.5) << job.path;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        // Two sounds peaking at 0.5 add up to 1, the full range, when played together; the extra
        // 0.01 is slack.
        EXPECT_LE(peak, 0.51f) << job.path;
        EXPECT_GT(peak, 0.05f) << job.path << " is silent";
    }
    EXPECT_EQ(found, 2);
}

TEST(MusicTest, LoopsJoinWithoutAStep) {
    for (auto make : {MusicAboveWater, MusicUnderWater}) {
        std::vector<float> s = make();
        double seconds = static_cast<double>(s.size()) / kSampleRate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 16.0);
        double typical = 0;
        // Averages the step between neighbouring samples, as a measure of how fast this piece
        // normally moves.
        for (size_t i = 1; i < s.size(); ++i) typical += std::abs(s[i] - s[i - 1]);
        typical /= static_cast<double>(s.size() - 1);
        // When looping, the first sample follows the last, so that jump is held against the usual
        // step: with an average of 0.01 it must stay below 0.03. A larger one could be heard as a
        // click.
        EXPECT_LT(std::abs(s.front() - s.back()), 3 * typical);
    }
}

}  // namespace
}  // namespace cg
