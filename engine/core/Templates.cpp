/*
 * Keeps a process-wide map from path to template and turns a template into objects. Instantiate
 * opens a construction scope, creates the root and runs the factory on it, so Awake and OnEnable
 * wait until the outermost scope closes.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/World.h"

namespace eng {
namespace {
std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> r;
    return r;
}
}  // namespace

void Templates::Register(std::string path, std::function<void(GameObject&)> build, std::string name) {
    if (name.empty()) {
        // Without a slash the whole path becomes the name; "prefab/fish/10001" gives "10001".
        auto slash = path.rfind('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    Template t{path, std::move(name), std::move(build)};
    Registry()[path] = std::move(t);
}

const Template* Templates::Find(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

bool Templates::Has(const std::string& path) { return Find(path) != nullptr; }
void Templates::Clear() { Registry().clear(); }

GameObject* Instantiate(const Template& t, GameObject* parent) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(t.name, parent);
    if (t.build) t.build(*root);
    return root;
}

GameObject* Instantiate(const Template& t, Vec3 position, GameObject* parent) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(t.name, parent);
    if (t.build) t.build(*root);
    // Set after the factory, so it overrides the root position chosen there, and before the scope
    // closes.
    root->transform().SetPosition(position);
    return root;
}

}  // namespace eng
