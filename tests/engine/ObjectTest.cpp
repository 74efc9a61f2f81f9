/*
 * Checks object lifetime, activation, handles, transforms and templates against a live World.
 * Probe components append each callback to the vector behind g_events, which the fixture points at
 * its own events for the length of a test. Tests then compare that list with the exact order
 * expected, clearing it first where setup callbacks would get in the way. Some callbacks come
 * straight from AddComponent or SetActive, others only from World::Step, and the tests depend on
 * that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Null outside a test body. TearDown clears it before the fixture's World member is destroyed, so
// callbacks fired by that teardown are dropped by the check in Probe::Log.
std::vector<std::string>* g_events = nullptr;

// Records every lifecycle callback as "name:Callback".
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override {
        Log("Start");
        // The new Probe keeps the default false, so the chain ends after one spawn.
        if (spawnOnStart) {
            spawnOnStart = false;
            GameObject::Create("child")->AddComponent<Probe>(tag_ + ".spawned");
        }
    }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    bool spawnOnStart = false;

private:
    void Log(const char* what) {
        if (g_events) g_events->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    World world;
};
}  // namespace

TEST_F(ObjectTest, LifecycleRunsInOrderAndStartsObjectsCreatedDuringStart) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>("a");
    a->spawnOnStart = true;
    world.Step(1 / 60.f);
    // The spawned object gets Awake and OnEnable inside a's Start, and its own Start before any
    // Update. Update then runs for both objects before the first LateUpdate.
    std::vector<std::string> expected = {
        "a:Awake",         "a:OnEnable", "a:Start",          "a.spawned:Awake", "a.spawned:OnEnable",
        "a.spawned:Start", "a:Update",   "a.spawned:Update", "a:LateUpdate",    "a.spawned:LateUpdate"};
    EXPECT_EQ(events, expected);

    events.clear();
    // Destroy only queues the object: it still gets a full Update and LateUpdate, then OnDisable
    // before OnDestroy.
    Destroy(a->gameObject());
    world.Step(1 / 60.f);
    expected = {"a:Update",    "a.spawned:Update", "a:LateUpdate", "a.spawned:LateUpdate",
                "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(events, expected);
}

TEST_F(ObjectTest, InactiveParentHidesChildrenAndFiresEnableCallbacksOnChange) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    // Drops the Awake and OnEnable that AddComponent fired at once on the active child.
    events.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false);  // already hidden: no callback
    parent->SetActive(true);  // child's own flag keeps it hidden
    EXPECT_EQ(events, std::vector<std::string>{"c:OnDisable"});
    child->SetActive(true);
    EXPECT_EQ(events.back(), "c:OnEnable");
}

TEST_F(ObjectTest, AwakeIsDeferredForObjectsCreatedInactive) {
    auto* go = GameObject::Create("x");
    // Has to come before AddComponent, which would otherwise run Awake immediately.
    go->SetActive(false);
    go->AddComponent<Probe>("x");
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(ObjectTest, RefReadsNullOnlyAfterTheFrameEnds) {
    auto* go = GameObject::Create("x");
    auto* probe = go->AddComponent<Probe>("x");
    Ref<GameObject> ref(go);
    Ref<Probe> cref(probe);
    Destroy(go);
    EXPECT_TRUE(ref);  // destroy is deferred to the end of the frame
    world.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // A new object reusing the slot must not revive the old handle.
    auto* other = GameObject::Create("y");
    EXPECT_FALSE(ref);
    // The handles must differ even if both objects sat in the same slot; equal ones would let the
    // old Ref find the new object.
    EXPECT_NE(Ref<GameObject>(other).handle(), ref.handle());
}

TEST_F(ObjectTest, TransformComposesParentPlacement) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then offset: (1,0) becomes (2,0), turns 90 degrees to
    // (0,2), and lands at (10,2). SetPosition below runs the same chain backwards: (10,4) less
    // (10,0) is (0,4), turned back to (4,0), halved to (2,0).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-4);

    // The true keeps the world position across the change of parent, so y stays 4 instead of
    // falling back to the local 0.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().y, 4, 1e-4);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(ObjectTest, InstantiateKeepsTemplateNameAndLocalPlacementAndAwakesAfterTheTree) {
    bool sawChild = false;
    struct Finder : Component {
        bool* saw;
        explicit Finder(bool* s) : saw(s) {}
        // Finds "fin" only if Awake waits for the whole builder, because the builder adds this
        // component before it creates that child.
        void Awake() override { *saw = transform().Find("fin") != nullptr; }
    };
    Templates::Register("prefab/test/fish", [&](GameObject& root) {
        root.transform().SetLocalPosition({1, 2, 0});
        root.AddComponent<Finder>(&sawChild);
        GameObject::Create("fin", &root);
    });
    auto* parent = GameObject::Create("sea");
    parent->transform().SetLocalPosition({5, 5, 0});
    const Template* t = Templates::Find("prefab/test/fish");
    ASSERT_NE(t, nullptr);
    GameObject* fish = Instantiate(*t, parent);
    // The name is the last part of the template path.
    EXPECT_EQ(fish->name(), "fish");
    EXPECT_EQ(fish->parent(), parent);
    // The template's placement is kept as local, so under a parent at (5,5) the fish stands at
    // (6,7) in the world.
    EXPECT_EQ(fish->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_TRUE(sawChild);
    EXPECT_EQ(Templates::Find("prefab/none"), nullptr);
    // The registered builder holds a reference to the local sawChild, so it is removed before that
    // variable goes out of scope.
    Templates::Clear();
}
