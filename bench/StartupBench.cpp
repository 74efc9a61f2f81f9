// Start-up: from an empty world to the first frame of the sea scene, in CPU time. The loading
// sequence's own waits (0.1 s after the tables, 0.3 s before the scene) pass as idle fixed-step
// frames, which cost next to nothing, so the figure is the work itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "BenchBoot.h"
#include "TempDir.h"
#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "scenes/GameBoot.h"

namespace {
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_StartupToFirstSeaFrame(benchmark::State& state) {
    BenchBoot::Begin();
    TempDir dir;
    int frames = 0;
    for (auto _ : state) {
        BenchBoot::ResetProcessState();
        double start = CpuSeconds();
        {
            eng::World world;
            BenchBoot::Start(world, dir.Path());
            frames = 0;
            while (world.activeScene().name() != "FishingBoats_0" && frames < 600) {
                world.Step(1 / 60.f);
                ++frames;
            }
            world.Step(1 / 60.f);  // the sea scene's first frame
            state.SetIterationTime(CpuSeconds() - start);
        }
    }
    state.counters["frames"] = frames;
    BenchBoot::Finish();
}
BENCHMARK(BM_StartupToFirstSeaFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
