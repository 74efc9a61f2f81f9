// Tween update cost per frame: endless transform tweens and looping sequences on many objects.
#include <benchmark/benchmark.h>

#include "engine/tween/Tween.h"
#include "engine/core/World.h"

namespace {
void BM_TweenFrameMoves(benchmark::State& state) {
    eng::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& t = eng::GameObject::Create("o")->transform();
        // Endless yoyo loops keep the tweens from finishing, so a measured frame still has n of
        // them to update.
        eng::Tweens::LocalMove(t, {5, 5, 0}, 1).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::OutBack);
    }
    // One step ahead of the loop keeps first-frame work out of the timing.
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    // Counts one item per tween per frame, so the rates for 100 and 1000 objects compare directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrameMoves)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameSequences(benchmark::State& state) {
    eng::World world;
    const int n = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        auto& t = eng::GameObject::Create("o")->transform();
        auto s = eng::Tweens::Sequence();
        s.Append(eng::Tweens::Scale(t, 1.3f, 0.4f));
        s.Append(eng::Tweens::Scale(t, 1.0f, 0.2f));
        s.Join(eng::Tweens::LocalMoveY(t, 100, 0.6f));
        // The callback holds a reference to calls, which therefore has to outlive the last Step;
        // DoNotOptimize below keeps the count in use.
        s.AppendCallback([&calls] { ++calls; });
        s.SetLoops(-1);
    }
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    benchmark::DoNotOptimize(calls);
    // An item here is a whole sequence, not one of the three tweens inside it.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrameSequences)->Arg(100)->Unit(benchmark::kMicrosecond);
}  // namespace
