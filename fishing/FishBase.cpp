/*
 * Carries a hookable object from its record to its removal. OnHitFish takes off health and, when
 * none is left, calls OnCaptureFish, which books the catch with FishingLogic at once and then
 * plays a tween sequence whose last step destroys the object. Derived classes that wander set
 * deltaTime and call Wander each frame, and their own pose code keeps forward_ and up_ in step
 * with the facing.
 */
#include "fishing/FishBase.h"

#include <algorithm>
#include <cmath>

#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fishing/CatchFeedback.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/FishingPeers.h"

namespace {
constexpr float kCaptureGrow = 1.1f;
constexpr float kCaptureGrowTime = 0.1f;
constexpr float kCaptureShrinkTime = 0.3f;
constexpr int kChainLength = 7;
constexpr float kSway = 0.5f;  // world units a second, up and down across the course
}  // namespace

void FishBase::InitData() {
    if (!fishConfig) return;
    transform().SetLocalScale({fishConfig->size, fishConfig->size, 1});
    health = fishConfig->hp;
}

void FishBase::ResetHealth() {
    if (fishConfig) health = fishConfig->hp;
}

void FishBase::OnHitFish(int damage) {
    // A hit during the capture animation does nothing: no sound, no flash and no further loss of
    // health.
    if (captured_) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("FishHit");
    // A hit during a flash restarts it; otherwise the earlier routine would turn the picture white
    // too soon.
    StopCoroutine(flash_);
    flash_ = StartCoroutine(HitFlash());
    health -= damage;
    if (health <= 0) {
        OnCaptureFish();
        return;
    }
    CatchFeedback::Hit(*this);  // tough fish show each hit
    eng::Random& random = eng::Random::Shared();
    // About half of the hits it survives make a wandering object bolt at three times its speed or
    // more, until Wander lets the burst fade.
    if (random.Range(1, 100) < 50) speedAdd = static_cast<float>(random.Range(3, 6));
}

eng::Routine FishBase::HitFlash() {
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->SetColor(eng::Color::Red());
    co_await eng::Seconds{kFlashTime};
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->SetColor(eng::Color::White());
}

void FishBase::OnCaptureFish() {
    if (captured_ || !fishConfig) return;
    // Set before the booking, so a later call returns above and the catch is booked once.
    captured_ = true;
    CatchFeedback::Caught(*this);  // the worth pops and the fish hangs on the hook
    if (eng::Collider2D* c = fishCollider.Get()) c->SetEnabled(false);
    // FishMove tests inited in its LateUpdate, so the fish stops swimming while the animation
    // runs.
    inited = false;
    FishingLogic* logic = FishingLogic::Instance();
    if (logic) {
        // Both are called for a catch and sort it by type: AddOtherItem takes the dragon chests
        // and AddFish the rest, so the catch is counted once.
        logic->AddFish(fishConfig->id, fishConfig->type);
        logic->AddOtherItem(fishConfig);
    }
    StopCoroutine(flash_);

    eng::Transform& t = transform();
    // The callbacks run later, when the fish or the camera may be gone, so they hold Refs and test
    // them before use.
    eng::Ref<FishBase> self(this);
    eng::Ref<eng::Camera> camera = logic ? logic->cameraWord : nullptr;
    capture_ = eng::Tweens::Sequence();
    // Grows for 0.1 s, shakes the camera, then shrinks to nothing in 0.3 s, so the object is
    // destroyed about 0.4 s after the catch.
    capture_.Append(eng::Tweens::Scale(t, t.localScale() * kCaptureGrow, kCaptureGrowTime));
    capture_.AppendCallback([camera] {
        if (camera) eng::Tweens::ShakePosition(camera->transform(), 0.2f, 0.3f, 2, 15, true);
    });
    capture_.Append(eng::Tweens::Scale(t, 0.0f, kCaptureShrinkTime));
    capture_.AppendCallback([self] {
        if (FishingLogic* l = FishingLogic::Instance()) l->CheckIsFishStop();
        if (self) eng::Destroy(self->gameObject());
    });
    capture_.SetTarget(this);
    AdvanceChain();
}

// Relies on OnCaptureFish having tested fishConfig, and reads the record without a test of its
// own.
void FishBase::AdvanceChain() {
    if (CurrentArea() != FishManager::kChainArea) return;
    ::SpecialFish& chain = GameData::Single().SpecialFish();
    const auto& ids = FishManager::GSLIDS;
    if (std::find(ids.begin(), ids.end(), fishConfig->id) != ids.end()) {
        ++chain.shgs;
        // The seventh link completes the chain: shgs goes from 6 to 7, which reaches kChainLength.
        if (chain.shgs >= kChainLength) chain.dragon = true;
    } else if (fishConfig->id == FishManager::kChainThief) {
        chain.shgs = 0;
        chain.dragon = false;
    }
}

void FishBase::OnDestroy() {
    // The sequence must not go on scaling a transform that is being destroyed.
    capture_.Kill();
}

void FishBase::OnTriggerExit2D(eng::Collider2D* other) {
    if (other && other->CompareTag("Wall")) moveTagert = nullptr;
}

void FishBase::Wander(eng::Vec3 from, float speed) {
    const float sway = std::sin(eng::Time::time() * sinSpeed) * kSway;
    // The burst speeds up the travel but not the sway. At speed 2, speedAdd 3 and a frame of 0.02
    // s the object travels 0.12 units, while the sway adds at most 0.01.
    const eng::Vec2 step = forward_ * (speed * deltaTime * speedAdd) + up_ * (deltaTime * sway);
    transform().SetLocalPosition({from.x + step.x, from.y + step.y, 0});
    // While steering to a wall point the course timer stands still and the burst does not fade;
    // OnTriggerExit2D clears the target and lets both go on.
    if (moveTagert) return;
    waitTime -= deltaTime;
    if (waitTime <= 0) {
        eng::Random& random = eng::Random::Shared();
        waitTime = random.Range(2.0f, 6.0f);
        ChooseCourse();
        if (random.Range(0, 100) < 50) speedAdd = random.Range(1.0f, 4.0f);
    }
    if (speedAdd > 1) speedAdd -= deltaTime;
}

int FishBase::CurrentArea() {
    return AreaManager::single().CurrentArea;
}

bool FishBase::FarFromCamera() const {
    FishManager* manager = FishManager::Instance();
    return manager && manager->FarFromCamera(transform().localPosition().xy(), kFarFromCamera);
}

eng::GameObject* FishBase::NearestWallPoint(const eng::Collider2D* wall) const {
    const eng::Vec2 at = transform().position().xy();
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    for (eng::GameObject* p : FishingPeers::WallPoints(wall)) {
        const eng::Vec2 q = p->transform().position().xy();
        // Points on or beyond the sea's edges are passed over. A wall that has no others gives
        // null, and the callers then keep their course.
        if (q.x <= -GameStatus::horizontalLimit || q.x >= GameStatus::horizontalLimit) continue;
        const float d = eng::Vec2::Distance(at, q);
        // Strictly nearer: on a tie the earlier point stays.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}
