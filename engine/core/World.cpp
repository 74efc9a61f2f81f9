/*
 * Runs worlds: a step advances time, then starts, updates, systems, routines, rendering and
 * destroys follow in a fixed order, with scene loads at either end of the frame. Scenes own the
 * object trees, while the lists the frame loop walks hold only handles, so a callback may destroy
 * objects without leaving dangling entries behind. Activation, construction and destruction share
 * per-component flags (awoken, enabled, started, detached) that keep callbacks paired and
 * unrepeated. Destroys and scene loads asked for during a frame are queued, because the code
 * asking may belong to the very objects being removed.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/RenderPipeline.h"
#include "engine/time/Routine.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {
// Which world is current is the one truly process-wide piece: the live worlds in the order they
// were made, and the one a step or a scope made current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> live;
    return live;
}
World* g_current = nullptr;
uint32_t g_nextWorldId = 1;
}  // namespace

void World::SetCurrent(World* world) {
    g_current = world;
    // The object map changes together with the current world, so a lookup through it never reaches
    // the map of a world that is no longer current.
    detail::g_currentObjects = world ? &world->objects_ : nullptr;
}

World* World::WithId(uint32_t id) {
    if (g_current && g_current->id_ == id) return g_current;
    for (World* w : LiveWorlds())
        if (w->id_ == id) return w;
    return nullptr;
}

namespace detail {
const SlotMap<Object>* g_currentObjects = nullptr;

// Fallback for a handle made by a world that need not be current. An ended world is missing from
// the live list, so its handles give null.
Object* ResolveElsewhere(Handle h) {
    World* w = World::WithId(h.owner);
    return w ? w->Resolve(h) : nullptr;
}
size_t LiveObjectCount() { return g_current ? g_current->liveObjectCount() : 0; }
}  // namespace detail

// ---- Scene ----

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(world_, this, std::move(name)));
    GameObject* raw = go.get();
    roots_.push_back(std::move(go));
    return raw;
}

// ---- World ----

World::World()
    : id_(g_nextWorldId++),
      objects_(id_),
      clock_(Clock::Launch()),
      scheduler_(std::make_unique<Scheduler>(*this)) {
    // Listed and made current before the scenes and systems are built, so their constructors can
    // already find this world through Current().
    LiveWorlds().push_back(this);
    SetCurrent(this);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>(*this, "", -1);
    // Physics first in FixedUpdate (order 0), the UI after it (order 100): the order of the
    // systems does not depend on which was made first.
    physics_ = std::make_unique<detail::PhysicsWorld>(*this);
    tweens_ = std::make_unique<detail::TweenRunner>(*this);
    render_ = std::make_unique<RenderPipeline>(*this);
    events_ = std::make_unique<EventSystem>(*this);
}

World::~World() {
    {
        // Teardown callbacks may ask for the current world, so it has to be this one until the
        // systems are gone.
        CurrentScope scope(*this);
        // Tear down like a quit: OnDisable/OnDestroy for everything, then free; the systems the
        // objects used go after them.
        for (auto* scene : {active_.get(), persistent_.get()}) {
            while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
        }
        scheduler_.reset();
        events_.reset();
        render_.reset();
        tweens_.reset();
        physics_.reset();
    }
    auto& live = LiveWorlds();
    std::erase(live, this);
    // If this world is still current, the newest remaining one takes over: with A and B made in
    // that order, ending B makes A current.
    if (g_current == this) SetCurrent(live.empty() ? nullptr : live.back());
}

World& World::Current() {
    if (!g_current) {
        Log::Error("no current world");
        std::terminate();
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

World::CurrentScope::CurrentScope(World& world) : previous_(g_current) { SetCurrent(&world); }

World::CurrentScope::~CurrentScope() {
    // The world current before may have ended inside the scope.
    auto& live = LiveWorlds();
    // A null previous_ is not in the list either, so it too falls back to the newest live world.
    bool alive = std::find(live.begin(), live.end(), previous_) != live.end();
    SetCurrent(alive ? previous_ : (live.empty() ? nullptr : live.back()));
}

int World::AddSystem(Phase phase, std::function<void()> fn, int order) {
    int id = nextSystemId_++;
    System s{id, phase, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // upper_bound places the new system behind those with the same phase and order, which keeps
    // the order of adding. With orders 0, 0, 100 present in a phase, another 0 goes in third.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(it, std::move(s));
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::RunPhase(Phase phase) {
    // Systems may add or remove systems while running: run a snapshot, each one only while it is
    // still registered (its function is kept alive by the snapshot). The snapshot's storage is
    // kept for the next frame (a nested call makes its own).
    auto batch = std::move(phaseBatch_);
    batch.clear();
    for (auto& s : systems_)
        if (s.phase == phase) batch.push_back(s.fn);
    for (size_t i = 0; i < batch.size(); ++i) {
        const auto& fn = batch[i];
        // The shared pointer serves as the system's identity. One removed by an earlier system in
        // this pass is skipped, and one added during the pass first runs the next time its phase
        // does.
        bool registered =
            std::any_of(systems_.begin(), systems_.end(), [&](const System& s) { return s.fn == fn; });
        if (registered) (*fn)();
    }
    batch.clear();
    phaseBatch_ = std::move(batch);
}

void World::Step(float dt) {
    CurrentScope scope(*this);
    if (dt < 0) dt = 0;
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // Only the scaled values follow timeScale: a dt of 0.02 at scale 0.5 adds 0.01 to time but
    // 0.02 to unscaledTime.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    clock_.Advance(dt);

    ApplyPendingLoads(true);
    WebClient::PollShared();  // ended transfers call back before this frame's components run
    RunStarts();
    RunPhase(Phase::FixedUpdate);
    RunUpdates(false);
    scheduler_->TickFrame();
    RunPhase(Phase::AfterUpdate);
    RunUpdates(true);
    RunPhase(Phase::Render);
    scheduler_->TickEndOfFrame();
    RunPhase(Phase::EndOfFrame);
    // Objects queued for destruction during the frame stay in the tree until here, after updates
    // and rendering. Compaction follows, so the entries these destroys leave dead are dropped in
    // the same frame.
    FlushDestroys();
    CompactComponents();
    // Cleared before the load, so a LoadScene made by a scene-loaded callback applies at once
    // rather than at the end of the next frame.
    inFrame_ = false;
    ApplyPendingLoads(false);
}

void World::RunStarts() {
    // Components created during a Start are started in the same pass, before any Update.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            // A component enabled, disabled and enabled again before its first Start is queued
            // twice; started_ makes the second entry harmless.
            if (!c || c->started_ || c->detached_) continue;
            // Dropping the entry loses nothing: deactivation clears enableCalled_, and the next
            // activation queues the component again.
            if (!c->isActiveAndEnabled()) continue;  // started once it becomes active
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdates(bool late) {
    auto& list = late ? lateUpdaters_ : updaters_;
    // The count is fixed up front, so components attached during the pass wait for the next one.
    // Access is by index because an attach may move the list's storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i].Get();
        if (!c || !c->started_ || c->detached_ || !c->isActiveAndEnabled()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::ComponentAttached(Component* c) {
    components_.push_back(c);
    if (c->updates_) updaters_.push_back(c);
    if (c->lateUpdates_) lateUpdaters_.push_back(c);
}

void World::ActivateComponent(Component* c) {
    if (c->detached_ || !c->owner_->activeInHierarchy()) return;
    // While a tree is being built the component is only noted; EndConstruction comes back to it
    // once the depth is zero.
    if (constructionDepth_ > 0) {
        deferredActivate_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have deactivated or destroyed its own object, in which case OnEnable must not
        // follow.
        if (c->detached_ || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        // Set before the callback, so that a nested activation from inside OnEnable does not call
        // it a second time.
        c->enableCalled_ = true;
        c->OnEnable();
        // Start happens once in a component's life, so enabling it again later does not queue it.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void World::DeactivateComponent(Component* c) {
    // OnDisable runs only to match an earlier OnEnable; a component that was never enabled gets
    // neither.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // Deactivating the object stops its routines, as a disabled component alone does not.
    if (!c->owner_->activeInHierarchy()) scheduler_->StopAll(c);
}

void World::EndConstruction() {
    if (constructionDepth_ == 0) return;
    // Only the outermost scope goes on from here: closing an inner one takes the depth from 2 to 1
    // and leaves the list waiting.
    if (--constructionDepth_ > 0) return;
    // Taken out first, because an Awake may open a construction scope of its own and fill
    // deferredActivate_ again.
    auto list = std::move(deferredActivate_);
    deferredActivate_.clear();
    // Awake for the whole tree first, then OnEnable, as a loaded tree behaves. An Awake may
    // destroy parts of the tree, so everything is reached through handles.
    for (auto& r : list) {
        Component* c = r.Get();
        if (c && !c->awoken_ && !c->detached_ && c->owner_->activeInHierarchy()) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    // Components awoken above only get OnEnable and their place in the start queue here. One whose
    // object became active during those Awakes still gets its Awake in this pass.
    for (auto& r : list)
        if (Component* c = r.Get()) ActivateComponent(c);
}

// ---- destroy ----

void World::QueueDestroy(GameObject* go) {
    // The flag makes a repeated destroy of the same object a no-op, so it enters the queue once.
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    destroyQueue_.push_back(go);
}

void World::QueueDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    destroyComponentQueue_.push_back(c);
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Each round handles components before objects. Queues are moved out because callbacks may
        // append to them, and handles skip whatever an earlier destroy has already freed.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->detached_) return;
    GameObject* owner = c->owner_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // Routines are stopped while the component still exists; the erase at the end frees it.
    scheduler_->StopAll(c);
    c->detached_ = true;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    // The owner's counters must fall with the component. The renderer count covers the whole
    // subtree, so the owner and its ancestors each lose one, as does the world's total.
    if (c->triggerStays_) --owner->stayListeners_;
    if (c->isRenderer()) {
        --owner->renderersInTree_;
        owner->AddRenderersToAncestors(-1);
        --renderers_;
    }
    list.erase(it);
}


void World::DestroyNow(GameObject* go) {
    // A callback may destroy this same object in a nested call. The handle then reads null and the
    // unlinking below is skipped.
    Ref<GameObject> ref(go);
    go->destroyPending_ = true;
    // Callbacks first (they may look at the tree), then unlink and free.
    for (auto& ch : go->children_) ch->destroyPending_ = true;
    std::vector<Component*> comps;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) comps.push_back(c.get());
        for (auto& ch : g->children_) stack.push_back(ch.get());
    }
    // Handles rather than pointers, since any OnDisable or OnDestroy below can free other
    // components of the tree.
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->awoken_ && !c->detached_) {
            // Set before OnDestroy, so a nested destroy that reaches this component does not call
            // it again.
            c->detached_ = true;
            c->OnDestroy();
        }
    // This pass also covers components that never awoke and so had no OnDestroy; their routines
    // must stop as well.
    for (auto& r : refs)
        if (Component* c = r.Get()) {
            c->detached_ = true;
            scheduler_->StopAll(c);
        }
    if (!ref) return;
    std::unique_ptr<GameObject> owned;
    // The whole subtree leaves the counts in one step: with three renderers in it, each ancestor
    // and the world's total drop by three.
    go->AddRenderersToAncestors(-go->renderersInTree_);
    renderers_ -= go->renderersInTree_;
    if (go->parent_) {
        auto& list = go->parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
        if (it != list.end()) {
            // Ownership moves out before the entry is erased, so the tree is freed only once its
            // parent or scene no longer lists it.
            owned = std::move(*it);
            list.erase(it);
        }
    } else {
        for (Scene* s : {active_.get(), persistent_.get()}) {
            auto& list = s->roots_;
            auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
            if (it != list.end()) {
                owned = std::move(*it);
                list.erase(it);
                break;
            }
        }
    }
    owned.reset();
}

void World::CompactComponents() {
    // Only a freed component leaves a dead entry; most frames free none.
    if (freedComponents_ == freedSeen_) return;
    freedSeen_ = freedComponents_;
    auto dead = [](const Ref<Component>& r) { return !r; };
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
}

// ---- scenes ----

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder build) {
    // Registering a name again replaces its entry and moves it to the end of the list.
    std::erase_if(scenes_, [&](const SceneEntry& e) { return e.name == name; });
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

bool World::HasScene(const std::string& name) const { return FindScene(name) != nullptr; }

std::vector<std::string> World::SceneNames() const {
    std::vector<const SceneEntry*> sorted;
    for (auto& e : scenes_) sorted.push_back(&e);
    // Scenes sharing a build index keep their registration order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SceneEntry* a, const SceneEntry* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> out;
    for (auto* e : sorted) out.push_back(e->name);
    return out;
}

const World::SceneEntry* World::FindScene(const std::string& name) const {
    for (auto& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

const World::SceneEntry* World::FindScene(int index) const {
    // With a shared build index, the scene registered first is found.
    for (auto& e : scenes_)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

void World::LoadScene(const std::string& name) {
    if (!FindScene(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return;
    }
    // Never tear a scene down under code that is building or stepping it.
    if (!inFrame_ && constructionDepth_ == 0) {
        ApplyLoad(name);
        return;
    }
    // There is a single pending slot, so the latest request replaces an earlier one, whether that
    // was immediate or async.
    pendingLoad_ = PendingLoad{name, false, time_.frameCount};
}

void World::LoadScene(int buildIndex) {
    if (auto* e = FindScene(buildIndex))
        LoadScene(e->name);
    else
        Log::Errorf("Scene with build index {} couldn't be loaded", buildIndex);
}

void World::LoadSceneAsync(const std::string& name) {
    if (!FindScene(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return;
    }
    pendingLoad_ = PendingLoad{name, true, time_.frameCount};
}

void World::LoadSceneAsync(int buildIndex) {
    if (auto* e = FindScene(buildIndex))
        LoadSceneAsync(e->name);
    else
        Log::Errorf("Scene with build index {} couldn't be loaded", buildIndex);
}

void World::ApplyPendingLoads(bool async) {
    if (!pendingLoad_ || pendingLoad_->async != async) return;
    // A request made in frame 7, or between frames 7 and 8, carries 7 and passes once frameCount
    // is 8.
    if (async && pendingLoad_->requestedFrame >= time_.frameCount) return;
    std::string name = pendingLoad_->name;
    // Emptied before loading, so a load requested by the scene's own builder is kept instead of
    // being wiped afterwards.
    pendingLoad_.reset();
    ApplyLoad(name);
}

void World::ApplyLoad(const std::string& name) {
    const SceneEntry* e = FindScene(name);
    if (!e) return;
    // Copied because the builder or a callback may register scenes, which can move or erase the
    // stored entry.
    SceneEntry entry = *e;
    // Unload: everything not marked to survive.
    while (!active_->roots_.empty()) DestroyNow(active_->roots_.back().get());
    // Destroys still queued, including those of persistent objects, are finished before the new
    // scene exists.
    FlushDestroys();
    CompactComponents();
    active_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
    BeginConstruction();
    if (entry.build) entry.build(*active_);
    // Unless an outer construction is still open, Awake and OnEnable run here, ahead of the
    // scene-loaded callbacks.
    EndConstruction();
    // Iterates over a copy, so a callback may add another one; that one is first called on the
    // next load.
    auto callbacks = sceneLoaded_;
    for (auto& cb : callbacks) cb(*active_);
}

int World::OnSceneLoaded(std::function<void(const Scene&)> fn) {
    sceneLoaded_.push_back(std::move(fn));
    return static_cast<int>(sceneLoaded_.size());
}

void World::ForEachRoot(const std::function<void(GameObject&)>& fn) {
    // The size is read again on each turn, so roots that fn appends to the list being walked are
    // visited too.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->roots_.size(); ++i) fn(*s->roots_[i]);
}

}  // namespace eng
