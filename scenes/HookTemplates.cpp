#include "scenes/HookTemplates.h"

#include <fmt/format.h>

std::string HookTemplates::Path(int id) {
    return fmt::format("prefab/hook/hook_{0}", id);
}
void HookTemplates::RegisterAll() {}
void HookTemplates::Register(int) {}
