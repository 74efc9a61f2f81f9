// The sea's population through the real game: filling, refilling and healing, the GSL chain of the
// first sea area, the dragon chests of the second, swimming and walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/World.h"
#include "fishing/Debris.h"
#include "fishing/FishBase.h"
#include "fishing/FishGSL.h"
#include "fishing/FishManager.h"
#include "fishing/FishMove.h"
#include "fishing/FishingLogic.h"
#include "fishing/Wall.h"
#include "game/fishing/CastFixture.h"

namespace {

// Searches the manager's own list of chain ids, so the tests follow that list and keep no copy of
// it.
bool IsChainId(int id) {
    const auto& ids = FishManager::GSLIDS;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Catches an object at once, as a last hit does, and waits for its animation to end.
void Catch(CastFixture& cast, FishBase* fish) {
    // A failed assertion in this helper ends the helper only; the calling test runs on.
    ASSERT_NE(fish, nullptr);
    // The raw pointer is no use once the fish has been destroyed, so the wait goes by a Ref, which
    // reads as empty from then on. The hit equals the health that is left, so it is the last one
    // whatever the fish has already lost.
    eng::Ref<FishBase> ref(fish);
    fish->OnHitFish(fish->health);
    ASSERT_TRUE(cast.game().StepUntil([&] { return !ref; }, 60));
}

TEST(FishPopulation, FillsOneRecordPerFrameThenRefillsAndHealsBeforeEachCast) {
    CastFixture cast;
    FishManager& fish = cast.fish();
    // Each frame adds at most one record's objects, each at a random place in its band.
    auto placedInBand = [](const FishList& list) {
        SCOPED_TRACE(list.fishId);
        for (const auto& one : list.fishs) {
            ASSERT_TRUE(one);
            const eng::Vec3 at = one->transform().localPosition();
            // Heights are negative below the surface, so the smaller depth gives the upper limit.
            // A depth counts 0.7 units, and the band starts 5 units further down: a minDepth of 10
            // means y is at most -12. The 0.001 allows for float rounding.
            EXPECT_LE(at.y, -list.fishConfig->minDepth * 0.7f - 5 + 1e-3f);
            EXPECT_GE(at.y, -list.fishConfig->maxDepth * 0.7f - 5 - 1e-3f);
            EXPECT_LE(std::fabs(at.x), 25.0f);
        }
    };
    // Counting starts from the lists already there, since some may have been filled before the
    // test gets control.
    size_t lists = fish.fishLists.size();
    int frames = 0;
    // The limit of 200 frames turns a filling that never ends into a failed assertion below
    // instead of a hanging test.
    while (fish.IsPopulating() && frames < 200) {
        cast.game().Step();
        ++frames;
        EXPECT_LE(fish.fishLists.size(), lists + 1);
        // Only the newest list is checked, in the very frame it appears, before later frames can
        // move its objects away from their starting places.
        if (fish.fishLists.size() > lists) placedInBand(fish.fishLists.back());
        lists = fish.fishLists.size();
    }
    ASSERT_FALSE(fish.IsPopulating());
    ASSERT_FALSE(fish.fishLists.empty());
    for (const FishList& list : fish.fishLists) {
        SCOPED_TRACE(list.fishId);
        EXPECT_EQ(static_cast<int>(list.fishs.size()), list.fishConfig->maxCount);
        EXPECT_EQ(list.fishCount, list.AliveCount());
        // The shown name carries the living count in brackets, so a record named X with three
        // alive reads "X (3)".
        EXPECT_EQ(list.fishName, list.fishConfig->name + " (" + std::to_string(list.fishCount) + ")");
        for (const auto& one : list.fishs) {
            ASSERT_TRUE(one);
            EXPECT_EQ(one->health, list.fishConfig->hp);
        }
    }
    // Records that failed their roll stay out for the whole visit.
    std::set<int> present;
    // The ids are kept as a set, because only which records are present matters here, not the
    // order of their lists.
    for (const FishList& list : fish.fishLists) present.insert(list.fishId);
    const int before = fish.LiveCount();

    // A reference into the vector holds only while no list is added, so it is taken after the
    // filling has ended.
    FishList& first = fish.fishLists.front();
    FishBase* wounded = first.fishs[0].Get();
    // Two kinds of loss are set up. Entry 0 has its health zeroed without a hit, so it is not
    // caught and must be healed in place; entry 1 is really caught and must be made anew.
    wounded->health = 0;
    Catch(cast, first.fishs[1].Get());
    EXPECT_FALSE(first.fishs[1]);
    cast.Cast();
    EXPECT_TRUE(first.fishs[1]) << "the empty entry is made again";
    EXPECT_EQ(wounded->health, first.fishConfig->hp);
    // One fish was lost and one made, so the total is back where it was. Healing must not add a
    // second object.
    EXPECT_EQ(fish.LiveCount(), before);
    std::set<int> after;
    for (const FishList& list : fish.fishLists) after.insert(list.fishId);
    EXPECT_EQ(after, present);
}

TEST(FishPopulation, GslChainAdvancesOneLinkPerCatchInTheFirstSeaArea) {
    CastFixture cast;
    cast.WaitForPopulation();
    GameData& data = GameData::Single();
    FishManager& fish = cast.fish();
    FishingLogic& logic = cast.logic();
    // The test hands the manager an object of its own, to watch whether the manager shows or hides
    // it as the chain goes on.
    eng::GameObject* longdong = eng::GameObject::Create("longdong");
    fish.longdong = longdong;

    // The count of links caught picks the next one: the expected id is 11027 plus shgs, so 3 gives
    // 11030. It is set before the season change, because that change fills the sea again and
    // places the link.
    data.SpecialFish().shgs = 3;
    logic.ChangeSeason(1);
    cast.WaitForPopulation();
    ASSERT_TRUE(fish.GSLConfig);
    EXPECT_EQ(fish.GSLConfig->fishConfig->id, 11030);
    EXPECT_NE(dynamic_cast<FishGSL*>(fish.GSLConfig.Get()), nullptr);
    for (const FishList& list : fish.fishLists) EXPECT_FALSE(IsChainId(list.fishId)) << list.fishId;
    EXPECT_TRUE(longdong->activeSelf());

    Catch(cast, fish.GSLConfig.Get());
    EXPECT_EQ(data.SpecialFish().shgs, 4);
    cast.Cast();
    ASSERT_TRUE(fish.GSLConfig);
    EXPECT_EQ(fish.GSLConfig->fishConfig->id, 11031) << "the next link comes without a roll";
    cast.EndCast();

    // Jumps ahead to the last link, 11027 + 6 = 11033. The link now in the sea is destroyed rather
    // than caught, so the count stays at 6, and the step gives the destruction a frame before the
    // next cast looks for a free place.
    data.SpecialFish().shgs = 6;
    eng::Destroy(fish.GSLConfig->gameObject());
    cast.game().Step();
    cast.Cast();
    ASSERT_TRUE(fish.GSLConfig);
    EXPECT_EQ(fish.GSLConfig->fishConfig->id, 11033);
    Catch(cast, fish.GSLConfig.Get());
    // The seventh catch completes the chain: the dragon flag goes up, and the next cast brings no
    // link and hides longdong.
    EXPECT_EQ(data.SpecialFish().shgs, 7);
    EXPECT_TRUE(data.SpecialFish().dragon);
    cast.EndCast();
    cast.Cast();
    EXPECT_FALSE(fish.GSLConfig) << "the chain is complete";
    EXPECT_FALSE(longdong->activeSelf());
    cast.EndCast();

    // The thief breaks the chain.
    Catch(cast, cast.PlaceFish(FishManager::kChainThief, {0, -40}));
    EXPECT_EQ(data.SpecialFish().shgs, 0);
    EXPECT_FALSE(data.SpecialFish().dragon);
    cast.Cast();
    ASSERT_TRUE(fish.GSLConfig);
    // With the count back at 0 the chain starts over at its first id, 11027 + 0.
    EXPECT_EQ(fish.GSLConfig->fishConfig->id, 11027);
    EXPECT_TRUE(longdong->activeSelf());
}

TEST(FishPopulation, GslChainNeverMovesOutsideTheFirstSeaArea) {
    // Areas count from zero, so 1 is the second sea area.
    CastFixture cast(1);
    ASSERT_EQ(AreaManager::single().CurrentArea, 1);
    cast.WaitForPopulation();
    GameData& data = GameData::Single();
    // The same count brought link 11030 in the first area, so an empty GSLConfig after the cast
    // comes from the area.
    data.SpecialFish().shgs = 3;
    cast.Cast();
    EXPECT_FALSE(cast.fish().GSLConfig);
    // A record of this area carrying a chain id is an ordinary catch here.
    const auto& rows = ConfigInit::Instance()->FishConfigs();
    auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->type == 1; });
    ASSERT_NE(row, rows.end());
    for (int id : {11030, FishManager::kChainThief}) {
        // The id is changed on a copy, since the record is shared with the configuration and other
        // fish. The fish is made from the area's real record and gets the copy afterwards, so only
        // the catch sees the chain id.
        auto copy = std::make_shared<IFishConfig>(**row);
        copy->id = id;
        FishBase* one = cast.PlaceFish((*row)->id, {0, -40});
        ASSERT_NE(one, nullptr);
        one->fishConfig = copy;
        Catch(cast, one);
        // In the first area 11030 would raise the count to 4 and the thief would reset it to 0;
        // here both must leave it at 3.
        EXPECT_EQ(data.SpecialFish().shgs, 3) << id;
    }
}

TEST(FishPopulation, DragonChestsAreRolledAfreshEveryCastInTheSecondSeaAreaOnly) {
    {
        // Each fixture lives in its own block, so the first game is gone before the second one
        // boots.
        CastFixture cast(1);
        cast.WaitForPopulation();
        FishManager& fish = cast.fish();
        ASSERT_FALSE(fish.dragonChest.empty());
        int maxChests = 0;
        for (const auto& chest : fish.dragonChest) {
            EXPECT_EQ(chest->type, 5);
            maxChests += chest->maxCount;
        }
        // An insert fails when the pair of index and generation has been seen before, which proves
        // that every chest is a new object, across casts too.
        std::set<std::pair<uint32_t, uint32_t>> earlier;
        int castsWithChests = 0;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            // The references are copied before the cast, because the manager's own list is
            // replaced by the new chests. The extra step after the cast gives the old objects a
            // frame to go.
            std::vector<eng::Ref<FishBase>> previous = fish.dragonChestObjs;
            cast.Cast();
            cast.game().Step();
            for (const auto& old : previous) EXPECT_FALSE(old) << "last cast's chests are gone";
            EXPECT_LE(static_cast<int>(fish.dragonChestObjs.size()), maxChests);
            for (const auto& chest : fish.dragonChestObjs) {
                ASSERT_TRUE(chest);
                EXPECT_EQ(chest->fishConfig->type, 5);
                EXPECT_NE(dynamic_cast<Debris*>(chest.Get()), nullptr);
                EXPECT_TRUE(earlier.insert({chest->handle().index, chest->handle().generation}).second);
            }
            castsWithChests += fish.dragonChestObjs.empty() ? 0 : 1;
            cast.EndCast();
        }
        // A single cast may roll no chest at all, so only the six casts together must show one.
        EXPECT_GT(castsWithChests, 0);
        // The fish lists never hold chests.
        for (const FishList& list : fish.fishLists) EXPECT_NE(list.fishConfig->type, 5);
    }
    {
        CastFixture cast(0);
        cast.WaitForPopulation();
        FishManager& fish = cast.fish();
        EXPECT_TRUE(fish.dragonChest.empty());
        // Even a chest record makes nothing outside the second area.
        auto chest = std::make_shared<IFishConfig>(*ConfigInit::Instance()->GetFishConfigData(11001));
        // The record is a copy, so the shared configuration keeps its type. With it in the list,
        // an empty result can no longer come from having no chest record.
        chest->type = 5;
        chest->appear = 1;
        fish.dragonChest.push_back(chest);
        cast.Cast();
        EXPECT_TRUE(fish.dragonChestObjs.empty());
    }
}

TEST(FishSwimming, CourseChangesTurnBackAtTheSidesAndKeepToTheBand) {
    CastFixture cast;
    cast.EmptySea();
    GameStatus::Instance()->optimize = false;  // these fish are far below the camera
    const IFishConfig& record = *ConfigInit::Instance()->GetFishConfigData(11005);
    // The swimming band has no 5 unit offset, unlike the starting places: a minDepth of 10 puts
    // its top at -7.
    const float top = -record.minDepth * 0.7f, bottom = -record.maxDepth * 0.7f;
    struct Case {
        const char* name;
        float x, y;
        int direction;  // 0: either way
        float pitchMin, pitchMax;
    } cases[] = {
        {"right of the sea", 30, (top + bottom) / 2 - 2.8f, -1, -45, 45},
        {"left of the sea", -30, (top + bottom) / 2 - 2.8f, 1, -45, 45},
        {"below its band", 0, bottom - 10, 0, 60, 60},
        {"above its band", 0, top - 1, 0, -60, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishBase* made = cast.fish().CreateFish(ConfigInit::Instance()->GetFishConfigData(11005));
        auto* fish = dynamic_cast<FishMove*>(made);
        ASSERT_NE(fish, nullptr);
        cast.game().Step();  // started
        ASSERT_TRUE(fish->inited);
        fish->transform().SetLocalPosition({c.x, c.y, 0});
        // A wait of zero makes the next frame choose a new course. The direction is known at once,
        // while heading and pitch are read only after the turn, 70 frames for the 60 it takes.
        fish->waitTime = 0;
        cast.game().Step();
        if (c.direction != 0) {
            EXPECT_EQ(fish->direction, c.direction);
        }
        cast.game().Step(70);  // the turn takes a second
        EXPECT_FALSE(fish->isRotating);
        EXPECT_EQ(fish->heading(), fish->direction > 0 ? 0 : 180);
        EXPECT_GE(fish->pitch(), c.pitchMin - 1e-3f);
        EXPECT_LE(fish->pitch(), c.pitchMax + 1e-3f);
        eng::Destroy(fish->gameObject());
    }
}

TEST(FishSwimming, ATouchedWallSteersToItsNearestPointInsideTheSea) {
    CastFixture cast;
    cast.EmptySea();
    // Far below the camera the fish do not move by themselves, so each stays on the wall.
    ASSERT_TRUE(GameStatus::Instance()->optimize);
    eng::GameObject* wallObj = cast.AddWall({0, -60}, {4, 4});
    auto* wall = wallObj->AddComponent<Wall>();
    // Points are appended in the order of the calls, which matters because two of them are equally
    // far from the wall's centre: (-6, -58) and (6, -58) are both about 6.3 from (0, -60).
    auto point = [&](eng::Vec2 at) {
        eng::GameObject* p = eng::GameObject::Create("Point", wallObj);
        p->transform().SetPosition(at);
        wall->points.push_back(p);
        return p;
    };
    point({-26, -60});                         // outside the sea's width: never chosen
    eng::GameObject* near = point({-6, -58});  // nearest inside, up and to the left
    point({6, -58});                           // as near, but later in the list
    point({0, -75});

    struct Case {
        int id;
        bool swims;
    } cases[] = {{11005, true}, {11035, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FishBase* fish = cast.fish().CreateFish(ConfigInit::Instance()->GetFishConfigData(c.id));
        ASSERT_NE(fish, nullptr);
        fish->transform().SetPosition({-1, -70});
        cast.game().Step(70);  // a turning fish ignores walls; the first course takes a second
        fish->transform().SetPosition({-1, -62});  // onto the wall's lower edge
        cast.game().Step(2);
        // Swimmers and debris each have a target field of their own, so the cast follows the kind
        // of fish under test.
        eng::GameObject* target = c.swims ? dynamic_cast<FishMove*>(fish)->moveTagert.Get()
                                          : dynamic_cast<Debris*>(fish)->moveTagert.Get();
        EXPECT_EQ(target, near);
        if (c.swims) {
            auto* swimmer = dynamic_cast<FishMove*>(fish);
            EXPECT_GT(swimmer->speedAdd, 4.9f);
            EXPECT_EQ(swimmer->direction, -1);
            cast.game().Step(40);
            // The straight line from (-1, -62) to (-6, -58) climbs about 39 degrees, so 45 is a
            // set tilt towards a higher point and not the angle to the target.
            EXPECT_FLOAT_EQ(swimmer->pitch(), 45);
        } else {
            EXPECT_EQ(dynamic_cast<Debris*>(fish)->direction, -1);
        }
        fish->transform().SetPosition({-1, -90});  // off the wall: the target is dropped
        cast.game().Step(2);
        target = c.swims ? dynamic_cast<FishMove*>(fish)->moveTagert.Get()
                         : dynamic_cast<Debris*>(fish)->moveTagert.Get();
        EXPECT_EQ(target, nullptr);
        eng::Destroy(fish->gameObject());
    }
}

}  // namespace
