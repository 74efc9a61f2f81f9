/*
 * Registers objects in a world's handle map, arranges them in a parent and child tree, and carries
 * active state down it. Ownership runs downward: scenes hold roots, and objects hold children and
 * components, by unique_ptr, while parent_ is a plain back pointer. Reparenting therefore moves
 * the unique_ptr between lists. World placement and activity are worked out by walking parent_ on
 * each call, whereas change stamps and renderer counts are stored and pushed up to the ancestors.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/core/World.h"

namespace eng {

// ---- handles ----

Object::Object() {
    if (World* w = World::CurrentOrNull()) MoveTo(*w);
}

Object::Object(World& world) { MoveTo(world); }

Object::~Object() {
    if (home_) home_->objects_.Erase(handle_);
}

// The old slot is erased before handle_ is overwritten, or the former map would keep pointing at
// this object. Refs taken before the move hold the old handle and stop resolving.
void Object::MoveTo(World& world) {
    if (home_ == &world) return;
    if (home_) home_->objects_.Erase(handle_);
    home_ = &world;
    handle_ = world.objects_.Insert(this);
}

// ---- Transform ----

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

Affine Transform::LocalMatrix() const {
    return Affine::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

// Parents multiply from the left, so a point goes through this object's matrix first and the
// root's last.
Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    for (GameObject* p = owner_.parent_; p; p = p->parent_) m = p->transform_.LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    // The matrices are 2D, so z is summed separately, untouched by scale: local z 1 under a root
    // at z 2 gives 3.
    float z = localPosition_.z;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) z += p->transform_.localPosition_.z;
    Vec2 xy = owner_.parent_ ? owner_.parent_->transform_.LocalToWorld().Apply(localPosition_.xy())
                             : localPosition_.xy();
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 p) {
    if (!owner_.parent_) {
        SetLocalPosition(p);
        return;
    }
    const Transform& pt = owner_.parent_->transform_;
    Vec2 local = pt.WorldToLocal().Apply(p.xy());
    SetLocalPosition({local.x, local.y, p.z - pt.position().z});
}

float Transform::rotation() const {
    float r = localRotation_;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) r += p->transform_.localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    float parentRot = owner_.parent_ ? owner_.parent_->transform_.rotation() : 0.0f;
    SetLocalRotation(degrees - parentRot);
}

// If the counter stood at 7, this transform gets 8 for both stamps and its ancestors get 8 as
// subtree stamp only, so a parent does not read as moved when its child does. Descendants are not
// written; changeStamp finds the change by looking upward.
void Transform::Touch() {
    stamp_ = subtreeStamp_ = ++latestStamp_;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) p->transform_.subtreeStamp_ = stamp_;
}

uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) s = std::max(s, p->transform_.stamp_);
    return s;
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (GameObject* p = owner_.parent_; p; p = p->parent_) {
        s.x *= p->transform_.localScale_.x;
        s.y *= p->transform_.localScale_.y;
    }
    return s;
}

Vec2 Transform::up() const {
    float r = (rotation() + 90.0f) * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A length under about 1e-6 gives no usable direction and leaves the rotation alone. Up lies 90
// degrees ahead of the rotation, hence the subtraction: (1, 0) has angle 0 and sets -90.
void Transform::SetUp(Vec2 dir) {
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg - 90.0f);
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : owner_.children_) {
        if (c->name() != head) continue;
        if (slash == std::string_view::npos) return &c->transform_;
        // A miss below this child does not end the search, since a later sibling may share the
        // name: with two children called a, only the second holding b, "a/b" is still found.
        if (auto* t = c->transform_.Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

namespace {
std::unique_ptr<GameObject> Detach(std::vector<std::unique_ptr<GameObject>>& list, GameObject* go) {
    auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == owner_.parent_) return;
    // The walk starts at the new parent itself, so parenting to oneself is refused too. A loop
    // would make walks up parent_ endless.
    for (GameObject* a = np; a; a = a->parent_)
        if (a == &owner_) {
            Log::Error("SetParent: a transform cannot become a child of its own descendant");
            return;
        }
    // World placement and activity must be read while parent_ still names the old parent.
    Vec3 wp = position();
    float wr = rotation();
    bool wasActive = owner_.activeInHierarchy();
    Touch();  // the old ancestors lose a moving part

    auto& fromList = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    auto owned = Detach(fromList, &owner_);
    if (!owned) return;
    // The count comes off while parent_ leads to the old ancestors and goes back on once it leads
    // to the new ones: a subtree with 3 renderers takes 3 from each old ancestor and adds 3 to
    // each new one.
    owner_.AddRenderersToAncestors(-owner_.renderersInTree_);
    if (np) {
        np->children_.push_back(std::move(owned));
        owner_.scene_ = np->scene_;
    } else {
        Scene* s = owner_.scene_ ? owner_.scene_ : &owner_.world_.activeScene();
        s->roots_.push_back(std::move(owned));
        owner_.scene_ = s;
    }
    owner_.parent_ = np;
    owner_.AddRenderersToAncestors(owner_.renderersInTree_);
    ++reparents_;
    // Only position and rotation are restored; local scale is kept, so world size can change under
    // a scaled parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
    Touch();  // a new parent is a new placement even when the local values stay
    bool nowActive = owner_.activeInHierarchy();
    if (nowActive != wasActive) owner_.PropagateActive(nowActive);
}

int Transform::GetSiblingIndex() const {
    auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    auto owned = Detach(list, &owner_);
    if (!owned) return;
    // The list is already one shorter here, so its size is the last valid place: among 4 siblings,
    // 1 << 30 clamps to 3 and lands at the end.
    size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// ---- GameObject ----

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : Object(world), world_(world), scene_(scene) {
    SetName(std::move(name));
}

GameObject::~GameObject() {
    // Children go first, while this object's components still exist. Plain member destruction
    // would reverse that, because components_ is declared last.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& w = World::Current();
    if (parent) {
        auto go = std::unique_ptr<GameObject>(new GameObject(w, parent->scene_, std::move(name)));
        GameObject* raw = go.get();
        raw->parent_ = parent;
        parent->children_.push_back(std::move(go));
        return raw;
    }
    return w.activeScene().CreateObject(std::move(name));
}

namespace {
// Depth first in list order: a parent is tested before its children, and its whole branch before
// the next sibling. An inactive object ends its branch, as nothing under it can be active.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& g : list) {
        if (!g->activeInHierarchy()) continue;
        if (g->name() == name) return g.get();
        if (auto* f = FindIn(g->children(), name)) return f;
    }
    return nullptr;
}
GameObject* FindTagIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view tag) {
    for (auto& g : list) {
        if (!g->activeInHierarchy()) continue;
        if (g->CompareTag(tag)) return g.get();
        if (auto* f = FindTagIn(g->children(), tag)) return f;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    World& w = World::Current();
    if (auto* g = FindIn(w.activeScene().roots(), name)) return g;
    return FindIn(w.persistentScene().roots(), name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World& w = World::Current();
    if (auto* g = FindTagIn(w.activeScene().roots(), tag)) return g;
    return FindTagIn(w.persistentScene().roots(), tag);
}

// Goes by the root's scene_, because DontDestroyOnLoad rewrites only that one and a descendant's
// own copy can be out of date.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent both readings are false, so only the flag changes; PropagateActive
    // reads it when the parent turns on.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // Indexes, with the size read again on each pass, keep the loop usable if activation adds a
    // component and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->detached_) continue;
        if (nowActive)
            world_.ActivateComponent(c);
        else
            world_.DeactivateComponent(c);
    }
    // Children whose own flag is off stay inactive whatever the parent does.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->PropagateActive(nowActive);
}

// The constructor took a handle from the current world, if any, so MoveTo first brings the
// component into this object's world. It is linked and listed before activation so that
// GetComponent can already find it.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->MoveTo(world_);
    raw->owner_ = this;
    if (raw->triggerStays_) ++stayListeners_;
    if (raw->isRenderer()) {
        ++renderersInTree_;
        AddRenderersToAncestors(1);
        ++world_.renderers_;
    }
    components_.push_back(std::move(c));
    world_.ComponentAttached(raw);
    if (activeInHierarchy()) world_.ActivateComponent(raw);
}

bool GameObject::IsDetached(const Component* c) const { return c->detached_; }

void GameObject::AddRenderersToAncestors(int delta) {
    for (GameObject* p = parent_; p; p = p->parent_) p->renderersInTree_ += delta;
}

// ---- Component ----

Component::~Component() {
    if (owner_) ++owner_->world_.freedComponents_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (value)
        owner_->world_.ActivateComponent(this);
    else
        owner_->world_.DeactivateComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    owner_ ? owner_->name() : std::string("?"));
        return {};
    }
    return owner_->world_.scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (owner_) owner_->world_.scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (owner_) owner_->world_.scheduler().StopAll(this);
}

// ---- destroy ----

void Destroy(GameObject* object) {
    if (object) object->world().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject()) component->gameObject()->world().QueueDestroy(component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    // The weak handle allows the object to be destroyed earlier by other means: the call then
    // finds null and does nothing.
    Ref<GameObject> ref(object);
    DelayedCall(delaySeconds, [ref] {
        if (auto* g = ref.Get()) Destroy(g);
    });
}

void DestroyImmediate(GameObject* object) {
    if (object) object->world().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    World& w = root->world();
    Scene* from = root->scene();
    // A tree already in the persistent scene stays put, so repeated calls change nothing.
    if (!from || from == &w.persistentScene()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    auto owned = std::move(*it);
    from->roots_.erase(it);
    w.persistentScene().roots_.push_back(std::move(owned));
    root->scene_ = &w.persistentScene();
}

}  // namespace eng
