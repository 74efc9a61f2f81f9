/*
 * Runs colliders, bodies, layers and queries through a real World, one frame at a time. Recorder
 * components turn trigger callbacks into short strings in the fixture's events, and tests compare
 * the exact list, order included. Most trigger tests place objects apart, step once, move a
 * Transform, step again and take the events. Parameterized tables vary how an object moves, leaves
 * or changes while the test body stays the same. Queries such as raycasts are also checked without
 * a step in between, as they have to see the current Transforms and shapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Also serves as dt in the free fall formula below, so the two must stay the same value.
constexpr float kFrame = 1 / 60.f;

// Writes "<object> enter|stay|exit <other>" for every trigger callback it gets.
class Recorder : public Component {
public:
    // The log is borrowed, not owned, and has to outlive the component, as exits still arrive
    // while the world is torn down.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

private:
    // Reads the partner's name, so the partner must still be readable in every callback, even in
    // the exit caused by its own destruction.
    void Note(const char* what, Collider2D* other) {
        log_->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
    std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Layer names and ignored pairs are set through static calls, so one test's changes would
    // reach the next without this.
    void TearDown() override { Layers::ResetToDefaults(); }

    GameObject* Make(const std::string& name, Vec2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go;
    }
    // Returns the concrete collider type so that callers can chain SetSize, SetRadius or
    // SetPoints. Unless a test changes them, a box is 1 × 1 and a circle has radius 0.5, and much
    // of the arithmetic below rests on that.
    template <typename T>
    T* Shape(GameObject* go, bool trigger = false) {
        auto* c = go->AddComponent<T>();
        c->SetIsTrigger(trigger);
        return c;
    }
    GameObject* Recorded(const std::string& name, Vec2 at) {
        GameObject* go = Make(name, at);
        go->AddComponent<Recorder>(&events);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Hands over the events and leaves the list empty, so each check covers only what happened
    // since the previous call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;  // outlives the world: its teardown still delivers exits
    World world;
};

using Events = std::vector<std::string>;

// A 0.5 × 0.5 trigger box on `go`.
void Shape2D(GameObject* go) {
    // A free function, because the table entries below are lambdas that convert to plain function
    // pointers; they can't capture a fixture to call its Shape.
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f});
}

enum class MoverKind { NoBody, ChildOfMovedParent, Kinematic, DynamicWeightless };

struct MoverCase {
    // Becomes part of the test name, so it must be unique within its table and hold only letters,
    // digits and underscores.
    const char* name;
    MoverKind kind;
    bool zoneMovesToo;  // both sides driven by their Transforms, like the hook and a fish
};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

// A body moved only through its Transform, after a minute of frames standing still (long enough to
// fall asleep in Box2D), still enters, stays and leaves a trigger.
TEST_P(TriggerTest, TransformMovedColliderEntersStaysAndLeavesAfterStandingStill) {
    const MoverCase& tc = GetParam();
    GameObject* zone = Recorded("zone", {0, 0});
    Shape<BoxCollider2D>(zone, true);
    GameObject* moved = Make("carrier", {5, 0});  // what game code moves
    GameObject* mover = moved;                    // what carries the collider
    if (tc.kind == MoverKind::ChildOfMovedParent) mover = GameObject::Create("mover", moved);
    // The event strings use object names, so whichever object carries the collider is called
    // "mover" and one expected list fits all cases.
    mover->SetName("mover");
    mover->AddComponent<Recorder>(&events);
    // Solid, not a trigger: one trigger in the pair is enough for both sides to get callbacks.
    Shape<CircleCollider2D>(mover)->SetRadius(0.25f);
    if (tc.kind == MoverKind::Kinematic || tc.kind == MoverKind::DynamicWeightless) {
        auto* rb = mover->AddComponent<Rigidbody2D>();
        rb->SetBodyType(tc.kind == MoverKind::Kinematic ? RigidbodyType2D::Kinematic
                                                        : RigidbodyType2D::Dynamic);
        // Without this the dynamic body would fall away during the 62 frames before the first
        // contact.
        rb->SetGravityScale(0);
    }
    Frames(1);
    // At x = 4 the circle reaches down to 3.75, far from the zone's edge at 0.5, so the long wait
    // has to stay silent.
    moved->transform().SetPosition({4, 0});  // moved once, then left alone for 60 frames
    Frames(61);
    EXPECT_TRUE(TakeEvents().empty());
    if (tc.kind == MoverKind::NoBody || tc.kind == MoverKind::ChildOfMovedParent) {
        // Two colliders exist, yet the count is 0: colliders without a Rigidbody2D are not counted
        // once they stand still.
        EXPECT_EQ(world.physics().bodyCount(), 0u);  // static again while still
    }

    // One move, one frame, and the events of that frame alone. The zone's drift adds up to 0.04
    // over the four steps, too little to change which of them overlap.
    auto step = [&](Vec2 at) {
        moved->transform().SetPosition(at);
        if (tc.zoneMovesToo) zone->transform().SetPosition({0, zone->transform().position().y + 0.01f});
        Frames(1);
        return TakeEvents();
    };
    // At x = 0.4 the circle's left edge is at 0.15, inside the zone's 0.5; at x = 3 it is at 2.75,
    // well clear. The zone hears first because its collider was in the world first.
    EXPECT_EQ(step({0.4f, 0}), (Events{"zone enter mover", "mover enter zone"}));
    EXPECT_EQ(step({0.3f, 0}), (Events{"zone stay mover", "mover stay zone"}));
    EXPECT_EQ(step({3, 0}), (Events{"zone exit mover", "mover exit zone"}));
    EXPECT_TRUE(step({3.1f, 0}).empty());
    EXPECT_NEAR(mover->transform().position().x, 3.1f, 1e-5);  // nothing pushed it
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerTest,
    ::testing::Values(MoverCase{"NoBody", MoverKind::NoBody, false},
                      MoverCase{"ChildOfMovedParent", MoverKind::ChildOfMovedParent, false},
                      MoverCase{"NoBodyBothMoving", MoverKind::NoBody, true},
                      MoverCase{"Kinematic", MoverKind::Kinematic, false},
                      MoverCase{"DynamicWeightless", MoverKind::DynamicWeightless, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    // Gets both the object and its collider, so that a case can remove either one. Being a plain
    // function pointer, it takes only lambdas without captures.
    void (*leave)(GameObject* go, Collider2D* c);
    // Covers events fired inside leave itself as well as those of the two frames after it.
    Events expected;
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// A partner that leaves the world ends the pair at once; the zone hears about it exactly once.
TEST_P(LeaveTest, PartnerThatLeavesTheWorldEndsThePair) {
    GameObject* zone = Recorded("zone", {0, 0});
    Shape<BoxCollider2D>(zone, true);
    GameObject* fish = Recorded("fish", {3, 0});
    auto* collider = Shape<CircleCollider2D>(fish);
    Frames(1);
    fish->transform().SetPosition({0.2f, 0});  // two colliders that never moved never meet
    Frames(1);
    ASSERT_EQ(TakeEvents(), (Events{"zone enter fish", "fish enter zone"}));

    GetParam().leave(fish, collider);
    // The second frame is there to catch an exit delivered twice or a stay that follows the exit.
    Frames(1);
    Frames(1);
    EXPECT_EQ(TakeEvents(), GetParam().expected);
}

// The lists differ by when the pair ends and who can still listen. Destroy takes effect at the end
// of the frame, so one more stay comes before the exit; disabling, deactivating or leaving the
// simulation ends the pair with no further stay. The fish still hears its exit when only its
// collider or simulation goes, but not when the whole object is inactive or queued for
// destruction.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        // An object queued for destruction hears nothing more; the zone still has its stay.
        LeaveCase{"Destroy",
                  [](GameObject* go, Collider2D*) { Destroy(go); },
                  {"zone stay fish", "zone exit fish"}},
        LeaveCase{"DestroyCollider",
                  [](GameObject*, Collider2D* c) { Destroy(c); },
                  {"zone stay fish", "fish stay zone", "zone exit fish", "fish exit zone"}},
        LeaveCase{"DisableCollider",
                  [](GameObject*, Collider2D* c) { c->SetEnabled(false); },
                  {"zone exit fish", "fish exit zone"}},
        LeaveCase{
            "Deactivate", [](GameObject* go, Collider2D*) { go->SetActive(false); }, {"zone exit fish"}},
        LeaveCase{"NotSimulated",
                  [](GameObject* go, Collider2D*) {
                      go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
                      // Switched off before any step has run with the new body, so the pair must
                      // end without a stay or a second enter.
                      go->GetComponent<Rigidbody2D>()->SetSimulated(false);
                  },
                  {"zone exit fish", "fish exit zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What happens to a fish that stopped inside a zone: it cannot turn static (it would lose the
// pair), so it dozes, and must still hear every change that touches it.
struct DozeCase {
    const char* name;
    // Acts on the dozing fish ("fish", in the static zone "zone", a still "hook" far off); `make`
    // adds a recorded object.
    void (*act)(GameObject* fish, GameObject* zone, GameObject* hook,
                const std::function<GameObject*(const char*, Vec2)>& make);
    Events expected;  // over the next two frames, stays left out
};

class DozeTest : public PhysicsTest, public ::testing::WithParamInterface<DozeCase> {};

TEST_P(DozeTest, StillMovedColliderInAZoneKeepsItsPairAndHearsChanges) {
    GameObject* zone = Recorded("zone", {0, 0});
    Shape<BoxCollider2D>(zone, true);
    GameObject* fish = Recorded("fish", {3, 0});
    Shape<CircleCollider2D>(fish, true)->SetRadius(0.25f);
    // Stands 5 units above the zone at x = 0.3, out of reach of both others, and has not moved, so
    // it counts neither as dozing nor as a pair.
    GameObject* hook = Recorded("hook", {0.3f, 5});
    Shape2D(hook);
    Frames(1);
    // This move makes the pair: the circle now spans -0.05 to 0.45, inside the zone's -0.5 to 0.5.
    fish->transform().SetPosition({0.2f, 0});
    Frames(1);
    ASSERT_EQ(TakeEvents(), (Events{"zone enter fish", "fish enter zone"}));
    Frames(60);
    auto* physics = &world.physics();
    // Guards the setup: if the fish were not dozing with its pair intact, the cases below would
    // test something else.
    ASSERT_EQ(physics->dozingCount(), 1u);
    ASSERT_EQ(physics->pairCount(), 1u);
    TakeEvents();

    // Wraps the fixture's Recorded, so a case can add an object whose callbacks land in the same
    // list.
    GetParam().act(fish, zone, hook, [&](const char* name, Vec2 at) { return Recorded(name, at); });
    Frames(2);
    // How many stays arrive is not the point here, so they are filtered out and only enters and
    // exits are compared.
    Events heard;
    for (auto& e : TakeEvents())
        if (e.find(" stay ") == std::string::npos) heard.push_back(e);
    EXPECT_EQ(heard, GetParam().expected);
}

// The rock spans 0.05 to 0.55 and overlaps the zone too, but no event joins those two, since
// neither has moved. The hook does move, so it meets both zone and fish. ZoneGoes gives the fish's
// exit alone, as an object queued for destruction hears nothing.
INSTANTIATE_TEST_SUITE_P(
    Changes, DozeTest,
    ::testing::Values(
        DozeCase{"NothingHappens", [](GameObject*, GameObject*, GameObject*, auto&) {}, {}},
        DozeCase{"SwimsOut",
                 [](GameObject* fish, GameObject*, GameObject*, auto&) { fish->transform().SetPosition({3, 0}); },
                 {"zone exit fish", "fish exit zone"}},
        DozeCase{"StaticColliderAppearsOverIt",
                 [](GameObject*, GameObject*, GameObject*, auto& make) { Shape2D(make("rock", {0.3f, 0})); },
                 {"fish enter rock", "rock enter fish"}},
        DozeCase{"HookComesBy",
                 [](GameObject*, GameObject*, GameObject* hook, auto&) { hook->transform().SetPosition({0.3f, 0}); },
                 {"zone enter hook", "hook enter zone", "fish enter hook", "hook enter fish"}},
        DozeCase{"GrowsInPlace",
                 [](GameObject* fish, GameObject*, GameObject*, auto&) {
                     // The circle overlaps the zone before and after, so a new radius must not
                     // show up as an exit and a fresh enter.
                     fish->GetComponent<CircleCollider2D>()->SetRadius(0.3f);
                 },
                 {}},
        DozeCase{"ZoneGoes", [](GameObject*, GameObject* zone, GameObject*, auto&) { Destroy(zone); }, {"fish exit zone"}},
        DozeCase{"LayerNoLongerMeetsTheZone",
                 [](GameObject* fish, GameObject* zone, GameObject*, auto&) {
                     // Changing layers alone would leave the pair allowed; it is the ignored layer
                     // pair two lines down that ends it, although nothing moves.
                     zone->SetLayer(Layers::NameToLayer("Wall"));
                     fish->SetLayer(Layers::NameToLayer("Fish"));
                     Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Wall"), Layers::NameToLayer("Fish"));
                 },
                 {"zone exit fish", "fish exit zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale tile switches its collider off and on again under a knife that keeps moving.
TEST_F(PhysicsTest, ColliderSwitchedBackOnMeetsItsPartnerAgain) {
    GameObject* tile = Recorded("tile", {0, 0});
    auto* box = Shape<BoxCollider2D>(tile, true);
    // The tile spans -0.05 to 0.05 and the knife is 0.5 wide. At x = -0.9 the knife's right edge
    // is at -0.65, clear of the tile; at x = -0.1 it is at 0.15 and covers it.
    box->SetSize({0.1f, 0.1f});
    GameObject* knife = Recorded("knife", {-1, 0});
    Shape<BoxCollider2D>(knife)->SetSize({0.5f, 0.1f});
    auto sweep = [&](float x) {
        knife->transform().SetPosition({x, 0});
        Frames(1);
        return TakeEvents();
    };
    sweep(-0.9f);
    EXPECT_EQ(sweep(-0.1f), (Events{"tile enter knife", "knife enter tile"}));
    box->SetEnabled(false);
    // No frame runs in between: SetEnabled(false) delivers the exits before it returns.
    EXPECT_EQ(TakeEvents(), (Events{"tile exit knife", "knife exit tile"}));
    EXPECT_TRUE(sweep(-0.05f).empty());
    box->SetEnabled(true);  // back in the world after the knife: the knife hears first now
    EXPECT_EQ(sweep(0), (Events{"knife enter tile", "tile enter knife"}));
}

// Kills whatever touches it, in the middle of the dispatch, either of the two ways a game can.
class Killer : public Component {
public:
    Killer(bool immediate, int* late) : immediate_(immediate), late_(late) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        // Checked before the kill, so this catches a callback reaching an object that is already
        // doomed.
        Called();
        if (immediate_)
            DestroyImmediate(other->gameObject());
        else
            Destroy(other->gameObject());
    }
    void OnTriggerStay2D(Collider2D*) override { Called(); }
    void OnTriggerExit2D(Collider2D*) override { Called(); }

private:
    void Called() {
        // The count must stay 0: once an object is queued for destruction, no enter, stay or exit
        // may reach it. The counter is shared by all Killers of a round.
        if (gameObject()->destroyPending()) ++*late_;
    }
    bool immediate_;
    int* late_;
};

TEST_F(PhysicsTest, CallbacksThatDestroyTheirPartnersMidDispatchAreSafe) {
    for (bool immediate : {false, true}) {
        int late = 0;
        // Refs rather than raw pointers, because the knife may destroy tiles during the dispatch
        // and the loops below have to tell which are left.
        std::vector<Ref<GameObject>> tiles;
        for (int i = 0; i < 20; ++i) {
            GameObject* tile = Make("tile", {i * 0.1f, 0});
            // Twenty tiles of width 0.1 at a pitch of 0.1 form a strip from -0.05 to 1.95. The
            // knife is 3 wide, so at x = 1 it spans -0.5 to 2.5 and covers them all.
            Shape<BoxCollider2D>(tile, true)->SetSize({0.1f, 0.1f});
            tile->AddComponent<Killer>(immediate, &late);  // tiles kill the knife...
            tiles.push_back(tile);
        }
        GameObject* knife = Make("knife", {-5, 0});
        Shape<BoxCollider2D>(knife)->SetSize({3, 0.2f});
        knife->AddComponent<Killer>(immediate, &late);  // ...and the knife kills tiles
        Ref<GameObject> knifeRef(knife);
        Frames(1);
        knife->transform().SetPosition({1, 0});  // lands on all 20 at once
        // More than one frame, so that queued destruction is carried out and any late callback has
        // a chance to show up.
        Frames(3);
        int alive = 0;
        for (auto& t : tiles) alive += t ? 1 : 0;
        // Whoever's callback runs first wins; the loser hears nothing more.
        EXPECT_TRUE(!knifeRef || alive == 0) << "immediate " << immediate << ", tiles left " << alive;
        EXPECT_EQ(late, 0) << "immediate " << immediate;
        // Both rounds share one World, so the survivors are removed before the counts are checked;
        // a pair or body left over from dead objects would show there.
        for (auto& t : tiles)
            if (t) DestroyImmediate(t.Get());
        if (knifeRef) DestroyImmediate(knifeRef.Get());
        Frames(1);
        EXPECT_EQ(world.physics().pairCount(), 0u);
        EXPECT_EQ(world.physics().bodyCount(), 0u);
    }
}

TEST_F(PhysicsTest, LayerMatrixFiltersTriggers) {
    GameObject* wall = Recorded("wall", {0, 0});
    wall->SetLayer(Layers::NameToLayer("Wall"));
    Shape<BoxCollider2D>(wall, true);
    GameObject* fish = Recorded("fish", {5, 0});
    fish->SetLayer(Layers::NameToLayer("Fish"));
    Shape<CircleCollider2D>(fish);
    Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Wall"), Layers::NameToLayer("Fish"));
    // Set as Wall (8), Fish (9) and asked as 9, 8: the order of the two layers makes no
    // difference.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Frames(1);
    fish->transform().SetPosition({0, 0});
    Frames(2);
    EXPECT_TRUE(TakeEvents().empty());

    // The fish already sits on the wall, so the new layer alone has to start the pair, with no
    // movement.
    fish->SetLayer(Layers::kDefault);  // a layer change is seen at the next step
    Frames(1);
    EXPECT_EQ(TakeEvents(), (Events{"wall enter fish", "fish enter wall"}));
}

TEST_F(PhysicsTest, NamedLayersAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    EXPECT_EQ(Layers::GetMask({"Wall"}), 256);
    // Each layer is one bit of the mask: Wall is 8, so 1 << 8 = 256, and Fish is 9, so 1 << 9 =
    // 512.
    EXPECT_EQ(Layers::GetMask({"Wall", "Fish"}), 256 | 512);
    EXPECT_EQ(Layers::LayerToName(4), "Water");
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);

    LogCapture log;
    // An unknown name is logged and adds no bit, while the known names still count.
    EXPECT_EQ(Layers::GetMask({"Wall", "Nope"}), 256);
    EXPECT_TRUE(log.Contains("no layer named 'Nope'"));
    EXPECT_FALSE(Layers::SetName(3, "Wall"));  // names are unique
    // Layers run from 0 to 31, one for each bit of a 32-bit mask, so 32 is refused.
    EXPECT_FALSE(Layers::SetName(32, "Deep"));
    EXPECT_TRUE(Layers::SetName(20, "Deep"));
    EXPECT_EQ(Layers::NameToLayer("Deep"), 20);
}

// The hook's wall probe: a trigger in the way is skipped, the wall stops the ray, and masks choose.
TEST_F(PhysicsTest, RaycastSkipsTriggersAndStopsAtTheMaskedLayer) {
    GameObject* fishZone = Make("fishZone", {2, 0});
    Shape<BoxCollider2D>(fishZone, true);
    GameObject* wall = Make("wall", {5, 0});
    wall->SetLayer(Layers::NameToLayer("Wall"));
    wall->SetTag("Wall");
    Shape<BoxCollider2D>(wall);
    GameObject* rock = Make("rock", {8, 0});
    Shape<CircleCollider2D>(rock);
    const int wallMask = Layers::GetMask({"Wall"});

    // The direction has length 2 but is normalized, so distances stay in world units: the wall at
    // 5 with half width 0.5 is hit at 4.5, not 2.25. The fraction is relative to the maximum
    // distance, 4.5 / 20.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20, wallMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_TRUE(hit.collider->CompareTag("Wall"));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    EXPECT_NEAR(hit.fraction, 4.5f / 20, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4, wallMask));  // too short

    // The last argument lets triggers count, so the zone at 2 is hit first, at 2 - 0.5 = 1.5.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, Layers::kAllMask, true);
    EXPECT_EQ(hit.collider->gameObject(), fishZone);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, Layers::kAllMask);  // the trigger is skipped
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // Every layer but Wall: the ray passes the trigger and the wall and reaches the rock at 8 -
    // 0.5 = 7.5.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, ~wallMask);
    EXPECT_EQ(hit.collider->gameObject(), rock);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4);

    std::vector<std::string> order;
    // Hits come back from near to far.
    for (auto& h : Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, Layers::kAllMask, true))
        order.push_back(h.collider->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"fishZone", "wall", "rock"}));

    hit = Physics2D::Raycast({5.2f, 0}, {1, 0}, 2, wallMask);  // starts inside the wall
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // The wall spans 4.5 to 5.5, so a start at 5.2 is a hit at distance 0 rather than a miss.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 20));  // no direction, no ray

    // Queries see Transforms moved and shapes changed since the last step.
    wall->transform().SetPosition({3, 0});
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 20, wallMask).distance, 2.5f, 1e-4);
    wall->GetComponent<BoxCollider2D>()->SetSize({2, 1});
    // With a width of 2 the near face lies at 3 - 1 = 2.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 20, wallMask).distance, 2, 1e-4);
    wall->SetLayer(Layers::kIgnoreRaycast);
    // The default mask leaves out the Ignore Raycast layer, so the ray goes through the wall to
    // the rock.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), rock);
}

TEST_F(PhysicsTest, EdgesAreSolidFromBothSidesAndConcavePolygonsKeepTheirNotch) {
    GameObject* edge = Make("edge", {0, 0});
    // The middle point is lifted slightly, so the edge lies at y = 0.0005 where the rays cross it
    // at x = 0.5, and both distances stay within 1e-3 of 2.
    Shape<EdgeCollider2D>(edge)->SetPoints({{-1, 0}, {0, 0.001f}, {1, 0}});
    EXPECT_NEAR(Physics2D::Raycast({0.5f, 2}, {0, -1}).distance, 2, 1e-3);
    EXPECT_NEAR(Physics2D::Raycast({0.5f, -2}, {0, 1}).distance, 2, 1e-3);

    GameObject* cup = Make("cup", {0, 5});
    Shape<PolygonCollider2D>(cup)->SetPoints(
        {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});  // a U
    // In the cup's own space this is (0, 0), between the arms and above the base, whose top is at
    // -0.5. The next two points are (0, -0.8) in the base and (0.75, 0.5) in the right arm. A
    // convex hull would wrongly fill the notch.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);  // in the notch
    EXPECT_EQ(Physics2D::OverlapPoint({0, 4.2f})->gameObject(), cup);
    EXPECT_EQ(Physics2D::OverlapPoint({0.75f, 5.5f})->gameObject(), cup);

    LogCapture log;
    GameObject* sliver = Make("sliver", {0, 10});
    // Three nearly collinear points with an area of about 0.000005. Such a shape is left out of
    // the world and the log names its object, so the query below finds nothing.
    Shape<PolygonCollider2D>(sliver)->SetPoints({{0, 0}, {1, 0}, {2, 0.00001f}});
    Frames(1);
    EXPECT_TRUE(log.Contains("sliver"));
    EXPECT_EQ(Physics2D::OverlapPoint({1, 10}), nullptr);
}

struct ClosestCase {
    const char* name;
    // Any value other than 0 or 1 builds the edge.
    int shape;  // 0 box, 1 circle, 2 edge
    Vec2 query;
    Vec2 expected;
};

class ClosestPointTest : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

// The knife test of a scale tile: the point of the knife's collider nearest to the tile centre.
TEST_P(ClosestPointTest, NearestPointOnTheColliderOrThePointItselfInside) {
    GameObject* go = Make("c", {1, 1});
    go->transform().SetLocalScale({2, 2, 1});  // shapes take the scale
    switch (GetParam().shape) {
        case 0:
            Shape<BoxCollider2D>(go)->SetSize({1, 0.5f});  // 2 × 1 in the world
            break;
        case 1:
            Shape<CircleCollider2D>(go)->SetRadius(0.5f);  // radius 1 in the world
            break;
        default:
            Shape<EdgeCollider2D>(go)->SetPoints({{0, 0}, {1, 0}});  // (1,1) to (3,1)
    }
    // No frame has run since the shape was made, so the answer must come from the current
    // Transform and size.
    Vec2 p = go->GetComponent<Collider2D>()->ClosestPoint(GetParam().query);
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-4);
    EXPECT_NEAR(p.y, GetParam().expected.y, 1e-4);
}

// The scaled box covers x 0 to 2 and y 0.5 to 1.5, so (5,5) clamps to the corner (2, 1.5). The
// circle has radius 1 around (1,1), so (1,4) maps to (1,2). For the edge, (5,2) lies past the end
// and gives the end point (3,1). An inside query comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosestPointTest,
                         ::testing::Values(ClosestCase{"BoxRight", 0, {5, 1}, {2, 1}},
                                           ClosestCase{"BoxCorner", 0, {5, 5}, {2, 1.5f}},
                                           ClosestCase{"BoxInside", 0, {1.5f, 1.2f}, {1.5f, 1.2f}},
                                           ClosestCase{"CircleOutside", 1, {1, 4}, {1, 2}},
                                           ClosestCase{"CircleInside", 1, {1.3f, 1.3f}, {1.3f, 1.3f}},
                                           ClosestCase{"EdgeBeyondItsEnd", 2, {5, 2}, {3, 1}},
                                           ClosestCase{"EdgeAbove", 2, {2, 3}, {2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodiesFallByTheirGravityScaleAndOnlyWhileTimeRuns) {
    // Colliders that stood still get a body later, the way a broken spine drops off the fish.
    GameObject* one = Make("one", {0, 10});
    Shape<CircleCollider2D>(one);
    GameObject* two = Make("two", {5, 10});
    Shape<BoxCollider2D>(two);
    GameObject* spine = Make("spine", {10, 10});
    Shape<BoxCollider2D>(spine, true);
    // Lets the colliders settle as still ones first, so the bodies added next have to turn them
    // into falling ones.
    Frames(10);
    one->AddComponent<Rigidbody2D>();
    two->AddComponent<Rigidbody2D>()->SetGravityScale(2);
    spine->AddComponent<Rigidbody2D>();

    const int n = 30;
    Frames(n);
    // Box2D integrates velocity first: after n steps the drop is g·dt²·n(n+1)/2.
    float expected = 9.81f * kFrame * kFrame * n * (n + 1) / 2;
    // About 1.267 for 30 steps, where the continuous g·t²/2 would give 1.226; the 1% tolerance
    // tells the two apart.
    float dropOne = 10 - one->transform().position().y;
    float dropTwo = 10 - two->transform().position().y;
    EXPECT_NEAR(dropOne, expected, expected * 0.01f);
    EXPECT_NEAR(dropTwo, 2 * expected, expected * 0.02f);
    EXPECT_NEAR(10 - spine->transform().position().y, expected, expected * 0.01f);
    EXPECT_NEAR(one->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * n * kFrame, 1e-3);

    // With time stopped, frames still run but the body must not move at all, hence the exact
    // comparison.
    Time::SetTimeScale(0);
    float y = one->transform().position().y;
    Frames(5);
    EXPECT_EQ(one->transform().position().y, y);
    // Time is static, so the scale has to go back to 1 or the rest of this test would stand still.
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_LT(one->transform().position().y, y);

    // A body lands on a static floor and rests there.
    GameObject* floor = Make("floor", {0, -5});
    Shape<BoxCollider2D>(floor)->SetSize({40, 1});
    Frames(240);
    // The floor's top is at -5 + 0.5 = -4.5, and both shapes reach 0.5 below their centre, so they
    // rest at about -4.
    EXPECT_NEAR(one->transform().position().y, -4.5f + 0.5f, 0.05f);
    EXPECT_NEAR(two->transform().position().y, -4.5f + 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TransformDrivenColliderPushesDynamicBodiesAndKeepsItsPath) {
    GameObject* ball = Make("ball", {0, 0});
    Shape<CircleCollider2D>(ball)->SetRadius(0.25f);
    // With no gravity, only the paddle can move the ball.
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* paddle = Make("paddle", {-2, 0});
    Shape<BoxCollider2D>(paddle)->SetSize({0.5f, 2});
    Frames(1);
    for (int i = 1; i <= 30; ++i) {
        paddle->transform().SetPosition({-2 + 0.1f * static_cast<float>(i), 0});
        Frames(1);
    }
    // The paddle ends at x = 1 to the last bit: hitting the ball must not write back to a
    // Transform that game code drives. Its right face is then at 1.25, and the ball's centre has
    // to be beyond that.
    EXPECT_EQ(paddle->transform().position().x, -2 + 0.1f * 30);
    // Pushed out by position correction, so it may still overlap by a step's move; never left behind.
    EXPECT_GT(ball->transform().position().x, 1.0f + 0.25f);
}

TEST_F(PhysicsTest, CollidersOnChildrenRideTheirParentsBody) {
    GameObject* boat = Make("boat", {0, 0});
    auto* rb = boat->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    GameObject* net = GameObject::Create("net", boat);
    // The net has no body of its own; its collider belongs to the boat's, and attachedRigidbody
    // says so before any frame has run.
    net->transform().SetLocalPosition({0, -2});
    Shape<CircleCollider2D>(net, true);
    net->AddComponent<Recorder>(&events);
    EXPECT_EQ(net->GetComponent<Collider2D>()->attachedRigidbody(), rb);

    GameObject* fish = Recorded("fish", {1.5f, -2});
    Shape<CircleCollider2D>(fish)->SetRadius(0.2f);
    Frames(60);  // one second at 1 unit/s: the net reaches the fish
    EXPECT_NEAR(boat->transform().position().x, 1, 1e-3);
    EXPECT_NEAR(net->transform().position().x, 1, 1e-3);
    Events got = TakeEvents();
    ASSERT_FALSE(got.empty());
    // The radii add up to 0.5 + 0.2 = 0.7, so contact starts when the net is near x = 0.8, before
    // the second is over. Stays follow, so only the first event is compared.
    EXPECT_EQ(got[0], "net enter fish");
}

}  // namespace
