/*
 * Keeps a body's settings in the component and passes them on to the Box2D body while there is
 * one. Enabling registers the component with its object's physics world; disabling or destroying
 * it removes it again. Setters store the value first and then notify the world through the proxy,
 * so they also work before the body exists. Pose and velocity getters prefer the live body and
 * otherwise fall back to the Transform or the stored velocity.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// Null when the component has no proxy or the proxy has no body; callers must test for it.
b2Body* BodyOf(const detail::BodyProxy* p) {
    return p ? p->body : nullptr;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (proxy_)
        gameObject()->world().physics().RemoveRigidbody(*this);
}

void Rigidbody2D::OnEnable() {
    gameObject()->world().physics().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (proxy_)
        gameObject()->world().physics().RemoveRigidbody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Negative scales are kept and make the body rise against gravity; NaN and infinity fall back
    // to 1.
    gravityScale_ = std::isfinite(scale) ? scale : 1.0f;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // A body needs some mass; zero or less keeps the smallest sensible one.
    mass_ = std::isfinite(mass) && mass > 1e-4f ? mass : 1e-4f;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    if (proxy_) proxy_->world->RigidbodyChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = BodyOf(proxy_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    velocity_ = v;
    // A static body keeps the value in `velocity_` only. For the others, Box2D wakes a sleeping
    // body if the new velocity is not zero.
    if (b2Body* b = BodyOf(proxy_); b && bodyType_ != RigidbodyType2D::Static)
        b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians and this class in degrees, so values are converted on the way in and
    // out.
    if (b2Body* b = BodyOf(proxy_)) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = BodyOf(proxy_); b && bodyType_ != RigidbodyType2D::Static)
        b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    // A Transform moved by game code does not show here until the next step or sync has moved the
    // body.
    if (b2Body* b = BodyOf(proxy_)) return {b->GetPosition().x, b->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = BodyOf(proxy_)) return b->GetAngle() * kRad2Deg;
    return transform().rotation();
}

// Does nothing without a live dynamic body; the force is dropped, not saved for later. For a body
// of mass 2, an impulse of (4, 0) adds (2, 0) to the velocity at once, while a force of (4, 0)
// adds (0.04, 0) over a step of 0.02 seconds, before damping. Both wake the body, since a sleeping
// one would ignore them.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = BodyOf(proxy_);
    if (!b || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(force.x) || !std::isfinite(force.y))
        return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        b->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(proxy_);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(proxy_)) b->SetAwake(true);
}

}  // namespace eng
