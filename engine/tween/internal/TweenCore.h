#pragma once
// Inside the tween system: one tween's settings, state and timeline, and the per-world runner.
// Game code uses engine/tween/Tween.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/Tween.h"

namespace eng {
class World;

namespace detail {

// Callbacks collected during an update, run after it. They point into tweens, which are freed only
// after the callbacks ran (and a sequence cannot change once started).
using Callbacks = std::vector<const std::function<void()>*>;

// What a tween animates: reads its start, then sets the value at an eased progress.
class Tweener {
public:
    virtual ~Tweener() = default;
    virtual void Startup(bool relative) = 0;
    // e: 0 at the start, 1 at the end; overshooting eases go beyond.
    virtual void Apply(float e) = 0;
};

class TweenRunner;

class TweenCore {
public:
    TweenCore() = default;
    ~TweenCore();  // gives its handle back to its runner
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Given by the runner it was added to.
    TweenHandle handle() const { return TweenHandle(slot_); }
    // The tween behind `h` in the world that made it; null once it or its world is gone.
    static TweenCore* Resolve(TweenHandle h);

    struct Item {
        std::unique_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double at = 0;
    };

    // ---- settings ----
    std::unique_ptr<Tweener> tweener;  // null for a sequence
    bool isSequence = false;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasTargetRef = false;
    bool hasGuard = false;
    const void* target = nullptr;
    Ref<Object> targetRef;  // from SetTarget(Object*)
    Ref<Object> guard;      // the object whose parts the tweener touches
    std::function<void()> onComplete, onUpdate, onKill;

    // ---- sequence ----
    std::vector<Item> items;
    double seqDuration = 0;
    double lastInsert = 0;

    // ---- state ----
    TweenRunner* runner = nullptr;
    TweenCore* parent = nullptr;
    double elapsed = 0;    // root only: seconds since it began playing, delay included
    double position = -1;  // last applied position on its timeline (delay excluded); -1 = none yet
    bool started = false;  // start values read
    bool playing = true;
    bool complete = false;
    bool killed = false;

    bool Infinite() const { return loops < 0; }
    double LoopDuration() const { return isSequence ? seqDuration : duration; }
    double FullDuration() const;
    const TweenCore& Root() const;
    // False when an object behind this tween or a nested one has been destroyed.
    bool TargetsAlive() const;
    // Sets everything to the state at `pos` (clamped to the timeline). Nested events are added to
    // `events`; null skips them (forced completion).
    void Goto(double pos, Callbacks* events);
    // Back to the start values, as if never played.
    void Rewind();
    // A nested tween driven by its sequence: also reports its own update and completion.
    void GotoNested(double pos, Callbacks* events);
    // Adds a tween to this sequence at `at`; false (and a warning) when it cannot be added.
    bool AddItem(double at, TweenHandle child);

private:
    void GotoTweener(double pos);
    void GotoSequence(double pos, Callbacks* events);
    void MoveItems(double from, double to, Callbacks* events);
    int64_t LoopOf(double pos) const;
    double LocalOf(double pos, int64_t loop) const;

    friend class TweenRunner;
    Handle slot_;
};

// The tweens of one world, updated in its AfterUpdate phase.
class TweenRunner {
public:
    // Made by `world` with it (World::tweens()); hooks itself into the world's AfterUpdate.
    explicit TweenRunner(World& world);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of the current world.
    static TweenRunner& Current();

    TweenHandle Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(TweenHandle h) const { return slots_.Get(h.slot()); }
    void Release(TweenCore& core) { slots_.Erase(core.slot_); }
    // Hands a root tween over to a sequence (null when it is not a root of this runner).
    std::unique_ptr<TweenCore> TakeRoot(TweenCore* core);

    void Update();
    void Kill(TweenCore& core, bool complete);
    void Complete(TweenCore& core);
    void Restart(TweenCore& core);
    int KillTarget(const void* target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    void Advance(TweenCore& core, double dt);
    void Finish(TweenCore& core);
    void Call(const std::function<void()>& fn);
    void RunEvents();

    World& world_;
    SlotMap<TweenCore> slots_;  // before the tweens, which give their slots back when freed
    std::vector<std::unique_ptr<TweenCore>> roots_;  // null entries were handed to sequences
    Callbacks events_;
    bool updating_ = false;
    int systemId_ = 0;
};

}  // namespace detail
}  // namespace eng
