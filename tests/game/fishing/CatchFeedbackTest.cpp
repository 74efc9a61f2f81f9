// What a cast shows of its catches: a tough fish's health mark after each hit (and gone a moment
// later), the worth popping at a catch, and the caught fish hanging on the hook, one under the
// other, until the hook is back. With TARNWICK_SHOTS set to a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/ConfigInit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fishing/CatchFeedback.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"
#include "game/fishing/CastFixture.h"
#include "game/fishing/ScreenBoxes.h"
#include "scenes/UiBuild.h"

namespace {

void Shot(GameHarness& game, const std::string& name) {
    const char* dir = std::getenv("TARNWICK_SHOTS");
    if (dir && *dir) {
        ASSERT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png"));
    }
}

float MarkFill(const FishBase& fish) {
    eng::GameObject* mark = CatchFeedback::HealthMark(fish);
    if (!mark || !mark->activeSelf()) return -1;
    for (const auto& frame : mark->children())
        for (const auto& fill : frame->children())
            if (fill->name() == "Fill") return eng::RectTransform::Of(*fill).sizeDelta().x;
    return -1;
}

int Pops(GameHarness& game) {
    int n = 0;
    for (eng::Canvas* c : game.world().FindObjectsOfType<eng::Canvas>()) n += c->gameObject()->name() == "CatchPop";
    return n;
}

TEST(CatchFeedback, ToughFishShowEachHitAndCaughtFishHangOnTheHook) {
    CastFixture cast;
    cast.EmptySea();
    const eng::Vec2 tip = cast.RodTip();
    // Beside the hook's way down, so only the test's hits reach them.
    FishBase* tough = cast.PlaceFish(11007, {tip.x + 2.5f, tip.y - 5});
    FishBase* small = cast.PlaceFish(11001, {tip.x - 2.5f, tip.y - 5});
    ASSERT_TRUE(tough && small);
    const int hp = tough->fishConfig->hp;
    ASSERT_GE(hp, 3);
    eng::Ref<FishBase> toughRef(tough), smallRef(small);
    cast.Cast();
    cast.game().Step(150);  // the hook comes down beside them
    Hook* hook = cast.hook();
    ASSERT_NE(hook, nullptr);

    struct Hit {
        int damage;
        float fill;  // share of the bar left; −1: no mark shown
    } hits[] = {{1, float(hp - 1) / hp}, {1, float(hp - 2) / hp}};
    float full = 0;
    for (const Hit& h : hits) {
        tough->OnHitFish(h.damage);
        cast.game().Step();
        const float width = MarkFill(*tough);
        ASSERT_GT(width, 0);
        if (full == 0) full = width / h.fill;
        EXPECT_NEAR(width / full, h.fill, 1e-3f);
    }
    Shot(cast.game(), "tough-fish-hit");
    cast.game().Step(static_cast<int>(CatchFeedback::kMarkSeconds * 60) + 6);
    EXPECT_EQ(MarkFill(*tough), -1) << "the mark goes a moment after the last hit";

    // The last hit catches it: no mark, its worth pops, a copy hangs on the hook.
    tough->OnHitFish(tough->health);
    cast.game().Step();
    EXPECT_EQ(MarkFill(*tough), -1);
    EXPECT_EQ(Pops(cast.game()), 1);
    EXPECT_EQ(CatchFeedback::HangingCount(*hook->gameObject()), 1);
    Shot(cast.game(), "catch-pops-and-hangs");
    // The pop reads clear of the gauge's labels at the right edge, and the bag counter, counting
    // up the catch, keeps near the size of the meat counter beside it.
    eng::GameObject* pop = nullptr;
    for (eng::Canvas* c : cast.game().world().FindObjectsOfType<eng::Canvas>())
        if (c->gameObject()->name() == "CatchPop") pop = c->gameObject();
    ASSERT_NE(pop, nullptr);
    const ShotBox popBox = WorldBoxOf(pop);
    const auto views = cast.game().world().FindObjectsOfType<MainView>(true);
    ASSERT_FALSE(views.empty());
    eng::GameObject* view = views.front()->gameObject();
    for (const char* mark : {"Mark0", "Mark1", "Mark2", "Depth"}) {
        eng::GameObject* label = UiBuild::FindDeep(view, mark);
        ASSERT_NE(label, nullptr) << mark;
        EXPECT_FALSE(Overlap(popBox, BoxOf(label))) << "the pop " << popBox << " lands on " << mark;
    }
    auto labelHeight = [&](const char* counter) {
        eng::GameObject* num = UiBuild::FindDeep(UiBuild::FindDeep(view, counter), "Num");
        const ShotBox b = BoxOf(num);
        return static_cast<float>(b.y1 - b.y0);
    };
    EXPECT_GT(labelHeight("Counter_1") / labelHeight("Counter_0"), 0.8f) << "bag over meat";
    small->OnHitFish(small->health);
    cast.game().Step();
    EXPECT_EQ(Pops(cast.game()), 2);
    cast.game().Step(static_cast<int>(CatchFeedback::kPopSeconds * 60) + 6);
    EXPECT_EQ(CatchFeedback::HangingCount(*hook->gameObject()), 2);
    EXPECT_FALSE(toughRef) << "the fish itself leaves the sea as before";
    EXPECT_EQ(Pops(cast.game()), 0) << "the pops are gone";

    // The haul comes up with the hook and goes with it.
    eng::Ref<Hook> hookRef(hook);
    cast.EndCast();
    EXPECT_FALSE(hookRef);
    int hauls = 0;
    for (eng::SpriteRenderer* r : cast.game().world().FindObjectsOfType<eng::SpriteRenderer>())
        hauls += r->gameObject()->name() == "Haul";
    EXPECT_EQ(hauls, 0);
}

}  // namespace
