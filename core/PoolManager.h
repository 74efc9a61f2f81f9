#pragma once
// Reusable copies of short-lived effect objects, so scraping does not create and destroy an
// object for every broken scale. PoolManager::Instance() is the latest pool object of the scene.
//
// GetObj hands out the first copy of the template that is not active, creating one (a child of
// the pool object) while the pool holds fewer than maxCount. A copy goes back to the pool when
// its user deactivates it; there is no release call. Pools never shrink while the scene lives,
// except that a copy its user destroyed is forgotten.
#include <map>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/Templates.h"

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

private:
    std::vector<eng::Ref<eng::GameObject>>& PoolFor(const std::string& name);
    // Pool names in the order the pools were made (the order the log lists them).
    std::vector<std::string> poolOrder_;
};
