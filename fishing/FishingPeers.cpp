/*
 * Passes calls on to the camera, the player figure and the screens through plain functions, so
 * that callers need none of those classes' headers. The camera and wall helpers work on the object
 * handed in. The others look up the current instance at each call and keep no pointer, so a screen
 * may come or go between two calls. ShowBaitView has no lookup here and goes straight to a static
 * method.
 */
#include "fishing/FishingPeers.h"

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "fishing/BaitView.h"
#include "fishing/CameraFollow.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/ResultView.h"
#include "fishing/Wall.h"

namespace FishingPeers {

// Gives 0 without a follower; handing that 0 back to SetCameraSpeed is harmless, since it then has
// nothing to write to.
float CameraSpeed(const eng::Ref<CameraFollow>& camera) {
    return camera ? camera->speed : 0;
}

void SetCameraSpeed(const eng::Ref<CameraFollow>& camera, float speed) {
    if (camera) camera->speed = speed;
}

void SetCameraTarget(const eng::Ref<CameraFollow>& camera, eng::GameObject* target) {
    if (camera) camera->target = target;
}

// The follower wins over the fallback; with neither, the result is a default Vec2.
eng::Vec2 CameraPosition(const eng::Ref<CameraFollow>& camera, const eng::Camera* fallback) {
    if (camera) return camera->transform().position().xy();
    return fallback ? fallback->transform().position().xy() : eng::Vec2{};
}

void MoveLeft(bool down) {
    if (PlayerMove* p = PlayerMove::Instance()) p->MoveLeft(down);
}

void MoveRight(bool down) {
    if (PlayerMove* p = PlayerMove::Instance()) p->MoveRight(down);
}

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

void ShowResult() {
    if (ResultView* v = ResultView::Instance()) v->Show();
}

void ShowBaitView() { BaitView::Show(); }

// The returned pointers are borrowed from the Wall's own references, so use them at once rather
// than storing them.
std::vector<eng::GameObject*> WallPoints(const eng::Collider2D* collider) {
    std::vector<eng::GameObject*> out;
    const Wall* wall = collider ? collider->gameObject()->GetComponent<Wall>() : nullptr;
    if (!wall) return out;
    // Empty references are dropped, so the result can be shorter than the wall's list.
    for (const auto& p : wall->points)
        if (p) out.push_back(p.Get());
    return out;
}

}  // namespace FishingPeers
