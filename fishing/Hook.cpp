/*
 * Switches the hook between its two states and passes its hits on to fish. HookIn sets it up for
 * sinking and HookBack for the reel-in, when the collider is off and no fish can be hit.
 */
#include "fishing/Hook.h"

#include "core/SoundManager.h"
#include "engine/core/World.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"

void Hook::HookIn() {
    if (eng::LineRenderer* line = hookLine.Get()) line->SetEnabled(false);
    ShowCollider(true);
    if (eng::TrailRenderer* trail = hookTrail.Get()) {
        trail->SetEnabled(true);
        trail->SetEmitting(true);
    }
}

void Hook::HookBack() {
    ShowCollider(false);
    if (eng::TrailRenderer* trail = hookTrail.Get()) {
        // Cleared before it is disabled, so that old trail points do not reappear if the trail is
        // enabled again.
        trail->Clear();
        trail->SetEnabled(false);
    }
    if (eng::LineRenderer* line = hookLine.Get()) {
        // The line is a single segment and so needs just two points; their positions are not set
        // here.
        line->SetPositionCount(2);
        line->SetEnabled(true);
    }
    SoundManager* sound = SoundManager::Instance();
    eng::AudioSource* source = audioSource.Get();
    const AudioItem* reel = sound ? sound->GetSound("ReelingDrop") : nullptr;
    // By now the collider, trail and line are already switched, so a missing sound costs only the
    // sound.
    if (!source || !reel) return;
    source->SetClip(reel->clip);
    source->SetLoop(true);
    source->SetVolume(sound->soundvolume * reel->ratio);
    source->Play();
}

void Hook::ShowCollider(bool show) {
    if (eng::CircleCollider2D* c = hookCollider.Get()) c->SetEnabled(show);
}

void Hook::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->CompareTag("Fish")) return;
    const float now = eng::Time::time();
    // Hits are spaced by kHitInterval: one at 10.0 s sets hitInterval to 10.5, so a fish entering
    // at 10.3 is ignored and one entering at 10.5 counts.
    if (now < hitInterval) return;
    hitInterval = now + FishingLogic::kHitInterval;
    FishBase* fish = other->gameObject()->GetComponent<FishBase>();
    if (fish && hookConfig) fish->OnHitFish(hookConfig->damage);
}
