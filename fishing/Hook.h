#pragma once
// The hook of one cast, made from "prefab/hook/hook_{id}" under the rod tip: the trigger that hits
// fish, the trail drawn while it sinks, the line drawn while it is reeled in, the probe point
// ahead of its tip and its own looping reel sound.
#include "data/ConfigTables.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"

class Hook : public eng::Component {
public:
    eng::Ref<eng::Rigidbody2D> hookRigidbody;
    eng::Ref<eng::CircleCollider2D> hookCollider;
    eng::Ref<eng::TrailRenderer> hookTrail;
    eng::Ref<eng::LineRenderer> hookLine;
    eng::Ref<eng::GameObject> rayPoint;
    eng::Ref<eng::AudioSource> audioSource;
    ConfigPtr<IHookConfig> hookConfig;
    float hitInterval = 0;  // game time before which new hits are ignored

    // The hook's own transform.
    eng::Transform& trans() const { return transform(); }

    // Line hidden, collider on, trail on.
    void HookIn();
    // Collider off, trail cleared and hidden, line shown, the reel sound looping.
    void HookBack();
    void ShowCollider(bool show);

    void OnTriggerEnter2D(eng::Collider2D* other) override;
};
