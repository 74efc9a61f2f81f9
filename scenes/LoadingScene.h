#pragma once
namespace eng {
class Scene;
class Slider;
class Text;
}  // namespace eng

namespace LoadingScene {
constexpr const char* kName = "Loading";
// The entry scene: the persistent loaders, a cover picture, the progress bar and status line.
void Build(eng::Scene& scene);
// The cover, title, progress bar and status line shared with the hot-update scene.
struct Screen {
    eng::Slider* bar;
    eng::Text* status;
};
Screen BuildScreen(const char* canvasName);
}  // namespace LoadingScene
