// PoolManager::GetObj on a pool of 2000 copies, the size the scraping stage reaches. A call takes
// the earliest free copy from the pool's heap, so its cost does not grow with the pool (no scan, no
// object made).
#include <benchmark/benchmark.h>

#include "base/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
const eng::Template& Effect() {
    static const eng::Template t{"prefab/effect/CrackFx", "CrackFx",
                                 [](eng::GameObject& root) { eng::GameObject::Create("spark", &root); }};
    return t;
}

struct FullPool {
    FullPool() {
        eng::Log::SetConsole(false);
        pool = eng::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        world.Step(1 / 60.f);
        for (int i = 0; i < pool->maxCount; ++i) pool->GetObj(&Effect());
    }
    eng::GameObject* Copy(int i) { return pool->pools.at("CrackFx")[i].Get(); }

    eng::World world;
    PoolManager* pool = nullptr;
};

// All 2000 in use: nothing is handed out.
void BM_PoolGetObjFull(benchmark::State& state) {
    FullPool f;
    for (auto _ : state) benchmark::DoNotOptimize(f.pool->GetObj(&Effect()));
}
BENCHMARK(BM_PoolGetObjFull);

// One free copy at position `range(0)`: found, handed out, then given back by its user.
void BM_PoolGetObjReuse(benchmark::State& state) {
    FullPool f;
    eng::GameObject* freed = f.Copy(static_cast<int>(state.range(0)));
    freed->SetActive(false);
    for (auto _ : state) {
        eng::GameObject* got = f.pool->GetObj(&Effect());
        benchmark::DoNotOptimize(got);
        got->SetActive(false);
    }
}
BENCHMARK(BM_PoolGetObjReuse)->Arg(0)->Arg(1999);

// What the pool saves: making the effect and destroying it at the frame's end.
void BM_PoolWithoutPooling(benchmark::State& state) {
    eng::World world;
    eng::GameObject* parent = eng::GameObject::Create("PoolManager");
    for (auto _ : state) {
        eng::GameObject* go = eng::Instantiate(Effect(), parent);
        eng::Destroy(go);
        world.FlushDestroys();
    }
}
BENCHMARK(BM_PoolWithoutPooling);
}  // namespace
