#include "scenes/FishTemplates.h"

#include <fmt/format.h>

std::string FishTemplates::Path(int area, int id) {
    return fmt::format("prefab/fishswim/{0}/{1}", area, id);
}
void FishTemplates::RegisterAll() {}
void FishTemplates::Register(int, const IFishConfig&) {}
