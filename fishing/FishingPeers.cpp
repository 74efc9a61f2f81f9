#include "fishing/FishingPeers.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"

// The owners' headers are used as soon as their branches are merged; until then each call is a
// no-op (the camera position falls back to the scene camera).
#if __has_include("fishing/CameraFollow.h")
#include "fishing/CameraFollow.h"
#define FISHING_HAS_CAMERA_FOLLOW 1
#endif
#if __has_include("fishing/PlayerMove.h")
#include "fishing/PlayerMove.h"
#define FISHING_HAS_PLAYER_MOVE 1
#endif
#if __has_include("fishing/MainView.h")
#include "fishing/MainView.h"
#define FISHING_HAS_MAIN_VIEW 1
#endif
#if __has_include("fishing/ResultView.h")
#include "fishing/ResultView.h"
#define FISHING_HAS_RESULT_VIEW 1
#endif
#if __has_include("fishing/BaitView.h")
#include "fishing/BaitView.h"
#define FISHING_HAS_BAIT_VIEW 1
#endif
#if __has_include("fishing/Wall.h")
#include "fishing/Wall.h"
#define FISHING_HAS_WALL 1
#endif

namespace FishingPeers {

#ifdef FISHING_HAS_CAMERA_FOLLOW
float CameraSpeed(const CameraFollow* camera) {
    return camera ? camera->speed : 0;
}
void SetCameraSpeed(CameraFollow* camera, float speed) {
    if (camera) camera->speed = speed;
}
void SetCameraTarget(CameraFollow* camera, eng::GameObject* target) {
    if (camera) camera->target = target;
}
eng::Vec2 CameraPosition(const CameraFollow* camera, const eng::Camera* fallback) {
    if (camera) return camera->transform().position().xy();
    return fallback ? fallback->transform().position().xy() : eng::Vec2{};
}
#else
float CameraSpeed(const CameraFollow*) {
    return 0;
}
void SetCameraSpeed(CameraFollow*, float) {}
void SetCameraTarget(CameraFollow*, eng::GameObject*) {}
eng::Vec2 CameraPosition(const CameraFollow*, const eng::Camera* fallback) {
    return fallback ? fallback->transform().position().xy() : eng::Vec2{};
}
#endif

#ifdef FISHING_HAS_PLAYER_MOVE
void MoveLeft(bool down) {
    if (PlayerMove* p = PlayerMove::Instance()) p->MoveLeft(down);
}
void MoveRight(bool down) {
    if (PlayerMove* p = PlayerMove::Instance()) p->MoveRight(down);
}
#else
void MoveLeft(bool) {}
void MoveRight(bool) {}
#endif

#ifdef FISHING_HAS_MAIN_VIEW
void GoFishing(bool fishing) {
    if (MainView* v = MainView::Instance()) v->GoFishing(fishing);
}
void RefreshUI() {
    if (MainView* v = MainView::Instance()) v->RefreshUI();
}
void SetFishCount(int count, int maxCount) {
    if (MainView* v = MainView::Instance()) v->SetFishCount(count, maxCount);
}
void SetDepth(int depth, int maxDepth) {
    if (MainView* v = MainView::Instance()) v->SetDepth(depth, maxDepth);
}
void SetSinker(int depth, int maxDepth) {
    if (MainView* v = MainView::Instance()) v->SetSinker(depth, maxDepth);
}
void ShowSinkerTip(bool show) {
    if (MainView* v = MainView::Instance()) v->ShowSinkerTip(show);
}
void ShowDeepLightTip() {
    if (MainView* v = MainView::Instance()) v->ShowDeepLightTip();
}
void RefreshRightDeep(float currentDepth) {
    if (MainView* v = MainView::Instance()) v->RefreshRightDeep(currentDepth);
}
#else
void GoFishing(bool) {}
void RefreshUI() {}
void SetFishCount(int, int) {}
void SetDepth(int, int) {}
void SetSinker(int, int) {}
void ShowSinkerTip(bool) {}
void ShowDeepLightTip() {}
void RefreshRightDeep(float) {}
#endif

#ifdef FISHING_HAS_RESULT_VIEW
void ShowResult() {
    if (ResultView* v = ResultView::Instance()) v->Show();
}
#else
void ShowResult() {}
#endif

#ifdef FISHING_HAS_BAIT_VIEW
void ShowBaitView() {
    BaitView::Show();
}
#else
void ShowBaitView() {}
#endif

#ifdef FISHING_HAS_WALL
std::vector<eng::GameObject*> WallPoints(const eng::Collider2D* collider) {
    std::vector<eng::GameObject*> out;
    const Wall* wall = collider ? collider->gameObject()->GetComponent<Wall>() : nullptr;
    if (!wall) return out;
    for (auto& p : wall->points)
        if (p) out.push_back(p.Get());
    return out;
}
#else
std::vector<eng::GameObject*> WallPoints(const eng::Collider2D*) {
    return {};
}
#endif

}  // namespace FishingPeers
