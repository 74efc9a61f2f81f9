#pragma once
// The knife on the scraping stage. It measures the pointer every frame: movement in screen pixels
// and a held peak speed (the peak stays for 0.2 s before it may drop), which the scale tiles read
// to decide whether a stroke is slow enough not to crack them. A fast stroke also swishes.
#include <memory>

#include "data/IKnifeConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class KnifeMove : public eng::Component {
public:
    static constexpr float kStartX = -6, kStartY = -1;
    static constexpr float kSwishMinMove2 = 1e-10f;

    eng::Ref<eng::GameObject> trans;  // carries the collider tagged "Knife"
    std::shared_ptr<const IKnifeConfig> config;
    eng::Vec2 mouseDelta;  // screen pixels, last frame
    eng::Vec2 lastMousePosition;
    float mouseSpeed = 0;  // the held speed, pixels a second
    float maxSpeed = 0;
    float lastMovementSoundTime = -1e9f;
    float timeToReset = 0.2f;
    float dropTimer = 0.2f;
    float deltaTime = 0;
    float soundCooldown1 = 1.5f;
    bool isMoving = true;
    eng::Vec3 oldpos;

    void Start() override;
    void Update() override;

    void SetIsMove(bool move);
    float GetMouseSpeed() const { return mouseSpeed; }
    bool IsMovingLeftToRight() const { return mouseDelta.x >= 0; }
    void Destroy();
};
