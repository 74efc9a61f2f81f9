/*
 * Exercises a pool that makes copies from a template and keeps them, grouped by name, as children
 * of the pool object. GetObj prefers an inactive copy and switches it on, creates a new one if
 * none is free, and gives null once 2000 copies of that template are in use. There is no call for
 * handing a copy back: deactivating it is enough. The pool empties itself when it starts, so the
 * fixture steps the world once before a test asks for anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        poolObject = eng::GameObject::Create("PoolManager");
        // The pool stands away from the origin so that local and world positions differ: a copy
        // must keep its local (1, 2, 0) although its world x is 11.
        poolObject->transform().SetLocalPosition({10, 0, 0});
        pool = poolObject->AddComponent<PoolManager>();
        // Lets the component start now. Starting clears the pool, so a later first step would wipe
        // out copies that a test had already taken.
        world.Step(1 / 60.f);
    }

    // A break effect whose factory places it at (1, 2) inside its parent.
    static eng::Template Effect(const std::string& name) {
        return {"prefab/effect/" + name, name, [](eng::GameObject& root) {
                    root.transform().SetLocalPosition({1, 2, 0});
                }};
    }

    eng::World world;
    eng::GameObject* poolObject = nullptr;
    PoolManager* pool = nullptr;
};

}  // namespace

TEST_F(PoolManagerTest, CopiesAreChildrenOfThePoolAndComeBackOnceDeactivated) {
    eng::LogCapture log;
    const eng::Template crack = Effect("CrackFx"), dust = Effect("DustFx");
    ASSERT_EQ(PoolManager::Instance(), pool);

    eng::GameObject* a = pool->GetObj(&crack);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "CrackFx");
    EXPECT_EQ(a->parent(), poolObject);
    EXPECT_EQ(a->transform().localPosition(), (eng::Vec3{1, 2, 0}));
    EXPECT_TRUE(a->activeInHierarchy());

    // The first copy is still active, so the pool has to create a second.
    eng::GameObject* b = pool->GetObj(&crack);
    EXPECT_NE(b, a);
    a->SetActive(false);
    EXPECT_EQ(pool->GetObj(&crack), a);
    EXPECT_TRUE(a->activeSelf());
    pool->GetObj(&dust);
    EXPECT_EQ(pool->childCount, 3);
    EXPECT_EQ(pool->pools.at("CrackFx").size(), 2u);

    // The line is logged when a new template name enters the dictionary, not for each copy: three
    // copies, two names, two lines.
    EXPECT_EQ(log.Count("缓存字典信息："), 2);
    EXPECT_TRUE(log.Contains("缓存字典信息：CrackFx"));
    EXPECT_TRUE(log.Contains("缓存字典信息：CrackFx,DustFx"));

    // A copy its user destroyed is not handed out again; a new one takes its place.
    eng::Destroy(b);
    // Destroy is deferred, and the step completes it. With b gone and a active, the pool has no
    // copy to reuse.
    world.Step(1 / 60.f);
    a->SetActive(true);
    eng::GameObject* c = pool->GetObj(&crack);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    // Still 2 and not 3: the new copy took the place of the destroyed one, so dead entries do not
    // pile up.
    EXPECT_EQ(pool->pools.at("CrackFx").size(), 2u);
}

TEST_F(PoolManagerTest, AFullPoolGivesNothingUntilACopyIsDeactivated) {
    const eng::Template crack = Effect("CrackFx");
    std::set<eng::GameObject*> copies;
    for (int i = 0; i < 2000; ++i) copies.insert(pool->GetObj(&crack));
    // A set drops duplicates, so 2000 entries prove that no copy in use was given out twice.
    EXPECT_EQ(copies.size(), 2000u);
    EXPECT_EQ(copies.count(nullptr), 0u);
    EXPECT_EQ(pool->childCount, 2000);

    EXPECT_EQ(pool->GetObj(&crack), nullptr);
    EXPECT_EQ(pool->GetObj(&crack), nullptr);
    // Picks an entry in the middle, so the search for a free copy cannot get by with looking at
    // the first or last one.
    eng::GameObject* freed = pool->pools.at("CrackFx")[1234].Get();
    freed->SetActive(false);
    EXPECT_EQ(pool->GetObj(&crack), freed);
    EXPECT_EQ(pool->GetObj(&crack), nullptr);
    EXPECT_EQ(pool->childCount, 2000);
    // Neither the refused calls nor the reuse created another child.
    EXPECT_EQ(poolObject->children().size(), 2000u);
}

TEST_F(PoolManagerTest, StartingClearsWhatThePoolObjectAlreadyHolds) {
    eng::GameObject* holder = eng::GameObject::Create("Pool2");
    eng::GameObject* leftover = eng::GameObject::Create("old", holder);
    eng::GameObject::Create("older", holder);
    auto* fresh = holder->AddComponent<PoolManager>();
    fresh->childCount = 7;
    // Plants stale state before the first step, so the checks below can tell a real clearing from
    // values that were empty anyway.
    fresh->pools["old"].push_back(leftover);
    // The newest component becomes the instance as soon as it is added, before it has started.
    EXPECT_EQ(PoolManager::Instance(), fresh);

    world.Step(1 / 60.f);
    EXPECT_EQ(fresh->childCount, 0);
    EXPECT_TRUE(fresh->pools.empty());
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(PoolManagerTest, NoTemplateIsLoggedAndGivesNothing) {
    eng::LogCapture log;
    EXPECT_EQ(pool->GetObj(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("PoolManager.GetObj"));
}
