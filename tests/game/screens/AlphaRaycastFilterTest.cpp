// Touches on transparent pixels of a filtered picture reach what lies below it.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "screens/AlphaRaycastFilter.h"

using namespace eng;

namespace {

// The right half (2 × 2) of a 4 × 2 texture whose left half is opaque: the sprite's own pixels
// are transparent at the top left and bottom right (texture rows top to bottom).
std::shared_ptr<Sprite> CheckerSprite() {
    const uint8_t o = 255, t = 0;
    const uint8_t alpha[2][4] = {{o, o, t, o}, {o, o, o, t}};
    std::vector<uint8_t> rgba;
    for (auto& row : alpha)
        for (uint8_t a : row) rgba.insert(rgba.end(), {200, 100, 50, a});
    SpriteDef def;
    def.rect = {2, 0, 2, 2};
    return Sprite::Create(Texture::Create(4, 2, rgba.data(), "checker"), def);
}

// Screen pixels (y down) of a point of the 400 × 400 picture at the centre of a 540 × 960
// screen showing the 1080 × 1920 canvas at half size; (±1, ±1) picks a quarter, y up.
Vec2 At(int qx, int qy) {
    return {270 + qx * 50.0f, 480 - qy * 50.0f};
}

class AlphaRaycastFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* canvas = UIFactory::CreateCanvas("Canvas")->gameObject();
        below = UIFactory::CreateImage(canvas, "Below", {400, 400});
        picture = UIFactory::CreateImage(canvas, "Picture", {400, 400}, CheckerSprite());
        picture->gameObject()->AddComponent<AlphaRaycastFilter>();
        world.Step(1.0f / 60);
    }
    GameObject* Hit(Vec2 screen) { return EventSystem::current()->RaycastTop(screen); }

    World world;
    Image* below = nullptr;
    Image* picture = nullptr;
};

}  // namespace

TEST_F(AlphaRaycastFilterTest, TransparentPixelsPassTouchesThroughAndOpaqueOnesTakeThem) {
    GameObject* pic = picture->gameObject();
    GameObject* under = below->gameObject();
    EXPECT_EQ(Hit(At(-1, 1)), under) << "top left is transparent";
    EXPECT_EQ(Hit(At(1, 1)), pic);
    EXPECT_EQ(Hit(At(-1, -1)), pic);
    EXPECT_EQ(Hit(At(1, -1)), under) << "bottom right is transparent";

    auto* filter = pic->GetComponent<AlphaRaycastFilter>();
    filter->alphaThreshold = 0;
    EXPECT_EQ(Hit(At(-1, 1)), pic) << "a threshold of 0 takes every pixel";
}

TEST_F(AlphaRaycastFilterTest, APictureWithoutTextureTakesEveryTouch) {
    GameObject* plain =
        UIFactory::CreateImage(picture->gameObject()->parent(), "Plain", {400, 400})->gameObject();
    plain->AddComponent<AlphaRaycastFilter>();
    world.Step(1.0f / 60);
    for (Vec2 p : {At(-1, 1), At(1, -1), At(1, 1)}) EXPECT_EQ(Hit(p), plain);
    GameObject* bare = GameObject::Create("NoPicture", plain->parent());
    auto* filter = bare->AddComponent<AlphaRaycastFilter>();
    world.Step(1.0f / 60);
    EXPECT_TRUE(filter->IsRaycastLocationValid(At(-1, 1), nullptr));
}
