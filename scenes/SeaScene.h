#pragma once
namespace eng {
class Scene;
}

namespace SeaScene {
// The scene of one sea area, "FishingBoats_{area}".
void Build(eng::Scene& scene, int area);
}  // namespace SeaScene
