#include "engine/samples/SamplePhysics.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/samples/SampleKit.h"
#include "engine/ui/Text.h"

namespace eng::samples {
namespace {

constexpr Color kGround{0.55f, 0.45f, 0.32f, 1};
constexpr Color kTriggerIdle{1, 0.85f, 0.3f, 0.5f};
constexpr Color kTriggerHit{0.35f, 0.9f, 0.45f, 0.5f};

// A static box: a collider without a Rigidbody2D never moves and costs nothing to keep.
void Wall(const char* name, Vec2 at, Vec2 size, float degrees) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->transform().SetRotation(degrees);
    go->transform().SetLocalScale({size.x, size.y, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(BoxSprite());
    sr->SetColor(kGround);
    go->AddComponent<BoxCollider2D>();  // a unit box, scaled with the transform like the sprite
}

// Bodies alternate between discs and boxes; the Rigidbody2D makes them dynamic (gravity, contacts).
GameObject* DropBody(Vec2 at, int n) {
    const Color tints[] = {{1, 0.55f, 0.3f, 1}, {0.5f, 0.8f, 1, 1}, {0.9f, 0.5f, 0.9f, 1}};
    GameObject* go = GameObject::Create(fmt::format("body{}", n));
    go->transform().SetPosition({at.x, at.y, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetColor(tints[n % 3]);
    sr->SetSortingOrder(1);
    if (n % 2 == 0) {
        sr->SetSprite(DiscSprite(64, 80));  // 0.8 units across
        go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    } else {
        sr->SetSprite(BoxSprite());
        go->transform().SetLocalScale({0.7f, 0.7f, 1});
        go->AddComponent<BoxCollider2D>();
    }
    go->AddComponent<Rigidbody2D>()->SetMass(1 + 0.5f * (n % 3));
    return go;
}

// The trigger reports overlaps and pushes nothing; its callbacks run after the physics step.
class Basin : public Component {
public:
    Ref<Text> label;
    int entered = 0, inside = 0;
    void OnTriggerEnter2D(Collider2D*) override {
        ++entered, ++inside;
        Show();
    }
    void OnTriggerExit2D(Collider2D*) override {
        --inside;
        Show();
    }
    void Show() {
        gameObject()->GetComponent<SpriteRenderer>()->SetColor(inside > 0 ? kTriggerHit : kTriggerIdle);
        if (label) label->SetText(fmt::format("Trigger: {} entered, {} inside", entered, inside));
    }
};

// Drops a body where the player taps (screen → world through the camera).
class Dropper : public Component {
public:
    int next = 0;
    void Update() override {
        if (!Input::GetMouseButtonDown(0) || !Camera::main()) return;
        Vec3 at = Camera::main()->ScreenToWorldPoint({Input::mousePosition().x, Input::mousePosition().y, 0});
        DropBody({std::clamp(at.x, -3.8f, 3.8f), 5.5f}, next++);
    }
};

}  // namespace

void BuildSamplePhysics(Scene&) {
    SampleCamera({0.1f, 0.3f, 0.45f, 1});
    GameObject* canvas = SampleCanvas("Physics", "Bodies fall onto the slope and roll into the trigger; tap to drop one");
    // The slope ends above a basin walled by a kerb and the right wall; the trigger fills the basin.
    // Walls are thicker than a body moves in a step, so nothing tunnels through.
    Wall("slope", {-2, -0.2f}, {5.6f, 0.4f}, -30);
    Wall("floor", {2.3f, -4.6f}, {4.6f, 0.5f}, 0);
    Wall("kerb", {0.25f, -3.1f}, {0.3f, 2.5f}, 0);
    Wall("wallRight", {4.4f, -2.5f}, {0.4f, 4.7f}, 0);

    GameObject* trigger = GameObject::Create("trigger");
    trigger->transform().SetPosition({2.3f, -3.3f, 0});
    trigger->transform().SetLocalScale({3.8f, 2.1f, 1});
    auto* sr = trigger->AddComponent<SpriteRenderer>();
    sr->SetSprite(BoxSprite());
    trigger->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* basin = trigger->AddComponent<Basin>();
    basin->label = SampleLabel(canvas, "TriggerLabel", "", {0, -6});
    basin->Show();

    auto* dropper = GameObject::Create("dropper")->AddComponent<Dropper>();
    for (; dropper->next < 6; ++dropper->next)
        DropBody({-3.6f + 0.4f * dropper->next, 3.5f + 1.1f * dropper->next}, dropper->next);
}

}  // namespace eng::samples
