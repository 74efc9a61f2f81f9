/*
 * Forwards the Physics2D functions to the physics world of whichever World is current, looked up
 * anew on every call, so no state is kept here. Layer masks, trigger filters and distances pass
 * through unchanged; checking them is left to the physics world. The single-collider overlap
 * queries also pass a flag that ends the search at the first match.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/World.h"

namespace eng::Physics2D {
namespace {
detail::PhysicsWorld& Current() {
    return World::Current().physics();
}

// An empty list becomes null. When several colliders overlap, the one returned depends on the
// order Box2D visits them, not on which is nearest.
Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}
}  // namespace

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, bool queryTriggers) {
    return Current().Raycast(origin, direction, distance, layerMask, queryTriggers);
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                     bool queryTriggers) {
    return Current().RaycastAll(origin, direction, distance, layerMask, queryTriggers);
}

Collider2D* OverlapPoint(Vec2 point, int layerMask, bool queryTriggers) {
    return First(Current().OverlapPoint(point, layerMask, queryTriggers, true));
}

Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask, bool queryTriggers) {
    return First(Current().OverlapCircle(center, radius, layerMask, queryTriggers, true));
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask, bool queryTriggers) {
    return Current().OverlapCircle(center, radius, layerMask, queryTriggers, false);
}

Vec2 gravity() {
    return Current().gravity();
}
void SetGravity(Vec2 g) {
    Current().SetGravity(g);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}

void Simulate(float dt) {
    Current().Simulate(dt);
}
void SyncTransforms() {
    Current().SyncTransforms();
}

}  // namespace eng::Physics2D
