/*
 * Slides one stage model in and out and rations the tips and sounds its tiles ask for. Each frame
 * runs the four cooldowns down; a request is dropped while its own cooldown is above zero and
 * otherwise restarts it. Both slides are tweens that carry the transform as their target, so one
 * kill stops whatever motion is running.
 */
#include "processing/ScrapeItem.h"

#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "processing/FishScalesTilemap.h"
#include "ui/Tips.h"

namespace {
constexpr float kMoveInFrom = -20;
constexpr float kMoveInDelay = 0.1f;
constexpr float kMoveSeconds = 0.3f;
constexpr eng::Vec3 kScrapedTo{-10, 5, 0};
constexpr float kScrapedScale = 0.1f;
constexpr eng::Vec3 kUnscrapedTo{40, 0, 0};
constexpr float kSoundScrapeCooldown = 0.01f;
constexpr float kSoundCrackCooldown = 0.2f;
constexpr float kSoundUpgradeCooldown = 0.5f;
constexpr float kTipCooldown = 1;
}  // namespace

void ScrapeItem::Start() {
    SetFit();
    scrapeClip = ResourceManager::Single().LoadAudioClip(kScrapeClip);
}

void ScrapeItem::Update() {
    deltaTime = eng::Time::deltaTime();
    tipDelay -= deltaTime;
    soundDelay1 -= deltaTime;
    soundDelay2 -= deltaTime;
    soundDelay3 -= deltaTime;
}

void ScrapeItem::OnDestroy() {
    eng::Tweens::Kill(&transform());
    scrapeClip.reset();
}

// The model waits 20 units below its place for 0.1 s and then rises for 0.3 s, so it stands still
// 0.4 s after the call.
void ScrapeItem::MoveIn() {
    eng::Transform& t = transform();
    t.SetLocalPosition({0, kMoveInFrom, 0});
    eng::Tweens::LocalMoveY(t, 0, kMoveSeconds)
        .SetDelay(kMoveInDelay)
        .SetEase(eng::Ease::Linear)
        .SetTarget(&t);
}

// Ends with the object destroying itself, so callers drop their reference right after the call. A
// slide in that is still running is killed first, or two tweens would drive the same position.
void ScrapeItem::MoveOut(bool scaled) {
    if (fishScalesTilemap) fishScalesTilemap->RemoveChild();
    eng::Transform& t = transform();
    eng::Tweens::Kill(&t);
    eng::Ref<eng::GameObject> self(gameObject());
    auto done = [self] {
        if (self) eng::Destroy(self.Get());
    };
    if (scaled) {
        eng::Tweens::LocalMove(t, kScrapedTo, kMoveSeconds).SetEase(eng::Ease::Linear).SetTarget(&t);
        // Move and shrink both last 0.3 s; only the shrink carries the callback, so the destroy is
        // asked for once.
        eng::Tweens::Scale(t, kScrapedScale, kMoveSeconds)
            .SetEase(eng::Ease::Linear)
            .SetTarget(&t)
            .OnComplete(done);
    } else {
        eng::Tweens::LocalMove(t, kUnscrapedTo, kMoveSeconds)
            .SetEase(eng::Ease::Linear)
            .SetTarget(&t)
            .OnComplete(done);
    }
}

void ScrapeItem::ShowTip(const std::string& text) {
    if (tipDelay > 0) return;
    tipDelay = kTipCooldown;
    if (Tips* tips = Tips::single()) tips->ShowTip(text, kTipOffset);
}

void ScrapeItem::PlaySoundScrape() {
    if (soundDelay1 > 0) return;
    soundDelay1 = kSoundScrapeCooldown;
    if (SoundManager* sound = SoundManager::Instance(); sound && scrapeClip) sound->PlaySound(scrapeClip);
}

void ScrapeItem::PlaySoundCrack() {
    if (soundDelay2 > 0) return;
    soundDelay2 = kSoundCrackCooldown;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Crack");
}

void ScrapeItem::PlaySoundNeedUpgrade() {
    if (soundDelay3 > 0) return;
    soundDelay3 = kSoundUpgradeCooldown;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("scrape_1");
}

void ScrapeItem::SetFit() {
    if (!scale) return;
    scale->transform().SetLocalScale({scaleX, scaleY, 1});
    scale->transform().SetLocalPosition({offsetX, offsetY, 0});
}
