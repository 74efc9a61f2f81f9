#pragma once
// The world: scenes, the frame loop, time and the systems (physics, tweens, rendering) that hook
// into the frame. One world is current at a time; tests make a fresh one per test.
//
// Ownership. Everything a world's objects share is a member of the world, made in its constructor
// and ended in its destructor after the objects: the object handles, the physics world, the tweens,
// the render pipeline, the UI event system, the random generator and the wall clock. Two worlds in
// one process share none of it; a handle is resolved in the world that made it, reads as null once
// that world ended and is refused by any other world's maps. Code reaches these through an object's
// world or, for the game's static front doors (Tweens::, Physics2D::, Random::Shared(), Clock::),
// through the current world.
//
// Frame order (Step):
//   time advances → pending background scene load → ended web transfers call back → Start of new
//   components → FixedUpdate systems (physics, trigger callbacks) → Update → routines → AfterUpdate systems (tweens) → LateUpdate →
//   Render systems → end-of-frame routines → deferred destroys → immediate scene loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SlotMap.h"
#include "engine/time/Clock.h"

namespace eng {

class Scheduler;
class RenderPipeline;
class EventSystem;
namespace detail {
class PhysicsWorld;
class TweenRunner;
}  // namespace detail

enum class Phase { FixedUpdate, AfterUpdate, Render, EndOfFrame };

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* CreateObject(std::string name);

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

struct TimeState {
    double time = 0;              // game seconds (scaled)
    double unscaledTime = 0;      // real seconds since the world started
    float deltaTime = 0;          // this frame, scaled
    float unscaledDeltaTime = 0;  // this frame, real
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last that is still alive, unless a step or a CurrentScope says otherwise.
    static World& Current();
    static World* CurrentOrNull();
    static bool HasCurrent() { return CurrentOrNull() != nullptr; }

    // Makes a world current for a scope (a world steps and tears down as the current one anyway).
    class CurrentScope {
    public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World* previous_;
    };

    // Process-unique id, stamped into the handles of this world's slot maps.
    uint32_t id() const { return id_; }
    // The live world with this id (handles find their world this way), or null once it ended.
    static World* WithId(uint32_t id);

    // One frame of `dt` real seconds. Headless runs pass a fixed step.
    void Step(float dt);
    // Clamp for a variable window frame so a stall does not explode the simulation.
    static float ClampFrame(float dt) { return dt < 0 ? 0 : (dt > 0.1f ? 0.1f : dt); }
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return *scheduler_; }

    // ---- what this world owns (made with it, ended with it) ----
    detail::PhysicsWorld& physics() { return *physics_; }
    detail::TweenRunner& tweens() { return *tweens_; }
    RenderPipeline& renderPipeline() { return *render_; }
    EventSystem& eventSystem() { return *events_; }
    // Seeded 12345 until the game seeds it.
    Random& random() { return random_; }
    // Starts as the process's launch clock (set or system), then advances with this world's steps.
    WallClock& clock() { return clock_; }
    // Objects with a handle in this world.
    size_t liveObjectCount() const { return objects_.size(); }
    // Renderers attached to this world's objects (the draw walk is skipped without any).
    int rendererCount() const { return renderers_; }
    Object* Resolve(Handle h) const { return objects_.Get(h); }

    // Systems run in their phase in the order added (lower `order` first).
    int AddSystem(Phase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    // ---- scenes ----
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, int buildIndex, SceneBuilder build);
    bool HasScene(const std::string& name) const;
    // Registered scene names in build-index order (for messages that list what there is).
    std::vector<std::string> SceneNames() const;
    // Loads now when outside a frame and not building a tree, otherwise at the end of the frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at the start of the next frame.
    void LoadSceneAsync(const std::string& name);
    void LoadSceneAsync(int buildIndex);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Called after a scene has been built (name, build index).
    int OnSceneLoaded(std::function<void(const Scene&)> fn);

    // Building a tree: Awake/OnEnable wait until the outermost scope closes, so components can find
    // their siblings and children in Awake.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    // Applies queued destroys now (tests, shutdown).
    void FlushDestroys();
    void DestroyNow(GameObject* go);

    // Every live component in creation order (entries may be null after a destroy).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : components_)
            if (auto* c = r.Get())
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : components_)
            if (auto* c = r.Get())
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
        return out;
    }
    void ForEachRoot(const std::function<void(GameObject&)>& fn);

    // Internal hooks used by GameObject/Component.
    void ComponentAttached(Component* c);
    void ActivateComponent(Component* c);    // Awake/OnEnable as needed, respecting construction
    void DeactivateComponent(Component* c);  // OnDisable when it had OnEnable

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    static void SetCurrent(World* world);
    struct System {
        int id;
        Phase phase;
        int order;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder build;
    };
    struct PendingLoad {
        std::string name;
        bool async;
        int64_t requestedFrame;
    };

    void RunPhase(Phase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void ApplyLoad(const std::string& name);
    void ApplyPendingLoads(bool async);
    const SceneEntry* FindScene(const std::string& name) const;
    const SceneEntry* FindScene(int index) const;
    void DestroyComponentNow(Component* c);
    void CompactComponents();

    // First so it outlives every object; the systems after the scenes' teardown.
    uint32_t id_;
    SlotMap<Object> objects_;
    Random random_;
    WallClock clock_;
    TimeState time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<System> systems_;
    std::vector<std::shared_ptr<std::function<void()>>> phaseBatch_;  // RunPhase's snapshot storage
    int nextSystemId_ = 1;
    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::function<void(const Scene&)>> sceneLoaded_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Component>> updaters_;      // components that override Update
    std::vector<Ref<Component>> lateUpdaters_;  // … and LateUpdate
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> deferredActivate_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    int renderers_ = 0;
    uint64_t freedComponents_ = 0;  // components of this world freed so far
    uint64_t freedSeen_ = 0;        // freedComponents_ at the last compaction
    int constructionDepth_ = 0;
    bool inFrame_ = false;
    std::unique_ptr<detail::PhysicsWorld> physics_;
    std::unique_ptr<detail::TweenRunner> tweens_;
    std::unique_ptr<RenderPipeline> render_;
    std::unique_ptr<EventSystem> events_;
};

// RAII form of Begin/EndConstruction on the current world.
class ConstructionScope {
public:
    ConstructionScope() { World::Current().BeginConstruction(); }
    ~ConstructionScope() { World::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

// Time of the current world, the way game code reads it.
namespace Time {
inline float time() { return static_cast<float>(World::Current().time().time); }
inline float unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
inline float deltaTime() { return World::Current().time().deltaTime; }
inline float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
inline float timeScale() { return World::Current().time().timeScale; }
inline void SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
inline int64_t frameCount() { return World::Current().time().frameCount; }
}  // namespace Time

namespace SceneManager {
inline void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
inline void LoadScene(int index) { World::Current().LoadScene(index); }
inline void LoadSceneAsync(const std::string& name) { World::Current().LoadSceneAsync(name); }
inline void LoadSceneAsync(int index) { World::Current().LoadSceneAsync(index); }
inline Scene& GetActiveScene() { return World::Current().activeScene(); }
}  // namespace SceneManager

}  // namespace eng
