/*
 * Checks that greying one picture leaves every other user of the same material alone: the asked
 * scale is clamped to the range 0 to 1 and lands on a material that belongs to the controller's
 * own image. Both tests build their icons through one helper, after making the World those icons
 * live in. The first drives the controller directly and never steps a frame, while the second
 * steps once so that the start flag can take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "ui/GrayscaleController.h"

using namespace eng;

namespace {

GrayscaleController* Controlled(const std::shared_ptr<Material>& templ, bool startGrey = false) {
    GameObject* go = GameObject::Create("Icon");
    auto* gc = go->AddComponent<GrayscaleController>();
    gc->image = go->AddComponent<Image>();
    gc->material = templ;
    gc->startGrey = startGrey;
    return gc;
}

}  // namespace

TEST(GrayscaleControllerTest, ClampsTheScaleOnAPictureOwnCopyOfTheMaterial) {
    World world;
    auto templ = Material::Create(GrayscaleController::kShader);
    templ->SetFloat(GrayscaleController::kGrayScale, 0);
    GrayscaleController* a = Controlled(templ);
    GrayscaleController* b = Controlled(templ);

    // Both limits are inclusive: 2 comes out as 1 and -1 as 0, while 0.25 passes through
    // unchanged.
    const struct { float asked, expected; } cases[] = {{2, 1}, {-1, 0}, {0.25f, 0.25f}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        a->SetGrayscale(c.asked);
        EXPECT_FLOAT_EQ(a->image->material->GetFloat("_GrayScale"), c.expected) << "asked " << c.asked;
        EXPECT_FLOAT_EQ(a->image->GrayScale(), c.expected);
    }
    const Material* copy = a->image->material.get();
    a->SetGrayscale(1);
    EXPECT_EQ(a->image->material.get(), copy) << "one copy, made on first use";
    EXPECT_NE(copy, templ.get());
    EXPECT_FLOAT_EQ(templ->GetFloat("_GrayScale"), 0) << "the template is never changed";
    // Handing over a template gives the image nothing yet; b was never asked for a scale.
    EXPECT_EQ(b->image->material, nullptr) << "another picture of the same template keeps its colour";
}

TEST(GrayscaleControllerTest, StartsGreyWhenAskedAndWorksWithoutATemplate) {
    World world;
    GrayscaleController* locked = Controlled(nullptr, true);
    GrayscaleController* open = Controlled(nullptr, false);
    world.Step(1.0f / 60);
    ASSERT_NE(locked->image->material, nullptr);
    EXPECT_EQ(locked->image->material->shader(), GrayscaleController::kShader);
    EXPECT_FLOAT_EQ(locked->image->GrayScale(), 1);
    EXPECT_EQ(open->image->material, nullptr);
    EXPECT_FLOAT_EQ(open->image->GrayScale(), 0);
}
