// The rod on the boat shows the rod level held: its colour steps up every few levels and follows a
// level bought while the scene is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/GameData.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/World.h"
#include "MainViewFixture.h"
#include "scenes/RodLook.h"

namespace {

TEST(RodLookTest, LevelsStepThroughTheBands) {
    struct Case {
        int level, band;
    } cases[] = {{0, 0}, {1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}, {33, 4}, {40, 4}, {500, 4}};
    for (const Case& c : cases) EXPECT_EQ(RodLook::BandOf(c.level), c.band) << c.level;
    // Every band looks different from the one before.
    for (int b = 1; b < RodLook::kBands; ++b) EXPECT_NE(RodLook::ColoursOf(b).butt, RodLook::ColoursOf(b - 1).butt) << b;
}

TEST(RodLookTest, ABoughtLevelRecoloursTheRodOnTheBoat) {
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SeaScreens sea(0, lang);
        ASSERT_TRUE(sea.ok());
        sea.Wait(2);
        auto looks = eng::World::Current().FindObjectsOfType<RodLook>();
        ASSERT_EQ(looks.size(), 1u);
        auto* line = looks[0]->gameObject()->GetComponent<eng::LineRenderer>();
        ASSERT_NE(line, nullptr);
        GameData& data = GameData::Single();
        EXPECT_EQ(line->startColor(), RodLook::ColoursOf(RodLook::BandOf(data.RodLevel())).butt);

        const char* dir = std::getenv("TARNWICK_SHOTS");
        if (dir && *dir) {
            ASSERT_TRUE(sea.game().Screenshot(std::string(dir) + "/rod-level1-" + lang + ".png"));
        }
        // A purchase: the level goes up and the coins change.
        data.SetRodLevel(33);
        data.AddMoney(1);
        sea.Wait(0.1f);
        EXPECT_EQ(looks[0]->band(), 4);
        EXPECT_EQ(line->startColor(), RodLook::ColoursOf(4).butt);
        EXPECT_EQ(line->endColor(), RodLook::ColoursOf(4).tip);
        if (dir && *dir) {
            ASSERT_TRUE(sea.game().Screenshot(std::string(dir) + "/rod-level33-" + lang + ".png"));
        }
    }
}

}  // namespace
