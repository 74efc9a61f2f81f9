#pragma once
// The one place where the cast and the sea's population reach the classes of the boat, main
// screen, result and bait owners (camera, player figure, walls, screens). Each call does nothing
// when the object it needs is absent.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CameraFollow;
namespace eng {
class Camera;
class Collider2D;
}  // namespace eng

namespace FishingPeers {
// ---- camera (CameraFollow) ----
float CameraSpeed(const eng::Ref<CameraFollow>& camera);
void SetCameraSpeed(const eng::Ref<CameraFollow>& camera, float speed);
void SetCameraTarget(const eng::Ref<CameraFollow>& camera, eng::GameObject* target);
// Where the following camera is (the scene camera when there is no follower).
eng::Vec2 CameraPosition(const eng::Ref<CameraFollow>& camera, const eng::Camera* fallback);

// ---- player figure (PlayerMove) ----
void MoveLeft(bool down);
void MoveRight(bool down);

// ---- main screen (MainView) ----
void GoFishing(bool fishing);
void RefreshUI();
void SetFishCount(int count, int maxCount);
void SetDepth(int depth, int maxDepth);
void SetSinker(int depth, int maxDepth);
void ShowSinkerTip(bool show);
void ShowDeepLightTip();
void RefreshRightDeep(float currentDepth);

// ---- the screens after and around a cast ----
void ShowResult();
void ShowBaitView();

// ---- walls (Wall) ----
// The points of the wall behind `collider` that fish steer to; empty without a Wall.
std::vector<eng::GameObject*> WallPoints(const eng::Collider2D* collider);
}  // namespace FishingPeers
