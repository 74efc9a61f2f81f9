// The knife on the scraping stage draws over the fish and under the screen's list and buttons:
// moved over a list entry it leaves the entry's pixels alone, moved over the fish it shows. And
// the fish on the stage keeps its picture's full size on the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MainView.h"
#include "processing/ScrapeView.h"
#include "processing/ScrapeWord.h"
#include "scenes/GameBoot.h"

namespace {

float Difference(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A point of a UI object in window pixels (y down).
eng::Vec2 WindowPoint(eng::GameObject& ui) {
    eng::Vec2 c[4];
    eng::RectTransform::Of(ui).GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, static_cast<float>(eng::Screen::height()) - (c[0].y + c[2].y) * 0.5f};
}

class ScrapeDrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        GameData& data = GameData::Single();
        data.FishDatas().clear();
        data.FishMeats().clear();
        for (const auto& fish : ConfigInit::Instance()->FishConfigs())
            if (fish->type == 1 && data.FishDatas().size() < 4) data.FishDatas().push_back({fish->id, 0, 0});
        sea.main().Hide();
        sea.main().links.openScrape();
        sea.Wait(1.5f);
        view = ScrapeView::Instance();
        ASSERT_NE(view, nullptr);
        ASSERT_GE(view->fishItems.size(), 2u);
    }
    // The colour at `at` with the knife's tip held at `knife` (window pixels).
    eng::Color With(eng::Vec2 knife, eng::Vec2 at) {
        sea.game().Move(knife);
        sea.Wait(0.1f);
        EXPECT_TRUE(sea.game().Screenshot());
        return sea.game().Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Where the knife's tip goes for its blade to lie over `p`: the picture hangs down-left of it.
    eng::Vec2 KnifeOver(eng::Vec2 p) {
        eng::Transform* picture = view->knifeMove->transform().Find("Picture");
        EXPECT_NE(picture, nullptr);
        auto* sr = picture->gameObject().GetComponent<eng::SpriteRenderer>();
        const eng::Rect b = sr->bounds();
        const eng::Vec3 tip = view->knifeMove->transform().position();
        // World units to window pixels by the stage camera: ortho size 5 is half the window's height.
        const float perUnit = static_cast<float>(eng::Screen::height()) / 10.0f;
        const eng::Vec2 offset{(b.Center().x - tip.x) * perUnit, -(b.Center().y - tip.y) * perUnit};
        return {p.x - offset.x, p.y - offset.y};
    }

    SeaScreens sea;
    ScrapeView* view = nullptr;
};

TEST_F(ScrapeDrawOrder, KnifeOverTheFishUnderTheList) {
    ASSERT_TRUE(view->knifeMove);
    const eng::Vec2 away{20, 20};
    // A list entry (the second: not the highlighted one) and the middle of the stage.
    const eng::Vec2 entry = WindowPoint(*view->fishItems[1]->gameObject());
    const eng::Vec2 fish{static_cast<float>(eng::Screen::width()) / 2,
                         static_cast<float>(eng::Screen::height()) / 2};

    const eng::Color entryAlone = With(away, entry);
    const eng::Color entryUnderKnife = With(KnifeOver(entry), entry);
    EXPECT_LT(Difference(entryAlone, entryUnderKnife), 0.06f) << "the knife drew over the fish list";

    const eng::Color fishAlone = With(away, fish);
    const eng::Color fishUnderKnife = With(KnifeOver(fish), fish);
    EXPECT_GT(Difference(fishAlone, fishUnderKnife), 0.15f) << "the knife is hidden under the fish";
}

TEST_F(ScrapeDrawOrder, KnifeUnderThePerfectBanner) {
    ASSERT_TRUE(view->knifeMove && view->perfect);
    view->currentScaleValue = view->maxScaleCount;
    view->RefreshUI();
    sea.Wait(0.7f);  // grown and settled, before it rises and fades
    eng::Transform* ribbon = view->perfect->transform().Find("Back");
    ASSERT_NE(ribbon, nullptr);
    const eng::Vec2 at = WindowPoint(ribbon->gameObject()) + eng::Vec2{120, 0};
    sea.game().Move({20, 20});
    sea.Wait(SeaScreens::kStep);
    ASSERT_TRUE(sea.game().Screenshot());
    const eng::Color alone = sea.game().Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    sea.game().Move(KnifeOver(at));
    sea.Wait(SeaScreens::kStep);
    ASSERT_TRUE(sea.game().Screenshot());
    const eng::Color under = sea.game().Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_LT(Difference(alone, under), 0.06f) << "the knife drew over the banner";
}

TEST_F(ScrapeDrawOrder, TheStageFishHasAPixelForEveryPixelItIsShownAtTheDefaultPictureScale) {
    ASSERT_TRUE(view->scrapeWord && view->scrapeWord->scrapeCamera);
    const eng::Camera& camera = *view->scrapeWord->scrapeCamera;
    // What the game binary's default window draws with: files are reduced on their way there.
    const float pictureScale = GameBoot::PictureScaleFor(540, 960);
    int bodies = 0;
    for (auto* sr : eng::World::Current().FindObjectsOfType<eng::SpriteRenderer>()) {
        // The stage stands far above the sea; the fish swimming there have bodies too.
        if (sr->gameObject()->name() != "Body" || !sr->sprite() || sr->transform().position().y < 1000)
            continue;
        ++bodies;
        const eng::Sprite& sprite = *sr->sprite();
        const float shown = sprite.size().x * sr->transform().lossyScale().x * camera.pixelsPerUnit();
        const float drawn =
            static_cast<float>(sprite.rect().w) * (sprite.texture()->reloadable() ? pictureScale : 1);
        EXPECT_GE(drawn, shown) << sprite.name() << " is drawn " << drawn << " px wide, shown " << shown;
    }
    EXPECT_GE(bodies, 1);
}

}  // namespace
