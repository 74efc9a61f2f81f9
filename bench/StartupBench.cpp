// Start-up: from an empty world to the first frame of the sea scene, in CPU time. The loading
// sequence's own waits (0.1 s after the tables, 0.3 s before the scene) pass as idle fixed-step
// frames, which cost next to nothing, so the figure is the work itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "core/AreaManager.h"
#include "core/EventManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RenderPipeline.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "scenes/GameBoot.h"

namespace {
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_StartupToFirstSeaFrame(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Audio::Init(eng::Audio::Backend::Null);
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
    std::string dir = ::mkdtemp(pattern.data());
    int frames = 0;
    for (auto _ : state) {
        GameData::ResetForTests();
        EventManager::ResetForTests();
        DataCenter::ResetForTests();
        AreaManager::single().SetArea(0);
        double start = CpuSeconds();
        {
            eng::World world;
            eng::Screen::SetSize(540, 960);
            BootOptions boot;
            boot.dataDir = dir;
            boot.clock = "2026-12-23T10:00:00";
            boot.seed = 1;
            GameBoot::Start(world, boot);
            frames = 0;
            while (world.activeScene().name() != "FishingBoats_0" && frames < 600) {
                eng::RenderPipeline::Current();
                world.Step(1 / 60.f);
                ++frames;
            }
            world.Step(1 / 60.f);  // the sea scene's first frame
            state.SetIterationTime(CpuSeconds() - start);
        }
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
    eng::Audio::Shutdown();
    eng::Log::SetConsole(true);
}
BENCHMARK(BM_StartupToFirstSeaFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
