#pragma once
// The one scene camera: follows the player's camera point above water and the hook during a
// cast (FishingLogic sets `target` and `speed`), with an exponential follow and horizontal
// limits widened for the screen's shape.
#include "engine/render/Camera.h"
#include "engine/core/Object.h"

class CameraFollow : public eng::Component {
public:
    static constexpr float kWideAspect = 1.5f;
    static constexpr float kWideSize = 8;
    static constexpr float kTallSize = 10;
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    // Scene content.
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Camera> targetCamera;
    float speed = 6;  // fraction per second of the remaining distance
    float zPoint = -100;
    float left = 0, right = 0;

    float _left = 0, _right = 0;
    eng::Transform* trans = nullptr;  // own transform
    float x = 0, y = 0;

    void Start() override;
    void LateUpdate() override;

    // Orthographic size and limits for aspect `r` (width / height); Start uses the screen's.
    void SetupForAspect(float r);
};
