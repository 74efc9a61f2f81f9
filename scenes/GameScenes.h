#pragma once
// Every scene of the game, registered with its build index:
//   0 "Loading" (entry), 1.. "FishingBoats_{area}" for each sea area.
namespace eng {
class World;
}

namespace GameScenes {
constexpr int kAreas = 3;
void RegisterAll(eng::World& world);
}  // namespace GameScenes
