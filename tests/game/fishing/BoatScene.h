#pragma once
// Helpers for the boat and sea-area tests: boot the real game into a sea area and find its parts.
#include <fmt/format.h>

#include <string>

#include "data/DataCenter.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "harness/GameHarness.h"
#include "ui/LoadingView.h"

namespace BoatScene {

// Boots and enters sea area `area` the way a returning player does (the stored "AreaIndex"), and
// waits for the loading cover to fade away.
inline bool Enter(GameHarness& game, int area) {
    if (!game.Boot()) return false;
    DataCenter::Instance().SetInt("AreaIndex", area);
    if (!game.WaitForScene(fmt::format("FishingBoats_{}", area), 900)) return false;
    return game.StepUntil([] { return LoadingView::Instance() && !LoadingView::Instance()->IsOpen(); }, 120);
}

inline eng::GameObject* Find(const std::string& name) {
    return eng::GameObject::Find(name);
}

// Screen pixel of a world point, through the scene camera.
inline eng::Vec2 ScreenOf(eng::Vec3 world) {
    return eng::Camera::main()->WorldToScreenPoint(world).xy();
}

}  // namespace BoatScene
