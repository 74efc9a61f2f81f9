#pragma once
// Objects, components and weak handles.
//
// Every GameObject and Component is an `Object` with a generation-checked handle. Game code never
// keeps a raw pointer across frames: it keeps an `eng::Ref<T>`, which reads as null once the object
// has been destroyed (destruction is deferred to the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SlotMap.h"

namespace eng {

class World;
class Scene;
class GameObject;
class Component;
class Collider2D;
struct RoutineHandle;
class Routine;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

protected:
    // Takes a handle in the current world (a component moves to its object's world when attached).
    Object();
    explicit Object(World& world);

private:
    friend class GameObject;
    // Takes a handle in `world`'s object map, giving up the one it had elsewhere.
    void MoveTo(World& world);

    World* home_ = nullptr;  // the world whose object map holds the handle
    Handle handle_;
    std::string name_;
};

namespace detail {
// The current world's object map (null with none), so a Ref of the current world resolves inline.
extern const SlotMap<Object>* g_currentObjects;
// The object behind `h` in another live world.
Object* ResolveElsewhere(Handle h);
// The object behind `h` in the world that made it; null once it or its world is gone.
inline Object* Resolve(Handle h) {
    const SlotMap<Object>* current = g_currentObjects;
    if (current && current->owner() == h.owner) return current->GetOwned(h);
    return ResolveElsewhere(h);
}
// Live objects of the current world (0 with none).
size_t LiveObjectCount();
}  // namespace detail

// Weak, generation-checked handle. Reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : handle_(p ? p->handle() : Handle{}) {}  // NOLINT: handles are made from pointers freely
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

    T* Get() const {
        if (handle_.index == 0) return nullptr;
        return static_cast<T*>(detail::Resolve(handle_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return Get() == p; }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// Placement of an object, relative to its parent. Rotation is degrees about Z (2D).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    // Change stamps let mirrors of the placement (physics bodies) skip objects that did not move.
    // Every change takes the next value of one process-wide counter, so stamps compare across
    // transforms: "changed since I looked" is `changeStamp() > seen`, with `seen` the value of
    // `LatestChangeStamp()` when I looked.
    // `changeStamp()` covers this transform and its ancestors (a moved parent moves the child);
    // `subtreeChangeStamp()` covers this transform and everything under it, so a whole still tree
    // is skipped with one look at its root.
    uint64_t changeStamp() const;
    uint64_t subtreeChangeStamp() const { return subtreeStamp_; }
    // This transform's own last change, ancestors left out.
    uint64_t ownChangeStamp() const { return stamp_; }
    static uint64_t LatestChangeStamp() { return latestStamp_; }
    // Bumped by every SetParent that moved an object to another parent.
    static uint64_t ReparentCount() { return reparents_; }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;  // world degrees about Z
    void SetRotation(float degrees);
    Vec2 lossyScale() const;
    // Local axes in world space (unit length).
    Vec2 up() const;
    Vec2 right() const;
    void SetUp(Vec2 dir);

    Affine LocalMatrix() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view name) const;  // direct child by name, or "a/b" path
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    void Touch();
    static inline uint64_t latestStamp_ = 0;
    static inline uint64_t reparents_ = 0;

    GameObject& owner_;
    uint64_t stamp_ = 0;
    uint64_t subtreeStamp_ = 0;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

class GameObject final : public Object {
public:
    // New object in the active scene (or under `parent`).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // First active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l != layer_) ++layerChanges_;
        layer_ = l;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const;
    World& world() const { return world_; }
    bool destroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Only components that override Update/LateUpdate are visited every frame.
        c->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        c->lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        // … and only pairs with a component that overrides OnTriggerStay2D hear every step.
        c->triggerStays_ = !std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>;
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDetached(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDetached(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // A component of this object overrides OnTriggerStay2D (the physics skips Stay events of
    // pairs where neither object does).
    bool hearsTriggerStay() const { return stayListeners_ > 0; }
    // Renderers on this object and everything under it (the render walk skips trees without).
    int renderersInTree() const { return renderersInTree_; }

    // Bumped by every SetLayer of any object, so mirrors of the layers (physics filters) can skip
    // looking while no layer changed.
    static uint64_t LayerChanges() { return layerChanges_; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(World& world, Scene* scene, std::string name);

    void Attach(std::unique_ptr<Component> c);
    bool IsDetached(const Component* c) const;
    void PropagateActive(bool nowActive);

    World& world_;
    Scene* scene_;  // owning scene when a root; children follow their parent
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int stayListeners_ = 0;  // attached components with triggerStays_
    int renderersInTree_ = 0;
    void AddRenderersToAncestors(int delta);
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
    bool started() const { return started_; }
    // This component's class overrides OnTriggerStay2D.
    bool hearsTriggerStay() const { return triggerStays_; }
    // What the engine's per-frame walks look for, without a dynamic_cast on every component.
    bool isCollider() const { return kind_ == Kind::Collider; }
    bool isRenderer() const { return kind_ == Kind::Renderer; }

    // Starts a routine now; it runs until its first wait before this returns.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Lifecycle: Awake → OnEnable → Start (before the first Update) → Update → LateUpdate →
    // OnDisable → OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger contacts, delivered after the physics step, valid for that frame.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

protected:
    enum class Kind : uint8_t { Plain, Collider, Renderer };
    Component() = default;
    explicit Component(Kind kind) : kind_(kind) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool detached_ = false;  // destroyed, waiting for removal
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool triggerStays_ = true;
    Kind kind_ = Kind::Plain;
};

// Deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Delay in game seconds, then destroy.
void Destroy(GameObject* object, float delaySeconds);
void DestroyImmediate(GameObject* object);
// Moves a root object (or the root of `object`) to the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng
