// Cost of the UI per frame: the widgets sample's draw (layout + meshes + text from the glyph
// cache) and the event system's frame with a finger held on a scroll list.
#include <benchmark/benchmark.h>

#include "engine/platform/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/samples/Samples.h"
#include "engine/ui/EventSystem.h"

namespace {

struct SampleWorld {
    SampleWorld() {
        eng::Screen::SetSize(540, 960);
        eng::Input::Reset();
        eng::samples::RegisterSamples(world);
        world.LoadScene("SampleWidgets");
        world.Step(1.0f / 60);  // first frame: glyphs rasterised, textures made
    }
    eng::World world;
};

void BM_DrawWidgetsSample(benchmark::State& state) {
    SampleWorld w;
    for (auto _ : state) {
        eng::RenderPipeline::Current().Build();
        benchmark::DoNotOptimize(eng::RenderPipeline::Current().drawList().triangleCount());
    }
}
BENCHMARK(BM_DrawWidgetsSample)->Unit(benchmark::kMicrosecond);

void BM_PointerFrameOverScrollList(benchmark::State& state) {
    SampleWorld w;
    eng::Input::InjectPointerDown({120, 620});
    w.world.Step(1.0f / 60);
    float y = 620;
    for (auto _ : state) {
        y = y > 700 ? 620 : y + 1;
        eng::Input::InjectPointerMove({120, y});
        eng::EventSystem::current()->Process();
    }
    eng::Input::Reset();
}
BENCHMARK(BM_PointerFrameOverScrollList)->Unit(benchmark::kMicrosecond);

}  // namespace
