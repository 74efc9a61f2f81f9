// How the scraping screen looks, in both languages: a fish half scraped, cracked scales in red and
// the perfect banner. Pictures go to the test build's "screenshots" folder.
#include <gtest/gtest.h>

#include <string>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "fishing/MainView.h"
#include "processing/FishTileItem.h"
#include "processing/ScrapeView.h"

namespace {

int FishId(size_t index) {
    std::vector<int> ids;
    for (const auto& fish : ConfigInit::Instance()->FishConfigs())
        if (fish->type == 1) ids.push_back(fish->id);
    return ids.empty() ? 0 : ids[std::min(index, ids.size() - 1)];
}

// A stroke across the screen at row `y`, `step` pixels a frame.
void Stroke(SeaScreens& sea, float fromX, float toX, float y, float step) {
    // A finger comes down at the start, draws across and lifts.
    sea.game().Down({fromX, y});
    sea.Wait(0.3f);
    for (float x = fromX; x <= toX; x += step) {
        sea.game().Move({x, y});
        sea.Wait(SeaScreens::kStep);
    }
    sea.game().Up({toX, y});
    sea.Wait(SeaScreens::kStep);
}

class ScrapeLook : public ::testing::TestWithParam<const char*> {};

TEST_P(ScrapeLook, HalfScrapedCrackedAndPerfect) {
    const std::string lang = GetParam();
    SeaScreens sea(0, lang);
    ASSERT_TRUE(sea.ok());
    GameData& data = GameData::Single();
    data.FishDatas().clear();
    data.FishMeats().clear();
    for (size_t i = 0; i < 4; ++i) data.FishDatas().push_back({FishId(i * 3), 0, 0});
    ScrapeView* view = ScrapeView::Instance();
    sea.main().Hide();
    sea.main().links.openScrape();
    sea.Wait(1.5f);
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());

    // The left half slowly, row by row.
    for (float y = h / 2 - 60; y <= h / 2 + 60; y += 6) Stroke(sea, w / 2 - 200, w / 2, y, 6);
    EXPECT_GT(view->currentScaleValue, 0);
    EXPECT_FALSE(sea.Shot("scrape_half_" + lang).empty());

    // A few fast strokes on the right half crack scales.
    eng::Random::Shared().Seed(3);
    for (float y = h / 2 - 40; y <= h / 2 + 40; y += 20) Stroke(sea, w / 2, w / 2 + 200, y, 90);
    int cracked = 0;
    for (auto* tile : eng::World::Current().FindObjectsOfType<FishTileItem>()) cracked += tile->GetIsBroken();
    EXPECT_GT(cracked, 0);
    EXPECT_FALSE(sea.Shot("scrape_cracked_" + lang).empty());

    // The full count shows the banner.
    view->currentScaleValue = view->maxScaleCount;
    view->RefreshUI();
    sea.Wait(0.5f);
    ASSERT_TRUE(view->perfect);
    EXPECT_TRUE(view->perfect->gameObject()->activeSelf());
    EXPECT_FALSE(sea.Shot("scrape_perfect_" + lang).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScrapeLook, ::testing::Values("zh", "en"));

}  // namespace
