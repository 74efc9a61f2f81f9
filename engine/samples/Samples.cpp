#include "engine/samples/Samples.h"

#include "engine/samples/SampleWidgets.h"

namespace eng::samples {
namespace {
struct Entry {
    const char* name;
    World::SceneBuilder build;
};
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"SampleWidgets", BuildWidgets},
    };
    return entries;
}
}  // namespace

void RegisterSamples(World& world) {
    int index = 100;
    for (const Entry& e : Entries()) world.RegisterScene(e.name, index++, e.build);
}

std::vector<std::string> SampleNames() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

}  // namespace eng::samples
