/*
 * Keeps a tile's state between knife touches in durability and isBroken, and reaches the tilemap,
 * spines and stage item through Refs that Start fills in.
 */
#pragma once
// One scale, barnacle or spine: its hit points and the rules by which a knife touch damages,
// removes or cracks it.
#include "engine/physics/Collider2D.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class FishScalesTilemap;
class ScrapeItem;
class Thorns;

class FishTileItem : public eng::Component {
public:
    enum class FishType { Scale = 0, Urchin = 1, Barnacle = 2 };
    // Longer than the two delays below together (0.2 + 0.2 = 0.4), so touches are still ignored
    // just after the collider comes on.
    static constexpr float kStartDelay = 0.6f;
    static constexpr float kDurabilityDelay = 0.2f;
    static constexpr float kColliderDelay = 0.2f;

    FishType fishType = FishType::Scale;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;  // spines only
    eng::Ref<eng::Collider2D> myCollider;
    // Looked up for scales and barnacles; a spine gets thorns instead.
    eng::Ref<FishScalesTilemap> fishScalesTilemap;
    eng::Ref<Thorns> thorns;
    eng::Ref<ScrapeItem> scrapeItem;
    int durability = 0;
    bool isBroken = false;
    // Chance from 0 to 1, rolled only when the stroke is faster than the knife's configured speed.
    float breakScaleChance = 0.4f;
    float delayDo = 0;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;

    void ApplyDamage(int damage);
    void Despawn();
    bool GetIsBroken() const { return isBroken; }
    int Durability() const { return durability; }

private:
    void Crack();
    void Tint(eng::Color color);
};
