// Physics steps of the two heavy scenes, and what the engine adds on top of raw Box2D.
//
// Scraping: a 10,000-tile fish (0.1 × 0.1 trigger tiles in a 100 × 100 grid under a model and a
// tile layer) and a knife box swept across it by its Transform, tiles asking the knife's nearest
// point on every touch. Sea: 80 fish triggers and the hook moved by their Transforms between walls,
// with the hook's wall probe each step.
//
// Each step is timed on its own; counters give the median and p99 in microseconds. The Overhead
// benchmarks step the engine scene and the same bodies in a bare b2World in one process, in
// alternating blocks, and report both medians and their ratio (engine ÷ raw).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;
constexpr int kGrid = 100;
constexpr float kTile = 0.1f;
constexpr Vec2 kKnifeSize{0.6f, 0.12f};
constexpr int kFish = 80;

// Zigzag over the grid (10 × 10 units from the origin): a pass of 120 steps, then a row down.
Vec2 KnifeAt(int step) {
    int pass = step / 120;
    float t = static_cast<float>(step % 120) / 119.0f;
    float x = pass % 2 == 0 ? -1 + 12 * t : 11 - 12 * t;
    float y = 0.05f + 0.25f * static_cast<float>(pass % 40);
    return {x, y};
}

Vec2 FishAt(int i, int step) {
    float t = static_cast<float>(step) * kDt, fi = static_cast<float>(i);
    return {6.0f * std::sin(0.3f * t + fi),
            -2.0f - static_cast<float>(i % 20) * 1.5f + 0.2f * std::sin(2 * t + fi)};
}

Vec2 HookAt(int step) {
    return {0.5f * std::sin(static_cast<float>(step) * 0.02f),
            -0.02f * static_cast<float>(step % 2000)};  // down to the sea floor
}

struct Percentiles {
    double median = 0, p99 = 0;
};

Percentiles Summarise(std::vector<double> us) {
    if (us.empty()) return {};
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
    return {at(0.5), at(0.99)};
}

template <typename Fn>
double TimeUs(Fn&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// What a scale tile does on a knife touch: look where the knife's nearest point is.
class TileItem : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        if (!other->CompareTag("Knife")) return;
        Vec2 centre = transform().position().xy();
        if (other->ClosestPoint(centre).x <= centre.x) ++touches;
    }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
    int touches = 0, exits = 0;
};

// ---- the scraping stage ----

struct EngineScrape {
    World world;
    GameObject* knife = nullptr;
    int step = 0;

    EngineScrape() {
        GameObject* model = GameObject::Create("model");
        GameObject* layer = GameObject::Create("scales", model);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                GameObject* tile = GameObject::Create("tile", layer);
                tile->transform().SetLocalPosition(
                    {(static_cast<float>(x) + 0.5f) * kTile, (static_cast<float>(y) + 0.5f) * kTile});
                tile->SetLayer(Layers::NameToLayer("Tile"));
                auto* box = tile->AddComponent<BoxCollider2D>();
                box->SetSize({kTile, kTile});
                box->SetIsTrigger(true);
                tile->AddComponent<TileItem>();
            }
        knife = GameObject::Create("knife");
        knife->SetTag("Knife");
        knife->SetLayer(Layers::NameToLayer("Knife"));
        knife->transform().SetPosition(KnifeAt(0));
        knife->AddComponent<BoxCollider2D>()->SetSize(kKnifeSize);
        world.Step(kDt);
    }
    void Move() { knife->transform().SetPosition(KnifeAt(++step)); }
};

// The same tiles and knife in a bare b2World: one static body per tile (the obvious layout), or
// tiles as fixtures of static bodies holding 64 each (the layout the engine uses).
struct RawScrape {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* knife = nullptr;
    int step = 0;

    explicit RawScrape(bool shared) {
        b2Body* holder = nullptr;
        for (int i = 0; i < kGrid * kGrid; ++i) {
            b2Vec2 at((static_cast<float>(i % kGrid) + 0.5f) * kTile,
                      (static_cast<float>(i / kGrid) + 0.5f) * kTile);
            b2BodyDef def;
            if (!shared) def.position = at;
            if (!shared || i % 64 == 0) holder = world.CreateBody(&def);
            b2PolygonShape tileShape;
            tileShape.SetAsBox(kTile / 2, kTile / 2, shared ? at : b2Vec2(0, 0), 0);
            b2FixtureDef fd;
            fd.shape = &tileShape;
            fd.isSensor = true;
            holder->CreateFixture(&fd);
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.allowSleep = false;
        def.fixedRotation = true;
        Vec2 at = KnifeAt(0);
        def.position.Set(at.x, at.y);
        knife = world.CreateBody(&def);
        b2PolygonShape knifeShape;
        knifeShape.SetAsBox(kKnifeSize.x / 2, kKnifeSize.y / 2);
        b2FixtureDef fd;
        fd.shape = &knifeShape;
        fd.density = 1;
        knife->CreateFixture(&fd);
        world.Step(kDt, 8, 3);
    }
    void Step() {
        Vec2 at = KnifeAt(++step);
        knife->SetTransform(b2Vec2(at.x, at.y), 0);
        world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    }
};

// ---- the sea during a cast ----

class FishProbe : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { walls += other->CompareTag("Wall") ? 1 : 0; }
    void OnTriggerExit2D(Collider2D* other) override { walls -= other->CompareTag("Wall") ? 1 : 0; }
    int walls = 0;
};

struct WallBox {
    Vec2 at, size;
};
const std::vector<WallBox>& Walls() {
    static const std::vector<WallBox> walls = {
        {{-6.5f, -15}, {1, 40}}, {{6.5f, -15}, {1, 40}}, {{-5, -8}, {2, 1}}, {{5, -12}, {2, 1}},
        {{-5, -20}, {2, 1}},     {{5, -26}, {2, 1}},     {{0, -36}, {14, 1}}};
    return walls;
}

struct EngineSea {
    World world;
    std::vector<GameObject*> fish;
    GameObject* hook = nullptr;
    int step = 0;
    int hits = 0;
    const int wallMask = Layers::GetMask({"Wall"});

    EngineSea() {
        for (const WallBox& w : Walls()) {
            GameObject* wall = GameObject::Create("wall");
            wall->SetTag("Wall");
            wall->SetLayer(Layers::NameToLayer("Wall"));
            wall->transform().SetPosition(w.at);
            wall->AddComponent<BoxCollider2D>()->SetSize(w.size);
        }
        for (int i = 0; i < kFish; ++i) {
            GameObject* f = GameObject::Create("fish");
            f->SetTag("Fish");
            f->SetLayer(Layers::NameToLayer("Fish"));
            f->transform().SetPosition(FishAt(i, 0));
            auto* c = f->AddComponent<CircleCollider2D>();
            c->SetRadius(0.3f);
            c->SetIsTrigger(true);
            f->AddComponent<FishProbe>();
            fish.push_back(f);
        }
        hook = GameObject::Create("hook");
        hook->SetLayer(Layers::NameToLayer("Hook"));
        auto* c = hook->AddComponent<CircleCollider2D>();
        c->SetRadius(0.2f);
        c->SetIsTrigger(true);
        world.Step(kDt);
    }
    void Move() {
        ++step;
        for (int i = 0; i < kFish; ++i)
            fish[static_cast<size_t>(i)]->transform().SetPosition(FishAt(i, step));
        hook->transform().SetPosition(HookAt(step));
    }
    void Probe() { hits += Physics2D::Raycast(HookAt(step), {0, -1}, 2, wallMask) ? 1 : 0; }
};

class WallProbe final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->IsSensor()) return -1;
        hit = true;
        return fraction;
    }
    bool hit = false;
};

struct RawSea {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> fish;
    b2Body* hook = nullptr;
    int step = 0;
    int hits = 0;

    b2Body* Mover(Vec2 at, float radius) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.allowSleep = false;
        def.fixedRotation = true;
        def.position.Set(at.x, at.y);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.density = 1;
        b->CreateFixture(&fd);
        return b;
    }
    RawSea() {
        for (const WallBox& w : Walls()) {
            b2BodyDef def;
            def.position.Set(w.at.x, w.at.y);
            b2PolygonShape box;
            box.SetAsBox(w.size.x / 2, w.size.y / 2);
            world.CreateBody(&def)->CreateFixture(&box, 0);
        }
        for (int i = 0; i < kFish; ++i) fish.push_back(Mover(FishAt(i, 0), 0.3f));
        hook = Mover(HookAt(0), 0.2f);
        world.Step(kDt, 8, 3);
    }
    void Step() {
        ++step;
        for (int i = 0; i < kFish; ++i) {
            Vec2 at = FishAt(i, step);
            fish[static_cast<size_t>(i)]->SetTransform(b2Vec2(at.x, at.y), 0);
        }
        Vec2 h = HookAt(step);
        hook->SetTransform(b2Vec2(h.x, h.y), 0);
        world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
        WallProbe probe;
        world.RayCast(&probe, b2Vec2(h.x, h.y), b2Vec2(h.x, h.y - 2));
        hits += probe.hit ? 1 : 0;
    }
};

void Report(benchmark::State& state, const std::vector<double>& us) {
    Percentiles p = Summarise(us);
    state.counters["median_us"] = p.median;
    state.counters["p99_us"] = p.p99;
}

// Engine and raw sides in alternating blocks, so machine noise hits both alike.
void ReportOverhead(benchmark::State& state, const std::function<void()>& engineStep,
                    const std::function<void()>& rawStep) {
    std::vector<double> engine, raw;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) engine.push_back(TimeUs(engineStep));
        for (int i = 0; i < 100; ++i) raw.push_back(TimeUs(rawStep));
    }
    Percentiles e = Summarise(engine), r = Summarise(raw);
    state.counters["engine_median_us"] = e.median;
    state.counters["engine_p99_us"] = e.p99;
    state.counters["raw_median_us"] = r.median;
    state.counters["raw_p99_us"] = r.p99;
    state.counters["ratio"] = r.median > 0 ? e.median / r.median : 0;
}

// ---- benchmarks ----

void BM_ScrapeStep(benchmark::State& state) {
    EngineScrape scene;
    std::vector<double> us;
    for (auto _ : state) {
        scene.Move();
        us.push_back(TimeUs([] { Physics2D::Simulate(kDt); }));
    }
    Report(state, us);
    int touches = 0;
    for (auto* t : scene.world.FindObjectsOfType<TileItem>()) touches += t->touches;
    state.counters["touches_per_step"] =
        static_cast<double>(touches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrapeStep)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// The whole frame (updates of 20,000 components included), as the game runs it.
void BM_ScrapeFrame(benchmark::State& state) {
    EngineScrape scene;
    std::vector<double> us;
    for (auto _ : state) {
        scene.Move();
        us.push_back(TimeUs([&] { scene.world.Step(kDt); }));
    }
    Report(state, us);
}
BENCHMARK(BM_ScrapeFrame)->Iterations(4000)->Unit(benchmark::kMicrosecond);

void BM_ScrapeStepRawBox2D(benchmark::State& state) {
    RawScrape scene(state.range(0) != 0);
    std::vector<double> us;
    for (auto _ : state) us.push_back(TimeUs([&] { scene.Step(); }));
    Report(state, us);
}
BENCHMARK(BM_ScrapeStepRawBox2D)
    ->ArgName("sharedBodies")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4000)
    ->Unit(benchmark::kMicrosecond);

// Making the stage: 10,000 tiles with their colliders and the first step.
void BM_ScrapeBuild(benchmark::State& state) {
    for (auto _ : state) EngineScrape scene;
}
BENCHMARK(BM_ScrapeBuild)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ScrapeOverhead(benchmark::State& state) {
    EngineScrape engine;
    RawScrape raw(state.range(0) != 0);
    ReportOverhead(
        state,
        [&] {
            engine.Move();
            Physics2D::Simulate(kDt);
        },
        [&] { raw.Step(); });
}
BENCHMARK(BM_ScrapeOverhead)
    ->ArgName("sharedBodies")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

void BM_SeaStep(benchmark::State& state) {
    EngineSea scene;
    std::vector<double> us;
    for (auto _ : state) {
        scene.Move();
        us.push_back(TimeUs([&] {
            Physics2D::Simulate(kDt);
            scene.Probe();
        }));
    }
    Report(state, us);
    int walls = 0;
    for (auto* f : scene.world.FindObjectsOfType<FishProbe>()) walls += f->walls;
    state.counters["fish_at_walls"] = walls;
    state.counters["probe_hits"] = scene.hits;
}
BENCHMARK(BM_SeaStep)->Iterations(4000)->Unit(benchmark::kMicrosecond);

void BM_SeaOverhead(benchmark::State& state) {
    EngineSea engine;
    RawSea raw;
    // The engine side's time includes the Transform moves: raw Box2D's includes its SetTransforms.
    ReportOverhead(
        state,
        [&] {
            engine.Move();
            Physics2D::Simulate(kDt);
            engine.Probe();
        },
        [&] { raw.Step(); });
}
BENCHMARK(BM_SeaOverhead)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
