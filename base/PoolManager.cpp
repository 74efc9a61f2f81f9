#include "base/PoolManager.h"

#include "engine/core/Log.h"

namespace {
bool Gone(const eng::Ref<eng::GameObject>& copy) {
    eng::GameObject* go = copy.Get();
    return !go || go->destroyPending();
}

// On every copy: reports to its pool when the copy goes inactive or is destroyed.
class PoolCopy final : public eng::Component {
public:
    eng::Ref<PoolManager> pool;
    std::string name;
    uint64_t serial = 0;

    void OnDisable() override {
        if (PoolManager* p = pool.Get()) p->CopyWentInactive(name, serial, gameObject());
    }
    void OnDestroy() override {
        if (PoolManager* p = pool.Get()) p->CopyDestroyed(name);
    }
};

uint64_t SerialOf(const eng::GameObject* go) {
    const auto* tag = go->GetComponent<PoolCopy>();
    return tag ? tag->serial : 0;
}
}  // namespace

std::vector<eng::Ref<eng::GameObject>>& PoolManager::PoolFor(const std::string& name) {
    if (auto it = pools.find(name); it != pools.end()) return it->second;
    auto& pool = pools[name];
    poolOrder_.push_back(name);
    std::string names;
    for (const std::string& n : poolOrder_) {
        if (!names.empty()) names += ",";
        names += n;
    }
    eng::Log::Info("缓存字典信息：" + names);
    return pool;
}

void PoolManager::CopyWentInactive(const std::string& name, uint64_t serial, eng::GameObject* copy) {
    free_[name].heap.push({serial, copy});
}

void PoolManager::CopyDestroyed(const std::string& name) {
    free_[name].sawDestroyed = true;
}

// A copy still under the pool object is active in the scene exactly when it is active itself and
// the pool object is.
bool PoolManager::IsFree(const eng::GameObject* go, bool ownerActive) const {
    if (!go || go->destroyPending()) return false;
    return go->parent() == gameObject() ? !(ownerActive && go->activeSelf()) : !go->activeInHierarchy();
}

// The earliest made free copy, from the heap.
eng::GameObject* PoolManager::TakeFree(const std::string& name,
                                       std::vector<eng::Ref<eng::GameObject>>& pool) {
    FreeCopies& f = free_[name];
    if (f.sawDestroyed) {
        // A copy its user destroyed cannot come back; it no longer counts against the cap.
        f.sawDestroyed = false;
        std::erase_if(pool, Gone);
    }
    if (f.heap.size() > 2 * pool.size() + 16) RebuildFree(name, pool);  // many stale entries
    while (!f.heap.empty()) {
        eng::GameObject* go = f.heap.top().second.Get();
        f.heap.pop();
        if (IsFree(go, true)) return go;
    }
    return nullptr;
}

void PoolManager::RebuildFree(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& pool) {
    FreeCopies& f = free_[name];
    f.heap = {};
    for (const auto& ref : pool)
        if (eng::GameObject* go = ref.Get(); IsFree(go, true)) f.heap.push({SerialOf(go), go});
}

// With the pool object inactive every copy counts as free: the first one in creation order.
eng::GameObject* PoolManager::ScanForFree(std::vector<eng::Ref<eng::GameObject>>& pool) {
    std::erase_if(pool, Gone);
    for (const auto& ref : pool)
        if (eng::GameObject* go = ref.Get(); IsFree(go, false)) return go;
    return nullptr;
}

eng::GameObject* PoolManager::GetObj(const eng::Template* prefab) {
    if (!prefab) {
        eng::Log::Error("PoolManager.GetObj: no template");
        return nullptr;
    }
    auto& pool = PoolFor(prefab->name);
    eng::GameObject* owner = gameObject();
    eng::GameObject* copy = owner->activeInHierarchy() ? TakeFree(prefab->name, pool) : ScanForFree(pool);
    if (!copy) {
        if (static_cast<int>(pool.size()) >= maxCount) return nullptr;
        copy = eng::Instantiate(*prefab, owner);
        copy->SetName(prefab->name);
        auto* tag = copy->AddComponent<PoolCopy>();
        tag->pool = this;
        tag->name = prefab->name;
        tag->serial = ++nextSerial_;
        pool.emplace_back(copy);
        ++childCount;
    }
    copy->SetActive(true);
    return copy;
}

void PoolManager::Start() {
    childCount = 0;
    pools.clear();
    poolOrder_.clear();
    free_.clear();
    for (const auto& child : gameObject()->children()) eng::Destroy(child.get());
}
