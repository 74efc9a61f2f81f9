#include "core/PoolManager.h"

#include "engine/Log.h"

namespace {
bool Gone(const eng::Ref<eng::GameObject>& copy) {
    eng::GameObject* go = copy.Get();
    return !go || go->destroyPending();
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

eng::GameObject* PoolManager::GetObj(const eng::Template* prefab) {
    if (!prefab) {
        eng::Log::Error("PoolManager.GetObj: no template");
        return nullptr;
    }
    auto& pool = PoolFor(prefab->name);
    // The scan touches each copy once and allocates nothing: a copy still under the pool object
    // is active in the scene exactly when it is active itself and the pool object is.
    eng::GameObject* owner = gameObject();
    const bool ownerActive = owner->activeInHierarchy();
    eng::GameObject* copy = nullptr;
    bool sawGone = false;
    for (const auto& ref : pool) {
        eng::GameObject* go = ref.Get();
        if (!go || go->destroyPending()) {
            sawGone = true;
            continue;
        }
        bool active = go->parent() == owner ? ownerActive && go->activeSelf() : go->activeInHierarchy();
        if (!active) {
            copy = go;
            break;
        }
    }
    // A copy its user destroyed cannot come back; it no longer counts against the cap.
    if (sawGone) std::erase_if(pool, Gone);
    if (!copy) {
        if (static_cast<int>(pool.size()) >= maxCount) return nullptr;
        copy = eng::Instantiate(*prefab, owner);
        copy->SetName(prefab->name);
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
    for (const auto& child : gameObject()->children()) eng::Destroy(child.get());
}
