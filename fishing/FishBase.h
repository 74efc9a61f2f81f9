#pragma once
// The common part of every hookable object (fish, debris, chain fish, chests): its record, its hit
// points, the red flash on a hit, the capture animation that books the catch with the fishing
// loop, and the wander step of those that swim or drift.
#include "data/ConfigTables.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

class FishBase : public eng::Component {
public:
    static constexpr float kFlashTime = 0.1f;  // seconds the picture stays red after a hit

    ConfigPtr<IFishConfig> fishConfig;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::Ref<eng::Collider2D> fishCollider;  // tagged "Fish"
    bool inited = false;
    float speedAdd = 1;
    int health = 0;
    // Wandering (swimming fish, drifting debris): the wall point being steered to, the frame's
    // time step, seconds to the next course change, the sway's pace and the facing (+1 right,
    // −1 left).
    eng::Ref<eng::GameObject> moveTagert;
    float deltaTime = 0;
    float waitTime = 0;
    float sinSpeed = 1;
    int direction = 1;

    // Scale from the record's size, full health.
    virtual void InitData();
    void ResetHealth();
    virtual void OnHitFish(int damage);
    void OnCaptureFish();

    void OnDestroy() override;
    // Leaving a wall ends the steering towards its point.
    void OnTriggerExit2D(eng::Collider2D* other) override;

    // Caught: the capture animation is running and the object is about to go.
    bool captured() const { return captured_; }

protected:
    // Sea area of the scene this object swims in.
    static int CurrentArea();
    // A fish more than this many world units above or below the camera skips its movement on
    // devices.
    static constexpr float kFarFromCamera = 20;
    bool FarFromCamera() const;
    // The point of the wall behind `wall` nearest to this object among those inside the sea's
    // width, or null.
    eng::GameObject* NearestWallPoint(const eng::Collider2D* wall) const;

    // One frame of wandering from the local position `from`: along forward_ at `speed` (times
    // the burst speedAdd) with a sway along up_; unless steering to a wall point, every 2 to 6 s
    // a new course (ChooseCourse) and, one time in two, a burst of 1 to 4 that fades by one a
    // second.
    void Wander(eng::Vec3 from, float speed);
    virtual void ChooseCourse() {}
    eng::Vec2 forward_{1, 0};  // travel and sway axes of the current course
    eng::Vec2 up_{0, 1};

private:
    eng::Routine HitFlash();
    void AdvanceChain();

    eng::RoutineHandle flash_;
    eng::SequenceHandle capture_;
    bool captured_ = false;
};
