/*
 * Moves a drifting object with the wander step of the base class. Start picks the speed and sets
 * the first pose; afterwards the facing changes at a new course or on touching a wall. Each change
 * goes through ApplyPose, which rebuilds the axes that Wander moves along.
 */
#include "fishing/Debris.h"

#include <cmath>

#include "core/GameStatus.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

void Debris::Start() {
    speed = eng::Random::Shared().Range(speed, speed * 1.4f);
    ApplyPose();
    inited = true;
}

void Debris::ChooseCourse() {
    const float x = transform().localPosition().x;
    // Outside the sea's width the debris is sent back inwards; inside it keeps its facing.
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
        // The unmirrored picture faces left, so facing right gives a negative x. The width is
        // taken from y, which stays untouched, so repeated calls do not add up.
        body.SetLocalScale({-side * std::fabs(s.y), s.y, s.z});
    }
}

void Debris::LateUpdate() {
    if (!fishConfig) return;
    deltaTime = eng::Time::deltaTime();
    if (FarFromCamera()) return;
    Wander(transform().localPosition(), speed);
}

void Debris::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->CompareTag("Wall")) return;
    if (other->gameObject() == moveTagert.Get()) return;
    eng::GameObject* point = NearestWallPoint(other);
    if (!point) return;
    // While moveTagert is set Wander picks no new course, so the facing chosen here holds until
    // the wall is left.
    moveTagert = point;
    direction = point->transform().position().x > transform().position().x ? 1 : -1;
    ApplyPose();
}
