#pragma once
// Internal: the Box2D world behind one eng::World. Only engine sources include this; game code
// uses Physics2D.h, Collider2D.h and Rigidbody2D.h.
//
// Layout. Static colliders (no Rigidbody2D, never moved) are fixtures in world coordinates on
// shared static "chunk" bodies of up to 64 colliders: Box2D walks every body several times per
// step, so 10,000 scale tiles as 10,000 bodies would cost more than the rest of the step. They are
// watched per root object: a root whose subtree did not change since the last sync costs one look.
// Everything else has a body of its own: each Rigidbody2D, and each object whose colliders were
// moved by game code (dynamic, weightless, awake, posed from the Transform before every step).
// A moved object that stands still turns static again after kStillStepsToRest steps, or, while it
// keeps trigger partners, sleeps in Box2D until something touches it again (see Doze).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
class World;
}

namespace eng::detail {

enum class BodyMode {
    Fixed,      // a chunk of static colliders
    Moved,      // no Rigidbody2D, moved by its Transform: dynamic, gravity 0, awake, posed each step
    Kinematic,  // Rigidbody2D Kinematic: as Moved, plus its own velocity, written back
    Dynamic,    // Rigidbody2D Dynamic: simulated, written back
    Static,     // Rigidbody2D Static: static, re-posed when its Transform moves
};

struct ColliderProxy;
class PhysicsWorld;

struct BodyProxy {
    PhysicsWorld* world = nullptr;
    GameObject* object = nullptr;      // null for a chunk
    Rigidbody2D* rigidbody = nullptr;  // null: a chunk or a moved object's body
    b2Body* body = nullptr;
    BodyMode mode = BodyMode::Fixed;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // owned; a collider moves with its proxy
    b2Vec2 targetPosition{0, 0};  // pose last taken from the Transform or written back to it
    float targetAngle = 0;        // radians
    int stillSteps = 0;
    uint64_t wokenAfterStep = 0;  // steps done when it last woke from a doze
    bool poseDirty = true;  // take the Transform's pose at the next sync
    bool retiring = false;  // being taken apart: colliders must not be attached to it
    size_t index = 0;       // in PhysicsWorld::bodies_ (not for chunks)
    bool chunk() const { return mode == BodyMode::Fixed; }
};

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;  // the collider's
    BodyProxy* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    Affine toBody;  // collider space → body space the fixtures were built with
    uint32_t id = 0;
    int layer = 0;
    int pairCount = 0;  // trigger pairs it is part of
    // Moves until the step after this one only place a new static collider.
    uint64_t placedAfterStep = 0;
    uint64_t groupKey = 0;  // watch group of a static collider (0: none)
    size_t groupIndex = 0;
    bool shapeDirty = true;
    bool warned = false;  // a bad shape is reported once
};

// Static colliders under one root object.
struct WatchGroup {
    Ref<GameObject> root;
    std::vector<ColliderProxy*> members;
};

// Two colliders that overlap, at least one a trigger. `touching` counts the Box2D contacts between
// their fixtures; it may drop to 0 for a moment while fixtures are rebuilt (the pair then lives on
// until the next dispatch decides).
struct TriggerPair {
    uint64_t key = 0;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    int touching = 0;
    bool entered = false;
    uint64_t enteredStep = 0;
};

// Box2D 2.4 hands out user data only through non-const accessors.
inline BodyProxy* ProxyOf(const b2Body* b) {
    return reinterpret_cast<BodyProxy*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}
inline ColliderProxy* ProxyOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The physics layer of an object; a layer outside 0..31 counts as Default.
inline int LayerOf(const GameObject* g) {
    int l = g->layer();
    return l >= 0 && l < Layers::kCount ? l : Layers::kDefault;
}

enum class TriggerKind { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerKind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    // Made by `world` with it (World::physics()); hooks itself into the world's FixedUpdate.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- components ----
    void AddCollider(Collider2D& c);
    // `notify`: partners get their exits (not when an object is freed without its callbacks).
    void RemoveCollider(Collider2D& c, bool notify);
    void AddRigidbody(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    // Body type, simulated, mass, damping or rotation lock changed.
    void RigidbodyChanged(Rigidbody2D& rb);
    // A collider's shape data changed: its fixtures are rebuilt at the next sync.
    void MarkShapeDirty(Collider2D& c) { dirtyShapes_.push_back(&c); }

    // ---- stepping ----
    void Simulate(float dt);
    void SyncTransforms();
    // Sync unless nothing moved or changed shape since the last one (queries call this).
    void SyncIfMoved();

    // ---- queries ----
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, bool queryTriggers);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                         bool queryTriggers);
    std::vector<Collider2D*> OverlapPoint(Vec2 point, int layerMask, bool queryTriggers, bool firstOnly);
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask, bool queryTriggers,
                                           bool firstOnly);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Counts for tests and benchmarks: own bodies (chunks not counted) and trigger pairs.
    size_t bodyCount() const { return bodies_.size(); }
    size_t pairCount() const { return pairs_.size(); }
    size_t dozingCount() const;

private:
    // b2ContactListener / b2ContactFilter: bookkeeping only, no game code runs in here.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void FixedStep();
    void Sync(bool stepping);
    void SyncBodies(uint64_t seen, bool stepping, bool layersChanged);
    void SyncStatics(uint64_t seen, bool layersChanged);
    void CollectMoved(GameObject& g, bool ancestorMoved, uint64_t seen, uint64_t key,
                      std::vector<ColliderProxy*>& out);
    void SyncLayer(ColliderProxy& c);
    void StaticMoved(ColliderProxy& c);
    void PoseBody(BodyProxy& b);
    bool ReadyToRest(BodyProxy& b, bool stepping);
    // A still moved body that keeps trigger partners (so it cannot turn static) sleeps: Box2D
    // then skips it, and its contacts, partners included, stay as they are. It wakes when it
    // moves, its fixtures or layer change, or a static collider appears or changes over it.
    void Doze(BodyProxy& b);
    void Wake(BodyProxy& b);
    void WakeSleepersOver(const std::vector<b2Fixture*>& fixtures);
    void Refilter(ColliderProxy& c);
    void HoldMovedBody(BodyProxy& b);
    bool RefreshGeometry(ColliderProxy& c, bool force);
    void WriteBack();

    // Where colliders of `go` belong: the nearest Rigidbody2D's body, the body the object already
    // has, or null for a chunk.
    BodyProxy* BodyFor(GameObject* go);
    BodyProxy* CreateBody(GameObject* go, Rigidbody2D* rb, BodyMode mode);
    void DestroyBody(BodyProxy* b);
    void DestroyBodyIfUnused(BodyProxy* b);
    BodyProxy* ChunkWithRoom();
    void ApplyBodySettings(BodyProxy& b);
    void ApplyMass(BodyProxy& b);
    // Puts a detached collider on `b`, or on a chunk when `b` is null; `build` makes its fixtures now.
    void AttachCollider(std::unique_ptr<ColliderProxy> c, BodyProxy* b, bool build);
    std::unique_ptr<ColliderProxy> DetachCollider(ColliderProxy& c);
    void MoveCollider(ColliderProxy& c, BodyProxy* to);
    void DestroyFixtures(ColliderProxy& c);
    void StartMoving(GameObject* go);
    void Rest(BodyProxy* b);
    // Moves the colliders under `root` to the bodies they belong on now; then drops bodies left
    // without colliders.
    void ReattachSubtree(GameObject* root);
    void Watch(ColliderProxy& c);
    void Unwatch(ColliderProxy& c);

    TriggerPair* FindPair(uint64_t key);
    void ErasePair(uint64_t key);
    void ReleasePairs(ColliderProxy& c, std::vector<TriggerEvent>& out);
    void CollectStepEvents(std::vector<TriggerEvent>& out);
    void Deliver(const std::vector<TriggerEvent>& events);

    bool Accepts(const b2Fixture* f, int layerMask, bool queryTriggers) const;
    std::vector<RaycastHit2D> CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                      bool queryTriggers, bool closestOnly);

    World& world_;
    b2World world2d_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;  // own bodies, polled every step
    std::vector<std::unique_ptr<BodyProxy>> chunks_;
    size_t chunkHint_ = 0;
    std::unordered_map<uint64_t, WatchGroup> groups_;
    std::vector<TriggerPair> pairs_;
    std::unordered_map<uint64_t, size_t> pairIndex_;
    std::vector<uint64_t> began_;
    std::vector<uint64_t> ended_;
    std::vector<Ref<Collider2D>> dirtyShapes_;
    // Scratch lists of a sync and a step, kept so a step allocates nothing.
    std::vector<BodyProxy*> resting_;
    std::vector<ColliderProxy*> movedStatics_;
    std::vector<TriggerEvent> stepEvents_;
    uint64_t layerChangesSeen_ = 0;  // GameObject::LayerChanges() at the last sync
    uint64_t reparentsSeen_ = 0;     // Transform::ReparentCount() at the last sync
    uint32_t collisionMatrix_[Layers::kCount];
    uint64_t lastSyncStamp_ = 0;
    uint64_t stepCount_ = 0;
    int dozing_ = 0;  // moved bodies asleep (at most; recounted at each sync)
    uint32_t nextColliderId_ = 1;
    bool stepping_ = false;  // inside Simulate (including its callbacks)
    int systemId_ = 0;
};

}  // namespace eng::detail
