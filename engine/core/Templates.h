#pragma once
// Object templates ("prefabs"): a registry from resource path to a factory that fills a fresh
// object tree. Instantiate builds a copy under a parent; the copy keeps the template's name and
// the local placement the factory gives it.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {

struct Template {
    std::string path;  // resource path, e.g. "prefab/fishswim/0/10001"
    std::string name;  // name of the root object (last path segment unless given)
    std::function<void(GameObject& root)> build;
};

namespace Templates {
// Replaces an earlier registration of the same path.
void Register(std::string path, std::function<void(GameObject& root)> build, std::string name = {});
// nullptr when nothing is registered at `path` (the caller logs).
const Template* Find(const std::string& path);
bool Has(const std::string& path);
void Clear();
}  // namespace Templates

// Builds a copy of `t` under `parent` (the active scene when null). Awake/OnEnable run once the
// whole tree exists.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position, GameObject* parent = nullptr);

}  // namespace eng
