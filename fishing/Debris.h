#pragma once
// Drifting debris: like a swimming fish without the surface rule, the bolting or the turning time;
// at a wall it only flips to face the nearest wall point.
#include "fishing/FishBase.h"

class Debris : public FishBase {
public:
    eng::Ref<eng::GameObject> moveTagert;
    float speed = 1;
    float deltaTime = 0;
    float waitTime = 0;
    float sinSpeed = 1;
    int direction = 1;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;

    float pitch() const { return pitch_; }

private:
    void ChooseCourse();
    void ApplyPose();

    float pitch_ = 0;
    eng::Vec2 forward_{1, 0};
    eng::Vec2 up_{0, 1};
};
