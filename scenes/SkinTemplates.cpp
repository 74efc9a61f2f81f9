/*
 * Registers builder functions under template paths made from role and ship ids; each builder fills
 * an empty root object when its template is used. RegisterAll walks the loaded tables and passes
 * each id to RegisterRole or RegisterShip, which register one interface preview and one sea scene
 * object apiece.
 */
#include "scenes/SkinTemplates.h"

#include <fmt/format.h>

#include "data/ConfigInit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/SpriteAnim.h"
#include "scenes/FishingUi.h"
#include "scenes/SeaSceneParts.h"

namespace {

using SeaSceneParts::Art;

// Walking bobs the figure: the second frame is the same picture sitting a little lower.
constexpr float kWalkDip = 0.035f;
constexpr float kWalkFrameSeconds = 0.12f;

// An interface picture filling the root, its aspect kept.
void Preview(eng::GameObject& root, const std::string& picture, eng::Vec2 size) {
    eng::RectTransform::Of(root).SetSizeDelta(size);
    auto* image = root.AddComponent<eng::Image>();
    image->sprite = FishingUi::Art(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
}

void BuildFigure(eng::GameObject& root, int id) {
    const std::string path = fmt::format("Image/scene/player_{0}", id);
    auto* icon =
        SeaSceneParts::SpriteObject(&root, "Role", Art(path, {0.5f, 0}), {}, SeaSceneParts::kOrderPlayer);
    auto* anim = root.AddComponent<SpriteAnim>();
    anim->icon = icon;
    // Idle needs a single frame, so its frame time is 0. The name must match the one put in
    // nowName below.
    anim->anims.push_back({"idle", 0, false, {icon->sprite()}});
    // Both frames use the same picture. Raising the pivot from 0 to 0.035 of the height draws the
    // second one that much lower, which makes the step.
    anim->anims.push_back({"walk", kWalkFrameSeconds, false, {icon->sprite(), Art(path, {0.5f, kWalkDip})}});
    anim->nowName = "idle";
}

void BuildHull(eng::GameObject& root, int id) {
    auto* hull = SeaSceneParts::SpriteObject(&root, "Hull", Art(fmt::format("Image/scene/boat_{0}", id)), {},
                                             SeaSceneParts::kOrderBoat);
    hull->transform().SetLocalScale({SkinTemplates::kHullScale, SkinTemplates::kHullScale, 1});
}

}  // namespace

void SkinTemplates::RegisterRole(int id) {
    // `id` is captured by value because the builder can run long after this function has returned.
    eng::Templates::Register(fmt::format("prefab/skinUI/skin_{0}", id), [id](eng::GameObject& root) {
        // A box of 2 to 3: 560 high gives about 373 wide. The picture keeps its own aspect inside
        // it.
        Preview(root, fmt::format("Image/role/role_{0}", id),
                {kRolePreviewHeight * 2 / 3, kRolePreviewHeight});
    });
    eng::Templates::Register(fmt::format("prefab/skin/skin_{0}", id),
                             [id](eng::GameObject& root) { BuildFigure(root, id); });
}

void SkinTemplates::RegisterShip(int id) {
    eng::Templates::Register(fmt::format("prefab/shipUI/ship_{0}", id), [id](eng::GameObject& root) {
        // The box is 3 to 2 here: 720 wide gives 480 high.
        Preview(root, fmt::format("Image/ship/ship_{0}", id), {kShipPreviewWidth, kShipPreviewWidth * 2 / 3});
    });
    eng::Templates::Register(fmt::format("prefab/ship/ship_{0}", id),
                             [id](eng::GameObject& root) { BuildHull(root, id); });
}

void SkinTemplates::RegisterAll() {
    ConfigInit* config = ConfigInit::Instance();
    // Without the tables nothing is registered, so the config has to be loaded before this call.
    if (!config) return;
    for (const auto& role : config->RoleConfigs()) RegisterRole(role->id);
    for (const auto& ship : config->ShipConfigs()) RegisterShip(ship->id);
}
