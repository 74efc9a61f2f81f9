#pragma once
// A 2D body for the colliders on its object and on descendants without a body of their own.
//
// Body types (units: world units, seconds, degrees):
//   Dynamic   — moved by the simulation: gravity × gravityScale, velocity, forces and contacts; its
//               pose is written to the Transform after every step. Moving the Transform from game
//               code teleports it (and wakes it).
//   Kinematic — moved by game code: by its Transform (followed before every step) or by its own
//               velocity (written back after the step). Gravity and contacts never move it; it
//               pushes dynamic bodies and reports triggers against everything, static included.
//   Static    — does not move by itself; re-placed when its Transform moves.
// `simulated = false` takes the body and its colliders out of the world (partners get their exits).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

namespace detail {
struct BodyProxy;
class PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Total mass (default 1); spread over the shapes by their area.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose after the last step (its Transform's until it joins the world).
    Vec2 position() const;
    float rotation() const;  // degrees

    // Force: world units·mass per second², applied over the next step. Impulse: changes velocity now.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsWorld;
    detail::BodyProxy* proxy_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vec2 velocity_{};            // kept while out of the world
    float angularVelocity_ = 0;  // degrees per second, kept while out of the world
};

}  // namespace eng
