// Memory of the sea scene as the headless build draws it: the pictures' pixels held in memory,
// those uploaded to the renderer, and the process's resident set. The picture figures are exact;
// the resident set also counts what earlier benchmarks in this process left, so the whole-game
// figure is the game's own `--bench` line ("bench: memory in FishingBoats_0 … resident").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchBoot.h"
#include "TempDir.h"
#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "scenes/GameBoot.h"

namespace {
double Mb(size_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

void BM_SeaSceneMemory(benchmark::State& state) {
    BenchBoot::Begin();
    TempDir dir;
    size_t pictures = 0, uploaded = 0;
    bool inSea = false;
    eng::ProcessMemory process;
    for (auto _ : state) {
        BenchBoot::ResetProcessState();
        eng::World world;
        eng::OffscreenBackend screen(540, 960);
        screen.SetUploadScale(GameBoot::PictureScaleFor(540, 960));  // as the game binary draws
        BenchBoot::Start(world, dir.Path());
        // Ten seconds, every frame drawn: the loading screen, then the sea.
        for (int frame = 0; frame < 600; ++frame) {
            world.Step(1 / 60.f);
            screen.Draw(world.renderPipeline().drawList());
        }
        inSea = world.activeScene().name() == "FishingBoats_0";
        pictures = eng::Texture::ResidentBytes();
        uploaded = screen.uploadedTextureBytes();
        process = eng::ProcessMemory::Read();
        GameBoot::Shutdown();
    }
    state.counters["in_sea"] = inSea;
    state.counters["pictures_MB"] = Mb(pictures);
    state.counters["uploaded_MB"] = Mb(uploaded);
    state.counters["resident_MB"] = Mb(process.residentBytes);
    state.counters["peak_MB"] = Mb(process.peakResidentBytes);
    BenchBoot::Finish();
}
BENCHMARK(BM_SeaSceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
