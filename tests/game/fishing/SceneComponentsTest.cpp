// The small scene components on objects in the real sea scene: texture scrolling that wraps,
// steady spins, the random picture, and the physics and interface relays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "fishing/ContactListener.h"
#include "fishing/MaterialAnim.h"
#include "fishing/OnUIEvent.h"
#include "fishing/RandomSprite.h"
#include "fishing/RawUVAnim.h"
#include "fishing/RotateObject.h"
#include "game/fishing/BoatScene.h"

namespace {

// The tests enter the real boat scene, add their own objects to it, set the public fields of the
// component under test and step whole frames before reading the outcome. The fixture owns the
// game, so each test gets a new scene. If entering the scene fails, the fatal assertion in SetUp
// keeps the test body from running.
class SceneComponents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BoatScene::Enter(game, 0)); }
    // Whole frames covering `seconds` of game time.
    void Wait(float seconds) { game.Step(static_cast<int>(seconds * 60 + 0.5f)); }
    GameHarness game;
};

TEST_F(SceneComponents, TextureScrollingWrapsBackToZeroPastOne) {
    eng::GameObject* water = eng::GameObject::Create("Water");
    auto* r = water->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::Sprite::Create(eng::Texture::White()));
    auto shared = eng::Material::Create();
    // The material is set as a shared one, so the test can tell whether the component scrolls it
    // directly or makes its own copy.
    r->SetSharedMaterial(shared);
    auto* scroll = water->AddComponent<MaterialAnim>();
    scroll->sRenderer = r;
    scroll->offsetSpeed = {0.5f, 0};

    eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Scroll", 50);
    auto* raw = eng::UIFactory::CreatePanel(canvas->gameObject(), "Raw", eng::Color::White())->gameObject()
                    ->AddComponent<eng::RawImage>();
    auto* uv = raw->gameObject()->AddComponent<RawUVAnim>();
    uv->img = raw;
    uv->speed = {0, 0.5f};

    Wait(1.9f);
    // At 0.5 a second, 1.9 s give 0.95. The further 0.2 s cross 1 at 2.0 s, which leaves about
    // 0.05, well below the limit of 0.1. One frame moves the offset by about 0.008, so the
    // tolerance covers two frames.
    EXPECT_NEAR(scroll->offset.x, 0.95f, 0.02f);
    EXPECT_NEAR(uv->uvOffset.y, 0.95f, 0.02f);
    Wait(0.2f);  // past 1: back to 0, then on from there
    EXPECT_LT(scroll->offset.x, 0.1f);
    EXPECT_LT(uv->uvOffset.y, 0.1f);
    EXPECT_NE(shared.get(), scroll->mat) << "scrolls its own copy, not the shared material";
    // Writing to the shared material would scroll every other renderer that uses it, so its offset
    // must stay 0.
    EXPECT_FLOAT_EQ(shared->GetTextureOffset("_MainTex").x, 0);
    EXPECT_FLOAT_EQ(scroll->mat->GetTextureOffset("_MainTex").x, scroll->offset.x);
    EXPECT_FLOAT_EQ(raw->uvRect.y, uv->uvOffset.y);
    // Only the origin of the rectangle moves; a changed width would stretch the picture.
    EXPECT_FLOAT_EQ(raw->uvRect.width, 1);
}

TEST_F(SceneComponents, SpinsFollowTheAxisAndItsSpace) {
    // The expected turn is the speed times the Z part of the axis at length one. For (0, 1, 1)
    // that part is 0.7071, so 100 gives 70.71, and (0, 0, -4) gives -90, not -360. A zero axis has
    // no direction and must leave the angle at 0 instead of spoiling it with a division by zero.
    struct Case {
        const char* name;
        eng::Vec3 axis;
        float speed;
        float turnPerSecond;
    } cases[] = {
        {"about Z", {0, 0, 1}, 90, 90},
        {"about −Z, normalised", {0, 0, -4}, 90, -90},
        {"half along Z", {0, 1, 1}, 100, 70.71f},
        {"about up: nothing in the plane", {0, 1, 0}, 90, 0},
        {"no axis", {0, 0, 0}, 90, 0},
    };
    std::vector<eng::GameObject*> objects;
    for (const Case& c : cases) {
        eng::GameObject* go = eng::GameObject::Create(c.name);
        auto* spin = go->AddComponent<RotateObject>();
        spin->rotationAxis = c.axis;
        spin->rotationSpeed = c.speed;
        objects.push_back(go);
    }
    // All objects spin at the same time, and their order matches the cases. Half a second gives
    // half the turn: 45, -45, about 35.4, 0 and 0 degrees.
    Wait(0.5f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(objects[i]->transform().localRotation(), cases[i].turnPerSecond * 0.5f, 0.5f) << cases[i].name;
}

TEST_F(SceneComponents, ARandomPictureIsOneOfTheListOnBothTargets) {
    std::vector<std::shared_ptr<eng::Sprite>> pictures;
    // The three pictures share one texture but are separate objects, so they are told apart by
    // pointer.
    for (int i = 0; i < 3; ++i) pictures.push_back(eng::Sprite::Create(eng::Texture::White()));
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Random", 50);
    eng::Image* image = eng::UIFactory::CreateImage(canvas->gameObject(), "Pic", {100, 100});
    auto* pick = image->gameObject()->AddComponent<RandomSprite>();
    auto* r = image->gameObject()->AddComponent<eng::SpriteRenderer>();
    pick->image = image;
    pick->spriteRenderer = r;
    pick->sprites = pictures;
    // The fields are filled in after AddComponent, so the pick is read only after a frame has run.
    game.Step();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), image->sprite), pictures.end());
    // One draw serves both targets; two separate draws would often disagree.
    EXPECT_EQ(r->sprite(), image->sprite);
}

TEST_F(SceneComponents, RelaysNameTheirOwnObjectAndTheOther) {
    eng::GameObject* net = eng::GameObject::Create("Net");
    net->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    net->transform().SetPosition({40, 40, 0});
    auto* relay = net->AddComponent<ContactListener>();
    std::vector<std::string> seen;
    relay->onTriggerEnter2D = [&](eng::GameObject* self, eng::GameObject* other) {
        seen.push_back("enter " + self->name() + " " + other->name());
    };
    relay->onTriggerExit2D = [&](eng::GameObject* self, eng::GameObject* other) {
        seen.push_back("exit " + self->name() + " " + other->name());
    };
    eng::GameObject* ball = eng::GameObject::Create("Ball");
    ball->AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    ball->transform().SetPosition({40, 45, 0});
    // The ball starts 5 units away, moves onto the net and leaves again, with two frames at each
    // place so that the physics notices the change.
    game.Step(2);
    ball->transform().SetPosition({40, 40, 0});
    game.Step(2);
    ball->transform().SetPosition({40, 45, 0});
    game.Step(2);
    // The exact list also rules out a contact at the start and repeated enters while the ball
    // rests on the net.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Net Ball", "exit Net Ball"}));

    eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Relay", 90);
    eng::Image* button = eng::UIFactory::CreateImage(canvas->gameObject(), "Pad", {300, 300});
    auto* ui = button->gameObject()->AddComponent<OnUIEvent>();
    std::vector<std::string> events;
    // Makes one callback per event. It keeps the label by value, since it outlives this call, and
    // marks the entry if the relay hands over another object's transform.
    auto note = [&](const char* what) {
        return [&events, what, button](eng::Transform& t) {
            events.push_back(std::string(what) + (&t == &button->transform() ? "" : " (wrong object)"));
        };
    };
    ui->onDown = note("down");
    ui->onUp = note("up");
    ui->onClick = note("click");
    game.Step();
    game.Tap({270, 480});  // the pad sits in the middle of the screen
    // The further frames let the release and the click arrive; the click must come after the up.
    game.Step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
