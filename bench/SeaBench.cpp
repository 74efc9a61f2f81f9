// The sea scene of the first area during a cast, booted the way the game boots (loading scene,
// tables, player data, "FishingBoats_0"), with the whole population in the sea.
//
// BM_SeaCastStep: one simulation step (logic, routines, tweens, physics; the Render phase's draw
// list excluded) while the hook descends, median and p99, beside raw Box2D stepping the same
// bodies alone: every collider of the scene in a bare b2World, the fish, chests and hook set by
// SetTransform to the poses they had in the engine's steps (only when they changed), the rest
// static, the same layer filter, one wall ray cast per step. The argument picks the raw layout
// (see RawSea). physics_median_us and late_update_median_us split the engine's step. Engine and raw run in
// alternating blocks of 100 steps in one process, so machine noise hits both alike; `ratio` is engine median
// ÷ raw median.
//
// BM_SeaScriptedCast: one whole cast from StartFishing to the end of the reel-in, with a little
// steering, as the player's default gear makes it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchBoot.h"
#include "TempDir.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "fishing/FishBase.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "scenes/GameBoot.h"

namespace {

constexpr float kDt = 1 / 60.f;
constexpr int kBlock = 100;
using Clock = std::chrono::steady_clock;

double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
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

// The real game in a temporary data folder, in the sea scene of area 0, population done.
class SeaGame {
public:
    SeaGame() {
        BenchBoot::Begin();
        BenchBoot::ResetProcessState();
        world_ = std::make_unique<eng::World>();
        ok_ = BenchBoot::Start(*world_, dir_.Path());
        for (int i = 0; ok_ && i < 1200 && !Ready(); ++i) world_->Step(kDt);
        ok_ = ok_ && Ready();
        if (!ok_) return;
        // Time the Render phase (the draw list) so the simulation step can leave it out.
        world_->AddSystem(
            eng::Phase::Render, [this] { renderStart_ = Clock::now(); }, -1000000);
        world_->AddSystem(
            eng::Phase::Render, [this] { renderEnd_ = Clock::now(); }, 1000000);
        world_->AddSystem(
            eng::Phase::FixedUpdate, [this] { fixedStart_ = Clock::now(); }, -1000000);
        world_->AddSystem(
            eng::Phase::FixedUpdate, [this] { fixedEnd_ = Clock::now(); }, 1000000);
        world_->AddSystem(
            eng::Phase::AfterUpdate, [this] { afterStart_ = Clock::now(); }, -1000000);
        world_->AddSystem(
            eng::Phase::AfterUpdate, [this] { afterEnd_ = Clock::now(); }, 1000000);
        // The rod over the open middle, so the hook sinks the whole line.
        eng::Transform& tip = logic().hookPoint->transform();
        tip.SetPosition({0, tip.position().y, 0});
        GameData& data = GameData::Single();
        data.dataMap.bagCapacity = 100000;
        data.IsBaitUnlimited = true;
    }
    ~SeaGame() {
        world_.reset();
        BenchBoot::Finish();
    }

    bool ok() const { return ok_; }
    FishingLogic& logic() { return *FishingLogic::Instance(); }
    bool Descending() const {
        GameStatus* s = GameStatus::Instance();
        return s && s->isFishing && !s->isTakeBack;
    }
    bool Idle() const { return GameStatus::Instance() && !GameStatus::Instance()->isFishing; }

    // One frame; returns its simulation time in microseconds (the draw list left out).
    double Step() {
        auto t0 = Clock::now();
        renderStart_ = renderEnd_ = t0;
        world_->Step(kDt);
        auto t1 = Clock::now();
        if (recordPhases) {
            physicsUs.push_back(Us(fixedStart_, fixedEnd_));
            lateUpdateUs.push_back(Us(afterEnd_, renderStart_));
        }
        return Us(t0, t1) - Us(renderStart_, renderEnd_);
    }

    void StartCast() {
        GameData::Single().ClearFish();
        logic().StartFishing();
    }

    int Population() const { return FishManager::Instance() ? FishManager::Instance()->LiveCount() : 0; }

private:
    bool Ready() const {
        return world_->activeScene().name() == "FishingBoats_0" && FishManager::Instance() &&
               FishingLogic::Instance() && !FishManager::Instance()->IsPopulating();
    }

    TempDir dir_;  // before the world, so it outlives it
    std::unique_ptr<eng::World> world_;
    bool ok_ = false;
    Clock::time_point renderStart_, renderEnd_, fixedStart_, fixedEnd_, afterStart_, afterEnd_;

public:
    // The FixedUpdate phase (physics and trigger callbacks) and the LateUpdate pass of each
    // step, while recordPhases is on.
    bool recordPhases = false;
    std::vector<double> physicsUs, lateUpdateUs;
};

// The scene's colliders copied into a bare b2World. The colliders are noted before a block of
// engine steps and their poses recorded after each step; the bare world is built after the block
// (fish that moved in it are dynamic bodies that never sleep, the rest static, as a plain Box2D
// scene would have them) and replays the block.
class RawSea {
public:
    // everyFishDynamic: every fish, chest and the hook a dynamic body (a plain Box2D scene of
    // moving things); otherwise only those that moved during the block (the layout the engine
    // arrives at once still fish go back to static).
    explicit RawSea(bool everyFishDynamic) : everyFishDynamic_(everyFishDynamic) {
        for (eng::Collider2D* c : eng::World::Current().FindObjectsOfType<eng::Collider2D>()) {
            if (!c->inWorld()) continue;
            eng::GameObject* go = c->gameObject();
            Entry e;
            e.collider = c;
            e.mover = go->GetComponentInParent<FishBase>() || go->GetComponentInParent<Hook>();
            e.sensor = c->isTrigger();
            e.layer = std::clamp(go->layer(), 0, 15);
            const eng::Transform& t = c->transform();
            c->BuildGeometry(eng::Affine::TRS({}, 0, t.lossyScale()), e.shapes);
            e.start = Pose(t);
            entries_.push_back(std::move(e));
        }
        wallMask_ = static_cast<uint16_t>(eng::Layers::GetMask({"Wall"}) & 0xffff);
    }

    // The movers' poses now (after an engine step).
    void Record() {
        std::vector<b2Transform> poses;
        for (Entry& e : entries_) {
            if (!e.mover) continue;
            if (e.collider) e.last = Pose(e.collider->transform());
            poses.push_back(e.last);
        }
        frames_.push_back(std::move(poses));
        FishingLogic* logic = FishingLogic::Instance();
        probes_.push_back(
            {ToB2(logic->hookPos), ToB2(logic->hookPos + logic->moveDirection * logic->rayLength)});
    }

    // Builds the bare world (not timed) and replays the recorded steps; returns each step's time.
    std::vector<double> Replay() {
        Build();
        std::vector<double> us;
        for (size_t f = 0; f < frames_.size(); ++f) {
            auto t0 = Clock::now();
            for (size_t i = 0; i < movers_.size(); ++i) {
                const b2Transform& pose = frames_[f][i];
                const b2Transform& before = f == 0 ? startPoses_[i] : frames_[f - 1][i];
                if (movers_[i] && (pose.p != before.p || pose.q.s != before.q.s || pose.q.c != before.q.c))
                    movers_[i]->SetTransform(pose.p, pose.q.GetAngle());
            }
            world_.Step(kDt, eng::Physics2D::kVelocityIterations, eng::Physics2D::kPositionIterations);
            Probe probe(wallMask_);
            if (probes_[f].first != probes_[f].second)
                world_.RayCast(&probe, probes_[f].first, probes_[f].second);
            hits_ += probe.hit ? 1 : 0;
            us.push_back(Us(t0, Clock::now()));
        }
        return us;
    }
    int bodies() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        eng::Ref<eng::Collider2D> collider;
        bool mover = false, sensor = false;
        int layer = 0;
        std::vector<eng::detail::ShapeGeometry> shapes;
        b2Transform start{}, last{};
    };
    class Probe final : public b2RayCastCallback {
    public:
        explicit Probe(uint16_t mask) : mask_(mask) {}
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            if (!(f->GetFilterData().categoryBits & mask_)) return -1;
            hit = true;
            return fraction;
        }
        bool hit = false;

    private:
        uint16_t mask_;
    };

    static b2Vec2 ToB2(eng::Vec2 v) { return {v.x, v.y}; }
    static b2Transform Pose(const eng::Transform& t) {
        b2Transform pose;
        pose.Set(ToB2(t.position().xy()), t.rotation() * eng::kDeg2Rad);
        return pose;
    }

    bool Moved(size_t moverIndex) const {
        for (const auto& frame : frames_) {
            const b2Transform& p = frame[moverIndex];
            const b2Transform& s = startPoses_[moverIndex];
            if (p.p != s.p || p.q.s != s.q.s) return true;
        }
        return false;
    }

    void Build() {
        for (const Entry& e : entries_)
            if (e.mover) startPoses_.push_back(e.start);
        size_t moverIndex = 0;
        for (const Entry& e : entries_) {
            const bool dynamic = e.mover && (everyFishDynamic_ || Moved(moverIndex));
            b2Body* body = MakeBody(e, dynamic);
            if (e.mover) movers_.push_back(dynamic ? body : nullptr);
            moverIndex += e.mover ? 1 : 0;
        }
        world_.Step(kDt, eng::Physics2D::kVelocityIterations, eng::Physics2D::kPositionIterations);
    }

    b2Body* MakeBody(const Entry& e, bool dynamic) {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.gravityScale = 0;
        def.allowSleep = false;
        def.fixedRotation = true;
        def.position = e.start.p;
        def.angle = e.start.q.GetAngle();
        b2Body* body = world_.CreateBody(&def);
        b2Filter filter;
        filter.categoryBits = static_cast<uint16_t>(1u << e.layer);
        filter.maskBits = 0;
        for (int other = 0; other < 16; ++other)
            if (!eng::Physics2D::GetIgnoreLayerCollision(e.layer, other))
                filter.maskBits |= static_cast<uint16_t>(1u << other);
        for (const auto& s : e.shapes) AddShape(body, s, e.sensor, filter);
        return body;
    }

    static void AddShape(b2Body* body, const eng::detail::ShapeGeometry& s, bool sensor,
                         const b2Filter& filter) {
        b2FixtureDef fd;
        fd.isSensor = sensor;
        fd.density = 1;
        fd.filter = filter;
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2ChainShape chain;
        std::vector<b2Vec2> points;
        for (auto p : s.points) points.push_back(ToB2(p));
        if (s.kind == eng::detail::ShapeGeometry::Kind::Circle) {
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            fd.shape = &circle;
        } else if (s.kind == eng::detail::ShapeGeometry::Kind::Polygon && points.size() >= 3 &&
                   points.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
            polygon.Set(points.data(), static_cast<int>(points.size()));
            fd.shape = &polygon;
        } else {
            if (points.size() < 2) return;
            chain.CreateChain(points.data(), static_cast<int>(points.size()), points.front(), points.back());
            fd.shape = &chain;
        }
        body->CreateFixture(&fd);
    }

    b2World world_{b2Vec2(0, -9.81f)};
    std::vector<Entry> entries_;
    std::vector<b2Body*> movers_;  // null: did not move in the block (static)
    std::vector<b2Transform> startPoses_;
    std::vector<std::vector<b2Transform>> frames_;
    std::vector<std::pair<b2Vec2, b2Vec2>> probes_;
    uint16_t wallMask_ = 0;
    int hits_ = 0;
    bool everyFishDynamic_ = true;
};

void BM_SeaCastStep(benchmark::State& state) {
    SeaGame game;
    if (!game.ok()) {
        state.SkipWithError("the sea scene did not come up");
        return;
    }
    GameData& data = GameData::Single();
    data.dataMap.rodLevel = 40;  // the longest line: a long descent
    data.dataMap.matLevel = 40;
    std::vector<double> engine, raw;
    int population = 0, bodies = 0;
    for (auto _ : state) {
        if (!game.Descending()) {
            while (!game.Idle()) game.Step();
            game.StartCast();
            game.Step();
        }
        RawSea rawSea(state.range(0) != 0);
        population = std::max(population, game.Population());
        bodies = rawSea.bodies();
        game.recordPhases = true;
        for (int i = 0; i < kBlock && game.Descending(); ++i) {
            engine.push_back(game.Step());
            rawSea.Record();
        }
        game.recordPhases = false;
        for (double us : rawSea.Replay()) raw.push_back(us);
    }
    Percentiles e = Summarise(engine), r = Summarise(raw);
    state.counters["median_us"] = e.median;
    state.counters["p99_us"] = e.p99;
    state.counters["raw_median_us"] = r.median;
    state.counters["raw_p99_us"] = r.p99;
    state.counters["ratio"] = r.median > 0 ? e.median / r.median : 0;
    state.counters["population"] = population;
    state.counters["bodies"] = bodies;
    state.counters["physics_median_us"] = Summarise(game.physicsUs).median;
    state.counters["late_update_median_us"] = Summarise(game.lateUpdateUs).median;
}
BENCHMARK(BM_SeaCastStep)
    ->ArgName("rawEveryFishDynamic")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

void BM_SeaScriptedCast(benchmark::State& state) {
    SeaGame game;
    if (!game.ok()) {
        state.SkipWithError("the sea scene did not come up");
        return;
    }
    std::vector<double> frames;
    double frameCount = 0;
    for (auto _ : state) {
        game.StartCast();
        FishingLogic& logic = game.logic();
        int frame = 0;
        double total = 0;
        while (!game.Idle() && frame < 20000) {
            // A little wiggle a few times a cast, as a player would steer.
            const int phase = frame % 600;
            logic.ToRight(phase >= 120 && phase < 126);
            if (phase >= 126 && phase < 138) logic.ToLeft(true);
            if (phase == 138) logic.ToLeft(false);
            const double us = game.Step();
            frames.push_back(us);
            total += us;
            ++frame;
        }
        frameCount += frame;
        state.SetIterationTime(total / 1e6);
    }
    Percentiles p = Summarise(frames);
    state.counters["frames_per_cast"] = frameCount / static_cast<double>(state.iterations());
    state.counters["frame_median_us"] = p.median;
    state.counters["frame_p99_us"] = p.p99;
    state.counters["population"] = game.Population();
}
BENCHMARK(BM_SeaScriptedCast)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
