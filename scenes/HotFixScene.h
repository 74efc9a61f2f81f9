#pragma once
namespace eng {
class Scene;
}

namespace HotFixScene {
constexpr const char* kName = "HotFix";
// The hot-update stage in front of the loading scene: the loading screen's look, the dialog
// service and the HotFix component, switched and pointed by the settings "useHotFix" and "hotUrl".
void Build(eng::Scene& scene);
}  // namespace HotFixScene
