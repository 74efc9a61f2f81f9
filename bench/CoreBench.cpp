// Frame of the engine core: 10,000 objects with a trivial update.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {
class Spinner : public eng::Component {
public:
    void Update() override { transform().SetLocalRotation(transform().localRotation() + 1.0f); }
};

void BM_CoreFrame10kObjects(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 10000; ++i) eng::GameObject::Create("o")->AddComponent<Spinner>();
    // One untimed step first, so that any first-frame work stays out of the measurement.
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    // Each step counts as 10,000 items, so the reported rate is objects per second, not frames.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CoreFrame10kObjects)->Unit(benchmark::kMicrosecond);
}  // namespace

