#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
class Keeper : public PersistentSingleton<Keeper> {
public:
    void Awake() override { claimed = ClaimSingleton(); }
    bool claimed = false;
};
}  // namespace

TEST(SceneTest, LoadsByNameAndIndexAtOnceOrNextFrameAndKeepsPersistentObjects) {
    World world;
    int builtB = 0;
    world.RegisterScene("A", 0, [](Scene& s) {
        s.CreateObject("inA");
        s.CreateObject("keeper")->AddComponent<Keeper>();
    });
    world.RegisterScene("B", 1, [&](Scene& s) {
        ++builtB;
        s.CreateObject("inB");
    });

    world.LoadScene(0);
    EXPECT_EQ(world.activeScene().name(), "A");
    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->claimed);

    world.LoadSceneAsync("B");
    EXPECT_EQ(world.activeScene().name(), "A");
    world.Step(0.016f);  // requested outside a frame: applied at the start of this one
    EXPECT_EQ(world.activeScene().name(), "B");
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_EQ(Keeper::Instance(), keeper);  // survived

    // Back to A: its second keeper destroys itself at the end of the frame.
    world.LoadScene("A");
    world.Step(0.016f);
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(world.FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
}

TEST(SceneTest, LoadRequestedDuringAFrameAppliesAtItsEnd) {
    World world;
    world.RegisterScene("A", 0, [](Scene&) {});
    world.RegisterScene("B", 1, [](Scene&) {});
    world.LoadScene("A");
    struct Switcher : Component {
        void Update() override { SceneManager::LoadScene("B"); }
        void LateUpdate() override { lateSeen = SceneManager::GetActiveScene().name(); }
        std::string lateSeen;
    };
    auto* s = GameObject::Create("s")->AddComponent<Switcher>();
    DontDestroyOnLoad(s->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(s->lateSeen, "A");
    EXPECT_EQ(world.activeScene().name(), "B");
}

namespace {
class Latest : public LatestInstance<Latest> {};

// A screen whose base is already a component registers itself by hand.
class ScreenBase : public Component {};
class Screen : public ScreenBase, public InstanceSlot<Screen> {
public:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }
};

template <typename T>
class InstanceTest : public ::testing::Test {};
using Registered = ::testing::Types<Latest, Screen>;
TYPED_TEST_SUITE(InstanceTest, Registered);
}  // namespace

// The newest copy is the instance from its Awake; an older copy going away leaves it; once the
// registered one goes the slot is empty (the older copy does not come back).
TYPED_TEST(InstanceTest, NewestCopyRegistersAndOnlyItClearsTheSlot) {
    World world;
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), first);
    auto* second = GameObject::Create("second")->AddComponent<TypeParam>();
    auto* third = GameObject::Create("third")->AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), third);
    DestroyImmediate(second->gameObject());
    EXPECT_EQ(TypeParam::Instance(), third);
    DestroyImmediate(third->gameObject());
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}
