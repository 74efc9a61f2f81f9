#pragma once
// The common part of every hookable object (fish, debris, chain fish, chests): its record, its hit
// points, the red flash on a hit and the capture animation that books the catch with the
// fishing loop.
#include "data/ConfigTables.h"
#include "engine/Collider2D.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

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

protected:
    // Sea area of the scene this object swims in.
    static int CurrentArea();

private:
    eng::Routine HitFlash();
    void AdvanceChain();

    eng::RoutineHandle flash_;
    eng::SequenceHandle capture_;
};
