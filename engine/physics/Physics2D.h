#pragma once
// 2D physics of the current World, on Box2D 2.4 (no Box2D type is visible here).
//
// Stepping: every World gets its physics world on first use (a collider, a body or a query) and
// steps it in the FixedUpdate phase of each frame with the frame's scaled deltaTime (no step while
// it is 0, e.g. timeScale 0), 8 velocity and 3 position iterations. Before the step, bodies take
// the poses their Transforms got from game code; after it, dynamic and kinematic bodies write
// theirs back; then the trigger callbacks run.
//
// Moved colliders: Box2D only makes contacts when one of the two bodies is dynamic, and a dynamic
// body that falls asleep stops reporting. So a collider without a Rigidbody2D starts as a static
// body and, once game code moves its Transform after its first step, becomes a dynamic body with
// gravity 0 that never sleeps, posed from the Transform before every step. It reports triggers
// against everything (static colliders included), pushes dynamic bodies out of its way (a fast
// mover may overlap them for a step) and is never pushed itself. After 30 steps without moving and
// with no trigger partner it goes back to static, so a tree of colliders moved once costs nothing
// later. Two colliders that never move never meet (as two static colliders do not).
//
// Triggers: a pair of colliders of which at least one is a trigger is told, on every component of
// both objects (enabled ones on active objects that are not queued for destruction):
//   OnTriggerExit2D  — in the step they stopped overlapping,
//   OnTriggerEnter2D — in the step they started,
//   OnTriggerStay2D  — in every later step while they overlap (to the components that override
//                      it; a pair where neither object has one costs nothing while it lasts),
// in that order (exits first, so moving from one wall to the next ends on the next); within a pair
// the collider that joined the world first hears first. Events are
// collected during the step and delivered after it. A collider that leaves the world (disabled,
// its object deactivated or destroyed, its body not simulated) ends its pairs at once: each
// partner, and the collider's own object if it is still active, gets OnTriggerExit2D right away,
// while the leaving collider is still a valid pointer. Callbacks may move, create, disable and
// destroy objects (the other one included); later events of a pair that has gone are dropped.
// Pointers passed to callbacks and returned by queries are valid for the current frame.
//
// Queries see the layers in `layerMask` and skip triggers unless `queryTriggers`. They see the
// Transforms as they are now (bodies are brought up to date first when anything moved). A ray
// that starts inside a collider hits it at its origin, distance 0, normal against the ray.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // world units from the origin
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Longest ray cast; an infinite distance means this.
constexpr float kMaxRayDistance = 100000.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Closest hit along `direction` (any length but zero) within `distance`.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
// Every collider along the ray, closest first, each once.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
Collider2D* OverlapPoint(Vec2 point, int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = Layers::kDefaultRaycastMask,
                          bool queryTriggers = false);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                          int layerMask = Layers::kDefaultRaycastMask,
                                          bool queryTriggers = false);

// World units per second², default (0, -9.81).
Vec2 gravity();
void SetGravity(Vec2 g);

// Layer collision matrix (default: every layer meets every layer). Triggers obey it too.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// One step of `dt` seconds now, callbacks included (tests, tools). Not from inside a callback.
void Simulate(float dt);
// Brings bodies up to date with Transforms moved since the last step (queries do this themselves).
void SyncTransforms();

}  // namespace Physics2D
}  // namespace eng
