// How the sea scenes look: chosen pixels of headless screenshots at the surface and deep down.
// With TARNWICK_SHOTS set to a folder, the pictures are kept there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "fishing/CameraFollow.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/LeiDianCtr.h"
#include "fishing/SpriteAnim.h"
#include "game/fishing/BoatScene.h"

namespace {

float Luma(eng::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Takes the picture, keeping it when asked to.
void Shot(GameHarness& game, const std::string& name) {
    const char* dir = std::getenv("TARNWICK_SHOTS");
    ASSERT_TRUE(game.Screenshot(dir && *dir ? std::string(dir) + "/" + name + ".png" : ""));
}

// Points the camera at world (x, y) and lets it get there.
void LookAt(GameHarness& game, float x, float y) {
    auto* follow = game.world().FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    eng::GameObject* probe = eng::GameObject::Create("LookAt");
    probe->transform().SetPosition({x, y, 0});
    follow->target = probe;
    follow->speed = 60;  // the whole way in one frame
    game.Step(2);
}

TEST(BoatLook, EachAreaHasItsSkyAndTheSeaDarkensWithDepth) {
    float skyLuma[3] = {};
    for (int area = 0; area < 3; ++area) {
        SCOPED_TRACE(area);
        GameHarness game;
        ASSERT_TRUE(BoatScene::Enter(game, area));
        game.Step(30);
        Shot(game, "area" + std::to_string(area) + "_boat");
        skyLuma[area] = Luma(game.Pixel(300, 215));
        if (area == 2) {
            // A bolt at full flash lights up the storm.
            auto* ctr = game.world().FindObjectOfType<LeiDianCtr>();
            ASSERT_NE(ctr, nullptr);
            eng::GameObject* bolt = ctr->leidians.front().Get();
            ASSERT_NE(bolt, nullptr);
            auto* anim = bolt->GetComponent<SpriteAnim>();
            ASSERT_TRUE(
                game.StepUntil([&] { return bolt->activeInHierarchy() && anim->index == 3; }, 60 * 30));
            Shot(game, "area2_lightning");
        }
        const eng::Color water = game.Pixel(270, 700);
        EXPECT_GT(water.b, water.r);  // turquoise to blue under the boat

        LookAt(game, 0, -80);
        Shot(game, "area" + std::to_string(area) + "_deep");
        const eng::Color deep = game.Pixel(270, 480);
        LookAt(game, 8, -340);
        Shot(game, "area" + std::to_string(area) + "_abyss");
        const eng::Color abyss = game.Pixel(270, 480);
        LookAt(game, -14, -34);
        Shot(game, "area" + std::to_string(area) + "_ledge");
        LookAt(game, -20, -200);
        Shot(game, "area" + std::to_string(area) + "_wall");
        EXPECT_LT(Luma(deep), Luma(water));
        EXPECT_LT(Luma(abyss), Luma(deep));
    }
    // The stormy night sky is the darkest of the three.
    EXPECT_LT(skyLuma[2], skyLuma[0]);
    EXPECT_LT(skyLuma[2], skyLuma[1]);
}

TEST(BoatLook, ACastTakesTheCameraDownAfterTheHook) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    ASSERT_NE(FishingLogic::Instance(), nullptr);
    FishingLogic::Instance()->StartFishing();
    game.Step(60 * 8);
    ASSERT_TRUE(FishingLogic::Instance()->hook);
    Shot(game, "area0_cast");
    const float hookY = FishingLogic::Instance()->hook->transform().position().y;
    EXPECT_LT(hookY, -8);
    EXPECT_NEAR(eng::Camera::main()->transform().position().y, hookY, 3);
}

TEST(BoatLook, AWideScreenShowsMoreOfTheSameSea) {
    GameHarness::Options options;
    options.width = 1280;
    options.frameAspect = 0;  // the game keeps 9:16; the camera copes with any shape
    options.height = 720;
    GameHarness game(options);
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    game.Step(30);
    Shot(game, "area0_wide");
    // Sky at the top corners and water at the bottom corners: the layers reach the sides.
    for (int x : {4, 1275}) {
        EXPECT_GT(game.Pixel(x, 300).b, 0.5f);
        const eng::Color water = game.Pixel(x, 700);
        EXPECT_GT(water.b, water.r);
    }
}

}  // namespace
