#pragma once
// The loading cover's tree under a canvas: one full-screen picture per sea area in a fade group,
// with a turning ring while it shows. Pictures come from "Image/loading/cover_{area}"; an area
// without one gets a painted gradient of its sea.
class LoadingView;
namespace eng {
class GameObject;
}

namespace LoadingViewPrefab {

constexpr int kAreas = 3;

// The cover starts hidden.
LoadingView* Build(eng::GameObject* canvas);

}  // namespace LoadingViewPrefab
