// The scraping stage of the real game: booted into the sea scene of area 0, the scraping screen
// opened on a bagged fish whose model carries about 10,000 scale tiles, and the knife swept across
// it by pointer moves, zigzagging row by row at a speed that never cracks.
//
// BM_ScrapeStageStep/cells:N: one simulation step (logic, routines, tweens, physics, the knife's
// touches and the tiles' removals; the Render phase's draw list left out), median and p99 in
// microseconds, with the tiles on the fish and the tiles removed during the run, for a fish N tiles
// across (85: about 2,500 tiles, 170: about 10,000, 240: about 20,000). us_per_1k_tiles is the
// median over the tile count: flat when the step grows linearly.
//
// BM_ScrapeStageDrawList: the Render phase of the same steps (the frame's draw list) at 170 across,
// median in microseconds, with the tiles left and the triangles of the last list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchBoot.h"
#include "TempDir.h"
#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "fishing/MainView.h"
#include "processing/FishScalesTilemap.h"
#include "processing/ScrapeView.h"
#include "scenes/GameBoot.h"
#include "scenes/ScrapeTemplates.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1 / 60.f;
constexpr int kBigFishCells = 170;  // tiles across: about 10,000 on the first fish
constexpr float kStrokePixels = 4;  // per frame: 240 px/s, below every knife's speed
constexpr float kRowPixels = 4;

double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

class ScrapeGame {
public:
    explicit ScrapeGame(int cells = kBigFishCells) {
        BenchBoot::Begin();
        BenchBoot::ResetProcessState();
        world_ = std::make_unique<eng::World>();
        ok_ = BenchBoot::Start(*world_, dir_.Path());
        for (int i = 0; ok_ && i < 1200 && !ScrapeView::Instance(); ++i) world_->Step(kDt);
        ok_ = ok_ && ScrapeView::Instance() && MainView::Instance();
        if (!ok_) return;
        world_->AddSystem(
            eng::Phase::Render, [this] { renderStart_ = Clock::now(); }, -1000000);
        world_->AddSystem(
            eng::Phase::Render, [this] { renderEnd_ = Clock::now(); }, 1000000);

        const auto& fishes = ConfigInit::Instance()->FishConfigs();
        const auto fish =
            std::find_if(fishes.begin(), fishes.end(), [](const auto& f) { return f->type == 1; });
        if (fish == fishes.end()) {
            ok_ = false;
            return;
        }
        const int area = AreaManager::single().CurrentArea;
        ScrapeTemplates::RegisterFish(area, (*fish)->id, (*fish)->IconPath(area), cells);
        GameData& data = GameData::Single();
        data.FishDatas().clear();
        data.FishDatas().push_back({(*fish)->id, 0, 0});
        MainView::Instance()->Hide();
        MainView::Instance()->links.openScrape();
        for (int i = 0; i < 120; ++i) world_->Step(kDt);  // model, camera and the tiles' start-up
        ScrapeView* view = ScrapeView::Instance();
        ok_ = view->nowFishObj && view->nowFishObj->fishScalesTilemap;
        if (ok_) tiles = view->nowFishObj->fishScalesTilemap->count;
        x_ = kLeft;
        y_ = Top();
    }
    ~ScrapeGame() {
        world_.reset();
        BenchBoot::Finish();
    }
    bool ok() const { return ok_; }

    // Moves the pointer one stroke step (a new row from the left when a stroke ends), then one
    // frame; returns its simulation time in microseconds.
    double Step() {
        x_ += kStrokePixels;
        if (x_ > kRight) {
            x_ = kLeft;
            y_ += kRowPixels;
            if (y_ > Bottom()) y_ = Top();
        }
        eng::Input::InjectPointerMove({x_, y_});
        auto t0 = Clock::now();
        renderStart_ = renderEnd_ = t0;
        world_->Step(kDt);
        auto t1 = Clock::now();
        lastDrawListUs = Us(renderStart_, renderEnd_);
        return Us(t0, t1) - lastDrawListUs;
    }
    int Remaining() const {
        ScrapeView* view = ScrapeView::Instance();
        return view && view->nowFishObj && view->nowFishObj->fishScalesTilemap
                   ? view->nowFishObj->fishScalesTilemap->tilemap->GetUsedTilesCount()
                   : 0;
    }
    int tiles = 0;
    // The Render phase of the last Step (the frame's draw list), in microseconds.
    double lastDrawListUs = 0;
    size_t Triangles() const { return eng::RenderPipeline::Current().stats().triangles; }

private:
    static constexpr float kLeft = 10, kRight = 530;
    static float Top() { return 300; }
    static float Bottom() { return 660; }
    TempDir dir_;  // before the world, so it outlives it
    std::unique_ptr<eng::World> world_;
    bool ok_ = false;
    float x_ = 0, y_ = 0;
    Clock::time_point renderStart_, renderEnd_;
};

double Median(std::vector<double>& us) {
    if (us.empty()) return 0;
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

void BM_ScrapeStageStep(benchmark::State& state) {
    ScrapeGame game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("the scraping stage did not open");
        return;
    }
    std::vector<double> us;
    for (auto _ : state) us.push_back(game.Step());
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["tiles"] = game.tiles;
    state.counters["removed"] = game.tiles - game.Remaining();
    state.counters["us_per_1k_tiles"] = game.tiles > 0 ? at(0.5) * 1000 / game.tiles : 0;
}
BENCHMARK(BM_ScrapeStageStep)
    ->ArgName("cells")
    ->Arg(85)
    ->Arg(kBigFishCells)
    ->Arg(240)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_ScrapeStageDrawList(benchmark::State& state) {
    ScrapeGame game;
    if (!game.ok()) {
        state.SkipWithError("the scraping stage did not open");
        return;
    }
    std::vector<double> us;
    for (auto _ : state) {
        game.Step();
        us.push_back(game.lastDrawListUs);
    }
    state.counters["median_us"] = Median(us);
    state.counters["tiles"] = game.Remaining();
    state.counters["triangles"] = static_cast<double>(game.Triangles());
}
BENCHMARK(BM_ScrapeStageDrawList)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
