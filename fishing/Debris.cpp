#include "fishing/Debris.h"

#include <cmath>

#include "core/GameStatus.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {
constexpr float kSway = 0.5f;
}

void Debris::Start() {
    speed = eng::Random::Shared().Range(speed, speed * 1.4f);
    ApplyPose();
    inited = true;
}

void Debris::ChooseCourse() {
    const float x = transform().localPosition().x;
    if (x < -GameStatus::horizontalLimit)
        direction = 1;
    else if (x > GameStatus::horizontalLimit)
        direction = -1;
    sinSpeed = eng::Random::Shared().Range(1.0f, 2.0f);
    ApplyPose();
}

void Debris::ApplyPose() {
    const float p = pitch_ * eng::kDeg2Rad;
    const float side = direction > 0 ? 1.0f : -1.0f;
    forward_ = {side * std::cos(p), std::sin(p)};
    up_ = {-side * std::sin(p), std::cos(p)};
    transform().SetLocalRotation(side * pitch_);
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) {
        eng::Transform& body = r->transform();
        eng::Vec3 s = body.localScale();
        body.SetLocalScale({-side * std::fabs(s.y), s.y, s.z});
    }
}

void Debris::LateUpdate() {
    if (!fishConfig) return;
    deltaTime = eng::Time::deltaTime();
    if (FarFromCamera()) return;
    eng::Transform& t = transform();
    const eng::Vec3 p = t.localPosition();
    const float sway = std::sin(eng::Time::time() * sinSpeed) * kSway;
    const eng::Vec2 step = forward_ * (speed * deltaTime * speedAdd) + up_ * (deltaTime * sway);
    t.SetLocalPosition({p.x + step.x, p.y + step.y, 0});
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

void Debris::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->CompareTag("Wall")) return;
    if (other->gameObject() == moveTagert.Get()) return;
    eng::GameObject* point = NearestWallPoint(other);
    if (!point) return;
    moveTagert = point;
    direction = point->transform().position().x > transform().position().x ? 1 : -1;
    ApplyPose();
}

void Debris::OnTriggerExit2D(eng::Collider2D* other) {
    if (other && other->CompareTag("Wall")) moveTagert = nullptr;
}
