// Parsing every table of a sea area: the loading screen's share of the start-up budget.
#include <benchmark/benchmark.h>

#include <map>

#include "base/EngineLocalPlatform.h"
#include "data/ConfigTables.h"

namespace {

// Reads the texts before the timed loop, so that only clearing and parsing are measured.
void BM_ParseAreaTables(benchmark::State& state) {
    const int area = static_cast<int>(state.range(0));
    std::map<std::string, std::string> texts;
    size_t bytes = 0;
    for (const std::string& name : ConfigTables::LoadOrder()) {
        // An asset that yields no text is parsed as empty and adds nothing to the byte count.
        texts[name] =
            EngineLocalPlatform::Shared().LoadTextAsset(ConfigTables::AssetPath(name, area)).value_or("");
        bytes += texts[name].size();
    }
    ConfigTables tables;
    for (auto _ : state) {
        // Each pass starts from cleared tables, so rows do not pile up across iterations.
        tables.Clear();
        for (const std::string& name : ConfigTables::LoadOrder()) tables.LoadTable(name, texts[name]);
        // Keeps the compiler from discarding the parse as unused.
        benchmark::DoNotOptimize(tables.FishConfigs().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseAreaTables)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
