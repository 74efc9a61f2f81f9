/*
 * Keeps one table of sample scenes, pairing a name with its builder function, and serves it in two
 * ways: RegisterSamples hands the rows to a world, and SampleNames lists the names in the same
 * order. A new row is enough for both.
 */
#include "engine/samples/Samples.h"

#include "engine/samples/SampleAudio.h"
#include "engine/samples/SamplePhysics.h"
#include "engine/samples/SampleRoutines.h"
#include "engine/samples/SampleSprites.h"
#include "engine/samples/SampleTilemap.h"
#include "engine/samples/SampleTweens.h"
#include "engine/samples/SampleWidgets.h"

namespace eng::samples {
namespace {
struct Entry {
    const char* name;
    World::SceneBuilder build;
};
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"SampleSprites", BuildSampleSprites},   {"SampleWidgets", BuildWidgets},
        {"SamplePhysics", BuildSamplePhysics},   {"SampleTweens", BuildSampleTweens},
        {"SampleRoutines", BuildSampleRoutines}, {"SampleAudio", BuildSampleAudio},
        {"SampleTilemap", BuildSampleTilemap},
    };
    return entries;
}
}  // namespace

void RegisterSamples(World& world) {
    // Build indices follow row order: SampleSprites gets 100, SampleWidgets 101. Inserting a row
    // shifts those after it.
    int index = 100;
    for (const Entry& e : Entries()) world.RegisterScene(e.name, index++, e.build);
}

std::vector<std::string> SampleNames() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

}  // namespace eng::samples
