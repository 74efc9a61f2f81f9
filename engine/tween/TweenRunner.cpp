/*
 * Owns and drives the root tweens of one world. Update advances the playing roots, and callbacks
 * that fall due meanwhile are queued in events_ as pointers; they run after the loop, and the
 * sweep that frees killed tweens comes last. Kill, Complete and Restart change flags and leave the
 * freeing to that sweep, so a tween killed inside its own callback is not freed there.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/core/World.h"

namespace eng::detail {
TweenRunner::TweenRunner(World& world) : world_(world), slots_(world.id()) {
    systemId_ = world.AddSystem(Phase::AfterUpdate, [this] { Update(); });
}

TweenRunner::~TweenRunner() {
    world_.RemoveSystem(systemId_);
    // Sequences free their nested tweens; every tween gives its slot back on the way.
    roots_.clear();
}

TweenRunner& TweenRunner::Current() { return World::Current().tweens(); }

TweenHandle TweenRunner::Add(std::unique_ptr<TweenCore> core) {
    core->runner = this;
    // The slot map keeps the raw pointer, which stays valid when roots_ grows because the tween
    // itself lives on the heap.
    core->slot_ = slots_.Insert(core.get());
    TweenHandle h = core->handle();
    roots_.push_back(std::move(core));
    return h;
}

// Moving the pointer out leaves a null entry instead of shifting the vector, so indices held by a
// running Update stay right; the sweep there removes it later.
std::unique_ptr<TweenCore> TweenRunner::TakeRoot(TweenCore* core) {
    for (auto& r : roots_)
        if (r.get() == core) return std::move(r);
    return nullptr;
}

void TweenRunner::Update() {
    const TimeState& time = world_.time();
    updating_ = true;
    // Tweens made during the loop wait for the next frame; index access survives growth.
    size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = roots_[i].get();
        if (!core || core->killed || !core->playing || core->complete) continue;
        if (!core->TargetsAlive()) {
            Kill(*core, false);
            continue;
        }
        Advance(*core, core->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Cleared before the callbacks run, so a Kill or Complete made inside one calls its own
    // callbacks directly instead of queueing them.
    updating_ = false;
    RunEvents();
    std::erase_if(roots_, [](const std::unique_ptr<TweenCore>& c) { return !c || c->killed; });
}

// With delay 0.5 and duration 1, an elapsed time of 1.7 gives min(1.2, 1) = 1, so the last step
// lands exactly on the end before Finish runs. During the delay nothing is applied and no start
// value is read.
void TweenRunner::Advance(TweenCore& core, double dt) {
    core.elapsed += dt;
    if (core.elapsed < core.delay) return;
    double full = core.FullDuration();
    double pos = std::min(core.elapsed - core.delay, full);
    core.Goto(pos, &events_);
    if (core.onUpdate) events_.push_back(&core.onUpdate);
    if (!core.Infinite() && pos >= full) Finish(core);
}

// A tween without autoKill stays in roots_ but is skipped by Update until Restart clears complete.
void TweenRunner::Finish(TweenCore& core) {
    core.complete = true;
    core.playing = false;
    Call(core.onComplete);
    if (core.autoKill) {
        core.killed = true;
        Call(core.onKill);
    }
}

void TweenRunner::Call(const std::function<void()>& fn) {
    if (!fn) return;
    if (updating_) {
        // Stores an address, so fn must be a field of a tween that outlives the queue, not a
        // temporary.
        events_.push_back(&fn);
        return;
    }
    auto copy = fn;  // the callback may kill or restart its own tween
    copy();
}

void TweenRunner::RunEvents() {
    while (!events_.empty()) {
        Callbacks batch = std::move(events_);
        events_.clear();
        for (const auto* fn : batch) {
            // The pointer leads to the tween's own field, so a callback emptied since it was
            // queued is skipped here.
            if (!*fn) continue;
            std::function<void()> call = *fn;  // it may replace itself while running
            call();
        }
    }
}

void TweenRunner::Kill(TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.parent) {
        Log::Warning("tween: a tween inside a sequence ends with its sequence");
        return;
    }
    if (complete && !core.complete && !core.Infinite() && core.TargetsAlive()) {
        core.Goto(core.FullDuration(), nullptr);
        // Set before the callback, so a Complete() call from inside it returns early.
        core.complete = true;
        Call(core.onComplete);
    }
    core.killed = true;
    core.playing = false;
    Call(core.onKill);
}

void TweenRunner::Complete(TweenCore& core) {
    if (core.killed || core.complete || core.Infinite()) return;
    if (core.parent) {
        Log::Warning("tween: a tween inside a sequence completes with its sequence");
        return;
    }
    if (core.autoKill) {
        Kill(core, true);
        return;
    }
    if (core.TargetsAlive()) core.Goto(core.FullDuration(), nullptr);
    core.complete = true;
    core.playing = false;
    Call(core.onComplete);
}

// A tween that has started keeps the start value it read the first time. Its delay runs again,
// because elapsed goes back to zero.
void TweenRunner::Restart(TweenCore& core) {
    if (core.killed || core.parent) return;
    if (core.TargetsAlive()) core.Rewind();
    core.elapsed = 0;
    core.complete = false;
    core.playing = true;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    // Collect first: completion callbacks may add tweens.
    std::vector<TweenHandle> hits;
    for (auto& c : roots_)
        if (c && !c->killed && c->target == target) hits.push_back(c->handle());
    for (TweenHandle h : hits)
        if (TweenCore* c = Resolve(h)) Kill(*c, complete);
    return static_cast<int>(hits.size());
}

// Works from a list of handles, so tweens created by the callbacks survive, and a handle that no
// longer resolves is skipped.
void TweenRunner::KillAll(bool complete) {
    std::vector<TweenHandle> all;
    for (auto& c : roots_)
        if (c && !c->killed) all.push_back(c->handle());
    for (TweenHandle h : all)
        if (TweenCore* c = Resolve(h)) Kill(*c, complete);
}

// Paused tweens and finished ones that were kept do not count here, though ActiveCount includes
// them.
bool TweenRunner::IsTweening(const void* target) const {
    return std::any_of(roots_.begin(), roots_.end(), [target](const std::unique_ptr<TweenCore>& c) {
        return c && !c->killed && c->playing && !c->complete && c->target == target;
    });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(
        roots_.begin(), roots_.end(), [](const std::unique_ptr<TweenCore>& c) { return c && !c->killed; }));
}

}  // namespace eng::detail
