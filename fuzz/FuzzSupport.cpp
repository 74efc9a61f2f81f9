/*
 * Gives fuzz targets their shared surroundings. The folder and the tables are built on first use
 * and then reused by later inputs, and any failed setup or property aborts the process.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/ConfigInit.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/World.h"
#include "tests/TempDir.h"

namespace FuzzSupport {

void Quiet() {
    eng::Log::SetConsole(false);
}

const std::string& DataFolder() {
    static TempDir* folder = [] {
        auto* made = new TempDir();
        if (made->Path().empty()) {
            std::fputs("fuzz: cannot make a temporary folder\n", stderr);
            std::abort();
        }
        // Both stores are redirected here, so a target must call DataFolder before it touches
        // either.
        eng::Files::SetPersistentDataPath(made->Path());
        eng::Preferences::Shared().UseFolder(made->Path());
        eng::Preferences::Shared().SetSyncOnSave(false);
        // Runs at exit, long after the initializer has assigned `folder`.
        std::atexit([] { delete folder; });
        return made;
    }();
    return folder->Path();
}

ConfigInit& ShippedTables() {
    static ConfigInit* loader = [] {
        // Created before the loader's game object and kept for the rest of the process.
        static eng::World* world = new eng::World();
        (void)world;
        auto* made = eng::GameObject::Create("ConfigInit")->AddComponent<ConfigInit>();
        for (const std::string& name : ConfigTables::LoadOrder())
            made->LoadTable(name, made->LoadAssets(name));
        if (!made->Errors().empty() || ConfigInit::Instance() != made) {
            std::fprintf(stderr, "fuzz: the shipped tables do not load cleanly (%s)\n",
                         made->Errors().empty() ? "no loader instance" : made->Errors().front().c_str());
            std::abort();
        }
        return made;
    }();
    return *loader;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    // Unlike assert, this check also works in builds that define NDEBUG.
    std::abort();
}

}  // namespace FuzzSupport
