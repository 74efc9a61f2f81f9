#pragma once
// The publisher SDK's developer panel as a scene: `--scene orvatest` (with `--host …` and a
// settings file naming the publisher's server, it logs in and shows one button per SDK call).
namespace eng {
class World;
}

namespace OrvaTestScene {
constexpr char kName[] = "orvatest";
constexpr int kBuildIndex = 91;
void Register(eng::World& world);
}  // namespace OrvaTestScene
