/*
 * Mirrors the colliders and rigidbodies of one World into Box2D, steps them and reports trigger
 * enter, stay and exit to components. A collider hangs on the body of the nearest rigidbody at or
 * above its object, or else on a plain body of that object, with its fixtures given in the body's
 * frame. A step has a fixed order: Sync copies changed Transforms in, Box2D steps, WriteBack
 * copies simulated poses out, and the contacts noted by the callbacks become events. Events go out
 * last, because the components that receive them may move, add or remove the very things being
 * stepped.
 */
#include "engine/PhysicsWorld.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PhysicsShapes.h"
#include "engine/World.h"

namespace eng::detail {
namespace {

// Moved and kinematic bodies are dynamic to Box2D; this mass lets them push dynamic bodies while
// contacts barely move them (what they lose is put back before the next step).
constexpr float kHeavyMass = 1e5f;
// Steps a moved collider stays still (with no trigger partner) before it turns static again.
constexpr int kStillStepsToRest = 30;
constexpr float kDefaultFriction = 0.4f;

// Does not own its entries: the PhysicsWorld constructor adds one and the destructor takes it out.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

// The smaller id goes in the upper half, so both orders give one key: ids 5 and 3 make 3 << 32 |
// 5. Ids must fit in 32 bits to stay distinct.
uint64_t PairKey(const ColliderProxy* a, const ColliderProxy* b) {
    uint64_t x = a->id, y = b->id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

bool IsSensorContact(const b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}

// The tolerance is 1e-6 up to a magnitude of 1 and grows with it beyond, to 1e-4 at 100. It
// absorbs the rounding left when a body and its child colliders move together, which would
// otherwise rebuild their fixtures.
bool SameAffine(const Affine& m, const Affine& n) {
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a)); };
    return near(m.a, n.a) && near(m.b, n.b) && near(m.c, n.c) && near(m.d, n.d) && near(m.tx, n.tx) &&
           near(m.ty, n.ty);
}

// The frame a body's shapes are given in: its object's world position and rotation, no scale.
Affine BodyFrame(const Transform& t) {
    return Affine::TRS(t.position().xy(), t.rotation(), {1, 1});
}

// Refiltered fixtures meet new partners only once Box2D looks for pairs; it does so at the start of
// the next step only after a fixture was added or a body placed, so place the body where it is.
void RefilterNow(ColliderProxy& c) {
    for (b2Fixture* f : c.fixtures) f->Refilter();
    b2Body* body = c.body->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

// Gives only the modes of bodies with a rigidbody; Fixed and Moved belong to plain bodies.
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

bool IsStaticMode(BodyMode m) {
    return m == BodyMode::Fixed || m == BodyMode::Static;
}

}  // namespace

// ---- lifetime ----

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = Find(world)) return *found;
    auto owned = std::make_shared<PhysicsWorld>(world);
    PhysicsWorld* raw = owned.get();
    // The World's system list owns it: it outlives every object (the World tears those down
    // first) and goes with the World, so each fresh World gets a fresh physics world.
    world.AddSystem(Phase::FixedUpdate, [owned] { owned->FixedStep(); });
    return *raw;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (auto& [w, p] : Registry())
        if (w == &world) return p;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), world2d_(b2Vec2(0.0f, -9.81f)) {
    world2d_.SetContactListener(this);
    world2d_.SetContactFilter(this);
    // All bits set: each layer meets each other one until IgnoreLayerCollision clears a bit.
    std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), ~0u);
    Registry().emplace_back(&world, this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(Registry(), [this](auto& e) { return e.second == this; });
    for (auto& b : bodies_) {
        // Components may outlast this world's proxies; with a null proxy_ a later RemoveCollider
        // or RemoveRigidbody returns at once.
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
    cp->layer = cp->object->layer();
    c.proxy_ = cp.get();
    // The proxy can already be reached through c.proxy_ but has no body yet, which is why BodyFor
    // tests the body before using it.
    AttachCollider(std::move(cp), BodyFor(c.gameObject()));
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    // Destroying fixtures makes Box2D call EndContact, which still needs the proxy and its pairs.
    // ReleasePairs then erases those pairs, so keys left in ended_ find nothing at the next step.
    DestroyFixtures(*cp);
    std::vector<TriggerEvent> exits;
    ReleasePairs(*cp, exits);
    BodyProxy* body = cp->body;
    // Frees the proxy. The pairs hold raw pointers to it, so they must be gone by now.
    DetachCollider(*cp).reset();
    c.proxy_ = nullptr;
    ApplyMass(*body);
    DestroyBodyIfUnused(body);
    // Last, since a callback may add or remove colliders and bodies itself.
    if (notify) Deliver(exits);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
    if (rb.proxy_) return;
    // The body must exist before the subtree is reattached: BodyFor accepts a rigidbody only once
    // its proxy_ is set.
    rb.proxy_ = CreateBody(rb.gameObject(), &rb);
    ReattachSubtree(rb.gameObject(), nullptr);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Kept on the component so that CreateBody can start from the same motion if the rigidbody is
    // added again.
    b2Vec2 v = b->body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
    rb.proxy_ = nullptr;
    // The body stays on as the plain body of the object's own colliders; those of descendants
    // go to bodies of their own.
    b->rigidbody = nullptr;
    // Counts as already placed, so the next Transform move makes the body Moved instead of merely
    // placing it.
    b->stepped = true;
    // The mode must not stay Dynamic without a rigidbody, because the settings and mass of that
    // mode are read from it.
    SetMode(*b, BodyMode::Fixed);
    // A rigidbody that was not simulated had its body disabled; a plain body has no such switch
    // and would stay out of the world.
    if (!b->body->IsEnabled()) b->body->SetEnabled(true);
    ReattachSubtree(b->object, b);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody2D& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Set directly, not through SetMode, which returns early for an equal mode and would miss a
    // change of mass or drag.
    b->mode = ModeFor(rb.bodyType());
    ApplyBodySettings(*b);
    if (rb.simulated() == b->body->IsEnabled()) return;
    if (rb.simulated()) {
        b->body->SetEnabled(true);
        return;
    }
    b->body->SetEnabled(false);
    std::vector<TriggerEvent> exits;
    // Disabling the body ended its contacts in Box2D. Releasing the pairs here reports the exits
    // at once instead of at the next step.
    for (auto& c : b->colliders) ReleasePairs(*c, exits);
    Deliver(exits);
}

// ---- bodies ----

BodyProxy* PhysicsWorld::BodyFor(GameObject* go) {
    // Looks upward from the object itself, so the nearest rigidbody that has a body wins over
    // those further up.
    for (GameObject* g = go; g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
    for (auto& comp : go->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->proxy_ && c->proxy_->body) {
            BodyProxy* b = c->proxy_->body;
            // A plain body is shared only by colliders of the same object, never with a parent or
            // child.
            if (!b->rigidbody && b->object == go) return b;
        }
    return CreateBody(go, nullptr);
}

BodyProxy* PhysicsWorld::CreateBody(GameObject* go, Rigidbody2D* rb) {
    auto bp = std::make_unique<BodyProxy>();
    bp->world = this;
    bp->object = go;
    bp->rigidbody = rb;
    bp->mode = rb ? ModeFor(rb->bodyType()) : BodyMode::Fixed;
    const Transform& t = go->transform();
    Vec2 p = t.position().xy();
    bp->targetPosition = {p.x, p.y};
    bp->targetAngle = t.rotation() * kDeg2Rad;

    b2BodyDef def;
    def.type = IsStaticMode(bp->mode) ? b2_staticBody : b2_dynamicBody;
    def.position = bp->targetPosition;
    def.angle = bp->targetAngle;
    // The proxy lives on the heap, so this address stays valid when its unique_ptr moves within
    // bodies_.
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

// Fills the gap with the last body and corrects that body's index, so removal needs no search.
// This reorders bodies_, so it must not happen while a loop runs over that list.
void PhysicsWorld::DestroyBody(BodyProxy* b) {
    for (auto& c : b->colliders) DestroyFixtures(*c);
    world2d_.DestroyBody(b->body);
    size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

void PhysicsWorld::DestroyBodyIfUnused(BodyProxy* b) {
    if (!b->rigidbody && b->colliders.empty()) DestroyBody(b);
}

void PhysicsWorld::SetMode(BodyProxy& b, BodyMode mode) {
    if (b.mode == mode) return;
    b.mode = mode;
    b.stillSteps = 0;
    ApplyBodySettings(b);
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    b2Body* body = b.body;
    const Rigidbody2D* rb = b.rigidbody;
    // A change of type makes Box2D drop the body's contacts, and their ends land in ended_.
    // CollectStepEvents keeps the pairs that touch again by the time it runs.
    body->SetType(IsStaticMode(b.mode) ? b2_staticBody : b2_dynamicBody);
    if (b.mode == BodyMode::Dynamic) {
        body->SetGravityScale(rb->gravityScale());
        body->SetSleepingAllowed(true);
        body->SetFixedRotation(rb->freezeRotation());
        body->SetLinearDamping(rb->drag());
        body->SetAngularDamping(rb->angularDrag());
    } else if (!IsStaticMode(b.mode)) {
        // The traps: only a dynamic body makes contacts with static ones, and a sleeping one
        // reports nothing, so Transform-driven bodies are dynamic, weightless and always awake.
        body->SetGravityScale(0);
        body->SetSleepingAllowed(false);
        body->SetAwake(true);
        body->SetFixedRotation(true);
        body->SetLinearDamping(0);
        body->SetAngularDamping(0);
    }
    ApplyMass(b);
}

// Scales the mass Box2D derives from density to the wanted total, keeping the centre and the
// distribution. It must follow each change of fixtures, because Box2D recomputes mass from density
// whenever one is added or destroyed.
void PhysicsWorld::ApplyMass(BodyProxy& b) {
    b2Body* body = b.body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float target = b.mode == BodyMode::Dynamic ? b.rigidbody->mass() : kHeavyMass;
    float arm = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        float ratio = target / md.mass;
        // Box2D gives inertia about the body's origin, so the part due to the centre's offset is
        // taken off, the rest scaled, and the offset added for the new mass. Mass 2, arm 1 and
        // inertia 3 with target 10 give (3 - 2) * 5 + 10 = 15.
        md.I = (md.I - md.mass * arm) * ratio + target * arm;
    } else {
        // Without fixtures that have mass there is no shape to scale, so the whole mass sits at
        // the origin.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = target;
    body->SetMassData(&md);
}

// ---- colliders on bodies ----

void PhysicsWorld::AttachCollider(std::unique_ptr<ColliderProxy> c, BodyProxy* b) {
    ColliderProxy& ref = *c;
    ref.body = b;
    b->colliders.push_back(std::move(c));
    // Forced, because the fixtures must be made on this body even if the relative transform
    // happens to equal the old one.
    RefreshGeometry(ref, true);
    ApplyMass(*b);
}

// Hands ownership to the caller. The fixtures must be destroyed beforehand, since afterwards there
// is no body to reach them through, and the collider must be in its body's list, as the search
// result is not checked.
std::unique_ptr<ColliderProxy> PhysicsWorld::DetachCollider(ColliderProxy& c) {
    auto& list = c.body->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    std::unique_ptr<ColliderProxy> owned = std::move(*it);
    list.erase(it);
    c.body = nullptr;
    return owned;
}

void PhysicsWorld::DestroyFixtures(ColliderProxy& c) {
    for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);
    c.fixtures.clear();
}

// Asks BodyFor again for each collider under `root` and moves those whose answer changed. Trigger
// pairs are not released, as they belong to the collider proxy and not to the body, so a collider
// that keeps touching its partner need not report an exit.
void PhysicsWorld::ReattachSubtree(GameObject* root, BodyProxy* alsoCheck) {
    std::vector<Collider2D*> colliders;
    root->GetComponentsInChildren(colliders);
    std::vector<BodyProxy*> left{alsoCheck};
    for (Collider2D* c : colliders) {
        ColliderProxy* cp = c->proxy_;
        if (!cp) continue;
        BodyProxy* want = BodyFor(cp->object);
        BodyProxy* old = cp->body;
        if (want == old) continue;
        DestroyFixtures(*cp);
        AttachCollider(DetachCollider(*cp), want);
        ApplyMass(*old);
        // Old bodies are gathered once each and checked after the loop, so none is destroyed while
        // colliders are still to be moved or destroyed twice.
        if (std::find(left.begin(), left.end(), old) == left.end()) left.push_back(old);
    }
    for (BodyProxy* b : left)
        if (b) DestroyBodyIfUnused(b);
}

// Returns true if the fixtures were rebuilt; the caller must then call ApplyMass. A body that
// moves as a whole leaves `toBody` the same and costs no rebuild.
bool PhysicsWorld::RefreshGeometry(ColliderProxy& c, bool force) {
    Affine toBody = BodyFrame(c.body->object->transform()).Inverse() * c.collider->transform().LocalToWorld();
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
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool ok = true;
    // AddFixtures stands before `ok` so that one failing shape does not keep the later ones from
    // being added.
    for (auto& shape : shapes) ok = AddFixtures(c.body->body, shape, def, c.fixtures) && ok;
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
    float dt = world_.time().deltaTime;
    if (dt > 0) Simulate(dt);
}

void PhysicsWorld::Simulate(float dt) {
    // The flag stays set during delivery too, so a trigger callback that asks for a step is turned
    // away.
    if (stepping_) {
        Log::Error("Physics2D: a step was asked for from inside a physics callback; ignored");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    stepping_ = true;
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{stepping_};
    Sync(true);
    world2d_.Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    ++stepCount_;
    WriteBack();
    // Taken after WriteBack, whose own Transform changes would otherwise look like moves by hand
    // at the next sync. Moves made by the callbacks below come later and still count.
    lastSyncStamp_ = Transform::LatestChangeStamp();
    std::vector<TriggerEvent> events;
    CollectStepEvents(events);
    Deliver(events);
}

void PhysicsWorld::SyncTransforms() {
    Sync(false);
}

void PhysicsWorld::SyncIfMoved() {
    if (shapesDirty_ || Transform::LatestChangeStamp() != lastSyncStamp_) Sync(false);
}

// Brings bodies, shapes and layers up to date with their objects. Without `stepping` it neither
// counts still steps nor marks bodies as stepped, so extra syncs between steps do not hasten a
// body's return to rest.
void PhysicsWorld::Sync(bool stepping) {
    const uint64_t seen = lastSyncStamp_;
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        bool moved = b.object->transform().changeStamp() > seen;
        if (moved || b.poseDirty)
            PoseBody(b, moved);
        else if (stepping && b.mode == BodyMode::Moved)
            CountStillStep(b);
        if (b.mode == BodyMode::Moved) HoldMovedBody(b);
        bool reshaped = false;
        for (auto& cp : b.colliders) {
            ColliderProxy& c = *cp;
            bool colliderMoved = c.object == b.object ? moved : c.object->transform().changeStamp() > seen;
            if (colliderMoved || c.shapeDirty) reshaped = RefreshGeometry(c, false) || reshaped;
            // Layer changes are found by comparison here, so they take effect at the next sync.
            if (int layer = c.object->layer(); layer != c.layer) {
                c.layer = layer;
                RefilterNow(c);
            }
        }
        if (reshaped) ApplyMass(b);
        // Set after PoseBody has run, so a move seen by the first step's sync still only places
        // the body.
        if (stepping) b.stepped = true;
    }
    shapesDirty_ = false;
    lastSyncStamp_ = Transform::LatestChangeStamp();
}

void PhysicsWorld::PoseBody(BodyProxy& b, bool moved) {
    b.poseDirty = false;
    const Transform& t = b.object->transform();
    Vec2 p = t.position().xy();
    b2Vec2 position(p.x, p.y);
    float angle = t.rotation() * kDeg2Rad;
    // A changed Transform need not mean a changed pose: a new scale alone ends here, and
    // RefreshGeometry deals with the shapes.
    if (position == b.targetPosition && angle == b.targetAngle) return;
    if (moved) b.stillSteps = 0;
    // Moves before the first step only place a new collider; later ones make it Transform-driven.
    if (moved && b.stepped && b.mode == BodyMode::Fixed) SetMode(b, BodyMode::Moved);
    b.targetPosition = position;
    b.targetAngle = angle;
    b.body->SetTransform(position, angle);
    // Box2D does not wake a sleeping body when it is placed, and it would hang where it was put.
    if (b.mode == BodyMode::Dynamic) b.body->SetAwake(true);
}

void PhysicsWorld::CountStillStep(BodyProxy& b) {
    // The count runs on past the limit while a partner remains, so the body can rest at the first
    // still step after the last pair is gone.
    if (++b.stillSteps < kStillStepsToRest) return;
    // Static again only without trigger partners: a static body would lose its contacts with
    // other static colliders, and the pair would read as an exit.
    for (auto& c : b.colliders)
        if (c->pairCount > 0) return;
    SetMode(b, BodyMode::Fixed);
}

// Undoes what contacts did to the body in the last step. It is placed again only if it differs,
// sparing Box2D needless pair searches.
void PhysicsWorld::HoldMovedBody(BodyProxy& b) {
    b.body->SetLinearVelocity(b2Vec2_zero);
    b.body->SetAngularVelocity(0);
    if (b.body->GetPosition() != b.targetPosition || b.body->GetAngle() != b.targetAngle)
        b.body->SetTransform(b.targetPosition, b.targetAngle);
}

void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        if (b.mode != BodyMode::Dynamic && b.mode != BodyMode::Kinematic) continue;
        // A disabled or sleeping body was not moved by the step, so its Transform is left alone.
        if (!b.body->IsEnabled() || !b.body->IsAwake()) continue;
        b2Vec2 position = b.body->GetPosition();
        float angle = b.body->GetAngle();
        if (position == b.targetPosition && angle == b.targetAngle) continue;
        Transform& t = b.object->transform();
        t.SetPosition({position.x, position.y, t.position().z});
        // Skipped for an equal angle, so that converting to degrees and back does not nudge the
        // rotation. The z above is kept, as Box2D knows only x and y.
        if (angle != b.targetAngle) t.SetRotation(angle * kRad2Deg);
        b.targetPosition = position;
        b.targetAngle = angle;
    }
}

// ---- Box2D callbacks ----

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderProxy* ca = ProxyOf(a);
    const ColliderProxy* cb = ProxyOf(b);
    // Reading one row is enough because IgnoreLayerCollision keeps the matrix symmetrical.
    return (collisionMatrix_[ca->layer] >> cb->layer) & 1u;
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Only simulated (dynamic) bodies are pushed; Transform-driven ones pass through each other
    // and through static colliders.
    const BodyProxy* a = ProxyOf(contact->GetFixtureA()->GetBody());
    const BodyProxy* b = ProxyOf(contact->GetFixtureB()->GetBody());
    // Box2D enables the contact again for the next step, so this is decided anew each time.
    if (a->mode != BodyMode::Dynamic && b->mode != BodyMode::Dynamic) contact->SetEnabled(false);
}

// Only notes the contact, since Box2D is locked during callbacks. A collider may have several
// fixtures, so `touching` counts fixture contacts: two fixtures inside one trigger make 2, but one
// pair and one enter.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    if (!IsSensorContact(contact)) return;
    ColliderProxy* a = ProxyOf(contact->GetFixtureA());
    ColliderProxy* b = ProxyOf(contact->GetFixtureB());
    uint64_t key = PairKey(a, b);
    auto [it, inserted] = pairIndex_.try_emplace(key, pairs_.size());
    if (inserted) {
        pairs_.push_back({key, a, b, 0, false, 0});
        ++a->pairCount;
        ++b->pairCount;
        began_.push_back(key);
    }
    ++pairs_[it->second].touching;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    if (!IsSensorContact(contact)) return;
    TriggerPair* p = FindPair(PairKey(ProxyOf(contact->GetFixtureA()), ProxyOf(contact->GetFixtureB())));
    // The pair may already have been erased by ReleasePairs.
    if (!p || p->touching == 0) return;
    // The pair stays listed until CollectStepEvents, in case its fixtures meet again first.
    if (--p->touching == 0) ended_.push_back(p->key);
}

// ---- trigger pairs ----

TriggerPair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = pairIndex_.find(key);
    return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

// Takes the key by value, because callers pass one stored in the very slot that is overwritten
// here. The last pair moves into the gap and its index is corrected.
void PhysicsWorld::ErasePair(uint64_t key) {
    auto it = pairIndex_.find(key);
    if (it == pairIndex_.end()) return;
    size_t i = it->second;
    pairIndex_.erase(it);
    --pairs_[i].a->pairCount;
    --pairs_[i].b->pairCount;
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        pairIndex_[pairs_[i].key] = i;
    }
    pairs_.pop_back();
}

void PhysicsWorld::ReleasePairs(ColliderProxy& c, std::vector<TriggerEvent>& out) {
    for (size_t i = 0; i < pairs_.size() && c.pairCount > 0;) {
        TriggerPair& p = pairs_[i];
        if (p.a != &c && p.b != &c) {
            ++i;
            continue;
        }
        // A pair that never reported an enter leaves without an exit.
        if (p.entered) out.push_back({TriggerKind::Exit, p.a->collider, p.b->collider});
        ErasePair(p.key);  // the last pair moves into slot i
    }
}

// Ends go first, so a pair that began and ended within one step is erased before its enter could
// be sent. A pair entered in step 10 gets its first stay in step 11.
void PhysicsWorld::CollectStepEvents(std::vector<TriggerEvent>& out) {
    for (uint64_t key : ended_) {
        TriggerPair* p = FindPair(key);
        if (!p || p->touching > 0) continue;  // rebuilt fixtures met again
        if (p->entered) out.push_back({TriggerKind::Exit, p->a->collider, p->b->collider});
        ErasePair(key);
    }
    ended_.clear();
    for (uint64_t key : began_) {
        TriggerPair* p = FindPair(key);
        // A key can be listed twice if its pair was released and made again between steps;
        // `entered` stops a second enter.
        if (!p || p->touching == 0 || p->entered) continue;
        p->entered = true;
        p->enteredStep = stepCount_;
        out.push_back({TriggerKind::Enter, p->a->collider, p->b->collider});
    }
    began_.clear();
    for (const TriggerPair& p : pairs_)
        if (p.entered && p.touching > 0 && p.enteredStep != stepCount_)
            out.push_back({TriggerKind::Stay, p.a->collider, p.b->collider});
}

namespace {

// Calls the components of the object that holds `self`, not just the collider. The references are
// looked up again before each call, as the previous callback may have destroyed either side.
void DeliverTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, TriggerKind kind) {
    Collider2D* s = self.Get();
    if (!s) return;
    GameObject* go = s->gameObject();
    Ref<GameObject> alive(go);
    // By index and re-checked each time: a callback may add components or free the object.
    for (size_t i = 0; alive && i < go->components().size(); ++i) {
        if (!go->activeInHierarchy() || go->destroyPending()) return;
        Collider2D* o = other.Get();
        if (!o) return;
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (kind) {
            case TriggerKind::Enter:
                c->OnTriggerEnter2D(o);
                break;
            case TriggerKind::Stay:
                c->OnTriggerStay2D(o);
                break;
            case TriggerKind::Exit:
                c->OnTriggerExit2D(o);
                break;
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        // Both objects are told, and the pair is checked again for the second, since the first
        // one's callback may have removed a collider. Exits skip the check because their pair is
        // already erased. A break leaves this loop only; the next event still goes out.
        for (int side = 0; side < 2; ++side) {
            if (e.kind != TriggerKind::Exit) {
                // Enter and stay only while the pair still exists: a callback may have ended it.
                Collider2D* a = e.a.Get();
                Collider2D* b = e.b.Get();
                if (!a || !b || !a->proxy_ || !b->proxy_) break;
                TriggerPair* p = FindPair(PairKey(a->proxy_, b->proxy_));
                if (!p || !p->entered) break;
            }
            DeliverTo(side == 0 ? e.a : e.b, side == 0 ? e.b : e.a, e.kind);
        }
    }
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
    for (auto& b : bodies_)
        if (b->mode == BodyMode::Dynamic) b->body->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Errorf("Physics2D: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    if (ignore) {
        collisionMatrix_[a] &= ~(1u << b);
        collisionMatrix_[b] &= ~(1u << a);
    } else {
        collisionMatrix_[a] |= 1u << b;
        collisionMatrix_[b] |= 1u << a;
    }
    for (auto& body : bodies_)
        for (auto& c : body->colliders)
            if (c->layer == a || c->layer == b) RefilterNow(*c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range read as not ignored.
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return ((collisionMatrix_[a] >> b) & 1u) == 0;
}

}  // namespace eng::detail
