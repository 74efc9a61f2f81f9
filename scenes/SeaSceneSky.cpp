/*
 * Builds the lightning of the storm area and the main camera with its follow script and darkness
 * overlay. BuildWeather leaves the scene untouched for other areas; in the storm area it hangs
 * three animated bolts under one controller, which keeps them in its list. BuildCamera starts the
 * camera at its target and returns the camera, follow script and overlay together in a CameraRig.
 */
#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "fishing/CameraFollow.h"
#include "fishing/LeiDianCtr.h"
#include "fishing/SpriteAnim.h"
#include "scenes/SeaSceneParts.h"

namespace SeaSceneParts {
namespace {

constexpr int kStormArea = 2;
constexpr int kBoltFrames = 6;
constexpr float kBoltFrameSeconds = 0.07f;
constexpr float kBoltScale = 0.8f;
// The darkness overlay covers 40 × 40 world units centred on the camera (FishingLogic's clear
// circle is measured on that square).
constexpr float kDarknessSize = 40;

}  // namespace

void BuildWeather(eng::Scene& scene, int area) {
    if (area != kStormArea) return;
    eng::GameObject* root = scene.CreateObject("LeiDian");
    auto* ctr = root->AddComponent<LeiDianCtr>();
    std::vector<std::shared_ptr<eng::Sprite>> frames;
    // Pictures are numbered from 1. One that does not load is left out, so the animation gets
    // shorter instead of holding an empty frame.
    for (int f = 1; f <= kBoltFrames; ++f)
        if (auto s = Art(fmt::format("Image/scene/{0}/lightning_{1}", area, f), {0.5f, 0}))
            frames.push_back(s);
    static const float xs[] = {-3.6f, 1.3f, 4.4f};
    for (size_t i = 0; i < std::size(xs); ++i) {
        auto* r = SpriteObject(root, fmt::format("Bolt{}", i), frames.empty() ? nullptr : frames.front(),
                               {xs[i], kSurfaceY + 0.3f, 0}, kOrderBolt);
        r->transform().SetLocalScale({kBoltScale, kBoltScale, 1});
        // Only the middle bolt (i = 1) is mirrored, so neighbours sharing the same frames do not
        // look alike.
        r->SetFlipX(i % 2 == 1);
        r->SetBlend(eng::BlendMode::Additive);
        auto* anim = r->gameObject()->AddComponent<SpriteAnim>();
        anim->icon = r;
        anim->anims.push_back({"flash", kBoltFrameSeconds, true, frames});
        anim->nowName = "flash";
        ctr->leidians.push_back(r->gameObject());
    }
}

CameraRig BuildCamera(eng::Scene& scene, int area, eng::GameObject* target) {
    CameraRig rig;
    eng::GameObject* go = scene.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    rig.camera = go->AddComponent<eng::Camera>();
    rig.camera->SetOrthographicSize(CameraFollow::kTallSize);
    // Above the sky picture the sky goes on in the colour of its top edge.
    rig.camera->SetBackgroundColor(
        ColorAt(Art(fmt::format("Image/scene/{}/sky", area)), 0.5f, 0.0f, PaletteOf(area).skyTop));
    rig.follow = go->AddComponent<CameraFollow>();
    rig.follow->target = target;
    rig.follow->targetCamera = rig.camera;
    rig.follow->left = -kCameraLimit;
    rig.follow->right = kCameraLimit;
    // Without a target the camera starts at x = 0, y = 0; the z always comes from the follow
    // script.
    const eng::Vec3 at = target ? target->transform().position() : eng::Vec3{};
    go->transform().SetPosition({at.x, at.y, rig.follow->zPoint});

    eng::SpriteDef def;
    def.pixelsPerUnit = 1;
    // A child of the camera object, so it moves along with the view.
    rig.darkness = SpriteObject(go, "DeepLight", eng::Sprite::Create(eng::Texture::White(), def), {0, 0, 1},
                                kOrderDarkness);
    rig.darkness->transform().SetLocalScale({kDarknessSize, kDarknessSize, 1});
    // The material has to be set before the colour below, or the zero alpha would go to the
    // material it replaces.
    rig.darkness->SetSharedMaterial(eng::Material::Create("Custom/Darkness", "DeepLight"));
    rig.darkness->material()->SetColor("_Color", {1, 1, 1, 0});
    rig.darkness->gameObject()->SetActive(false);
    return rig;
}

}  // namespace SeaSceneParts
