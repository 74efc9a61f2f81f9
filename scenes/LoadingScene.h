#pragma once
namespace eng {
class Scene;
}

namespace LoadingScene {
constexpr const char* kName = "Loading";
// The entry scene: the persistent loaders, a cover picture, the progress bar and status line.
void Build(eng::Scene& scene);
}  // namespace LoadingScene
