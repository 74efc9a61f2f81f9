#pragma once
// Reusable copies of short-lived effect objects, so scraping does not create and destroy an
// object for every broken scale. PoolManager::Instance() is the latest pool object of the scene.
//
// GetObj hands out the first copy of the template that is not active, creating one (a child of
// the pool object) while the pool holds fewer than maxCount. A copy goes back to the pool when
// its user deactivates it; there is no release call. Pools never shrink while the scene lives,
// except that a copy its user destroyed is forgotten.
//
// Each copy carries a small component that tells the pool when the copy goes inactive or is
// destroyed, so GetObj takes the earliest free copy from a heap instead of scanning the pool.
#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Templates.h"

class PoolManager : public eng::LatestInstance<PoolManager> {
public:
    // The most copies kept per template name.
    int maxCount = 2000;
    // Copies created since the pool object started.
    int childCount = 0;
    // Template name → its copies, active and inactive, in creation order.
    std::map<std::string, std::vector<eng::Ref<eng::GameObject>>> pools;

    // An active copy of `prefab`, or null when its pool is full (or there is no template).
    eng::GameObject* GetObj(const eng::Template* prefab);

    void Start() override;

    // From the copies' component: `copy` (number `serial` in creation order) went inactive, or a
    // copy was destroyed.
    void CopyWentInactive(const std::string& name, uint64_t serial, eng::GameObject* copy);
    void CopyDestroyed(const std::string& name);

private:
    // Copies that went inactive since they were last handed out, earliest made first. An entry
    // may be stale (the copy was reactivated or destroyed since); GetObj checks before handing out.
    using FreeEntry = std::pair<uint64_t, eng::Ref<eng::GameObject>>;
    struct LaterMade {
        bool operator()(const FreeEntry& a, const FreeEntry& b) const { return a.first > b.first; }
    };
    struct FreeCopies {
        std::priority_queue<FreeEntry, std::vector<FreeEntry>, LaterMade> heap;
        bool sawDestroyed = false;
    };

    std::vector<eng::Ref<eng::GameObject>>& PoolFor(const std::string& name);
    bool IsFree(const eng::GameObject* go, bool ownerActive) const;
    eng::GameObject* TakeFree(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& pool);
    eng::GameObject* ScanForFree(std::vector<eng::Ref<eng::GameObject>>& pool);
    void RebuildFree(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& pool);
    // Pool names in the order the pools were made (the order the log lists them).
    std::vector<std::string> poolOrder_;
    std::map<std::string, FreeCopies> free_;
    uint64_t nextSerial_ = 0;
};
