#pragma once
// A swimming fish: it keeps to its depth band, changes course every few seconds, bolts when hit
// and steers to the nearest point of a wall it touches.
//
// The picture is a child object ("Body") so that the 3D-looking turn (the picture narrows to
// nothing and widens again facing the other way) never squashes the collider on the root.
#include "engine/tween/Tween.h"
#include "fishing/FishBase.h"

class FishMove : public FishBase {
public:
    float speed = 2;
    bool isRotating = false;
    float offset = 2.8f;  // widens the depth band by this many world units up and down

    void Start() override;
    void LateUpdate() override;
    void OnHitFish(int damage) override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // Current heading (0 faces right, 180 left) and pitch, degrees.
    float heading() const { return heading_; }
    float pitch() const { return pitch_; }

    // Seconds of a course change's turn and of a turn towards a wall point.
    static constexpr float kTurnTime = 1;
    static constexpr float kWallTurnTime = 0.6f;

private:
    void ChooseCourse() override;
    void TurnTo(float heading, float pitch, float seconds);
    void ApplyPose();

    float heading_ = 0;
    float pitch_ = 0;
    eng::TweenHandle turn_;
};
