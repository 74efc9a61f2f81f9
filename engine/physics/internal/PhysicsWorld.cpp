/*
 * Keeps a Box2D world in step with the game objects' Transforms: Sync pushes changed placements,
 * shapes and layers in, Step simulates, WriteBack copies the results out, and trigger events are
 * delivered last. Colliders under no rigidbody share static chunk bodies at the origin. One that
 * moves after its first step gets a dynamic body of its own, driven by its Transform, and goes
 * back to a chunk once it has been still long enough without trigger partners. Change stamps and a
 * list of dirty shapes limit each sync to what changed. Proxies are held here by unique_ptr, while
 * components and Box2D user data hold raw pointers to them, so both sides must be cleared
 * together.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsShapes.h"
#include "engine/core/World.h"

namespace eng::detail {
namespace {

// Moved and kinematic bodies are dynamic to Box2D; this mass lets them push dynamic bodies while
// contacts barely move them (what they lose is put back before the next step).
constexpr float kHeavyMass = 1e5f;
// Steps a moved object stays still (with no trigger partner) before its colliders turn static.
constexpr int kStillStepsToRest = 30;
// Colliders per shared static body, which also bounds the linear search DetachCollider makes in a
// chunk.
constexpr size_t kChunkSize = 64;
constexpr float kDefaultFriction = 0.4f;

// The tolerance is absolute up to 1 and relative above: an offset of 1000 may differ by 0.001, one
// of 0.5 by 0.000001. NaN matches nothing, so it leads to a rebuild.
bool SameAffine(const Affine& m, const Affine& n) {
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a)); };
    return near(m.a, n.a) && near(m.b, n.b) && near(m.c, n.c) && near(m.d, n.d) && near(m.tx, n.tx) &&
           near(m.ty, n.ty);
}

// The frame a body's shapes are given in: its object's world position and rotation, no scale.
// Chunks sit at the origin, so their shapes are in world coordinates.
Affine BodyFrame(const BodyProxy& b) {
    if (!b.object) return {};
    const Transform& t = b.object->transform();
    return Affine::TRS(t.position().xy(), t.rotation(), {1, 1});
}

BodyMode ModeFor(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return BodyMode::Kinematic;
        case RigidbodyType2D::Static:
            return BodyMode::Static;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return BodyMode::Dynamic;
}

GameObject* RootOf(GameObject* g) {
    while (g->parent()) g = g->parent();
    return g;
}

uint64_t KeyOf(const GameObject* g) {
    // The generation fills the upper half, so an object that reuses an index gets another key:
    // generation 2, index 5 gives 0x200000005.
    return (uint64_t{g->handle().generation} << 32) | g->handle().index;
}

}  // namespace

// ---- lifetime ----

PhysicsWorld::PhysicsWorld(World& world) : world_(world), world2d_(b2Vec2(0.0f, -9.81f)) {
    world2d_.SetContactListener(this);
    world2d_.SetContactFilter(this);
    // A set bit means the two layers collide, so at first all pairs do.
    std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), ~0u);
    systemId_ = world.AddSystem(Phase::FixedUpdate, [this] { FixedStep(); });
}

PhysicsWorld::~PhysicsWorld() {
    // First, so that no fixed update can reach this object while it is being taken down.
    world_.RemoveSystem(systemId_);
    for (auto* list : {&bodies_, &chunks_})
        for (auto& b : *list) {
            // The proxies die with this object; the components must not keep pointers to them.
            if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
            for (auto& c : b->colliders) c->collider->proxy_ = nullptr;
        }
    world2d_.SetContactListener(nullptr);
}

// ---- components ----

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.proxy_) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->world = this;
    cp->collider = &c;
    cp->object = c.gameObject();
    cp->id = nextColliderId_++;
    cp->layer = LayerOf(cp->object);
    // Until stepCount_ passes this value, a move only places the collider; StaticMoved makes that
    // choice.
    cp->placedAfterStep = stepCount_;
    c.proxy_ = cp.get();
    // Fixtures are made at the next sync, so sizes set right after AddComponent cost nothing
    // (rebuilding while Box2D still holds thousands of new proxies is quadratic).
    AttachCollider(std::move(cp), BodyFor(c.gameObject()), false);
    // The next Sync finds it here and builds the fixtures.
    dirtyShapes_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    DestroyFixtures(*cp);
    // Exit events are gathered first and delivered as the last act, because callbacks may change
    // the physics world.
    std::vector<TriggerEvent> exits;
    ReleasePairs(*cp, exits);
    // Kept before the detach, which nulls cp->body; the reset then frees the proxy itself.
    BodyProxy* body = cp->body;
    DetachCollider(*cp).reset();
    c.proxy_ = nullptr;
    // Chunks are static and stay for reuse even when empty, so they need neither a mass nor this
    // check.
    if (!body->chunk()) {
        ApplyMass(*body);
        DestroyBodyIfUnused(body);
    }
    if (notify) Deliver(exits);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
    if (rb.proxy_) return;
    // proxy_ must be set before the subtree is reattached, since BodyFor recognises a rigidbody by
    // it.
    rb.proxy_ = CreateBody(rb.gameObject(), &rb, ModeFor(rb.bodyType()));
    ReattachSubtree(rb.gameObject());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Saved on the component, in degrees for the spin, so that CreateBody can start from it if the
    // rigidbody is added again.
    b2Vec2 v = b->body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
    rb.proxy_ = nullptr;
    b->rigidbody = nullptr;
    // Keeps BodyFor from handing this body out again, and makes ApplyMass return early when
    // MoveCollider calls it; it would otherwise read the mass through the rigidbody pointer that
    // was just nulled.
    b->retiring = true;
    // Its colliders stay where the body left them: static ones from now on (already placed, so
    // a later move makes them Transform-driven), or on an ancestor's body.
    while (!b->colliders.empty()) {
        // The reference stays valid through the move, because only ownership of the proxy changes
        // hands. Each move shortens the list by one, which ends the loop.
        ColliderProxy& c = *b->colliders.back();
        MoveCollider(c, BodyFor(c.object));
        c.placedAfterStep = 0;
    }
    DestroyBody(b);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody2D& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    b->mode = ModeFor(rb.bodyType());
    ApplyBodySettings(*b);
    // Everything below is for switching simulation on or off.
    if (rb.simulated() == b->body->IsEnabled()) return;
    if (rb.simulated()) {
        b->body->SetEnabled(true);
        return;
    }
    b->body->SetEnabled(false);
    // A disabled body takes part in no contacts, so its trigger pairs end now. All are released
    // before the first callback runs.
    std::vector<TriggerEvent> exits;
    for (auto& c : b->colliders) ReleasePairs(*c, exits);
    Deliver(exits);
}

// ---- bodies ----

BodyProxy* PhysicsWorld::BodyFor(GameObject* go) {
    // The nearest rigidbody wins, starting with the object itself; retiring ones are passed over.
    for (GameObject* g = go; g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->proxy_ && !rb->proxy_->retiring)
                return rb->proxy_;
    // Without a rigidbody, a sibling collider may already have given this object a
    // Transform-driven body. Chunks never match, as their object is null. A null result means that
    // a chunk is to be used.
    for (auto& comp : go->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->proxy_ && c->proxy_->body) {
            BodyProxy* b = c->proxy_->body;
            if (b->object == go && !b->rigidbody && !b->retiring) return b;
        }
    return nullptr;
}

BodyProxy* PhysicsWorld::CreateBody(GameObject* go, Rigidbody2D* rb, BodyMode mode) {
    auto bp = std::make_unique<BodyProxy>();
    bp->world = this;
    bp->object = go;
    bp->rigidbody = rb;
    bp->mode = mode;
    const Transform& t = go->transform();
    Vec2 p = t.position().xy();
    // The target pose is the last one Transform and body agreed on. PoseBody and WriteBack compare
    // against it to tell a real move from an unchanged pose.
    bp->targetPosition = {p.x, p.y};
    bp->targetAngle = t.rotation() * kDeg2Rad;

    b2BodyDef def;
    def.type = mode == BodyMode::Static ? b2_staticBody : b2_dynamicBody;
    def.position = bp->targetPosition;
    def.angle = bp->targetAngle;
    // Points at the heap object, which stays put when bodies_ grows or reorders its unique_ptrs.
    def.userData.pointer = reinterpret_cast<uintptr_t>(bp.get());
    if (rb) {
        def.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
        def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
        def.enabled = rb->simulated();
    }
    bp->body = world2d_.CreateBody(&def);
    ApplyBodySettings(*bp);
    bp->index = bodies_.size();
    bodies_.push_back(std::move(bp));
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(BodyProxy* b) {
    // A sleeping moved body is counted in dozing_, so it must leave the count with its body.
    if (b->mode == BodyMode::Moved && !b->body->IsAwake() && dozing_ > 0) --dozing_;
    for (auto& c : b->colliders) DestroyFixtures(*c);
    world2d_.DestroyBody(b->body);
    // The last body fills the gap: of 5 bodies, removing index 1 puts number 4 there. This
    // reorders bodies_, so nothing may be destroyed while the list is being walked.
    size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

void PhysicsWorld::DestroyBodyIfUnused(BodyProxy* b) {
    if (!b->chunk() && !b->rigidbody && b->colliders.empty()) DestroyBody(b);
}

BodyProxy* PhysicsWorld::ChunkWithRoom() {
    // The search begins at the chunk that last had room and wraps around: hint 2 of 4 chunks tries
    // 2, 3, 0, 1. A full round without room adds a chunk.
    for (size_t n = 0; n < chunks_.size(); ++n) {
        size_t i = (chunkHint_ + n) % chunks_.size();
        if (chunks_[i]->colliders.size() < kChunkSize) {
            chunkHint_ = i;
            return chunks_[i].get();
        }
    }
    auto chunk = std::make_unique<BodyProxy>();
    chunk->world = this;
    chunk->mode = BodyMode::Fixed;
    b2BodyDef def;  // static, at the origin
    def.userData.pointer = reinterpret_cast<uintptr_t>(chunk.get());
    chunk->body = world2d_.CreateBody(&def);
    chunkHint_ = chunks_.size();
    chunks_.push_back(std::move(chunk));
    return chunks_.back().get();
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    b2Body* body = b.body;
    const Rigidbody2D* rb = b.rigidbody;
    if (b.chunk()) return;
    // Kinematic and moved bodies become dynamic here; their mode, not the Box2D type, tells them
    // apart later.
    body->SetType(b.mode == BodyMode::Static ? b2_staticBody : b2_dynamicBody);
    // Only bodies made for a rigidbody have this mode, so rb is not null here.
    if (b.mode == BodyMode::Dynamic) {
        body->SetGravityScale(rb->gravityScale());
        body->SetSleepingAllowed(true);
        body->SetFixedRotation(rb->freezeRotation());
        body->SetLinearDamping(rb->drag());
        body->SetAngularDamping(rb->angularDrag());
    } else if (b.mode != BodyMode::Static) {
        // The traps: only a dynamic body makes contacts with static ones, and a sleeping one
        // reports nothing, so Transform-driven bodies are dynamic, weightless and always awake.
        body->SetGravityScale(0);
        body->SetSleepingAllowed(false);
        body->SetAwake(true);
        body->SetFixedRotation(true);
        body->SetLinearDamping(0);
        body->SetAngularDamping(0);
    }
    // Comes last because Box2D recomputes the mass from density when the type or the fixed
    // rotation changes, which would undo it.
    ApplyMass(b);
}

void PhysicsWorld::ApplyMass(BodyProxy& b) {
    b2Body* body = b.body;
    if (body->GetType() != b2_dynamicBody || b.retiring) return;
    // Mass, centre and inertia are first taken from the fixtures at density 1, then scaled to the
    // wanted mass, so the fixtures decide only the distribution.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float target = b.mode == BodyMode::Dynamic ? b.rigidbody->mass() : kHeavyMass;
    float arm = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        float ratio = target / md.mass;
        // Box2D gives inertia about the body origin. The share due to the centre's offset is taken
        // out, the rest scaled, and the offset put back for the new mass. With mass 2, inertia 10,
        // arm 1 and target 6: (10 - 2) × 3 + 6 = 30.
        md.I = (md.I - md.mass * arm) * ratio + target * arm;
    } else {
        // Without fixtures that have area there is nothing to scale: the body gets its mass at the
        // origin and no inertia.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = target;
    body->SetMassData(&md);
}

// ---- colliders on bodies ----

void PhysicsWorld::AttachCollider(std::unique_ptr<ColliderProxy> c, BodyProxy* b, bool build) {
    // A null body stands for "no body of its own", which puts the collider into a chunk.
    if (!b) b = ChunkWithRoom();
    ColliderProxy& ref = *c;
    ref.body = b;
    b->colliders.push_back(std::move(c));
    // Chunks have no object to follow, so their colliders are found through the watch groups;
    // those on other bodies are reached by SyncBodies.
    if (b->chunk()) Watch(ref);
    if (!build) return;
    // Forced, because the stored placement refers to the frame of the previous body.
    RefreshGeometry(ref, true);
    ApplyMass(*b);
}

std::unique_ptr<ColliderProxy> PhysicsWorld::DetachCollider(ColliderProxy& c) {
    // Must happen while c.body is still set. Fixtures have to be gone by now too, since destroying
    // them needs the body.
    if (c.body->chunk()) Unwatch(c);
    auto& list = c.body->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    std::unique_ptr<ColliderProxy> owned = std::move(*it);
    list.erase(it);
    c.body = nullptr;
    return owned;
}

void PhysicsWorld::MoveCollider(ColliderProxy& c, BodyProxy* to) {
    // The old body loses mass here but is not destroyed, even if this was its last collider; that
    // is left to the caller.
    BodyProxy* from = c.body;
    DestroyFixtures(c);
    AttachCollider(DetachCollider(c), to, true);
    if (!from->chunk()) ApplyMass(*from);
}

void PhysicsWorld::DestroyFixtures(ColliderProxy& c) {
    for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);
    c.fixtures.clear();
}

void PhysicsWorld::StartMoving(GameObject* go) {
    // All chunk colliders of the object move over together, so when StaticMoved comes to the next
    // of them it finds it on a body already and returns.
    BodyProxy* b = CreateBody(go, nullptr, BodyMode::Moved);
    for (auto& comp : go->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->proxy_ && c->proxy_->body->chunk())
            MoveCollider(*c->proxy_, b);
}

void PhysicsWorld::Rest(BodyProxy* b) {
    // Set before the loop so that the shrinking body is not given a new mass after each collider.
    b->retiring = true;
    while (!b->colliders.empty()) {
        ColliderProxy& c = *b->colliders.back();
        MoveCollider(c, nullptr);
        // Once the world has stepped, zero is below stepCount_, so the next move makes the object
        // Transform-driven again at once.
        c.placedAfterStep = 0;
    }
    DestroyBody(b);
}

void PhysicsWorld::ReattachSubtree(GameObject* root) {
    std::vector<Collider2D*> colliders;
    root->GetComponentsInChildren(colliders);
    // Bodies that lost a collider are checked after the loop, since later colliders may still sit
    // on them. Each is listed once, or it could be destroyed twice.
    std::vector<BodyProxy*> left;
    for (Collider2D* c : colliders) {
        ColliderProxy* cp = c->proxy_;
        if (!cp) continue;
        BodyProxy* want = BodyFor(cp->object);
        BodyProxy* old = cp->body;
        // Already in the right place: on the wanted body, or in a chunk when none is wanted.
        if (want == old || (!want && old->chunk())) continue;
        MoveCollider(*cp, want);
        if (!old->chunk() && std::find(left.begin(), left.end(), old) == left.end()) left.push_back(old);
    }
    for (BodyProxy* b : left) DestroyBodyIfUnused(b);
}

void PhysicsWorld::Watch(ColliderProxy& c) {
    // Grouping by root lets SyncStatics skip a whole tree by looking at a single stamp.
    GameObject* root = RootOf(c.object);
    uint64_t key = KeyOf(root);
    WatchGroup& g = groups_[key];
    if (!g.root) g.root = root;
    c.groupKey = key;
    // Remembering the slot lets Unwatch remove the member without a search.
    c.groupIndex = g.members.size();
    g.members.push_back(&c);
}

void PhysicsWorld::Unwatch(ColliderProxy& c) {
    auto it = groups_.find(c.groupKey);
    c.groupKey = 0;
    if (it == groups_.end()) return;
    auto& members = it->second.members;
    // The last member takes over the slot and learns its new index; when c is the last one, this
    // changes nothing. An empty group is erased.
    members[c.groupIndex] = members.back();
    members[c.groupIndex]->groupIndex = c.groupIndex;
    members.pop_back();
    if (members.empty()) groups_.erase(it);
}

bool PhysicsWorld::RefreshGeometry(ColliderProxy& c, bool force) {
    // The body's frame has no scale, so the object's scale ends up in the shape: at position 5
    // with scale 2, local point 1 is at 7 in the world and 2 in the body. Moving object and body
    // together leaves this matrix as it was, and no rebuild is needed.
    Affine toBody = BodyFrame(*c.body).Inverse() * c.collider->transform().LocalToWorld();
    if (!force && !c.shapeDirty && SameAffine(toBody, c.toBody)) return false;
    DestroyFixtures(c);
    c.toBody = toBody;
    c.shapeDirty = false;
    std::vector<ShapeGeometry> shapes;
    c.collider->BuildGeometry(toBody, shapes);
    b2FixtureDef def;
    def.isSensor = c.collider->isTrigger();
    def.density = 1;
    def.friction = kDefaultFriction;
    // Leads from a Box2D fixture back to its collider proxy.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool ok = true;
    // AddFixtures stands left of the && so that the remaining shapes are still built after one has
    // failed.
    for (auto& shape : shapes) ok = AddFixtures(c.body->body, shape, def, c.fixtures) && ok;
    // New fixtures meet their partners only where one side is awake.
    Wake(*c.body);
    // A static body cannot be woken to find partners, so the dozing bodies that overlap its new
    // fixtures are woken instead.
    if (c.body->body->GetType() == b2_staticBody) WakeSleepersOver(c.fixtures);
    if (!ok && !c.warned) {
        c.warned = true;
        Log::Warningf(
            "Physics2D: a collider on '{}' is too small, flat or crosses itself; parts of it are ignored",
            c.object->name());
    }
    return true;
}

// ---- stepping ----

void PhysicsWorld::FixedStep() {
    // Every world has a physics world from the start; until a collider or body comes, stepping it
    // would only cost Box2D's bookkeeping.
    if (bodies_.empty() && chunks_.empty()) return;
    float dt = world_.time().deltaTime;
    if (dt > 0) Simulate(dt);
}

void PhysicsWorld::Simulate(float dt) {
    if (stepping_) {
        Log::Error("Physics2D: a step was asked for from inside a physics callback; ignored");
        return;
    }
    if (!(dt > 0) || !std::isfinite(dt)) return;
    stepping_ = true;
    // Clears the flag on every way out, including an exception from a callback; a flag left set
    // would block all later steps.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{stepping_};
    Sync(true);
    world2d_.Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    ++stepCount_;
    WriteBack();
    // WriteBack has just raised the stamps of the objects it moved. Taking the newest one here
    // keeps those poses from being read as moves by the user. It is taken before the events go
    // out, so moves made in callbacks are newer and reach the next sync.
    lastSyncStamp_ = Transform::LatestChangeStamp();
    // Steps never nest (see above), so one list serves them all without allocating.
    stepEvents_.clear();
    CollectStepEvents(stepEvents_);
    Deliver(stepEvents_);
    stepEvents_.clear();
}

void PhysicsWorld::SyncTransforms() {
    Sync(false);
}

void PhysicsWorld::SyncIfMoved() {
    // Cheap comparisons that let a caller skip the sync when no shape, placement, layer or parent
    // has changed.
    if (!dirtyShapes_.empty() || Transform::LatestChangeStamp() != lastSyncStamp_ ||
        GameObject::LayerChanges() != layerChangesSeen_ || Transform::ReparentCount() != reparentsSeen_)
        Sync(false);
}

void PhysicsWorld::Sync(bool stepping) {
    // Both passes compare against the stamp of the previous sync, which is replaced only at the
    // end.
    const uint64_t seen = lastSyncStamp_;
    // Layers are only looked at after some object's layer changed.
    const bool layersChanged = GameObject::LayerChanges() != layerChangesSeen_;
    layerChangesSeen_ = GameObject::LayerChanges();
    SyncBodies(seen, stepping, layersChanged);
    SyncStatics(seen, layersChanged);
    // The list is swapped out first, so that an entry added meanwhile waits for the next sync.
    // References to colliders that are gone yield null.
    for (auto& ref : std::exchange(dirtyShapes_, {}))
        if (Collider2D* c = ref.Get(); c && c->proxy_ && RefreshGeometry(*c->proxy_, false))
            ApplyMass(*c->proxy_->body);
    lastSyncStamp_ = Transform::LatestChangeStamp();
}

void PhysicsWorld::SyncLayer(ColliderProxy& c) {
    if (int layer = LayerOf(c.object); layer != c.layer) {
        c.layer = layer;
        Refilter(c);
    }
}

void PhysicsWorld::SyncBodies(uint64_t seen, bool stepping, bool layersChanged) {
    resting_.clear();
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        bool moved = b.object->transform().changeStamp() > seen;
        // The order of the tests matters: ReadyToRest also counts still steps, so it must not run
        // for a body that has just moved.
        if (moved || b.poseDirty)
            PoseBody(b);
        else if (ReadyToRest(b, stepping))
            resting_.push_back(&b);
        else if (stepping && b.mode == BodyMode::Moved && b.stillSteps >= kStillStepsToRest &&
                 b.wokenAfterStep < stepCount_ && b.body->IsAwake())
            Doze(b);
        // Runs on each sync, also for bodies that did not move, since contacts may have shifted
        // them.
        if (b.mode == BodyMode::Moved) HoldMovedBody(b);
        // Only a body whose tree moved has colliders to look at (a collider whose shape changed
        // is in dirtyShapes_).
        const bool look = moved || b.object->transform().subtreeChangeStamp() > seen;
        if (!look && !layersChanged) continue;
        bool reshaped = false;
        for (auto& cp : b.colliders) {
            ColliderProxy& c = *cp;
            if (look) {
                // The body's own move usually leaves the collider's relative placement unchanged;
                // RefreshGeometry then keeps the fixtures.
                bool colliderMoved =
                    c.object == b.object ? moved : c.object->transform().changeStamp() > seen;
                if (colliderMoved || c.shapeDirty) reshaped = RefreshGeometry(c, false) || reshaped;
            }
            if (layersChanged) SyncLayer(c);
        }
        if (reshaped) ApplyMass(b);
    }
    // Rest destroys bodies and reorders bodies_, so it waits until the walk is over.
    for (BodyProxy* b : resting_) Rest(b);
    resting_.clear();
    // Box2D can wake a body by itself through a contact, which the counting in Doze and Wake does
    // not see; a fresh count corrects that.
    dozing_ = static_cast<int>(dozingCount());
}

void PhysicsWorld::SyncStatics(uint64_t seen, bool layersChanged) {
    movedStatics_.clear();
    // A collider that changed parent may sit under a root that is no group yet: then the groups
    // are walked member by member, which finds it under its old key.
    const bool reparented = Transform::ReparentCount() != reparentsSeen_;
    reparentsSeen_ = Transform::ReparentCount();
    for (auto& [key, group] : groups_) {
        GameObject* root = group.root.Get();
        const bool still = root && root->transform().subtreeChangeStamp() <= seen;  // the whole tree
        if (layersChanged)
            for (ColliderProxy* c : group.members) SyncLayer(*c);
        // Even a tree that has not moved had to get its layers checked above.
        if (still) continue;
        // Without a live root there is no tree to descend, so the members themselves are asked.
        if (!root || reparented) {
            for (ColliderProxy* c : group.members)
                if (c->object->transform().changeStamp() > seen) movedStatics_.push_back(c);
        } else {
            CollectMoved(*root, false, seen, key, movedStatics_);
        }
    }
    // StaticMoved can add and erase groups, which would upset the walk over groups_, so the moved
    // colliders are collected first.
    for (ColliderProxy* c : movedStatics_) StaticMoved(*c);
    movedStatics_.clear();
}

// The static colliders of group `key` in the tree under `g` whose placement changed after `seen`,
// following only the branches that changed.
void PhysicsWorld::CollectMoved(GameObject& g, bool ancestorMoved, uint64_t seen, uint64_t key,
                                std::vector<ColliderProxy*>& out) {
    // A moved ancestor carries everything below it along, so from there down each branch is
    // followed whatever its own stamps say.
    const bool moved = ancestorMoved || g.transform().ownChangeStamp() > seen;
    if (moved)
        for (auto& comp : g.components())
            if (comp->isCollider())
                if (auto* c = static_cast<Collider2D*>(comp.get()); c->proxy_ && c->proxy_->groupKey == key)
                    out.push_back(c->proxy_);
    for (auto& child : g.children())
        if (moved || child->transform().subtreeChangeStamp() > seen)
            CollectMoved(*child, moved, seen, key, out);
}

void PhysicsWorld::StaticMoved(ColliderProxy& c) {
    if (!c.body->chunk()) return;  // went with another collider of its object
    // The collider now hangs under another root and has to be watched there, or later moves of
    // that tree would miss it.
    if (KeyOf(RootOf(c.object)) != c.groupKey) {
        Unwatch(c);
        Watch(c);
    }
    // Moves before the collider's first step only place it; later ones make it Transform-driven.
    if (stepCount_ <= c.placedAfterStep) {
        RefreshGeometry(c, false);
        return;
    }
    // Chunks sit at the origin, so toBody is the world placement. A stamp can rise without a real
    // change, which must not start a body.
    if (!SameAffine(c.collider->transform().LocalToWorld(), c.toBody)) StartMoving(c.object);
}

void PhysicsWorld::PoseBody(BodyProxy& b) {
    b.poseDirty = false;
    const Transform& t = b.object->transform();
    Vec2 p = t.position().xy();
    b2Vec2 position(p.x, p.y);
    float angle = t.rotation() * kDeg2Rad;
    // Returning here leaves stillSteps alone, so setting the same pose again does not keep an
    // object from coming to rest.
    if (position == b.targetPosition && angle == b.targetAngle) return;
    b.stillSteps = 0;
    b.targetPosition = position;
    b.targetAngle = angle;
    b.body->SetTransform(position, angle);
    // Wake acts on moved bodies only, so a simulated body is woken here.
    if (b.mode == BodyMode::Dynamic) b.body->SetAwake(true);
    Wake(b);
    // Dozing bodies would not notice a static one placed over them.
    if (b.mode == BodyMode::Static)
        for (auto& c : b.colliders) WakeSleepersOver(c->fixtures);
}

// For a moved body that has been still long enough but has a trigger partner and so may not turn
// static. Asleep it keeps its contacts at little cost.
void PhysicsWorld::Doze(BodyProxy& b) {
    b.body->SetAwake(false);
    ++dozing_;
}

void PhysicsWorld::Wake(BodyProxy& b) {
    // Leaves other modes alone, so callers may pass any body.
    if (b.mode != BodyMode::Moved || b.body->IsAwake()) return;
    if (dozing_ > 0) --dozing_;
    b.body->SetAwake(true);
    b.wokenAfterStep = stepCount_;  // awake for the next step at least, so its contacts update
}

void PhysicsWorld::WakeSleepersOver(const std::vector<b2Fixture*>& fixtures) {
    // Spares the tree queries when no body is asleep.
    if (dozing_ == 0) return;
    struct Query final : b2QueryCallback {
        PhysicsWorld* world = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            world->Wake(*ProxyOf(f->GetBody()));
            // Returning false ends the query as soon as the last sleeper is awake.
            return world->dozing_ > 0;
        }
    } query;
    query.world = this;
    for (b2Fixture* f : fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount() && dozing_ > 0; ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            world2d_.QueryAABB(&query, box);
        }
    }
}

bool PhysicsWorld::ReadyToRest(BodyProxy& b, bool stepping) {
    // The counter goes up only for moved bodies during a real step, not for syncs in between. The
    // 29th still step returns false; the 30th goes on to the partner check.
    if (!stepping || b.mode != BodyMode::Moved || ++b.stillSteps < kStillStepsToRest) return false;
    // Static again only without trigger partners: a static collider loses its contacts with other
    // static ones, and the pair would read as an exit.
    return std::none_of(b.colliders.begin(), b.colliders.end(), [](auto& c) { return c->pairCount > 0; });
}

void PhysicsWorld::HoldMovedBody(BodyProxy& b) {
    // Drops the speed gained from contacts, which would otherwise carry the body off in the next
    // step.
    b.body->SetLinearVelocity(b2Vec2_zero);
    b.body->SetAngularVelocity(0);
    // Placing a body makes Box2D update its fixtures, so this is done only if the pose differs.
    if (b.body->GetPosition() != b.targetPosition || b.body->GetAngle() != b.targetAngle)
        b.body->SetTransform(b.targetPosition, b.targetAngle);
}

void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        // Moved bodies take their pose from the Transform, so nothing flows back from them.
        if (b.mode != BodyMode::Dynamic && b.mode != BodyMode::Kinematic) continue;
        if (!b.body->IsEnabled() || !b.body->IsAwake()) continue;
        b2Vec2 position = b.body->GetPosition();
        float angle = b.body->GetAngle();
        if (position == b.targetPosition && angle == b.targetAngle) continue;
        Transform& t = b.object->transform();
        // Physics is flat; the object's depth is kept.
        t.SetPosition({position.x, position.y, t.position().z});
        // Skipping an unchanged angle avoids rounding from repeated conversion between radians and
        // degrees.
        if (angle != b.targetAngle) t.SetRotation(angle * kRad2Deg);
        // Now Transform and body agree again, and PoseBody will not take the simulated motion for
        // a move.
        b.targetPosition = position;
        b.targetAngle = angle;
    }
}

// Refiltered fixtures meet new partners only once Box2D looks for pairs; it does so at the start of
// the next step only after a fixture was added or a body placed, so place the body where it is.
// New partners of a dozing body are only seen while it or they are awake.
void PhysicsWorld::Refilter(ColliderProxy& c) {
    // Marks the existing contacts for a new filter check.
    for (b2Fixture* f : c.fixtures) f->Refilter();
    b2Body* body = c.body->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());
    Wake(*c.body);
    if (body->GetType() == b2_staticBody) WakeSleepersOver(c.fixtures);
}

size_t PhysicsWorld::dozingCount() const {
    return std::count_if(bodies_.begin(), bodies_.end(),
                         [](auto& b) { return b->mode == BodyMode::Moved && !b->body->IsAwake(); });
}

// ---- settings ----

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world2d_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D: gravity must be finite");
        return;
    }
    world2d_.SetGravity({g.x, g.y});
    // Box2D does not wake sleepers when gravity changes, so they would stay put. Other modes do
    // not respond to gravity.
    for (auto& b : bodies_)
        if (b->mode == BodyMode::Dynamic) b->body->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Errorf("Physics2D: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    if (ignore) {
        // Both rows are kept alike so that either order of lookup gives the same answer: for
        // layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
        collisionMatrix_[a] &= ~(1u << b);
        collisionMatrix_[b] &= ~(1u << a);
    } else {
        collisionMatrix_[a] |= 1u << b;
        collisionMatrix_[b] |= 1u << a;
    }
    // Contacts that exist already were filtered by the old matrix, so colliders on both layers are
    // filtered again, in chunks too.
    for (auto* list : {&bodies_, &chunks_})
        for (auto& body : *list)
            for (auto& c : body->colliders)
                if (int l = LayerOf(c->object); l == a || l == b) Refilter(*c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range are reported as not ignored, without an error.
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return ((collisionMatrix_[a] >> b) & 1u) == 0;
}

}  // namespace eng::detail
