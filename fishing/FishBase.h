#pragma once
// The common part of every hookable object (fish, debris, chain fish, chests): its record, its hit
// points, the red flash on a hit and the capture animation that books the catch with the
// fishing loop.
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

    // Scale from the record's size, full health.
    virtual void InitData();
    void ResetHealth();
    virtual void OnHitFish(int damage);
    void OnCaptureFish();

    void OnDestroy() override;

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

private:
    eng::Routine HitFlash();
    void AdvanceChain();

    eng::RoutineHandle flash_;
    eng::SequenceHandle capture_;
    bool captured_ = false;
};
