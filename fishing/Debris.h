#pragma once
// Drifting debris: like a swimming fish without the surface rule, the bolting or the turning time;
// at a wall it only flips to face the nearest wall point.
#include "fishing/FishBase.h"

class Debris : public FishBase {
public:
    float speed = 1;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    float pitch() const { return pitch_; }

private:
    void ChooseCourse() override;
    void ApplyPose();

    float pitch_ = 0;
};
