/*
 * Swims a fish by turning it smoothly from one heading and pitch to the next. ChooseCourse, called
 * from Start and by Wander, and a touched wall both set a goal through TurnTo, whose tween updates
 * heading_ and pitch_ and calls ApplyPose. ApplyPose derives the travel axes, the rotation and the
 * picture's width from those two angles. LateUpdate applies the surface rule and hands the
 * position to Wander, which moves the fish along the axes.
 */
#include "fishing/FishMove.h"

#include <cmath>

#include "core/GameStatus.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {
constexpr float kSurfaceY = -8;  // above this a fish dives
constexpr float kSurfaceDive = 0.1f;
constexpr float kMaxPitch = 45;
constexpr float kSteepPitch = 60;
constexpr float kWallPitch = 45;
constexpr float kWallBoost = 5;

float HeadingOf(int direction) {
    return direction > 0 ? 0.0f : 180.0f;
}
}  // namespace

void FishMove::Start() {
    eng::Random& random = eng::Random::Shared();
    // A speed of 2 becomes something between 1.6 and 2.4.
    speed = random.Range(speed * 0.8f, speed * 1.2f);
    direction = random.Range(0, 100) < 50 ? 1 : -1;
    // The facing is set at once, so the turn that ChooseCourse starts changes only the pitch,
    // unless the fish begins outside the sea's width.
    heading_ = HeadingOf(direction);
    ApplyPose();
    ChooseCourse();
    inited = true;
}

void FishMove::ChooseCourse() {
    eng::Random& random = eng::Random::Shared();
    const eng::Vec3 p = transform().localPosition();
    if (p.x < -GameStatus::horizontalLimit)
        direction = 1;
    else if (p.x > GameStatus::horizontalLimit)
        direction = -1;
    float pitch = random.Range(-kMaxPitch, kMaxPitch);
    if (fishConfig) {
        // The steep pitches replace the random one. With 0.7 units a metre and offset 2.8, a
        // maxDepth of 20 makes the fish climb below -16.8, and a minDepth of 10 makes it dive
        // above -9.8.
        if (p.y < -fishConfig->maxDepth * GameStatus::depthometer - offset)
            pitch = kSteepPitch;
        else if (p.y > -fishConfig->minDepth * GameStatus::depthometer - offset)
            pitch = -kSteepPitch;
    }
    sinSpeed = random.Range(1.0f, 2.0f);
    TurnTo(HeadingOf(direction), pitch, kTurnTime);
}

void FishMove::TurnTo(float heading, float pitch, float seconds) {
    // The new turn starts from the angles reached so far, so the picture does not jump when one
    // turn replaces another.
    turn_.Kill();
    isRotating = true;
    const float fromHeading = heading_, fromPitch = pitch_;
    turn_ = eng::Tweens::Number(0, 1, seconds,
                                [this, fromHeading, fromPitch, heading, pitch](float k) {
                                    heading_ = eng::Lerp(fromHeading, heading, k);
                                    pitch_ = eng::Lerp(fromPitch, pitch, k);
                                    ApplyPose();
                                })
                .SetTarget(this)
                .OnComplete([this] { isRotating = false; });
}

void FishMove::ApplyPose() {
    // The fish turns about the vertical like a 3D body: its picture narrows with cos(heading) and
    // its travel follows the turned forward axis.
    const float h = heading_ * eng::kDeg2Rad, p = pitch_ * eng::kDeg2Rad;
    const float ch = std::cos(h), sp = std::sin(p), cp = std::cos(p);
    // At heading 0 and pitch 30 forward_ is about (0.87, 0.5) and up_ about (-0.5, 0.87). Halfway
    // through a turn, at heading 90, ch is 0 and only the vertical part of the travel is left.
    forward_ = {ch * cp, sp};
    up_ = {-ch * sp, cp};
    // A picture facing the other way is mirrored, so the same climb needs the opposite rotation.
    transform().SetLocalRotation(ch >= 0 ? pitch_ : -pitch_);
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) {
        // Pictures face left; facing right mirrors them.
        eng::Transform& body = r->transform();
        eng::Vec3 s = body.localScale();
        // The width comes from the height because x passes through zero during a turn and could
        // not be restored from itself.
        body.SetLocalScale({-ch * std::fabs(s.y), s.y, s.z});
    }
}

void FishMove::LateUpdate() {
    if (!inited || !fishConfig) return;
    deltaTime = eng::Time::deltaTime();
    if (FarFromCamera()) return;
    eng::Transform& t = transform();
    eng::Vec3 p = t.localPosition();
    // Above the surface limit the fish is posed 45 degrees downwards without a tween and set 0.1
    // lower before its normal step, again each frame until it is below.
    if (p.y > kSurfaceY) {
        heading_ = HeadingOf(direction);
        pitch_ = -kMaxPitch;
        ApplyPose();
        p.y -= kSurfaceDive;
    }
    Wander(p, speed);
}

void FishMove::OnHitFish(int damage) {
    FishBase::OnHitFish(damage);
}

void FishMove::OnTriggerEnter2D(eng::Collider2D* other) {
    // A wall touched during a turn is ignored, so the turn under way is finished first.
    if (!other || !other->CompareTag("Wall") || isRotating) return;
    if (other->gameObject() == moveTagert.Get()) return;
    eng::GameObject* point = NearestWallPoint(other);
    if (!point) return;
    moveTagert = point;
    // Wander does not fade the burst while moveTagert is set, so this boost lasts until the wall
    // is left, unless a hit sets another.
    speedAdd = kWallBoost;
    const eng::Vec2 at = transform().position().xy();
    const eng::Vec2 to = point->transform().position().xy();
    direction = to.x > at.x ? 1 : -1;
    // The pitch is a fixed 45 degrees up or down, so the fish heads for the point's side and
    // height only roughly.
    TurnTo(HeadingOf(direction), to.y > at.y ? kWallPitch : -kWallPitch, kWallTurnTime);
}
