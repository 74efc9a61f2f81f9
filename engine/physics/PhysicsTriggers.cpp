// Trigger bookkeeping of PhysicsWorld: Box2D's contact callbacks only count, and the events are
// collected and delivered after the step.
#include <utility>

#include "engine/physics/internal/PhysicsWorld.h"

namespace eng::detail {
namespace {

uint64_t PairKey(const ColliderProxy* a, const ColliderProxy* b) {
    uint64_t x = a->id, y = b->id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

bool IsSensorContact(const b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}

}  // namespace

// ---- Box2D callbacks ----

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Layers as they are now: a static collider's layer change is seen by its next new contact.
    int la = LayerOf(ProxyOf(a)->object), lb = LayerOf(ProxyOf(b)->object);
    return (collisionMatrix_[la] >> lb) & 1u;
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Only simulated (dynamic) bodies are pushed; Transform-driven ones pass through each other
    // and through static colliders.
    const BodyProxy* a = ProxyOf(contact->GetFixtureA()->GetBody());
    const BodyProxy* b = ProxyOf(contact->GetFixtureB()->GetBody());
    if (a->mode != BodyMode::Dynamic && b->mode != BodyMode::Dynamic) contact->SetEnabled(false);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    if (!IsSensorContact(contact)) return;
    ColliderProxy* a = ProxyOf(contact->GetFixtureA());
    ColliderProxy* b = ProxyOf(contact->GetFixtureB());
    if (a->id > b->id) std::swap(a, b);  // the one that joined the world first hears first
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
    if (!p || p->touching == 0) return;
    if (--p->touching == 0) ended_.push_back(p->key);
}

// ---- trigger pairs ----

TriggerPair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = pairIndex_.find(key);
    return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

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
        if (p.entered) out.push_back({TriggerKind::Exit, p.a->collider, p.b->collider});
        ErasePair(p.key);  // the last pair moves into slot i
    }
}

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
        if (!p || p->touching == 0 || p->entered) continue;
        p->entered = true;
        p->enteredStep = stepCount_;
        out.push_back({TriggerKind::Enter, p->a->collider, p->b->collider});
    }
    began_.clear();
    // Stay only where a component of either object listens for it: most pairs (scale tiles under
    // a knife, fish in a sensor) only care when they meet and part.
    for (const TriggerPair& p : pairs_)
        if (p.entered && p.touching > 0 && p.enteredStep != stepCount_ &&
            (p.a->object->hearsTriggerStay() || p.b->object->hearsTriggerStay()))
            out.push_back({TriggerKind::Stay, p.a->collider, p.b->collider});
}

namespace {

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
        if (kind == TriggerKind::Stay && !c->hearsTriggerStay()) continue;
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

}  // namespace eng::detail
